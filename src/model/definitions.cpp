// The rule values in force and the animation speeds.
#include "model/definitions.h"

#include <algorithm>

GameDefinition gameDefinition;

namespace {
GameSpeed speedFor(int32_t s) {
  return GameSpeed{2.0 * s + 1.0, 0.2 * (s - 1) + 0.5, 50 * (7 - s), 25 * (7 - s)};
}
}  // namespace

// The options' default speed setting is 3.
GameSpeed gameSpeed = speedFor(3);

// The options offer speeds 1..6. A damaged setting outside them would stop fades (or run them and flights
// backwards) below 1 and overflow the delays far out, so it is taken to the nearest speed offered.
void setGameSpeed(int32_t s) { gameSpeed = speedFor(std::clamp(s, kSlowestSpeed, kFastestSpeed)); }
