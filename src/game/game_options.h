// The player's options as the settings file keeps them ("Game.Options." keys), read with every value checked.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "input/bindings.h"
#include "persist/ranges.h"

class OConfig;

struct GameOptions {
  bool sound_on = true;
  bool autosave = false;
  int32_t level = 0;      // 0..2
  int32_t game_kind = 0;  // 0..8
  int32_t game_speed = kDefaultGameSpeed;  // 1..6
  bool new_game_needed = false;
  std::string player_name;
  // Who plays each side of a two-player game: true for the computer.
  bool player_is_computer[2] = {false, false};
  // Comfort: the path of the shot drawn while aiming; no sparkles, twinkles or flashing and shorter fades;
  // how loud the effects play (1..kVolumeLevelCount).
  bool aim_guide = false;
  bool calm_effects = false;
  int32_t effects_volume = kLoudestVolume;
  // The keys and pad buttons of the game's actions.
  Bindings bindings;
};

// Reads the options from a store parsed from the settings file. A store without the score table (a file from
// before, or none at all) gives the first-run defaults and false. The file is outside input: a level,
// variant or speed out of range takes its default, and the name is cleaned.
bool ReadGameOptions(OConfig& settings, GameOptions& options);
void WriteGameOptions(const GameOptions& options, OConfig& settings);
// The keys of the settings file that belong to the game in progress rather than to the options: the board, and
// what it is played as (its variant, whether it has ended, its score for older programs, its tally for the
// statistics). Two copies of the game
// keep the game of the one that moved last whole, never a board of one with the variant of the other.
bool IsGameInProgressKey(const std::string& key);

// Control characters (tabs, line ends, the delete character) dropped, then cut to the entry's length.
std::string CleanPlayerName(std::string_view name);
