// How the model reports a fault it cannot handle itself: one replaceable handler, shown to the player by the game.
#pragma once

using ModelErrorHandler = void (*)(const char* message);

// Installs the handler and returns the one it replaces; a null handler restores the default (standard error).
ModelErrorHandler setModelErrorHandler(ModelErrorHandler handler);

void reportModelError(const char* message);
