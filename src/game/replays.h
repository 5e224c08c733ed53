// The replays of the player's games: the game on the board recorded as it is played, and the folder of finished
// games' replay files with the rules of what it keeps.
#pragma once

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/replay.h"
#include "model/shot.h"

class TScoresTable;

// Follows the player's game: every shot the rules take joins the replay with the game clock's time since the one
// before. The clock runs only while the game is ticked on the screen, so time spent in a dialog, or watching the
// demo or another replay, is not the player's.
class ReplayRecorder {
 public:
  // A game that has just been dealt, or taken up without a replay of its own that fits it.
  void Begin(Replay start);
  // A game taken up with its own replay, which goes on.
  void Continue(Replay replay) { Begin(std::move(replay)); }
  // The board has new rules (the game was taken up again): their shots count from none.
  void RulesReplaced() { noted_ = 0; }
  void Stop() { replay_.reset(); }

  // Shots the rules took since the last call join the replay.
  void Note(const std::vector<Shot>& fired);
  void Tick(int32_t ms) { since_ = std::min(since_ + ms, kMaxReplayShotMs); }

  bool Recording() const { return replay_.has_value(); }
  // Only while recording.
  Replay& Current() { return *replay_; }

 private:
  std::optional<Replay> replay_;
  size_t noted_ = 0;
  int64_t since_ = 0;
};

// The folder of finished games' replays, one file each, named so a person can tell them apart:
// "2025-03-14_15-30-12_triangle_expert_12340.replay". It keeps the replay of every record of every top-ten list
// and the newest kKeptOthers other games; the rest are removed whenever a game is added.
class ReplayShelf {
 public:
  static constexpr size_t kKeptOthers = 50;

  // An empty folder keeps nothing.
  explicit ReplayShelf(std::string folder = {}) : folder_(std::move(folder)) {}
  const std::string& Folder() const { return folder_; }

  // Writes the replay of a game that has just ended (the folder is made when missing) and prunes the folder by
  // the records of scores; the file's path, or empty when it could not be written (told on standard error).
  std::string Add(const Replay& replay, const TScoresTable& scores);
  // The replay at path becomes that of the record entered at `entered` under `name`.
  bool MarkRecord(const std::string& path, int64_t entered, const std::string& name);
  // The replay of every record the folder holds, by the time the record was entered.
  std::map<int64_t, std::string> Records() const;
  // Removes every replay file the rules let go: not the replay of a record in a top-ten list, and older than the
  // newest kKeptOthers others. Files of other kinds are left alone.
  void Prune(const TScoresTable& scores) const;

 private:
  struct Entry {
    std::string path;
    int64_t ended = 0;     // when its game ended (the file's time where it does not say)
    int64_t record = 0;    // the record it belongs to, 0 for none
  };
  std::vector<Entry> Entries() const;

  std::string folder_;
};

// Reads a replay file and checks it against its variant's and level's rule values in the definitions, touching no
// game on show. False, with the reason for the player, when it cannot be watched.
bool ReadReplayFile(const std::string& path, const OConfig& definitions, Replay& replay, std::string& problem);

// The replays folder of the settings file at that path: "replays" beside it; none without a settings file.
std::string ReplaysFolderBeside(const std::string& settingsPath);

// The file name of a finished game's replay, by the local time it ended.
std::string ReplayFileName(const Replay& replay, const std::tm& ended);
