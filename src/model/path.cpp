// The flight of a shot: aiming range, the bounces off the walls, the first sphere touched and the cell of rest.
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

int sign(double z) {
  if (z < -kSignTolerance) return -1;
  if (z > kSignTolerance) return 1;
  return 0;
}

bool between(double v, double a, double b) { return a <= b ? (a <= v && v <= b) : (b <= v && v <= a); }

bool nearPoint(PointD p, PointD q) {
  return std::fabs(p.x - q.x) < kCornerTolerance && std::fabs(p.y - q.y) < kCornerTolerance;
}

}  // namespace

void RShooter::computeAimRange() {
  const PointD a = wallCorners[side + 1], b = wallCorners[side];
  angle_min = angleOf(a.x - position.x, position.y - a.y) + kAngleMargin;
  angle_max = angleOf(b.x - position.x, position.y - b.y) - kAngleMargin;
  // The bottom shooter's range straddles straight down.
  if (angle_max < angle_min) angle_max += 2.0 * std::numbers::pi;
}

bool RShooter::aimAt(double x, double y) {
  angle = angleOf(x - position.x, position.y - y);
  if (angle < angle_min) angle += 2.0 * std::numbers::pi;
  return angle_min <= angle && angle <= angle_max;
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

void RShooter::tracePath() {
  const CellGrid& cells = field->ball_colors;
  last_wall = -1;
  bounce_state = 0;
  path[0] = PointD{static_cast<double>(position.x), static_cast<double>(position.y)};
  path_dirs[0] = PointD{std::sin(angle), -std::cos(angle)};
  path_count = 1;
  bool hit = false;

  // The occupied cells in scan order (rows, then columns): ties between equal contacts keep the first.
  PointD occupied[kGridSize * kGridSize];
  int32_t occupiedCount = 0;
  for (int32_t row = 0; row < kGridSize; ++row) {
    for (int32_t col = 0; col < kGridSize; ++col) {
      if (cells[col][row] != 0) occupied[occupiedCount++] = cellCentre(col, row);
    }
  }

  while (path_count < kPathLimit && !hit) {
    const int32_t i = path_count;
    if (!nextWall(i)) break;
    const PointD a = path[i - 1], b = path[i];
    const PointD s{b.x - a.x, b.y - a.y};
    const double len2 = s.x * s.x + s.y * s.y;
    const double len = std::sqrt(len2);
    // Most cells are far from the line: a cross product rejects them without a division. The margin keeps
    // every cell that the exact test below could accept.
    const double farFromLine = kCandidate * len2 * (1.0 + 1e-6);
    double best = 2.0;
    for (int32_t n = 0; n < occupiedCount; ++n) {
      const PointD c = occupied[n];
      const double cross = s.x * (c.y - a.y) - s.y * (c.x - a.x);
      if (cross * cross >= farFromLine) continue;
      const double t = (s.x * (c.x - a.x) + s.y * (c.y - a.y)) / len2;
      const double qx = a.x + t * s.x, qy = a.y + t * s.y;
      const double d2 = (c.x - qx) * (c.x - qx) + (c.y - qy) * (c.y - qy);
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
  const PointD e = path[path_count - 1];
  double nearest = 99999999.0;
  for (int32_t col = 0; col < kGridSize; ++col) {
    for (int32_t row = 0; row < kGridSize; ++row) {
      if (cells[col][row] != 0) continue;
      const PointD c = cellCentre(col, row);
      const double d2 = (c.x - e.x) * (c.x - e.x) + (c.y - e.y) * (c.y - e.y);
      if (d2 < nearest) {
        nearest = d2;
        target_col = col;
        target_row = row;
      }
    }
  }
}

void RShooter::placeShotSphere() {
  // Only a landed shot has a cell of rest; a lost one must not write into the corner cell (0, 0).
  if (shot_result != kShotLanded) return;
  field->ball_colors[target_col][target_row] = static_cast<int8_t>(last_color);
}
