// The logical board: dealing, colour counting, marking and removing spheres, sector tests, new lines, scoring,
// the turn passing between the shooters, and the field's part of a saved game.
#include "model/field.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "model/definitions.h"
#include "persist/config.h"

namespace {

std::unique_ptr<RShooter> makePlainShooter() { return std::make_unique<RShooter>(); }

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

// Scores stop at the largest the counters can show rather than wrapping into the negative.
int32_t cappedScore(int64_t score) { return static_cast<int32_t>(std::min<int64_t>(score, kMaxScore)); }

constexpr int32_t kCellCount = kGridSize * kGridSize;

bool onBoard(int32_t col, int32_t row) {
  return centreTemplate[col][row] == kCentreCellValue || segmentOf[col][row] >= 0;
}

// The centre keeps its fixed hexagon, board cells hold nothing or a colour, and everything else stays empty.
bool cellValid(int32_t col, int32_t row, int32_t value) {
  if (centreTemplate[col][row] == kCentreCellValue) return value == kCentreCellValue;
  if (onBoard(col, row)) return value >= 0 && value <= kColorCount;
  return value == 0;
}

bool inRange(const std::vector<int32_t>& values, size_t count, int32_t low, int32_t high) {
  return values.size() == count &&
         std::all_of(values.begin(), values.end(), [&](int32_t v) { return v >= low && v <= high; });
}

struct SavedShooter {
  int32_t max_try_count, try_count, last_color, state;
};

}  // namespace

RField::RField(const GameDefinition& rules, ShooterFactory makeShooter) : rules_(rules) {
  const GameDefinition& def = rules_;
  std::memcpy(sphere_colors, centreTemplate, sizeof sphere_colors);
  if (makeShooter == nullptr) makeShooter = makePlainShooter;
  for (int32_t i = 0; i < kSectorCount; ++i) {
    shooters[i] = makeShooter();
    RShooter& sh = *shooters[i];
    sh.field = this;
    sh.side = i;
    sh.position = shooterPositions[i];
    sh.computeAimRange();
    sh.group = def.shooter_groups[i];
    sh.try_group = def.shooter_try_groups[i];
    sh.enabled = def.shooter_enabled[i];
    sh.try_count = 0;
  }
}

RField::~RField() = default;

void RField::deal(uint32_t boardNumber) {
  const GameDefinition& def = rules_;
  random.setState(boardNumber);
  board_number = boardNumber;
  std::memcpy(sphere_colors, centreTemplate, sizeof sphere_colors);

  // The definitions file may hold anything; out-of-range counts are kept to what the board can hold.
  const int32_t rows = std::clamp(def.start_row_count, 0, kSectorRows);
  const int32_t colors = std::clamp(def.start_color_count, 1, kColorCount);
  for (int32_t s = 0; s < kSectorCount; ++s) {
    for (int32_t j = 0; j < rows; ++j) {
      for (int32_t k = 0; k <= j + 2; ++k) {
        const CellPos c = sectorCells[s][j][k];
        sphere_colors[c.col][c.row] = static_cast<int8_t>(random.next() % colors + 1);
      }
    }
  }

  current_shooter = 0;
  color_kinds = 0;
  recount();
  color_cleared = false;

  const int32_t shared = def.multicolor ? 0 : randomPresentColor();
  for (auto& sh : shooters) {
    sh->max_try_count = def.max_try_count[color_kinds];
    sh->try_count = 0;
    sh->last_color = def.multicolor ? randomPresentColor() : shared;
  }

  dealNextColors();
}

void RField::refreshNextSpheres(bool) {}

void RField::save(OConfig& store) {
  store.SetIntArray("field.player_scores", player_scores, kSectorCount);
  store.SetInt("field.current_player", current_player);
  store.SetInt("field.current_shooter", current_shooter);
  store.SetIntArray("field.next_colors", next_colors, kSectorCount);
  std::vector<int32_t> cells(kCellCount);
  for (int32_t row = 0; row < kGridSize; ++row) {
    for (int32_t col = 0; col < kGridSize; ++col) cells[row * kGridSize + col] = sphere_colors[col][row];
  }
  store.SetIntArray("field.ball_colors", cells);
  for (auto& sh : shooters) sh->save(store);
  // Both as the bits of a number: the settings file keeps signed numbers.
  store.SetInt("field.random", static_cast<int32_t>(random.state()));
  if (board_number) {
    store.SetInt("field.board", static_cast<int32_t>(*board_number));
  } else {
    store.Remove("field.board");
  }
}

bool RField::load(OConfig& store) {
  // Everything is read into scratch values first; the field is touched only once all of them pass.
  const int32_t players = std::max(1, rules_.playerCount);
  const int32_t player = store.GetInt("field.current_player", current_player);
  const int32_t shooter = store.GetInt("field.current_shooter", current_shooter);
  if (player < 0 || player >= players) return false;
  if (shooter < 0 || shooter >= kSectorCount || !shooters[shooter]->enabled) return false;

  const std::vector<int32_t> scores = store.GetIntArray("field.player_scores");
  const std::vector<int32_t> next = store.GetIntArray("field.next_colors");
  const std::vector<int32_t> cells = store.GetIntArray("field.ball_colors");
  if (!inRange(scores, kSectorCount, 0, kMaxScore) || !inRange(next, kSectorCount, 0, kColorCount)) return false;
  if (cells.size() != static_cast<size_t>(kCellCount)) return false;
  for (int32_t row = 0; row < kGridSize; ++row) {
    for (int32_t col = 0; col < kGridSize; ++col) {
      if (!cellValid(col, row, cells[row * kGridSize + col])) return false;
    }
  }

  bool onBoard[kColorCount + 1]{};
  bool anyColor = false;
  for (const int32_t v : cells) {
    if (v >= 1 && v <= kColorCount) anyColor = onBoard[v] = true;
  }
  // The game only ever deals colours that are on the board; a sphere of another colour would bring it back
  // without being counted.
  if (anyColor && !std::all_of(next.begin(), next.end(), [&](int32_t c) { return onBoard[c]; })) return false;

  SavedShooter saved[kSectorCount];
  for (int32_t i = 0; i < kSectorCount; ++i) {
    const RShooter& sh = *shooters[i];
    SavedShooter& s = saved[i];
    s.max_try_count = store.GetInt(shooterKey(sh.side, "max_try_count"), sh.max_try_count);
    s.try_count = store.GetInt(shooterKey(sh.side, "try_count"), sh.try_count);
    s.last_color = store.GetInt(shooterKey(sh.side, "last_color"), sh.last_color);
    s.state = store.GetInt(shooterKey(sh.side, "state"), sh.state);
    if (s.max_try_count < 0 || s.max_try_count > kMaxTryCount) return false;
    if (s.try_count < 0 || s.try_count > s.max_try_count) return false;
    if (s.last_color < 0 || s.last_color > kColorCount) return false;
    if (s.state < kShooterInactive || s.state > kShooterSelectable) return false;
    if (anyColor && keepsItsSphere(i, shooter) && !onBoard[s.last_color]) return false;
  }

  current_player = player;
  current_shooter = shooter;
  std::copy(scores.begin(), scores.end(), player_scores);
  std::copy(next.begin(), next.end(), next_colors);
  for (int32_t row = 0; row < kGridSize; ++row) {
    for (int32_t col = 0; col < kGridSize; ++col) {
      sphere_colors[col][row] = static_cast<int8_t>(cells[row * kGridSize + col]);
    }
  }
  // Colours missing from the restored board were cleared before the save: they must not count again.
  color_kinds = 0;
  recount();
  color_cleared = false;
  // The shooters read the same keys, now known to be sound, so a drawn shooter can show what it read.
  for (auto& sh : shooters) sh->load(store);
  // A file from before boards were numbered keeps the generator this board already has, and has no number.
  // Every state is one the generator can be in.
  random.setState(static_cast<uint32_t>(store.GetInt("field.random", static_cast<int32_t>(random.state()))));
  board_number.reset();
  if (store.Has("field.board")) board_number = static_cast<uint32_t>(store.GetInt("field.board", 0));
  return true;
}

bool RField::keepsItsSphere(int32_t i, int32_t current) const { return rules_.mouse_select || i == current; }

void RField::copyFrom(const RField& other) {
  game_over = other.game_over;
  board_cleared = other.board_cleared;
  move_player = other.move_player;
  std::memcpy(player_scores, other.player_scores, sizeof player_scores);
  current_player = other.current_player;
  std::memcpy(color_present, other.color_present, sizeof color_present);
  std::memcpy(color_count, other.color_count, sizeof color_count);
  sphere_count = other.sphere_count;
  group_size = other.group_size;
  fallen_count = other.fallen_count;
  lines_left = other.lines_left;
  color_kinds = other.color_kinds;
  current_shooter = other.current_shooter;
  std::memcpy(sphere_colors, other.sphere_colors, sizeof sphere_colors);
  color_cleared = other.color_cleared;
  std::memcpy(next_colors, other.next_colors, sizeof next_colors);
  std::memcpy(next_color_changed, other.next_color_changed, sizeof next_color_changed);
  random = other.random;
  board_number = other.board_number;
  rules_ = other.rules_;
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
  sphere_count = 0;
  for (const auto& column : sphere_colors) {
    for (const int8_t v : column) {
      if (v >= 1 && v <= kColorCount) {
        color_present[v] = true;
        ++color_count[v];
        ++sphere_count;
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
    const int32_t c = random.next() % kColorCount + 1;
    if (color_present[c]) return c;
  }
}

// One colour for every shooter in a single-colour variant; otherwise one per shooter when every shooter changes
// its own colour, else one per shooter group (a colour is drawn for each possible group, used or not).
void RField::dealNextColors() {
  const GameDefinition& def = rules_;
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

int32_t RField::takeNextColor(int32_t i) {
  const int32_t result = next_colors[i];
  if (rules_.multicolor && rules_.change_all_colors) {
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
  group_size = floodFill(sphere_colors, s.target_col, s.target_row, take);
}

void RField::unmarkAll() {
  for (auto& column : sphere_colors) {
    for (int8_t& v : column) {
      v = static_cast<int8_t>(v < 0 ? -v : v);
    }
  }
}

void RField::clearMarked() {
  for (auto& column : sphere_colors) {
    for (int8_t& v : column) {
      v = static_cast<int8_t>(v < 0 ? 0 : v);
    }
  }
}

void RField::markLoose() {
  for (auto& column : sphere_colors) {
    for (int8_t& v : column) v = static_cast<int8_t>(-v);
  }
  auto take = [](int8_t& v) {
    if (v >= 0) return false;
    v = static_cast<int8_t>(-v);
    return true;
  };
  floodFill(sphere_colors, kCentreCol, kCentreRow, take);
  fallen_count = 0;
  for (const auto& column : sphere_colors) {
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

bool RField::sectorEmpty(int32_t s) const { return !anyOccupied(sphere_colors, s, 0, kSectorRows - 1); }

bool RField::sectorNearEdge(int32_t s) const { return anyOccupied(sphere_colors, s, kSectorRows - 2, kSectorRows - 1); }

bool RField::playerCleared(int32_t p) const {
  for (int32_t s = 0; s < kSectorCount; ++s) {
    if (rules_.player_by_segment[s] == p && !sectorEmpty(s)) return false;
  }
  return true;
}

bool RField::playerNearEdge(int32_t p) {
  for (int32_t s = 0; s < kSectorCount; ++s) {
    if (rules_.player_by_segment[s] == p && sectorNearEdge(s)) {
      game_over = true;
      return true;
    }
  }
  return false;
}

bool RField::overflowed() {
  for (int32_t s = 0; s < kSectorCount; ++s) {
    if (anyOccupied(sphere_colors, s, kSectorRows - 1, kSectorRows - 1)) {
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
    sphere_colors[c.col][c.row] = 0;
  }
  // Odd rows are shifted one position along the next row, so every sphere moves straight outwards.
  for (int32_t j = outer - 1; j >= 0; --j) {
    const int32_t d = j & 1;
    for (int32_t k = 0; k <= j + 2; ++k) {
      const CellPos from = sectorCells[s][j][k];
      const CellPos to = sectorCells[s][j + 1][k + d];
      sphere_colors[to.col][to.row] = sphere_colors[from.col][from.row];
      sphere_colors[from.col][from.row] = 0;
    }
  }
  for (int32_t k = 0; k < 3; ++k) {
    const CellPos c = sectorCells[s][0][k];
    sphere_colors[c.col][c.row] = static_cast<int8_t>(randomPresentColor());
  }
}

int32_t RField::landingOwner(int32_t i, bool& shared) const {
  const RShooter& sh = *shooters[i];
  if (sh.shot_result != kShotLanded || !insideGrid(sh.target_col, sh.target_row)) return current_player;
  const int32_t g = segmentOf[sh.target_col][sh.target_row];
  shared = false;
  const auto& owners = rules_.player_by_segment;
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

void RField::awardPoints(int32_t player) {
  player_scores[player] = cappedScore(int64_t{player_scores[player]} + group_size * 10 + fallen_count * 100);
}

void RField::onColorCleared() {
  for (auto& sh : shooters) sh->limitTries(rules_.max_try_count[color_kinds]);
  player_scores[move_player] = cappedScore(int64_t{player_scores[move_player]} * 2);
  color_cleared = true;
}

void RField::checkGameEnd() {
  board_cleared = color_kinds == 0;
  const bool twoOrMore = rules_.playerCount > 1;
  if (game_over) {
    // The board overflowed on this player's move.
    if (twoOrMore) player_scores[move_player] = 0;
    return;
  }
  for (int32_t p = 0; p < rules_.playerCount; ++p) {
    if (playerCleared(p)) {
      game_over = true;
      if (twoOrMore) player_scores[p] = cappedScore(int64_t{player_scores[p]} * 2);
    }
  }
}

bool RField::countMissForGroup(int32_t i) {
  const int32_t g = shooters[i]->try_group;
  bool ended = false;
  for (auto& sh : shooters) {
    if (sh->try_group == g && sh->countMiss()) ended = true;
  }
  return ended;
}

void RField::markGroupForLines(int32_t i) {
  const int32_t g = shooters[i]->try_group;
  for (auto& sh : shooters) {
    if (sh->try_group == g) sh->needs_lines = true;
  }
}

int32_t RField::shooterAt(int32_t x, int32_t y) const {
  if (!rules_.mouse_select) return -1;
  for (int32_t i = 0; i < kSectorCount; ++i) {
    const RShooter& sh = *shooters[i];
    // In 64 bits and within reach first: a press far outside the window (a pointer dragged away) must not
    // overflow the squares.
    const int64_t dx = int64_t{sh.position.x} - x, dy = int64_t{sh.position.y} - y;
    if (dx < -30 || dx > 30 || dy < -30 || dy > 30) continue;
    if (sh.state != kShooterInactive && dx * dx + dy * dy <= 30 * 30) return i;
  }
  return -1;
}

void RField::recolorAll() {
  const GameDefinition& def = rules_;
  if (def.mouse_select) {
    const int32_t shared = def.multicolor ? 0 : randomPresentColor();
    for (auto& sh : shooters) sh->setColor(def.multicolor ? randomPresentColor() : shared);
  } else {
    currentShooter()->setColor(randomPresentColor());
  }

  dealNextColors();
  for (bool& changed : next_color_changed) changed = true;
  refreshNextSpheres(true);
}

void RField::nextTurn(bool advance) {
  // The move that cleared a colour has already passed the turn; its extra line phase must not pass it again.
  if (color_cleared) {
    color_cleared = false;
    return;
  }
  const GameDefinition& def = rules_;
  const int32_t players = def.playerCount > 0 ? def.playerCount : 1;

  if (def.mouse_select) {
    if (def.multicolor && !def.change_all_colors) currentShooter()->setColor(takeNextColor(current_shooter));
    const int32_t g = currentShooter()->group;
    for (auto& sh : shooters) {
      if (sh->group == g) sh->setState(kShooterInactive);
    }
    if (advance) ++current_player;
    if (current_player >= players) current_player = 0;
    if (advance) {
      for (int32_t n = 0; n < kSectorCount; ++n) {
        current_shooter = (current_shooter + 1) % kSectorCount;
        if (currentShooter()->group != g && currentShooter()->enabled) break;
      }
    }
    const int32_t g2 = currentShooter()->group;
    if (!def.multicolor) {
      const int32_t c = takeNextColor(current_shooter);
      for (auto& sh : shooters) {
        if (sh->group == g2) sh->setColor(c);
      }
    } else if (def.change_all_colors) {
      for (int32_t j = 0; j < kSectorCount; ++j) {
        if (shooters[j]->group == g2) shooters[j]->setColor(takeNextColor(j));
      }
    }
    for (auto& sh : shooters) {
      if (sh->group == g2) sh->setState(kShooterSelectable);
    }
  } else {
    if (advance) ++current_player;
    if (current_player >= players) current_player = 0;
    currentShooter()->setState(kShooterInactive);
    for (int32_t n = 0; n < kSectorCount; ++n) {
      if (advance) current_shooter = (current_shooter + 1) % kSectorCount;
      if (currentShooter()->enabled) break;
    }
    currentShooter()->setColor(takeNextColor(current_shooter));
    currentShooter()->setState(kShooterActive);
  }
  if (advance) refreshNextSpheres(false);
}
