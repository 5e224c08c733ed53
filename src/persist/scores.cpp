// The score table: adding records, the ten-per-name-and-list limit of the saved text, and reading it back.
#include "persist/scores.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "persist/clock.h"
#include "persist/config.h"
#include "persist/ranges.h"

namespace {

// Control characters in a field would shift or split records in the saved text: they never enter the table.
void DropControlCharacters(std::string& field) {
  std::erase_if(field, [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; });
}

// The lines of a text, the last one also without a line feed after it.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines = SplitText(text, '\n');
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

std::vector<std::string_view> Fields(std::string_view line) { return SplitText(line, '\t'); }

}  // namespace

void TScoresTable::Add(int32_t score, TScoresTableRec record) {
  DropControlCharacters(record.date);
  DropControlCharacters(record.name);
  DropControlCharacters(record.list_key);
  // A multimap inserts after the records of equal score.
  records_.emplace(score, std::move(record));
}

void TScoresTable::AddRecord(std::string_view line, bool guided, int64_t entered) {
  const std::vector<std::string_view> pieces = Fields(line);
  TScoresTableRec record;
  if (pieces.size() > 1) record.date = pieces[0];
  if (pieces.size() > 2) record.name = pieces[1];
  if (pieces.size() > 3) record.list_key = pieces[2];
  record.guided = guided;
  record.entered = entered;
  Add(TextToInt(pieces.back()), std::move(record));
}

void TScoresTable::LoadFromText(std::string_view text) {
  int fields = 0;
  std::string field;
  TScoresTableRec record;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool last = i + 1 == text.size();
    if (c == '\t' && !last) {
      ++fields;
      if (fields == 1) record.date = field;
      if (fields == 2) record.name = field;
      if (fields == 3) record.list_key = field;
      field.clear();
      continue;
    }
    if (c == '\r' && !last) continue;
    if (c != '\n' && !last) {
      field += c;
      continue;
    }
    if (fields == 3) {
      if (c != '\n') field += c;
      Add(TextToInt(field), record);
    }
    fields = 0;
    field.clear();
  }
}

void TScoresTable::RemoveList(const std::string& listKey, int64_t when) {
  for (auto it = records_.begin(); it != records_.end();) {
    it = it->second.list_key == listKey ? records_.erase(it) : std::next(it);
  }
  int64_t& cleared = cleared_[listKey];
  cleared = std::max(cleared, when);
}

size_t TScoresTable::Count(const std::string& listKey, std::string_view name, int32_t score) const {
  auto [it, end] = records_.equal_range(score);
  return static_cast<size_t>(std::count_if(it, end, [&](const auto& entry) {
    return entry.second.list_key == listKey && entry.second.name == name;
  }));
}

std::string TScoresTable::ToText() const {
  return Text([](const TScoresTableRec&) { return true; }, [](const TScoresTableRec&) { return std::string(); });
}

std::string TScoresTable::GuidedText() const {
  return Text([](const TScoresTableRec& r) { return r.guided; },
              [](const TScoresTableRec&) { return std::string(); });
}

template <typename Take, typename Tail>
std::string TScoresTable::Text(Take take, Tail tail) const {
  // Counted per name and list apart, so "Ann10" in list 0 and "Ann" in list 100 do not share a count.
  std::map<std::pair<std::string, std::string>, int> written;
  std::string text;
  for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
    const TScoresTableRec& r = it->second;
    if (++written[{r.name, r.list_key}] > 10 || !take(r)) continue;
    text += r.date + '\t' + r.name + '\t' + r.list_key + '\t' + std::to_string(it->first) + tail(r) + '\n';
  }
  return text;
}

template <typename Open, typename Mark>
void TScoresTable::MarkRecords(std::string_view text, Open open, Mark mark) {
  for (const std::string_view line : Lines(text)) {
    const std::vector<std::string_view> f = Fields(line);
    if (f.size() < 4) continue;
    auto [it, end] = records_.equal_range(TextToInt(f[3]));
    for (; it != end; ++it) {
      TScoresTableRec& r = it->second;
      if (open(r) && r.date == f[0] && r.name == f[1] && r.list_key == f[2]) {
        mark(r, f.size() > 4 ? f[4] : std::string_view());
        break;
      }
    }
  }
}

void TScoresTable::MarkGuided(std::string_view text) {
  MarkRecords(
      text, [](const TScoresTableRec& r) { return !r.guided; },
      [](TScoresTableRec& r, std::string_view) { r.guided = true; });
}

void TScoresTable::Read(OConfig& settings) {
  // A missing key is an empty table, not damage to the rest of the file.
  const int before = settings.error;
  TScoresTable read;
  read.LoadFromText(settings.GetString("Game.Scores.Table", ""));
  // A list no variant and level has is damage, and never shown: kept, it would only slow every look at the table.
  for (auto& [score, record] : read.records_) {
    if (IsListKey(record.list_key)) records_.emplace(score, std::move(record));
  }
  MarkGuided(settings.GetString("Game.Scores.Guided", ""));
  MarkRecords(
      settings.GetString("Game.Scores.Entered", ""), [](const TScoresTableRec& r) { return r.entered == 0; },
      [](TScoresTableRec& r, std::string_view when) { r.entered = ParseStamp(when).value_or(0); });
  const std::string clears = settings.GetString("Game.Scores.Cleared", "");
  for (const std::string_view line : Lines(clears)) {
    const std::vector<std::string_view> f = Fields(line);
    const std::optional<int64_t> when = f.size() == 2 && IsListKey(f[0]) ? ParseStamp(f[1]) : std::nullopt;
    if (!when) continue;
    int64_t& cleared = cleared_[std::string(f[0])];
    cleared = std::max(cleared, *when);
  }
  settings.error = before;
}

void TScoresTable::Write(OConfig& settings) const {
  settings.SetString("Game.Scores.Table", ToText());
  settings.SetString("Game.Scores.Guided", GuidedText());
  settings.SetString("Game.Scores.Entered",
                     Text([](const TScoresTableRec& r) { return r.entered > 0; },
                          [](const TScoresTableRec& r) { return '\t' + std::to_string(r.entered); }));
  std::string cleared;
  for (const auto& [list, when] : cleared_) cleared += list + '\t' + std::to_string(when) + '\n';
  settings.SetString("Game.Scores.Cleared", cleared);
}

void TScoresTable::Merge(const TScoresTable& file) {
  // A record stays unless a clear of its list that its own table had not yet seen came after its entry. A clear
  // a table has seen has already removed that table's older records; so a record entered after a clear, anywhere,
  // is kept, and the records of older files, whose entry is unknown, fall to any clear they had not seen.
  const auto survives = [](const TScoresTableRec& r, const std::map<std::string, int64_t>& own,
                           const std::map<std::string, int64_t>& other) {
    const auto o = other.find(r.list_key);
    if (o == other.end()) return true;
    const auto m = own.find(r.list_key);
    return (m != own.end() && m->second >= o->second) || r.entered >= o->second;
  };
  // A record both tables hold (the same fields and the same entry) is taken once: as many copies as the table
  // holding more of them has, which also keeps each copy's fillers from adding up.
  using Identity = std::tuple<int32_t, std::string, std::string, std::string, int64_t>;
  const auto identity = [](int32_t score, const TScoresTableRec& r) {
    return Identity{score, r.date, r.name, r.list_key, r.entered};
  };
  std::vector<std::pair<int32_t, TScoresTableRec>> merged;
  std::map<Identity, std::vector<size_t>> unmatched;
  for (const auto& [score, r] : file.records_) {
    if (!survives(r, file.cleared_, cleared_)) continue;
    unmatched[identity(score, r)].push_back(merged.size());
    merged.emplace_back(score, r);
  }
  for (const auto& [score, r] : records_) {
    if (!survives(r, cleared_, file.cleared_)) continue;
    std::vector<size_t>& same = unmatched[identity(score, r)];
    if (same.empty()) {
      merged.emplace_back(score, r);
    } else {
      merged[same.back()].second.guided |= r.guided;
      same.pop_back();
    }
  }
  // Among equal scores the record entered later lies after the earlier ones, as in one table.
  std::stable_sort(merged.begin(), merged.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second.entered < b.second.entered;
  });
  records_.clear();
  for (auto& [score, r] : merged) records_.emplace_hint(records_.end(), score, std::move(r));
  for (const auto& [list, when] : file.cleared_) {
    int64_t& cleared = cleared_[list];
    cleared = std::max(cleared, when);
  }
}

std::string TScoresTable::ListKey(int32_t variant, int32_t level) {
  return std::to_string(int64_t{variant} * 100 + level);
}

bool TScoresTable::IsListKey(std::string_view key) {
  // Written by ListKey alone: no sign, no leading zero, nothing after the digits.
  int32_t number = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
  return error == std::errc() && end == key.data() + key.size() && !key.empty() && key[0] != '-' &&
         (key.size() == 1 || key[0] != '0') && number / 100 < kGameVariantCount && number % 100 < kSkillLevelCount;
}

std::map<std::string, std::vector<TScoresTable::Records::const_reverse_iterator>> TScoresTable::TopOfEveryList(
    size_t count) const {
  std::map<std::string, std::vector<Records::const_reverse_iterator>> tops;
  for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
    std::vector<Records::const_reverse_iterator>& top = tops[it->second.list_key];
    if (top.size() < count) top.push_back(it);
  }
  return tops;
}

std::vector<TScoresTable::Records::const_reverse_iterator> TScoresTable::ListTop(const std::string& listKey,
                                                                                 size_t count) const {
  std::vector<Records::const_reverse_iterator> top;
  for (auto it = records_.rbegin(); it != records_.rend() && top.size() < count; ++it) {
    if (it->second.list_key == listKey) top.push_back(it);
  }
  return top;
}

bool TScoresTable::Qualifies(const std::string& listKey, int32_t score) const {
  constexpr size_t kListLength = 10;
  if (score < 1) return false;
  const auto top = ListTop(listKey, kListLength);
  return top.size() < kListLength || score >= top.back()->first;
}
