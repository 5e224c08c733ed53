// One move of a game: which shooter fires and at which angle. Mouse, keys, the computer player and replays all
// end in one of these, and the rules take nothing else.
#pragma once

#include <cstdint>

struct Shot {
  int32_t shooter = 0;
  // Radians, clockwise on the screen from straight up, as the shooter's aiming range gives them.
  double angle = 0.0;

  friend bool operator==(const Shot& a, const Shot& b) { return a.shooter == b.shooter && a.angle == b.angle; }
};
