// Recording the player's game shot by shot, and the replays folder: files named by date, variant and score,
// written whole or not at all, and pruned by the keep rules.
#include "game/replays.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

#include "model/definitions_file.h"
#include "model/rules.h"
#include "persist/encrypted_file.h"
#include "persist/scores.h"
#include "screens/words.h"

namespace fs = std::filesystem;

namespace {

// A file that keeps its temporary name this long was left by a write that never finished.
constexpr auto kStaleTemporary = std::chrono::minutes(10);

// The number after "\n<key> " in a replay's text; 0 when there is none.
int64_t NumberAfter(const std::string& text, const char* key) {
  const std::string needle = std::string("\n") + key + " ";
  // The last match wins, and the newline in front keeps the key from matching in the middle of a
  // line.
  const size_t at = text.rfind(needle);
  if (at == std::string::npos) return 0;
  const char* first = text.data() + at + needle.size();
  int64_t value = 0;
  // from_chars leaves value alone when no digits follow or the number does not fit, so a malformed
  // line reads as 0, like a missing one.
  std::from_chars(first, text.data() + text.size(), value);
  return value;
}

words::ReplayFault FaultOf(ReplayRefusal refusal) {
  switch (refusal) {
    case ReplayRefusal::NotReplay: return words::ReplayFault::NotReplay;
    case ReplayRefusal::FutureFormat: return words::ReplayFault::FutureFormat;
    case ReplayRefusal::OtherRules: return words::ReplayFault::OtherRules;
    case ReplayRefusal::OtherValues: return words::ReplayFault::OtherValues;
    case ReplayRefusal::Truncated: return words::ReplayFault::CutShort;
    case ReplayRefusal::DoesNotReplay: return words::ReplayFault::DoesNotPlay;
    case ReplayRefusal::Damaged:
    case ReplayRefusal::None: break;
  }
  // Damaged and None both end here; with no default in the switch, a compiler can point out a
  // refusal added later.
  return words::ReplayFault::Damaged;
}

words::ReplayFault FaultOf(const FileRead& read) {
  switch (read.error) {
    case FileRead::Error::Missing: return words::ReplayFault::Missing;
    case FileRead::Error::Denied: return words::ReplayFault::Denied;
    case FileRead::Error::NotAFile: return words::ReplayFault::NotAFile;
    case FileRead::Error::TooLarge: return words::ReplayFault::TooLarge;
    case FileRead::Error::Damaged: return words::ReplayFault::Damaged;
    case FileRead::Error::Failed:
    case FileRead::Error::None: break;
  }
  return words::ReplayFault::Unreadable;
}

int64_t MsOf(fs::file_time_type time) {
  // The file clock may count from another epoch than the system clock; converted, the time
  // compares with the end times stored in replays.
  const auto system = std::chrono::file_clock::to_sys(time);
  return std::chrono::duration_cast<std::chrono::milliseconds>(system.time_since_epoch()).count();
}

// "Twin Guns" as a file name's word: "twin-guns".
std::string NameWord(std::string name) {
  std::string word;
  for (const char c : name) {
    // isalnum and tolower are undefined for negative values, which a plain char outside ASCII can
    // have.
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte)) {
      word += static_cast<char>(std::tolower(byte));
    } else if (!word.empty() && word.back() != '-') {
      // A run of other characters gives one dash and a leading run none: "Twin  Guns!" becomes
      // "twin-guns-", and the loop below trims the end.
      word += '-';
    }
  }
  while (!word.empty() && word.back() == '-') word.pop_back();
  return word;
}

}  // namespace

std::string ReplaysFolderBeside(const std::string& settingsPath) {
  if (settingsPath.empty()) return {};
  // A bare file name has an empty parent path, which leaves the relative folder "replays".
  return (fs::path(settingsPath).parent_path() / "replays").string();
}

void ReplayRecorder::Begin(Replay start) {
  replay_ = std::move(start);
  // noted_ indexes the rules' list of shots, not the replay's, so it starts at zero even when the
  // replay taken up already holds shots.
  noted_ = 0;
  since_ = 0;
}

void ReplayRecorder::Note(const std::vector<Shot>& fired) {
  if (!replay_) return;
  for (; noted_ < fired.size(); ++noted_) {
    // The first new shot carries all the time gathered by Tick and later ones in the same call
    // carry 0: with noted_ at 3 and five fired, shot 3 gets since_ and shot 4 gets 0.
    replay_->shots.push_back(ReplayShot{since_, fired[noted_]});
    since_ = 0;
  }
}

std::string ReplayFileName(const Replay& replay, const std::tm& ended) {
  // Six ints of at most 11 characters, five separators and the terminator need 72 bytes, so the
  // date cannot be cut short. The zero-padded fields, largest unit first, make names sort by time.
  char date[96];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d_%02d-%02d-%02d", ended.tm_year + 1900, ended.tm_mon + 1,
                ended.tm_mday, ended.tm_hour, ended.tm_min, ended.tm_sec);
  std::string variant = NameWord(replay.variant_name);
  // A name without a single ASCII letter or digit can leave nothing, so the variant's number
  // stands in, as in "variant3".
  if (variant.empty()) variant = "variant" + std::to_string(replay.variant);
  const char* level = replay.level >= 0 && replay.level < kSkillLevelCount ? kSkillLevelNames[replay.level] : "level";
  std::string score;
  if (replay.ending) {
    score = std::to_string(replay.ending->scores[0]);
    if (replay.player_count > 1) score += "-" + std::to_string(replay.ending->scores[1]);
  } else {
    score = "unfinished";
  }
  return std::string(date) + "_" + variant + "_" + level + "_" + score + kReplayExtension;
}

std::string ReplayShelf::Add(const Replay& replay, const TScoresTable& scores) {
  if (folder_.empty()) return {};
  std::error_code error;
  // A failure here is not checked: without the folder, the write below fails and reports it.
  fs::create_directories(folder_, error);
  const std::time_t seconds = static_cast<std::time_t>((replay.ending ? replay.ending->ended_ms : 0) / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  // Games ending in the same second with the same score, in this copy of the game or in others at the same
  // moment, keep a file each ("...-2.replay").
  const std::string wanted = (fs::path(folder_) / ReplayFileName(replay, local)).string();
  // The path returned can differ from the wanted one when that name is taken, so callers must use
  // the result.
  const std::string path = WriteNewFile(wanted, writeReplay(replay));
  if (path.empty()) {
    std::fprintf(stderr, "Hexorbia: the replay of this game could not be written to %s\n", wanted.c_str());
    return {};
  }
  // Pruning comes after the write, so the new file is counted too. Until MarkRecord ties it to a
  // shown record it is one of the others, kept by its recent end time.
  Prune(scores);
  return path;
}

bool ReplayShelf::MarkRecord(const std::string& path, int64_t entered, const std::string& name) {
  std::string text;
  Replay replay;
  // readReplay returns a problem, so true means failure; it runs only once the text has been read.
  // Either failure leaves the file as it was.
  if (!ReadWholeFile(path.c_str(), text, static_cast<int32_t>(kMaxReplayBytes)) || readReplay(text, replay)) {
    return false;
  }
  replay.record = ReplayRecord{entered, name};
  return WriteFileAtomically(path.c_str(), writeReplay(replay));
}

std::vector<ReplayShelf::Entry> ReplayShelf::Entries() const {
  std::vector<Entry> entries;
  std::error_code error;
  if (folder_.empty() || !fs::is_directory(folder_, error)) return entries;
  const auto now = fs::file_time_type::clock::now();
  for (const fs::directory_entry& file : fs::directory_iterator(folder_, error)) {
    const std::string name = file.path().filename().string();
    if (!file.is_regular_file(error)) continue;
    // What a killed write left behind goes once it is surely nobody's write in progress.
    if (name.find(std::string(kReplayExtension) + kTemporarySuffix) != std::string::npos) {
      if (now - file.last_write_time(error) > kStaleTemporary) fs::remove(file.path(), error);
      continue;
    }
    // Prune deletes only what this list holds, so a file skipped here is out of its reach.
    if (!name.ends_with(kReplayExtension)) continue;
    Entry entry;
    entry.path = file.path().string();
    std::string text;
    // Two numbers are picked out of the text without parsing the replay, so a damaged file is
    // still listed. One that cannot be read keeps record 0 and is dated by its file time.
    if (ReadWholeFile(entry.path.c_str(), text, static_cast<int32_t>(kMaxReplayBytes))) {
      entry.ended = NumberAfter(text, "ended");
      entry.record = NumberAfter(text, "record");
    }
    if (entry.ended <= 0) entry.ended = MsOf(file.last_write_time(error));
    entries.push_back(entry);
  }
  return entries;
}

std::map<int64_t, std::string> ReplayShelf::Records() const {
  std::map<int64_t, std::string> records;
  for (const Entry& entry : Entries()) {
    // If two files name the same record, the one met later in the directory's unspecified order
    // replaces the other.
    if (entry.record > 0) records[entry.record] = entry.path;
  }
  return records;
}

void ReplayShelf::Prune(const TScoresTable& scores) const {
  // The records every list shows: its ten best.
  std::set<int64_t> shown;
  for (const auto& [list, top] : scores.TopOfEveryList(10)) {
    for (const auto& record : top) {
      // The time a record was entered is the link between the score table and the replay files; 0
      // means no link on either side.
      if (record->second.entered > 0) shown.insert(record->second.entered);
    }
  }
  std::vector<Entry> others;
  for (Entry& entry : Entries()) {
    // A replay whose record has dropped out of every top ten is treated like any other game again.
    if (entry.record <= 0 || !shown.count(entry.record)) others.push_back(std::move(entry));
  }
  if (others.size() <= kKeptOthers) return;
  std::sort(others.begin(), others.end(), [](const Entry& a, const Entry& b) {
    // Newest first, with ties settled by path so that the order, and thus what is removed, does
    // not depend on the directory's.
    return a.ended != b.ended ? a.ended > b.ended : a.path > b.path;
  });
  std::error_code error;
  // With 53 others, indexes 50 to 52 go. A file that cannot be removed is passed over and comes up
  // again at the next prune.
  for (size_t i = kKeptOthers; i < others.size(); ++i) fs::remove(others[i].path, error);
}

bool ReadReplayFile(const std::string& path, const OConfig& definitions, Replay& replay, std::string& problem) {
  std::string text;
  ReplayProblem found;
  if (const FileRead read = ReadWholeFile(path.c_str(), text, static_cast<int32_t>(kMaxReplayBytes)); !read) {
    problem = words::ReplayRefused(FaultOf(read), 0, 0, 0, 0, 0);
    return false;
  }
  found = readReplay(text, replay);
  // The shots are played through the rules only when the text parsed; a well-formed file can still
  // fail here.
  if (!found) found = runReplay(replay, definitions).problem;
  if (!found) return true;
  // The number found is set against the replay format for a file of a newer format, and against
  // the rules version for other refusals.
  const int32_t ours = found.refusal == ReplayRefusal::FutureFormat ? kReplayFormat : kRulesVersion;
  problem = words::ReplayRefused(FaultOf(found.refusal), found.found, ours, found.line, replay.variant, replay.level);
  return false;
}
