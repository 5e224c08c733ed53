// Reading and writing the player's options: every value from the file is checked before the game uses it.
#include "game/game_options.h"

#include "persist/config.h"

namespace {

int32_t Within(int32_t value, int32_t low, int32_t high, int32_t fallback) {
  return value >= low && value <= high ? value : fallback;
}

}  // namespace

std::string CleanPlayerName(std::string_view name) {
  std::string clean;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) continue;
    if (clean.size() == static_cast<size_t>(kPlayerNameLength)) break;
    clean.push_back(c);
  }
  return clean;
}

bool ReadGameOptions(OConfig& settings, GameOptions& options) {
  GameOptions read;
  read.autosave = settings.GetInt("Game.Options.Autosave", 0) != 0;
  read.sound_on = settings.GetInt("Game.Options.Sound", 0) != 0;
  read.level = Within(settings.GetInt("Game.Options.Level", 0), 0, kSkillLevelCount - 1, 0);
  read.game_speed = Within(settings.GetInt("Game.Options.GameSpeed", kDefaultGameSpeed), 1, 6, kDefaultGameSpeed);
  read.game_kind = Within(settings.GetInt("Game.Options.GameKind", 0), 0, kGameVariantCount - 1, 0);
  read.new_game_needed = settings.GetInt("Game.Options.NewGameNeeded", 0) != 0;
  read.player_name = CleanPlayerName(settings.GetString("Game.Options.PlayerName", ""));
  // Kept with the saved game's keys since the first version of the file.
  read.player_is_computer[0] = settings.GetInt("field.player1", 0) != 0;
  read.player_is_computer[1] = settings.GetInt("field.player2", 0) != 0;
  // Keys that older files lack: their absence is no damage.
  const auto optional = [&settings](const char* key, int32_t fallback) {
    return settings.Has(key) ? settings.GetInt(key, fallback) : fallback;
  };
  read.aim_guide = optional("Game.Options.AimGuide", 0) != 0;
  read.calm_effects = optional("Game.Options.CalmEffects", 0) != 0;
  read.effects_volume = Within(optional("Game.Options.EffectsVolume", kLoudestVolume), 1, kVolumeLevelCount,
                               kLoudestVolume);
  // Not even a damaged binding makes the file unreadable: that action keeps its default.
  const int bindingsError = settings.error;
  read.bindings.Read(settings);
  settings.error = bindingsError;
  // A settings file of ours always holds the score table, empty or not.
  settings.GetString("Game.Scores.Table", "");
  if (settings.error) {
    options = GameOptions{};
    return false;
  }
  options = read;
  return true;
}

void WriteGameOptions(const GameOptions& options, OConfig& settings) {
  settings.SetInt("Game.Options.Autosave", options.autosave ? 1 : 0);
  settings.SetInt("Game.Options.Sound", options.sound_on ? 1 : 0);
  settings.SetInt("Game.Options.Level", options.level);
  settings.SetInt("Game.Options.GameSpeed", options.game_speed);
  settings.SetInt("Game.Options.GameKind", options.game_kind);
  settings.SetString("Game.Options.PlayerName", options.player_name);
  settings.SetInt("Game.Options.NewGameNeeded", options.new_game_needed ? 1 : 0);
  settings.SetInt("field.player1", options.player_is_computer[0] ? 1 : 0);
  settings.SetInt("field.player2", options.player_is_computer[1] ? 1 : 0);
  settings.SetInt("Game.Options.AimGuide", options.aim_guide ? 1 : 0);
  settings.SetInt("Game.Options.CalmEffects", options.calm_effects ? 1 : 0);
  settings.SetInt("Game.Options.EffectsVolume", options.effects_volume);
  options.bindings.Write(settings);
}

bool IsGameInProgressKey(const std::string& key) {
  // The players' kinds are options, kept under "field." where older programs look for them.
  if (key == "field.player1" || key == "field.player2") return false;
  return key.starts_with("field.") || key == "Game.Options.GameKind" || key == "Game.Options.NewGameNeeded" ||
         key == "Game.Options.Score" || key == "Game.GuideUsed" || key == "Game.Tally";
}
