// The player's options as the settings file keeps them ("Game.Options." keys), read with every value checked.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class OConfig;

// The player's name is typed into a 15-character entry; a longer one never reaches the screens.
inline constexpr int32_t kPlayerNameLength = 15;
inline constexpr int32_t kDefaultGameSpeed = 3;

struct GameOptions {
  bool sound_on = true;
  bool autosave = false;
  int32_t level = 0;      // 0..2
  int32_t game_kind = 0;  // 0..8
  int32_t game_speed = kDefaultGameSpeed;  // 1..6
  int32_t score = 0;
  bool new_game_needed = false;
  std::string player_name;
};

// Reads the options from a store parsed from the settings file. A store without the score table (a file from
// before, or none at all) gives the first-run defaults and false. The file is outside input: a level,
// variant or speed out of range takes its default, a score out of range 0, and the name is cleaned.
bool ReadGameOptions(OConfig& settings, GameOptions& options);
void WriteGameOptions(const GameOptions& options, OConfig& settings);

// Control characters (tabs, line ends, the delete character) dropped, then cut to the entry's length.
std::string CleanPlayerName(std::string_view name);
