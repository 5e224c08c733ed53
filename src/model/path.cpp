// The flight of a shot: aiming range, the bounces off the walls, the first sphere touched and the cell of rest.
#include "model/path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/field.h"
#include "model/report.h"
#include "model/shooter.h"

namespace {

constexpr double kContact = 900.0;       // squared distance of two touching sphere centres (diameter 30)
constexpr double kCandidate = 506.25;    // squared 22.5: a sphere this close to the line of flight can be touched
constexpr double kSignTolerance = 1e-9;
constexpr double kCornerTolerance = 0.1;
constexpr double kAngleMargin = 0.001;
// Spheres farther than this (squared) from the line of flight cannot come within 22.5 pixels of it; the margin
// over 506.25 leaves room for rounding.
constexpr double kNearLine = 23.5 * 23.5;

int sign(double z) {
  if (z < -kSignTolerance) return -1;
  if (z > kSignTolerance) return 1;
  return 0;
}

bool between(double v, double a, double b) { return a <= b ? (a <= v && v <= b) : (b <= v && v <= a); }

bool nearPoint(PointD p, PointD q) {
  return std::fabs(p.x - q.x) < kCornerTolerance && std::fabs(p.y - q.y) < kCornerTolerance;
}

// The empty board cell nearest to e; of equally near ones the first with columns outside and rows inside.
// Grid cells outside the hexagon are never part of the board: a sphere resting there would be invisible, yet
// block later shots and escape the overflow test. Every empty board cell lies in a sector.
void nearestEmptyCell(const CellGrid& cells, PointD e, int32_t firstCol, int32_t lastCol, int32_t firstRow,
                      int32_t lastRow, double& nearest, int32_t& col, int32_t& row) {
  for (int32_t c = firstCol; c <= lastCol; ++c) {
    for (int32_t r = firstRow; r <= lastRow; ++r) {
      if (cells[c][r] != 0 || segmentOf[c][r] < 0) continue;
      const PointD p = cellCentre(c, r);
      const double d2 = (p.x - e.x) * (p.x - e.x) + (p.y - e.y) * (p.y - e.y);
      if (d2 < nearest) {
        nearest = d2;
        col = c;
        row = r;
      }
    }
  }
}

// Every cell more than two columns or rows away from the cell under e is at least 60 pixels from e, so a free
// cell found closer than that within those rows and columns is the nearest of the whole grid, ties included.
void findRestingCell(const CellGrid& cells, PointD e, int32_t& col, int32_t& row) {
  const int32_t r0 = std::clamp(static_cast<int32_t>(std::lround((e.y - 15.0) / 26.0)), 0, kGridSize - 1);
  const int32_t c0 = std::clamp(static_cast<int32_t>(std::lround((e.x + 1.0) / 30.0)), 0, kGridSize - 1);
  double nearest = 99999999.0;
  nearestEmptyCell(cells, e, std::max(c0 - 2, 0), std::min(c0 + 2, kGridSize - 1), std::max(r0 - 2, 0),
                   std::min(r0 + 2, kGridSize - 1), nearest, col, row);
  if (nearest < 60.0 * 60.0) return;
  nearest = 99999999.0;
  nearestEmptyCell(cells, e, 0, kGridSize - 1, 0, kGridSize - 1, nearest, col, row);
}

}  // namespace

void RShooter::computeAimRange() {
  const PointD a = wallCorners[side + 1], b = wallCorners[side];
  angle_min = angleOf(a.x - position.x, position.y - a.y) + kAngleMargin;
  angle_max = angleOf(b.x - position.x, position.y - b.y) - kAngleMargin;
  // The bottom shooter's range straddles straight down.
  if (angle_max < angle_min) angle_max += 2.0 * std::numbers::pi;
}

std::optional<double> RShooter::angleTowards(double x, double y) const {
  double a = angleOf(x - position.x, position.y - y);
  if (a < angle_min) a += 2.0 * std::numbers::pi;
  if (a < angle_min || a > angle_max) return std::nullopt;
  return a;
}

bool RShooter::nextWall(int32_t i) {
  if (bounce_state == 2) return false;
  const PointD a = path[i - 1], v = path_dirs[i - 1];
  const PointD ahead{a.x + v.x, a.y + v.y};
  for (int32_t w = 0; w < 6; ++w) {
    // The sphere starts outside its own wall and passes through it.
    if ((w == side && bounce_state == 0) || w == last_wall) continue;
    const PointD c0 = wallCorners[w], c1 = wallCorners[w + 1];
    const PointD x = lineIntersection(c1, c0, a, ahead);
    if (sign(x.x - a.x) != sign(v.x) || sign(x.y - a.y) != sign(v.y)) continue;
    if (!between(x.x, c0.x, c1.x) || !between(x.y, c0.y, c1.y)) continue;

    path[i] = x;
    last_wall = w;
    if (nearPoint(x, c0)) {
      path_dirs[i] = cornerNormals[w];
    } else if (nearPoint(x, c1)) {
      path_dirs[i] = cornerNormals[w + 1];
    } else {
      const PointD wall{c1.x - c0.x, c1.y - c0.y};
      const double f = (v.x * wall.x + v.y * wall.y) / (wall.x * wall.x + wall.y * wall.y);
      const PointD p{wall.x * f, wall.y * f};
      path_dirs[i] = PointD{v.x - 2.0 * (v.x - p.x), v.y - 2.0 * (v.y - p.y)};
    }
    if (bounce_state == 0) {
      bounce_state = 1;
    } else if (w == side) {
      bounce_state = 2;
    }
    return true;
  }
  reportModelError(kNoIntersectionMessage);
  return false;
}

SphereCentres::SphereCentres(const CellGrid& cells) {
  for (int32_t row = 0; row < kGridSize; ++row) {
    for (int32_t col = 0; col < kGridSize; ++col) {
      if (cells[col][row] == 0) continue;
      const PointD c = cellCentre(col, row);
      x[count] = c.x;
      y[count] = c.y;
      ++count;
    }
  }
}

void RShooter::tracePath() { tracePath(SphereCentres(field->sphere_colors)); }

void RShooter::tracePath(const SphereCentres& spheres) {
  last_wall = -1;
  bounce_state = 0;
  path[0] = PointD{static_cast<double>(position.x), static_cast<double>(position.y)};
  path_dirs[0] = PointD{std::sin(angle), -std::cos(angle)};
  path_count = 1;
  bool hit = false;

  while (path_count < kPathLimit && !hit) {
    const int32_t i = path_count;
    if (!nextWall(i)) break;
    const PointD a = path[i - 1], b = path[i];
    const PointD s{b.x - a.x, b.y - a.y};
    const double len2 = s.x * s.x + s.y * s.y;
    const double len = std::sqrt(len2);
    // The first touch along the segment is the smallest one whichever sphere gives it, so the spheres can be
    // taken in any order. Those clearly farther than 22.5 pixels from the line are passed over cheaply.
    const double nearLine = kNearLine * len2;
    double best = 2.0;
    for (int32_t k = 0; k < spheres.count; ++k) {
      const double dx = spheres.x[k] - a.x, dy = spheres.y[k] - a.y;
      const double cross = dx * s.y - dy * s.x;
      if (cross * cross >= nearLine) continue;
      const double t = (s.x * dx + s.y * dy) / len2;
      const double qx = a.x + t * s.x, qy = a.y + t * s.y;
      const double d2 = (spheres.x[k] - qx) * (spheres.x[k] - qx) + (spheres.y[k] - qy) * (spheres.y[k] - qy);
      if (d2 >= kCandidate) continue;
      double touch = t - std::sqrt(kContact - d2) / len;
      if (touch < 0.0) touch = 0.0;
      if (touch < best) {
        best = touch;
        hit = true;
      }
    }
    if (hit) path[i] = PointD{a.x + best * s.x, a.y + best * s.y};
    path_count = i + 1;
  }

  if (path_count >= kPathLimit) reportModelError(kPathLimitMessage);

  if (!hit) {
    shot_result = kShotLost;
    target_col = 0;
    target_row = 0;
    return;
  }
  shot_result = kShotLanded;
  findRestingCell(field->sphere_colors, path[path_count - 1], target_col, target_row);
}

void RShooter::placeShotSphere() {
  // Only a landed shot has a cell of rest; a lost one must not write into the corner cell (0, 0).
  if (shot_result != kShotLanded) return;
  field->sphere_colors[target_col][target_row] = static_cast<int8_t>(last_color);
}
