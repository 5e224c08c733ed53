// The field's part of a saved game: written after a completed move, read back only when all of it is sound.
#include <algorithm>
#include <cstring>
#include <vector>

#include "model/definitions.h"
#include "model/field.h"
#include "persist/config.h"

namespace {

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

void RField::save(OConfig& store) {
  store.SetIntArray("field.player_scores", player_scores, kSectorCount);
  store.SetInt("field.current_player", current_player);
  store.SetInt("field.current_shooter", current_shooter);
  store.SetIntArray("field.next_colors", next_colors, kSectorCount);
  std::vector<int32_t> cells(kCellCount);
  for (int32_t row = 0; row < kGridSize; ++row) {
    for (int32_t col = 0; col < kGridSize; ++col) cells[row * kGridSize + col] = ball_colors[col][row];
  }
  store.SetIntArray("field.ball_colors", cells);
  for (RShooter* sh : shooters) sh->save(store);
}

bool RField::load(OConfig& store) {
  // Everything is read into scratch values first; the field is touched only once all of them pass.
  const int32_t players = std::max(1, gameDefinition.playerCount);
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
  }

  current_player = player;
  current_shooter = shooter;
  std::copy(scores.begin(), scores.end(), player_scores);
  std::copy(next.begin(), next.end(), next_colors);
  for (int32_t row = 0; row < kGridSize; ++row) {
    for (int32_t col = 0; col < kGridSize; ++col) {
      ball_colors[col][row] = static_cast<int8_t>(cells[row * kGridSize + col]);
    }
  }
  // Colours missing from the restored board were cleared before the save: they must not count again.
  color_kinds = 0;
  recount();
  color_cleared = false;
  // The shooters read the same keys, now known to be sound, so a drawn shooter can show what it read.
  for (RShooter* sh : shooters) sh->load(store);
  return true;
}
