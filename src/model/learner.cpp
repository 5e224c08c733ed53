// The learner: what it sees on the board, the target and the shooter it picks, and its aim.
#include "model/learner.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "model/definitions.h"
#include "model/field.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
// A newcomer aims at a sphere's middle or at either edge of it, a little less than its radius off the middle.
constexpr double kEdgeOffsetPx = 12.0;
// Bounced shots are looked for one degree apart: finer than a person pictures them.
constexpr double kBankStep = 1.0 * kDegree;
// How much a group of this size is worth to the player's eye; a shot that makes a group vanish is worth more
// than any that does not.
constexpr double kVanishWorth = 10.0;
constexpr int32_t kLargestCounted = 8;
// A sphere this much farther away counts one point less: near targets look easier.
constexpr double kPxPerPoint = 150.0;
// A sphere that stays on the board this much farther out (about four rings) counts one point less: the player
// sees the edge come nearer.
constexpr double kEdgeWarinessPx = 100.0;
// The spread of the player's judgement of what a target is worth, in points, and of how far from the middle a
// sphere would rest (a ring).
constexpr double kJudgementSpread = 1.0;
constexpr double kRingPx = 26.0;

// The groups of the position: every sphere's group number and every group's size.
struct Groups {
  explicit Groups(const CellGrid& cells) {
    for (auto& column : id) std::fill(std::begin(column), std::end(column), -1);
    for (int32_t col = 0; col < kGridSize; ++col) {
      for (int32_t row = 0; row < kGridSize; ++row) {
        const int8_t c = cells[col][row];
        if (c < 1 || c > kColorCount || id[col][row] >= 0) continue;
        const int32_t g = static_cast<int32_t>(size.size());
        size.push_back(0);
        std::vector<CellPos> stack{CellPos{static_cast<int8_t>(col), static_cast<int8_t>(row)}};
        id[col][row] = g;
        while (!stack.empty()) {
          const CellPos at = stack.back();
          stack.pop_back();
          ++size[g];
          CellPos next[6];
          const int32_t n = floodNeighbours(at.col, at.row, next);
          for (int32_t i = 0; i < n; ++i) {
            if (cells[next[i].col][next[i].row] != c || id[next[i].col][next[i].row] >= 0) continue;
            id[next[i].col][next[i].row] = g;
            stack.push_back(next[i]);
          }
        }
      }
    }
  }

  // The size of the group a sphere of this colour resting in the empty cell (col, row) would belong to.
  int32_t joined(const CellGrid& cells, int32_t col, int32_t row, int32_t color) const {
    CellPos next[6];
    const int32_t n = floodNeighbours(col, row, next);
    int32_t seen[6];
    int32_t count = 0, total = 1;
    for (int32_t i = 0; i < n; ++i) {
      if (cells[next[i].col][next[i].row] != color) continue;
      const int32_t g = id[next[i].col][next[i].row];
      if (std::find(seen, seen + count, g) != seen + count) continue;
      seen[count++] = g;
      total += size[g];
    }
    return total;
  }

  int32_t id[kGridSize][kGridSize];
  std::vector<int32_t> size;
};

bool touches(int32_t col, int32_t row, int32_t targetCol, int32_t targetRow) {
  CellPos next[6];
  const int32_t n = floodNeighbours(col, row, next);
  for (int32_t i = 0; i < n; ++i) {
    if (next[i].col == targetCol && next[i].row == targetRow) return true;
  }
  return false;
}

double pathLength(const RShooter& sh) {
  double length = 0.0;
  for (int32_t i = 1; i < sh.path_count; ++i) length += std::hypot(sh.path[i].x - sh.path[i - 1].x, sh.path[i].y - sh.path[i - 1].y);
  return length;
}

// The shooters the rules let the player fire now, as RMoveRules::canFire has them, holding a sphere.
std::vector<int32_t> shootersToFire(const RField& field) {
  std::vector<int32_t> out;
  for (int32_t i = 0; i < kSectorCount; ++i) {
    const RShooter& sh = *field.shooters[i];
    const bool mayFire = sh.state == kShooterActive ? i == field.current_shooter
                                                    : field.rules().mouse_select && sh.state == kShooterSelectable;
    if (mayFire && sh.enabled && sh.last_color >= 1 && sh.last_color <= kColorCount) out.push_back(i);
  }
  if (out.empty()) out.push_back(field.current_shooter);
  return out;
}

double worth(const RLearner::Option& o) {
  const double size = std::min(o.joined, kLargestCounted);
  const double near = o.distance / kPxPerPoint;
  return o.joined >= 3 ? kVanishWorth + size - near : size - near - o.from_middle / kEdgeWarinessPx;
}

}  // namespace

RLearner::RLearner(uint32_t seed, LearnerHabits habits) : habits_(habits), random_(seed) {}

double RLearner::uniform() {
  const int32_t high = random_.next(), low = random_.next();
  return (static_cast<double>(high) * (kRandomMax + 1) + low + 0.5) / ((kRandomMax + 1.0) * (kRandomMax + 1.0));
}

double RLearner::normal() {
  // Box and Muller: one of the pair is enough.
  const double u = uniform(), v = uniform();
  return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * std::numbers::pi * v);
}

Shot RLearner::chooseShot(const RField& field) {
  const std::vector<int32_t> shooters = shootersToFire(field);
  // Trial traces run on a copy, so the shooters of the field keep their own paths.
  RField scratch(field.rules());
  scratch.copyFrom(field);
  const SphereCentres spheres(field.sphere_colors);
  const Groups groups(field.sphere_colors);
  const CellGrid& cells = field.sphere_colors;

  // Spheres of the shooter's colour (or of any colour) that a straight shot at their middle or edge would reach.
  auto straightShots = [&](bool anyColor) {
    std::vector<Option> found;
    for (const int32_t i : shooters) {
      RShooter& sh = *scratch.shooters[i];
      const int32_t color = sh.last_color;
      for (int32_t col = 0; col < kGridSize; ++col) {
        for (int32_t row = 0; row < kGridSize; ++row) {
          const int8_t v = cells[col][row];
          if (anyColor ? (v < 1 || v > kColorCount) : v != color) continue;
          const PointD p = cellCentre(col, row);
          const double dx = p.x - sh.position.x, dy = p.y - sh.position.y;
          const double d = std::hypot(dx, dy);
          for (const double side : {0.0, -kEdgeOffsetPx, kEdgeOffsetPx}) {
            const std::optional<double> a = sh.angleTowards(p.x - dy / d * side, p.y + dx / d * side);
            if (!a) continue;
            sh.angle = *a;
            sh.tracePath(spheres);
            if (sh.shot_result != kShotLanded || sh.path_count != 2 ||
                !touches(sh.target_col, sh.target_row, col, row)) {
              continue;
            }
            const PointD rest = cellCentre(sh.target_col, sh.target_row);
            found.push_back(Option{i, *a, pathLength(sh), 0, groups.joined(cells, sh.target_col, sh.target_row, color),
                                   std::hypot(rest.x - boardCentre.x, rest.y - boardCentre.y)});
          }
        }
      }
    }
    return found;
  };
  const std::vector<Option> direct = straightShots(false);

  std::vector<Option> options = direct;
  const bool vanishes = std::any_of(direct.begin(), direct.end(), [](const Option& o) { return o.joined >= 3; });
  if (!vanishes && uniform() < habits_.bank_share) {
    // No straight shot makes a group vanish: shots off one wall that would.
    for (const int32_t i : shooters) {
      RShooter& sh = *scratch.shooters[i];
      for (double a = sh.angle_min; a <= sh.angle_max; a += kBankStep) {
        sh.angle = a;
        sh.tracePath(spheres);
        if (sh.shot_result != kShotLanded || sh.path_count != 3) continue;
        const int32_t joined = groups.joined(cells, sh.target_col, sh.target_row, sh.last_color);
        const PointD rest = cellCentre(sh.target_col, sh.target_row);
        if (joined >= 3) {
          options.push_back(Option{i, a, pathLength(sh), 1, joined,
                                   std::hypot(rest.x - boardCentre.x, rest.y - boardCentre.y)});
        }
      }
    }
  }

  if (std::none_of(options.begin(), options.end(), [](const Option& o) { return o.joined >= 3; })) {
    // Nothing to make vanish: the sphere may as well go where it does the least harm, as near the middle as a
    // straight shot can put it (as far as the eye tells), if that looks better than a pair far out.
    const std::vector<Option> any = straightShots(true);
    const Option* inner = nullptr;
    double nearest = 1e9;
    for (const Option& o : any) {
      const double seen = o.from_middle + normal() * kRingPx;
      if (seen < nearest) {
        nearest = seen;
        inner = &o;
      }
    }
    if (inner != nullptr) options.push_back(*inner);
  }
  if (options.empty()) {
    const int32_t i = shooters.front();
    const RShooter& sh = *field.shooters[i];
    return Shot{i, (sh.angle_min + sh.angle_max) / 2.0};
  }

  const Option* chosen = nullptr;
  if (uniform() < habits_.poor_target_share) {
    // The first thing of its colour that catches the eye, or anything at all when nothing of it is in sight.
    const std::vector<Option>& pool = direct.empty() ? options : direct;
    chosen = &pool[std::min(pool.size() - 1, static_cast<size_t>(uniform() * static_cast<double>(pool.size())))];
  } else {
    double best = -1e9;
    for (const Option& o : options) {
      const double seen = worth(o) + normal() * kJudgementSpread;
      if (seen > best) {
        best = seen;
        chosen = &o;
      }
    }
  }
  return aimed(field, *chosen);
}

Shot RLearner::aimed(const RField& field, const Option& o) {
  const RShooter& sh = *field.shooters[o.shooter];
  const double press = habits_.press_spread_px / std::max(o.distance, 1.0);
  const double line = habits_.line_spread_deg * kDegree;
  const double bounce = habits_.bounce_spread_deg * kDegree * o.bounces;
  const double spread = std::sqrt(press * press + line * line + bounce * bounce);
  return Shot{o.shooter, std::clamp(o.angle + normal() * spread, sh.angle_min, sh.angle_max)};
}
