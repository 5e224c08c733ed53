// The headless board's flight, whole games played by the computer, and the checks run between their moves.
#include "model/headless_board.h"

#include <algorithm>

#include "model/definitions.h"

bool RHeadlessBoard::flightTick(int32_t) {
  const RShooter& shot = *field_.currentShooter();
  // Every path point between the shooter and the end of the flight is a bounce off a wall.
  for (int32_t i = 2; i < shot.path_count; ++i) playSound(kSoundBounce);
  if (shot.shot_result != kShotLanded) playSound(kSoundLost);
  return false;
}

RHeadlessGame::RHeadlessGame(const GameDefinition& rules, uint32_t boardNumber, RLearner* learner)
    : field(rules), learner_(learner) {
  field.deal(boardNumber);
  armFirstShooter(field);
}

void RHeadlessGame::fired(int32_t player) {
  ++shots;
  last_player = std::clamp(player, 0, 1);
}

bool RHeadlessGame::tick() {
  const int32_t kinds = field.color_kinds;
  const bool flying = rules.phase == kPhaseFlight;
  // Long enough for every countdown of the computer's turn.
  rules.tick(kThinkingMs);
  // A headless flight ends in the tick after the shot: a removal starts with the group vanishing.
  if (flying) {
    last_missed = rules.phase != kPhaseGroupVanishing;
    if (last_missed) {
      ++misses;
      ++player_misses[last_player];
    }
  }
  if (rules.phase == kPhaseOverflow) overflowed = true;
  if (rules.phase == kPhaseFlight) fired(field.current_player);
  if (field.color_kinds < kinds) colors_cleared += kinds - field.color_kinds;
  between_moves = rules.phase == kPhaseIdle;
  if (learner_ == nullptr) {
    rules.armComputer();
  } else if (between_moves && rules.readyForInput()) {
    const int32_t player = field.current_player;
    if (rules.fire(learner_->chooseShot(field))) {
      fired(player);
    } else {
      // Never expected: the game goes on with the computer's shot rather than stand still.
      ++refused;
      rules.armComputer();
    }
  }
  return rules.phase != kPhaseFinished;
}

int32_t RHeadlessGame::missesSurvived() const {
  if (!overflowed) return misses;
  const int32_t own = field.rules().playerCount > 1 ? player_misses[last_player] : misses;
  return last_missed ? own - 1 : own;
}

std::string findFieldFaults(const RField& f) {
  const GameDefinition& def = f.rules();
  bool present[kColorCount + 1]{};
  int32_t kinds = 0;
  for (int32_t col = 0; col < kGridSize; ++col) {
    for (int32_t row = 0; row < kGridSize; ++row) {
      const int8_t v = f.sphere_colors[col][row];
      if (v < 0) return "a marked cell is left at " + std::to_string(col) + "," + std::to_string(row);
      if ((v > kColorCount && v != kCentreCellValue) || (v == kCentreCellValue) != (centreTemplate[col][row] != 0)) {
        return "cell " + std::to_string(col) + "," + std::to_string(row) + " holds " + std::to_string(v);
      }
      if (v >= 1 && v <= kColorCount && !present[v]) {
        present[v] = true;
        ++kinds;
      }
    }
  }
  // Counts are brought up to date whenever spheres are removed; a placed or pushed sphere never brings a new colour.
  if (kinds != f.color_kinds) {
    return "the field counts " + std::to_string(f.color_kinds) + " colours, the board has " + std::to_string(kinds);
  }
  for (int32_t c = 1; c <= kColorCount; ++c) {
    if (present[c] != f.color_present[c]) return "colour " + std::to_string(c) + " is counted wrongly";
  }
  if (kinds > 0) {
    for (int32_t i = 0; i < kSectorCount; ++i) {
      const RShooter& sh = *f.shooters[i];
      const int32_t next = f.next_colors[i];
      if (next < 1 || next > kColorCount || !present[next]) {
        return "shooter " + std::to_string(i) + " has " + std::to_string(next) + " to come, not on the board";
      }
      if (f.keepsItsSphere(i, f.current_shooter) && !present[sh.last_color]) {
        return "shooter " + std::to_string(i) + " holds " + std::to_string(sh.last_color) + ", not on the board";
      }
    }
  }
  for (int32_t p = 0; p < kSectorCount; ++p) {
    if (f.player_scores[p] < 0) return "player " + std::to_string(p) + " has a negative score";
  }
  if (f.current_player < 0 || f.current_player >= std::max(def.playerCount, 1)) return "no such player to move";
  if (f.current_shooter < 0 || f.current_shooter >= kSectorCount) return "no such shooter to move";
  for (const auto& sh : f.shooters) {
    if (sh->try_count < 0 || sh->try_count > sh->max_try_count) {
      return "shooter " + std::to_string(sh->side) + " has " + std::to_string(sh->try_count) + " of " +
             std::to_string(sh->max_try_count) + " attempts";
    }
    if (sh->needs_lines) return "shooter " + std::to_string(sh->side) + " still waits for lines";
  }
  // A miss leaves its group of one or two marked as it was; removals are scored and reset.
  if (f.group_size > 2 || f.fallen_count != 0) return "a removal has not been scored";
  return {};
}
