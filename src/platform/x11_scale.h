// The scale an X desktop announces for its programs, read from the display a window of SDL's is open on.
#pragma once

struct SDL_Window;

// 1 for windows that are not on X, and for X desktops that announce no scale.
double X11DesktopScale(SDL_Window* window);
