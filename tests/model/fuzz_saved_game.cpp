// Fuzzes restoring a saved game from a settings text the way the game does at start-up (checked on a scratch
// field, kept in the saved-game store, restored over a new board): whatever is taken must be a sound field that
// the rules can play on, and a field taken once must save and load again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/definitions.h"
#include "model/definitions_file.h"
#include "model/headless_board.h"
#include "model/random.h"
#include "persist/config.h"
#include "source_definitions.h"

namespace {

// Some forty moves of the computer after the restore; every one is checked.
constexpr int32_t kTicks = 120;

[[noreturn]] void Fault(const std::string& what, OConfig& saved) {
  std::fprintf(stderr, "accepted saved game is not playable: %s\nsaved as:\n%s\n", what.c_str(), saved.ToText().c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OConfig settings;
  if (settings.Parse(std::string(reinterpret_cast<const char*>(data), size)) != 0) return 0;
  // The variant and level of the player's options pick the rules the saved game is checked against; the game
  // reads a variant or level out of range as the first one.
  int32_t variant = settings.GetInt("Game.Options.GameKind", 0);
  if (variant < 0 || variant >= kGameVariantCount) variant = 0;
  int32_t level = settings.GetInt("Game.Options.Level", 0);
  if (level < 0 || level >= kSkillLevelCount) level = 0;
  const GameDefinition rules = definitionOf(SourceDefinitions(), variant, level);
  if (settings.GetInt("field.saved", 0) == 0) return 0;

  // Start-up checks the saved game on a scratch field and keeps it in the saved-game store.
  OConfig store;
  {
    RField scratch(rules);
    if (!scratch.load(settings)) return 0;
    const std::string faults = findFieldFaults(scratch);
    if (!faults.empty()) Fault(faults, settings);
    scratch.save(store);
  }

  // The game restores the saved one over a board of its own.
  RHeadlessGame game(rules, 1);
  if (!game.field.load(store)) Fault("the saved-game store does not load back", store);
  OConfig again;
  game.field.save(again);
  if (again.ToText() != store.ToText()) Fault("saving the restored field changes it", store);
  armIfIdle(game.field);
  std::string faults = findFieldFaults(game.field);
  if (!faults.empty()) Fault(faults, store);
  // A human player must be able to take the turn: pick a ready shooter, or fire the armed one.
  bool ready = false;
  for (const auto& sh : game.field.shooters) {
    ready |= rules.mouse_select ? sh->state != kShooterInactive : sh->state == kShooterActive;
  }
  if (!ready || (!rules.mouse_select && game.field.currentShooter()->state != kShooterActive)) {
    Fault("no shooter is ready for the player", store);
  }

  // The computer plays on: every move leaves a sound field, and the game never stalls between shots.
  int32_t idleTicks = 0;
  for (int32_t t = 0; t < kTicks && game.tick(); ++t) {
    if (!game.between_moves) {
      idleTicks = 0;
      continue;
    }
    faults = findFieldFaults(game.field);
    if (!faults.empty()) Fault(faults + " after " + std::to_string(game.shots) + " shots", store);
    if (++idleTicks > 3) Fault("no shot is ever fired", store);
  }
  return 0;
}
