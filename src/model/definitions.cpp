// The rule values in force and the animation speeds.
#include "model/definitions.h"

GameDefinition gameDefinition;

namespace {
GameSpeed speedFor(int32_t s) {
  return GameSpeed{2.0 * s + 1.0, 0.2 * (s - 1) + 0.5, 50 * (7 - s), 25 * (7 - s)};
}
}  // namespace

// The options' default speed setting is 3.
GameSpeed gameSpeed = speedFor(3);

void setGameSpeed(int32_t s) { gameSpeed = speedFor(s); }
