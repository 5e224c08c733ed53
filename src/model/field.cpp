// The logical board: dealing, colour counting, marking and removing spheres, sector tests and new lines.
#include "model/field.h"

#include <algorithm>
#include <cstring>

#include "model/definitions.h"
#include "model/random.h"

namespace {

RShooter* makePlainShooter() { return new RShooter; }

// Takes every cell connected to (col, row) through cells that take() accepts; take() changes a cell it accepts,
// so no cell is taken twice. Each accepted cell depends only on its own value, so the order of visiting cannot
// change which cells are taken; an explicit stack keeps the fill free of recursion and allocation.
template <class Take>
int32_t floodFill(CellGrid& cells, int32_t col, int32_t row, Take& take) {
  if (!take(cells[col][row])) return 0;
  CellPos stack[kGridSize * kGridSize];
  int32_t depth = 0;
  stack[depth++] = CellPos{static_cast<int8_t>(col), static_cast<int8_t>(row)};
  int32_t taken = 1;
  while (depth > 0) {
    const CellPos at = stack[--depth];
    CellPos next[6];
    const int32_t n = floodNeighbours(at.col, at.row, next);
    for (int32_t i = 0; i < n; ++i) {
      if (take(cells[next[i].col][next[i].row])) {
        ++taken;
        stack[depth++] = next[i];
      }
    }
  }
  return taken;
}

}  // namespace

RField::RField(ShooterFactory makeShooter) {
  const GameDefinition& def = gameDefinition;
  std::memcpy(ball_colors, centreTemplate, sizeof ball_colors);

  // The definitions file may hold anything; out-of-range counts are kept to what the board can hold.
  const int32_t rows = std::clamp(def.start_row_count, 0, kSectorRows);
  const int32_t colors = std::clamp(def.start_color_count, 1, kColorCount);
  for (int32_t s = 0; s < kSectorCount; ++s) {
    for (int32_t j = 0; j < rows; ++j) {
      for (int32_t k = 0; k <= j + 2; ++k) {
        const CellPos c = sectorCells[s][j][k];
        ball_colors[c.col][c.row] = static_cast<int8_t>(randomNumber() % colors + 1);
      }
    }
  }

  current_shooter = 0;
  recount();
  color_cleared = false;

  const int32_t shared = def.multicolor ? 0 : randomPresentColor();
  if (makeShooter == nullptr) makeShooter = makePlainShooter;
  for (int32_t i = 0; i < kSectorCount; ++i) {
    RShooter* sh = makeShooter();
    shooters[i] = sh;
    sh->field = this;
    sh->side = i;
    sh->position = shooterPositions[i];
    sh->computeAimRange();
    sh->group = def.shooter_groups[i];
    sh->try_group = def.shooter_try_groups[i];
    sh->enabled = def.shooter_enabled[i];
    sh->max_try_count = def.max_try_count[color_kinds];
    sh->try_count = 0;
    sh->last_color = def.multicolor ? randomPresentColor() : shared;
  }

  if (!def.multicolor) {
    const int32_t c = randomPresentColor();
    for (int32_t& n : next_colors) n = c;
  } else if (def.change_all_colors) {
    for (int32_t& n : next_colors) n = randomPresentColor();
  } else {
    for (int32_t g = 0; g < kSectorCount; ++g) {
      const int32_t c = randomPresentColor();
      for (int32_t i = 0; i < kSectorCount; ++i) {
        if (shooters[i]->group == g) next_colors[i] = c;
      }
    }
  }
}

RField::~RField() {
  for (RShooter*& sh : shooters) {
    delete sh;
    sh = nullptr;
  }
}

void RField::refreshNextBalls(bool) {}

void RField::copyFrom(const RField& other) {
  game_over = other.game_over;
  board_cleared = other.board_cleared;
  move_player = other.move_player;
  std::memcpy(player_scores, other.player_scores, sizeof player_scores);
  current_player = other.current_player;
  std::memcpy(color_present, other.color_present, sizeof color_present);
  std::memcpy(color_count, other.color_count, sizeof color_count);
  ball_count = other.ball_count;
  group_size = other.group_size;
  fallen_count = other.fallen_count;
  lines_left = other.lines_left;
  color_kinds = other.color_kinds;
  current_shooter = other.current_shooter;
  std::memcpy(ball_colors, other.ball_colors, sizeof ball_colors);
  color_cleared = other.color_cleared;
  std::memcpy(next_colors, other.next_colors, sizeof next_colors);
  std::memcpy(next_color_changed, other.next_color_changed, sizeof next_color_changed);
  // A trial shot must fire the sphere the real shooter holds and count attempts as the real one would.
  for (int32_t i = 0; i < kSectorCount; ++i) {
    RShooter& to = *shooters[i];
    const RShooter& from = *other.shooters[i];
    to.group = from.group;
    to.try_group = from.try_group;
    to.enabled = from.enabled;
    to.needs_lines = from.needs_lines;
    to.last_color = from.last_color;
    to.max_try_count = from.max_try_count;
    to.try_count = from.try_count;
    to.state = from.state;
  }
}

void RField::recount() {
  std::memset(color_present, 0, sizeof color_present);
  std::memset(color_count, 0, sizeof color_count);
  ball_count = 0;
  for (const auto& column : ball_colors) {
    for (const int8_t v : column) {
      if (v >= 1 && v <= kColorCount) {
        color_present[v] = true;
        ++color_count[v];
        ++ball_count;
      }
    }
  }
  int32_t n = 0;
  for (int32_t c = 1; c <= kColorCount; ++c) n += color_present[c] ? 1 : 0;
  const bool dropped = n < color_kinds;
  color_kinds = n;
  if (dropped) onColorCleared();
}

int32_t RField::randomPresentColor() {
  if (color_kinds <= 0) return 0;
  // color_kinds and color_present are set together by recount; the check keeps a hand-edited field from looping.
  bool any = false;
  for (int32_t c = 1; c <= kColorCount; ++c) any = any || color_present[c];
  if (!any) return 0;
  for (;;) {
    const int32_t c = randomNumber() % kColorCount + 1;
    if (color_present[c]) return c;
  }
}

int32_t RField::takeNextColor(int32_t i) {
  const int32_t result = next_colors[i];
  if (gameDefinition.multicolor && gameDefinition.change_all_colors) {
    next_colors[i] = randomPresentColor();
    next_color_changed[i] = true;
  } else {
    const int32_t c = randomPresentColor();
    for (int32_t j = 0; j < kSectorCount; ++j) {
      if (shooters[j]->group == shooters[i]->group) {
        next_colors[j] = c;
        next_color_changed[j] = true;
      }
    }
  }
  return result;
}

void RField::markGroup() {
  group_size = 0;
  fallen_count = 0;
  const RShooter& s = *currentShooter();
  const int8_t c = static_cast<int8_t>(s.last_color);
  if (c == 0 || !insideGrid(s.target_col, s.target_row)) return;
  auto take = [c](int8_t& v) {
    if (v != c) return false;
    v = static_cast<int8_t>(-v);
    return true;
  };
  group_size = floodFill(ball_colors, s.target_col, s.target_row, take);
}

void RField::unmarkAll() {
  for (auto& column : ball_colors) {
    for (int8_t& v : column) {
      v = static_cast<int8_t>(v < 0 ? -v : v);
    }
  }
}

void RField::clearMarked() {
  for (auto& column : ball_colors) {
    for (int8_t& v : column) {
      v = static_cast<int8_t>(v < 0 ? 0 : v);
    }
  }
}

void RField::markLoose() {
  for (auto& column : ball_colors) {
    for (int8_t& v : column) v = static_cast<int8_t>(-v);
  }
  auto take = [](int8_t& v) {
    if (v >= 0) return false;
    v = static_cast<int8_t>(-v);
    return true;
  };
  floodFill(ball_colors, kCentreCol, kCentreRow, take);
  fallen_count = 0;
  for (const auto& column : ball_colors) {
    for (const int8_t v : column) fallen_count += v < 0 ? 1 : 0;
  }
}

namespace {

bool anyOccupied(const CellGrid& cells, int32_t s, int32_t firstRow, int32_t lastRow) {
  for (int32_t j = firstRow; j <= lastRow; ++j) {
    for (int32_t k = 0; k <= j + 3; ++k) {
      const CellPos c = sectorCells[s][j][k];
      if (cells[c.col][c.row] != 0) return true;
    }
  }
  return false;
}

}  // namespace

bool RField::sectorEmpty(int32_t s) const { return !anyOccupied(ball_colors, s, 0, kSectorRows - 1); }

bool RField::sectorNearEdge(int32_t s) const { return anyOccupied(ball_colors, s, kSectorRows - 2, kSectorRows - 1); }

bool RField::playerCleared(int32_t p) const {
  for (int32_t s = 0; s < kSectorCount; ++s) {
    if (gameDefinition.player_by_segment[s] == p && !sectorEmpty(s)) return false;
  }
  return true;
}

bool RField::playerNearEdge(int32_t p) {
  for (int32_t s = 0; s < kSectorCount; ++s) {
    if (gameDefinition.player_by_segment[s] == p && sectorNearEdge(s)) {
      game_over = true;
      return true;
    }
  }
  return false;
}

bool RField::overflowed() {
  for (int32_t s = 0; s < kSectorCount; ++s) {
    if (anyOccupied(ball_colors, s, kSectorRows - 1, kSectorRows - 1)) {
      game_over = true;
      return true;
    }
  }
  return false;
}

void RField::insertLine(int32_t s) {
  const int32_t outer = kSectorRows - 1;
  for (int32_t k = 0; k <= outer + 2; ++k) {
    const CellPos c = sectorCells[s][outer][k];
    ball_colors[c.col][c.row] = 0;
  }
  // Odd rows are shifted one position along the next row, so every sphere moves straight outwards.
  for (int32_t j = outer - 1; j >= 0; --j) {
    const int32_t d = j & 1;
    for (int32_t k = 0; k <= j + 2; ++k) {
      const CellPos from = sectorCells[s][j][k];
      const CellPos to = sectorCells[s][j + 1][k + d];
      ball_colors[to.col][to.row] = ball_colors[from.col][from.row];
      ball_colors[from.col][from.row] = 0;
    }
  }
  for (int32_t k = 0; k < 3; ++k) {
    const CellPos c = sectorCells[s][0][k];
    ball_colors[c.col][c.row] = static_cast<int8_t>(randomPresentColor());
  }
}

int32_t RField::landingOwner(int32_t i, bool& shared) const {
  const RShooter& sh = *shooters[i];
  if (sh.shot_result != kShotLanded || !insideGrid(sh.target_col, sh.target_row)) return current_player;
  const int32_t g = segmentOf[sh.target_col][sh.target_row];
  shared = false;
  const auto& owners = gameDefinition.player_by_segment;
  if (g < 0) {
    // Only a damaged field lands a sphere off the sectors; nobody owns such a cell.
    shared = true;
    return current_player;
  }
  const int32_t s = g / 2;
  if (g % 2 == 0) {
    if (owners[s] >= 0) return owners[s];
    shared = true;
    return current_player;
  }
  const int32_t a = owners[s], b = owners[(s + 1) % kSectorCount], c = current_player;
  if (a != -1 && b != -1 && a != c && b != c) return a;
  shared = !(a == c && b == c);
  return c;
}
