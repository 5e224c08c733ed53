// The computer player's choice written the plain way, trial by trial on a full copy of the field, with its own
// cell-by-cell path trace: the fast search must choose exactly what this chooses.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/computer.h"
#include "model/definitions.h"
#include "model/field.h"
#include "model/report.h"

namespace reference {

// The board is the hexagon of radius 11 around the centre, measured here in cube coordinates of the grid
// (odd rows shifted right), independently of the sector tables.
inline bool onBoard(int32_t col, int32_t row) {
  // Taking off half the row number, rounded down to even, undoes the shift of the odd rows: column
  // 5 in row 3 gives x = 5 - 1 = 4, z = 3.
  const int32_t x = col - (row - (row & 1)) / 2, z = row;
  const int32_t cx = kCentreCol - (kCentreRow - (kCentreRow & 1)) / 2, cz = kCentreRow;
  const int32_t dx = x - cx, dz = z - cz, dy = -dx - dz;
  // The three differences sum to zero, and the largest of their sizes is the number of steps
  // between the cells.
  return std::max({std::abs(dx), std::abs(dy), std::abs(dz)}) <= 11;
}

// Traces the shooter's path by visiting every cell of the grid for every segment.
inline void tracePath(RShooter& s) {
  const CellGrid& cells = s.field->sphere_colors;
  s.last_wall = -1;
  s.bounce_state = 0;
  s.path[0] = PointD{static_cast<double>(s.position.x), static_cast<double>(s.position.y)};
  // Angle 0 points towards negative y, and a positive angle turns towards positive x.
  s.path_dirs[0] = PointD{std::sin(s.angle), -std::cos(s.angle)};
  s.path_count = 1;
  bool hit = false;
  while (s.path_count < kPathLimit && !hit) {
    const int32_t i = s.path_count;
    if (!s.nextWall(i)) break;
    const PointD a = s.path[i - 1], b = s.path[i];
    const PointD d{b.x - a.x, b.y - a.y};
    const double len2 = d.x * d.x + d.y * d.y;
    const double len = std::sqrt(len2);
    double best = 2.0;
    for (int32_t row = 0; row < kGridSize; ++row) {
      for (int32_t col = 0; col < kGridSize; ++col) {
        if (cells[col][row] == 0) continue;
        const PointD c = cellCentre(col, row);
        // The position along the segment nearest the sphere's centre, as a fraction: 0 at a, 1 at
        // b.
        const double t = (d.x * (c.x - a.x) + d.y * (c.y - a.y)) / len2;
        const double qx = a.x + t * d.x, qy = a.y + t * d.y;
        const double d2 = (c.x - qx) * (c.x - qx) + (c.y - qy) * (c.y - qy);
        if (d2 >= 506.25) continue;
        // Contact comes where the centres are 30 apart. A sphere 18 off the line has d2 = 324, so
        // contact is sqrt(576) = 24 before the nearest point. The cut at 506.25, which is 22.5
        // squared, also keeps the root's argument positive.
        double touch = t - std::sqrt(900.0 - d2) / len;
        if (touch < 0.0) touch = 0.0;
        if (touch < best) {
          best = touch;
          hit = true;
        }
      }
    }
    // The contact point replaces the wall point, so the path ends where the shot stops.
    if (hit) s.path[i] = PointD{a.x + best * d.x, a.y + best * d.y};
    s.path_count = i + 1;
  }
  if (s.path_count >= kPathLimit) reportModelError(kPathLimitMessage);
  if (!hit) {
    s.shot_result = kShotLost;
    s.target_col = s.target_row = 0;
    return;
  }
  s.shot_result = kShotLanded;
  const PointD e = s.path[s.path_count - 1];
  double nearest = 99999999.0;
  for (int32_t col = 0; col < kGridSize; ++col) {
    for (int32_t row = 0; row < kGridSize; ++row) {
      // Only empty cells of the board can take the shot. The strict comparison below keeps the
      // first cell found when two are equally near.
      if (cells[col][row] != 0 || !onBoard(col, row)) continue;
      const PointD c = cellCentre(col, row);
      const double d2 = (c.x - e.x) * (c.x - e.x) + (c.y - e.y) * (c.y - e.y);
      if (d2 < nearest) {
        nearest = d2;
        s.target_col = col;
        s.target_row = row;
      }
    }
  }
}

// Tries the current shooter's angles from angle_min upwards and leaves the best one set on the
// real field's shooter. If no trial beats kNothingLands, that value is returned and the angle
// becomes angle_min.
inline int32_t bestAngleFor(RField& field) {
  RField scratch(field.rules());
  int32_t best = kNothingLands;
  double bestAngle = field.currentShooter()->angle_min;
  int32_t lastCol = -1, lastRow = -1;
  const RShooter& real = *field.currentShooter();
  for (double a = real.angle_min; a <= real.angle_max; a += kAngleStep) {
    // Each trial places and removes spheres, so it must start from a fresh copy.
    scratch.copyFrom(field);
    RShooter& s = *scratch.currentShooter();
    s.angle = a;
    tracePath(s);
    // Neighbouring angles often reach the same cell; only the first of such a run is evaluated.
    if (s.shot_result != kShotLanded || (s.target_col == lastCol && s.target_row == lastRow)) continue;
    lastCol = s.target_col;
    lastRow = s.target_row;
    s.placeShotSphere();
    scratch.markGroup();
    if (scratch.group_size > 2) {
      scratch.clearMarked();
      // Loose spheres can be found only once the group is gone, since its removal is what cuts
      // them off.
      scratch.markLoose();
      scratch.clearMarked();
    } else {
      scratch.unmarkAll();
    }
    const int32_t v = evaluateMove(scratch);
    // On equal values the smaller angle stays, a tie rule the fast search has to match.
    if (v > best) {
      best = v;
      bestAngle = a;
    }
  }
  field.currentShooter()->angle = bestAngle;
  return best;
}

inline void chooseShot(RField& field) {
  if (!field.rules().mouse_select) {
    reference::bestAngleFor(field);
    return;
  }
  const int32_t group = field.currentShooter()->group;
  int32_t best = kNothingLands;
  int32_t choice = field.current_shooter;
  for (int32_t i = 0; i < kSectorCount; ++i) {
    if (field.shooters[i]->group != group) continue;
    // The search works on whichever shooter is current, so each one of the group is made current
    // in turn.
    field.current_shooter = i;
    const int32_t v = reference::bestAngleFor(field);
    if (v > best) {
      best = v;
      choice = i;
    }
  }
  // The loop moved current_shooter about; this sets the winner, or the original shooter if nothing
  // scored.
  field.current_shooter = choice;
}

}  // namespace reference
