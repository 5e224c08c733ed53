// The flight of a shot as the shooters trace it: the limits of a path, its outcome, the two fault reports and
// the spheres a shot is traced against.
#pragma once

#include <cstdint>

#include "model/geometry.h"

// The centres of the occupied cells of one position. A shot is traced against these; the computer player
// collects them once for all the angles it tries on the same position.
struct SphereCentres {
  explicit SphereCentres(const CellGrid& cells);
  int32_t count = 0;
  double x[kGridSize * kGridSize];
  double y[kGridSize * kGridSize];
};

// A traced path never has more points than this.
inline constexpr int32_t kPathLimit = 16;

enum ShotResult : int32_t { kShotNone = 0, kShotLanded = 1, kShotLost = 2 };

// Shown to the player when a trace runs out of points or finds no wall; the game goes on.
inline constexpr const char* kPathLimitMessage = "DEBUG ERROR: Path limit";
inline constexpr const char* kNoIntersectionMessage = "DEBUG ERROR: Intersection not found";
