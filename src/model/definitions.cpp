// The animation pace of a speed setting.
#include "model/definitions.h"

#include <algorithm>

// The options offer speeds 1..6. A damaged setting outside them would stop fades (or run them and flights
// backwards) below 1 and overflow the delays far out, so it is taken to the nearest speed offered.
GameSpeed paceFor(int32_t s) {
  s = std::clamp(s, kSlowestSpeed, kFastestSpeed);
  return GameSpeed{2.0 * s + 1.0, 0.2 * (s - 1) + 0.5, 50 * (7 - s), 25 * (7 - s)};
}
