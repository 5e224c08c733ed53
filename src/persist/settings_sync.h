// Merging one copy's settings with what other copies of the game wrote to the same file since: options by the
// latest change, the game in progress by the latest move, the top ten by union, the statistics added up.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "persist/config.h"

class TScoresTable;
class TStatistics;

// What one copy of the game remembers between its saves, so that a save can tell this copy's changes from those
// others wrote meanwhile. The file keeps the times of the last changes under "Game.Sync", which older programs
// ignore and carry along.
class SettingsSync {
 public:
  // Tells the keys of the game in progress (the board and what it is played as) from the options.
  explicit SettingsSync(std::function<bool(const std::string&)> isGameKey);

  // What this copy starts from: the file as read, and its settings as it would write them now (defaults where
  // the file lacked an option). Only the values of the file count as found: where this copy's differ (a damaged
  // value it repaired, a saved game it refused and left out), that is its change, dated just after the file's
  // own: written at the next write unless another copy has changed that option or the game since.
  void Start(const OConfig& file, const OConfig& mine);
  // The game in progress changed here: a move completed, a game ended or a new one began.
  void GameChanged() { game_changed_ = true; }

  // The settings to write: this copy's settings (mine), score table and statistics merged with the file as it is
  // now (theirs; null when there is none that reads). The table takes in the file's records and clears, the
  // statistics the file's figures (TStatistics::Merge). now: ms since 1970; a change noted now is stamped later
  // than everything the file holds, whatever the clocks say.
  OConfig Merge(const OConfig& mine, TScoresTable& scores, TStatistics& statistics, const OConfig* theirs,
                int64_t now);

 private:
  enum class Part { Option, Game, Scores, Statistics, Sync };
  Part PartOf(const std::string& key) const;

  std::function<bool(const std::string&)> is_game_key_;
  std::map<std::string, std::string> noted_;  // this copy's option values as it last noted them
  std::map<std::string, int64_t> stamps_;     // when each option was last changed here, or as the file said
  int64_t game_stamp_ = 0;                    // when the game in progress last changed here, or as the file said
  bool game_changed_ = false;
  int64_t last_stamp_ = 0;
};
