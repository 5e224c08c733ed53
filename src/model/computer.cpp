// The computer player: a brute-force search over the firing angles of its shooters, judged by a fixed evaluation.
#include "model/computer.h"

#include "model/definitions.h"
#include "model/field.h"

namespace {

int32_t sameColorNeighbours(const CellGrid& cells, int32_t col, int32_t row, int32_t color, CellPos* first) {
  CellPos next[6];
  const int32_t n = floodNeighbours(col, row, next);
  int32_t found = 0;
  for (int32_t i = 0; i < n; ++i) {
    if (cells[next[i].col][next[i].row] != color) continue;
    if (found++ == 0 && first != nullptr) *first = next[i];
  }
  return found;
}

// The size the group of a sphere of this colour placed in the empty cell (col, row) would have, as far as the
// rules care: 0 for no colour, 1 or 2 exactly, 3 for three or more.
int32_t groupSizeUpToThree(const CellGrid& cells, int32_t col, int32_t row, int32_t color) {
  if (color == 0) return 0;
  CellPos only{};
  const int32_t around = sameColorNeighbours(cells, col, row, color, &only);
  if (around != 1) return around == 0 ? 1 : 3;
  // The one neighbour joins a third sphere unless it stands alone (the empty landing cell is not counted).
  return sameColorNeighbours(cells, only.col, only.row, color, nullptr) > 0 ? 3 : 2;
}

}  // namespace

Shot chooseShot(const RField& field) {
  Shot shot{field.current_shooter, 0.0};
  if (!field.rules().mouse_select) {
    bestAngleFor(field, shot.shooter, shot.angle);
    return shot;
  }
  const int32_t group = field.currentShooter()->group;
  int32_t best = kNothingLands;
  Shot fallback = shot;
  for (int32_t i = 0; i < kSectorCount; ++i) {
    if (field.shooters[i]->group != group) continue;
    double angle = 0.0;
    const int32_t v = bestAngleFor(field, i, angle);
    if (i == field.current_shooter) fallback.angle = angle;
    if (v > best) {
      best = v;
      shot = Shot{i, angle};
    }
  }
  // Should no shooter of the group land anything, the one that was current fires: never one of another group.
  return best > kNothingLands ? shot : fallback;
}

// Each angle is the trial the rules define: copy the field, trace, place the sphere, remove its group and what
// falls, evaluate. A shot that removes nothing leaves the copy as it was apart from the placed sphere, which no
// part of its evaluation looks at, so it is judged on the untouched copy; only removals are played out.
int32_t bestAngleFor(const RField& field, int32_t shooter, double& angle) {
  RField scratch(field.rules());
  scratch.copyFrom(field);
  scratch.current_shooter = shooter;
  bool scratchChanged = false;
  const SphereCentres spheres(field.sphere_colors);
  RShooter& shot = *scratch.currentShooter();
  const int32_t color = shot.last_color;

  int32_t best = kNothingLands;
  angle = shot.angle_min;
  int32_t lastCol = -1, lastRow = -1;
  for (double a = shot.angle_min; a <= shot.angle_max; a += kAngleStep) {
    if (scratchChanged) {
      scratch.copyFrom(field);
      scratch.current_shooter = shooter;
      scratchChanged = false;
    }
    shot.angle = a;
    shot.tracePath(spheres);
    if (shot.shot_result != kShotLanded) continue;
    if (shot.target_col == lastCol && shot.target_row == lastRow) continue;
    lastCol = shot.target_col;
    lastRow = shot.target_row;

    const int32_t size = groupSizeUpToThree(field.sphere_colors, lastCol, lastRow, color);
    if (size > 2) {
      shot.placeShotSphere();
      scratch.markGroup();
      scratch.clearMarked();
      scratch.markLoose();
      scratch.clearMarked();
      scratchChanged = true;
    } else {
      scratch.group_size = size;
      scratch.fallen_count = 0;
    }
    const int32_t v = evaluateMove(scratch);
    if (v > best) {
      best = v;
      angle = a;
    }
  }
  return best;
}

int32_t evaluateMove(RField& scratch) {
  const RShooter& shot = *scratch.currentShooter();
  bool shared = false;
  const int32_t owner = scratch.landingOwner(scratch.current_shooter, shared);
  const int32_t sign = owner == scratch.current_player ? 1 : -1;

  int32_t value = 0;
  if (scratch.group_size > 2) {
    value = scratch.group_size + 10 * scratch.fallen_count;
    scratch.recount();
    if (scratch.color_cleared) value *= 10;
    if (scratch.sphere_count > 0) {
      // A board whose colours stay balanced is easier to go on with.
      double rarest = 1.0;
      for (int32_t c = 1; c <= kColorCount; ++c) {
        if (scratch.color_count[c] == 0) continue;
        const double share = static_cast<double>(scratch.color_count[c]) / scratch.sphere_count;
        if (share < rarest) rarest = share;
      }
      if (rarest < 1.0) value = static_cast<int32_t>(value * (1.0 - rarest));
    }
    if (shared) value += 10;
  }

  int32_t neighbours = 0, distance = 0;
  if (value == 0) {
    const int32_t col = shot.target_col, row = shot.target_row;
    for (int32_t dir = 0; dir < 6; ++dir) {
      int32_t c = col, r = row;
      stepCell(dir, c, r);
      if (insideGrid(c, r) && scratch.sphere_colors[c][r] == shot.last_color) ++neighbours;
    }
    distance = (kCentreCol - col) * (kCentreCol - col) + (kCentreRow - row) * (kCentreRow - row);
  }
  if (shared && sign > 0) neighbours /= 2;
  return (1000 * value + 100 * neighbours - distance) * sign - shot.path_count;
}
