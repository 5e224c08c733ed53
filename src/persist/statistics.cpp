// The statistics' lists: adding games, the text the settings file keeps, and merging with another copy's file.
#include "persist/statistics.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "persist/clock.h"
#include "persist/config.h"
#include "persist/ranges.h"

namespace {

constexpr const char* kListsKey = "Game.Statistics.Lists";
constexpr const char* kClearedKey = "Game.Statistics.Cleared";
constexpr const char* kPersonWord = "person";
constexpr const char* kComputerWord = "computer";

// Sums stop at the largest value instead of wrapping: a damaged file must not turn a count negative.
int64_t SaturatedAdd(int64_t a, int64_t b) {
  return a > std::numeric_limits<int64_t>::max() - b ? std::numeric_limits<int64_t>::max() : a + b;
}

std::optional<int64_t> Number(std::string_view text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines = SplitText(text, '\n');
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// "key\tplayed\twon\ttotal\tbest\tshots\tmost_fallen"; nothing for a line that does not read or cannot be true.
std::optional<std::pair<StatsList, ListFigures>> ParseLine(std::string_view line) {
  const std::vector<std::string_view> f = SplitText(line, '\t');
  if (f.size() != 7) return std::nullopt;
  const std::optional<StatsList> list = StatsList::FromKey(f[0]);
  int64_t n[6];
  for (size_t i = 0; i < 6; ++i) {
    const std::optional<int64_t> value = Number(f[i + 1]);
    if (!value) return std::nullopt;
    n[i] = *value;
  }
  constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
  if (!list || n[1] > n[0] || n[3] > kInt32Max || n[5] > kInt32Max) return std::nullopt;
  ListFigures figures;
  figures.played = n[0];
  figures.won = n[1];
  figures.total_score = n[2];
  figures.best_score = static_cast<int32_t>(n[3]);
  figures.shots = n[4];
  figures.most_fallen = static_cast<int32_t>(n[5]);
  return std::make_pair(*list, figures);
}

}  // namespace

std::string StatsList::Key() const {
  std::string key = std::to_string(int64_t{variant} * 100 + level);
  if (opponent == Opponent::Person) key += std::string(" ") + kPersonWord;
  if (opponent == Opponent::Computer) key += std::string(" ") + kComputerWord;
  return key;
}

std::optional<StatsList> StatsList::FromKey(std::string_view key) {
  const std::vector<std::string_view> parts = SplitText(key, ' ');
  if (parts.empty() || parts.size() > 2) return std::nullopt;
  const std::optional<int64_t> number = Number(parts[0]);
  if (!number || *number % 100 >= kSkillLevelCount || *number / 100 >= kGameVariantCount) return std::nullopt;
  StatsList list;
  list.variant = static_cast<int32_t>(*number / 100);
  list.level = static_cast<int32_t>(*number % 100);
  const bool twoPlayers = list.variant >= kFirstTwoPlayerVariant;
  if (parts.size() == 1) return twoPlayers ? std::nullopt : std::optional(list);
  if (!twoPlayers) return std::nullopt;
  if (parts[1] == kPersonWord) {
    list.opponent = Opponent::Person;
  } else if (parts[1] == kComputerWord) {
    list.opponent = Opponent::Computer;
  } else {
    return std::nullopt;
  }
  return list;
}

void ListFigures::Add(const GameFigures& game) {
  played = SaturatedAdd(played, 1);
  if (game.won) won = SaturatedAdd(won, 1);
  total_score = SaturatedAdd(total_score, std::max(game.score, 0));
  shots = SaturatedAdd(shots, std::max(game.shots, 0));
  best_score = std::max(best_score, game.score);
  most_fallen = std::max(most_fallen, game.most_fallen);
}

void ListFigures::Join(const ListFigures& other) {
  played = SaturatedAdd(played, other.played);
  won = SaturatedAdd(won, other.won);
  total_score = SaturatedAdd(total_score, other.total_score);
  shots = SaturatedAdd(shots, other.shots);
  best_score = std::max(best_score, other.best_score);
  most_fallen = std::max(most_fallen, other.most_fallen);
}

int64_t ListFigures::AverageScore() const {
  if (played <= 0) return 0;
  return total_score / played + (total_score % played * 2 >= played ? 1 : 0);
}

void TStatistics::Count(const StatsList& list, const GameFigures& game, int64_t when) {
  added_.push_back({list, game, when});
}

void TStatistics::ClearList(const StatsList& list) {
  std::erase_if(added_, [&](const Counted& c) { return c.list == list; });
  cleared_here_.insert(list);
}

ListFigures TStatistics::Figures(const StatsList& list) const {
  ListFigures figures;
  if (!cleared_here_.contains(list)) {
    if (const auto it = base_.find(list); it != base_.end()) figures = it->second;
  }
  for (const Counted& c : added_) {
    if (c.list == list) figures.Add(c.game);
  }
  return figures;
}

void TStatistics::Read(OConfig& settings) {
  *this = TStatistics();
  const int before = settings.error;
  const std::string lists = settings.GetString(kListsKey, "");
  const std::string clears = settings.GetString(kClearedKey, "");
  for (const std::string_view line : Lines(lists)) {
    // A list named twice (a hand-edited file) adds up: no game is dropped.
    if (const auto parsed = ParseLine(line)) base_[parsed->first].Join(parsed->second);
  }
  for (const std::string_view line : Lines(clears)) {
    const std::vector<std::string_view> f = SplitText(line, '\t');
    const std::optional<StatsList> list = f.size() == 2 ? StatsList::FromKey(f[0]) : std::nullopt;
    const std::optional<int64_t> when = list ? ParseStamp(f[1]) : std::nullopt;
    if (when) cleared_[*list] = std::max(cleared_[*list], *when);
  }
  settings.error = before;
}

void TStatistics::Write(OConfig& settings) const {
  std::set<StatsList> lists;
  for (const auto& [list, figures] : base_) lists.insert(list);
  for (const Counted& c : added_) lists.insert(c.list);
  std::string text;
  for (const StatsList& list : lists) {
    const ListFigures f = Figures(list);
    if (f.Empty()) continue;
    text += list.Key() + '\t' + std::to_string(f.played) + '\t' + std::to_string(f.won) + '\t' +
            std::to_string(f.total_score) + '\t' + std::to_string(f.best_score) + '\t' + std::to_string(f.shots) +
            '\t' + std::to_string(f.most_fallen) + '\n';
  }
  settings.SetString(kListsKey, text);
  std::string cleared;
  for (const auto& [list, when] : cleared_) cleared += list.Key() + '\t' + std::to_string(when) + '\n';
  settings.SetString(kClearedKey, cleared);
}

// Statistics add up and are never counted twice: the file is taken as it is now, with what other copies added
// since this copy last read or wrote it, and only this copy's own games since then are added to it; best values
// are the larger of the two. A clear made here is stamped now and empties the list of every game the file holds;
// a clear another copy made drops this copy's games that ended before it, and those after it stay.
void TStatistics::Merge(const TStatistics* file, int64_t now) {
  std::map<StatsList, ListFigures> merged = file ? file->base_ : base_;
  std::map<StatsList, int64_t> stamps = file ? file->cleared_ : cleared_;
  for (const auto& [list, when] : cleared_) stamps[list] = std::max(stamps[list], when);
  // The time of a clear in the file that this copy had not seen when it counted its games; 0 for none.
  const auto clearUnseen = [&](const StatsList& list) -> int64_t {
    if (!file) return 0;
    const auto f = file->cleared_.find(list);
    if (f == file->cleared_.end()) return 0;
    const auto seen = cleared_.find(list);
    return seen != cleared_.end() && seen->second >= f->second ? 0 : f->second;
  };
  for (const StatsList& list : cleared_here_) {
    int64_t& stamp = stamps[list];
    stamp = std::max(now, StampAfter(stamp));
    merged.erase(list);
  }
  for (const Counted& c : added_) {
    // Games counted here after a clear made here are all after it (ClearList dropped the others).
    const int64_t unseen = cleared_here_.contains(c.list) ? 0 : clearUnseen(c.list);
    if (unseen > 0 && c.when <= unseen) continue;
    merged[c.list].Add(c.game);
  }
  base_ = std::move(merged);
  cleared_ = std::move(stamps);
  added_.clear();
  cleared_here_.clear();
}
