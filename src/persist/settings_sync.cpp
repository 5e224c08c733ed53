// Merging one copy's settings with the settings file as other copies of the game left it.
#include "persist/settings_sync.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>

#include "persist/clock.h"
#include "persist/scores.h"
#include "persist/statistics.h"

namespace {

constexpr const char* kOptionStampsKey = "Game.Sync.Options";
constexpr const char* kGameStampKey = "Game.Sync.Game";

int64_t StampOf(std::string_view text) { return ParseStamp(text).value_or(0); }

// "key\tstamp" lines; a line that does not read is no stamp.
std::map<std::string, int64_t> ReadStamps(OConfig& settings) {
  std::map<std::string, int64_t> stamps;
  const std::string text = settings.GetString(kOptionStampsKey, "");
  for (const std::string_view line : SplitText(text, '\n')) {
    const std::vector<std::string_view> fields = SplitText(line, '\t');
    if (fields.size() != 2) continue;
    if (const int64_t stamp = StampOf(fields[1])) stamps[std::string(fields[0])] = stamp;
  }
  return stamps;
}

int64_t Stamp(const std::map<std::string, int64_t>& stamps, const std::string& key) {
  const auto it = stamps.find(key);
  return it == stamps.end() ? 0 : it->second;
}

}  // namespace

SettingsSync::SettingsSync(std::function<bool(const std::string&)> isGameKey) : is_game_key_(std::move(isGameKey)) {}

SettingsSync::Part SettingsSync::PartOf(const std::string& key) const {
  if (key.starts_with("Game.Sync.")) return Part::Sync;
  if (key.starts_with("Game.Scores.")) return Part::Scores;
  if (key.starts_with("Game.Statistics.")) return Part::Statistics;
  if (is_game_key_(key)) return Part::Game;
  return Part::Option;
}

void SettingsSync::Start(const OConfig& file, const OConfig& mine) {
  OConfig read = file;
  stamps_ = ReadStamps(read);
  game_stamp_ = StampOf(read.GetString(kGameStampKey, ""));
  game_changed_ = false;
  noted_.clear();
  // A value this copy repaired (or a saved game it refused) is its change, made just after the file was written:
  // it reaches the file at the next write, unless another copy has changed that part since.
  bool gameRepaired = false;
  for (const auto& [key, value] : mine.Values()) {
    const Part part = PartOf(key);
    const auto found = file.Values().find(key);
    const bool inFile = found != file.Values().end();
    if (part == Part::Option) {
      noted_.emplace(key, value);
      if (inFile && found->second != value) stamps_[key] = StampAfter(Stamp(stamps_, key));
    }
    if (part == Part::Game && inFile && found->second != value) gameRepaired = true;
  }
  for (const auto& [key, value] : file.Values()) {
    if (PartOf(key) == Part::Option) noted_.try_emplace(key, value);
    if (PartOf(key) == Part::Game && !mine.Has(key)) gameRepaired = true;
  }
  if (gameRepaired) game_stamp_ = StampAfter(game_stamp_);
}

// What merging means, part by part:
//  - an option: the value of the copy that changed it last (a copy that left it alone never overrides it);
//  - the game in progress, with what it is played as: that of the copy that changed it last (completed a move,
//    ended or began a game), so a copy that ends with no game does not wipe one saved after its last move;
//  - the top ten: the union of both tables, a record both hold counted once, and a clear wins over every record
//    entered before it anywhere while records entered after it stay (TScoresTable::Merge);
//  - the statistics: the file's figures with this copy's games since its last save added, so that no game is
//    counted twice or lost, and a clear stamped as the top ten's are (TStatistics::Merge);
//  - keys only one side has: that side's value.
OConfig SettingsSync::Merge(const OConfig& mine, TScoresTable& scores, TStatistics& statistics, const OConfig* theirs,
                            int64_t now) {
  OConfig file = theirs ? *theirs : OConfig();
  const std::map<std::string, int64_t> fileStamps = ReadStamps(file);
  const int64_t fileGameStamp = StampOf(file.GetString(kGameStampKey, ""));

  // This copy's changes since its last save are stamped later than anything the file or this copy has seen.
  int64_t latest = std::max(last_stamp_, fileGameStamp);
  for (const auto& [key, stamp] : fileStamps) latest = std::max(latest, stamp);
  const int64_t stamp = std::max(now, StampAfter(latest));
  bool stamped = false;
  for (const auto& [key, value] : mine.Values()) {
    if (PartOf(key) != Part::Option) continue;
    const auto [noted, added] = noted_.try_emplace(key, value);
    // A key this copy did not write when it started is no change of the player's: another copy's value wins.
    if (added || noted->second == value) continue;
    noted->second = value;
    stamps_[key] = stamp;
    stamped = true;
  }
  if (game_changed_) {
    game_changed_ = false;
    game_stamp_ = stamp;
    stamped = true;
  }
  if (stamped) last_stamp_ = stamp;

  OConfig merged;
  std::map<std::string, int64_t> mergedStamps;
  const bool gameIsMine = !theirs || game_stamp_ > fileGameStamp;
  std::set<std::string> keys;
  for (const auto& [key, value] : mine.Values()) keys.insert(key);
  for (const auto& [key, value] : file.Values()) keys.insert(key);
  for (const std::string& key : keys) {
    const auto m = mine.Values().find(key);
    const auto f = file.Values().find(key);
    const bool inMine = m != mine.Values().end();
    const bool inFile = f != file.Values().end();
    switch (PartOf(key)) {
      case Part::Option: {
        // Equal stamps: the file's, so a change an older program made there is not undone.
        const bool takeMine = inMine && (!inFile || Stamp(stamps_, key) > Stamp(fileStamps, key));
        merged.SetValueText(key, takeMine ? m->second : f->second);
        const int64_t s = takeMine ? Stamp(stamps_, key) : Stamp(fileStamps, key);
        if (s > 0) mergedStamps[key] = s;
        break;
      }
      case Part::Game:
        if (gameIsMine && inMine) merged.SetValueText(key, m->second);
        if (!gameIsMine && inFile) merged.SetValueText(key, f->second);
        break;
      case Part::Scores:
      case Part::Statistics:
        // The table's and the statistics' own keys are written from the merged ones below; others pass as options
        // would.
        if (inFile) merged.SetValueText(key, f->second);
        else merged.SetValueText(key, m->second);
        break;
      case Part::Sync:
        break;
    }
  }

  if (theirs) {
    TScoresTable fileScores;
    fileScores.Read(file);
    scores.Merge(fileScores);
  }
  scores.Write(merged);
  if (theirs) {
    TStatistics fileStatistics;
    fileStatistics.Read(file);
    statistics.Merge(&fileStatistics, now);
  } else {
    statistics.Merge(nullptr, now);
  }
  statistics.Write(merged);

  std::string stampText;
  for (const auto& [key, s] : mergedStamps) stampText += key + '\t' + std::to_string(s) + '\n';
  merged.SetString(kOptionStampsKey, stampText);
  const int64_t gameStamp = std::max(game_stamp_, fileGameStamp);
  if (gameStamp > 0) merged.SetString(kGameStampKey, std::to_string(gameStamp));
  return merged;
}
