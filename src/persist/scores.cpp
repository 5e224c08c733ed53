// The score table: adding records, the ten-per-name-and-list limit of the saved text, and reading it back.
#include "persist/scores.h"

#include <utility>
#include <vector>

#include "persist/config.h"

namespace {

// Control characters in a field would shift or split records in the saved text: they never enter the table.
void DropControlCharacters(std::string& field) {
  std::erase_if(field, [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; });
}

}  // namespace

void TScoresTable::Add(int32_t score, TScoresTableRec record) {
  DropControlCharacters(record.date);
  DropControlCharacters(record.name);
  DropControlCharacters(record.list_key);
  // A multimap inserts after the records of equal score.
  records_.emplace(score, std::move(record));
}

void TScoresTable::AddRecord(std::string_view line, bool guided) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1) {
    pieces.push_back(line.substr(start, tab - start));
  }
  pieces.push_back(line.substr(start));
  TScoresTableRec record;
  if (pieces.size() > 1) record.date = pieces[0];
  if (pieces.size() > 2) record.name = pieces[1];
  if (pieces.size() > 3) record.list_key = pieces[2];
  record.guided = guided;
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

void TScoresTable::RemoveList(const std::string& listKey) {
  for (auto it = records_.begin(); it != records_.end();) {
    it = it->second.list_key == listKey ? records_.erase(it) : std::next(it);
  }
}

std::string TScoresTable::ToText() const { return Text(false); }

std::string TScoresTable::GuidedText() const { return Text(true); }

std::string TScoresTable::Text(bool guidedOnly) const {
  // Counted per name and list apart, so "Ann10" in list 0 and "Ann" in list 100 do not share a count.
  std::map<std::pair<std::string, std::string>, int> written;
  std::string text;
  for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
    const TScoresTableRec& r = it->second;
    if (++written[{r.name, r.list_key}] > 10 || (guidedOnly && !r.guided)) continue;
    text += r.date + '\t' + r.name + '\t' + r.list_key + '\t' + std::to_string(it->first) + '\n';
  }
  return text;
}

void TScoresTable::MarkGuided(std::string_view text) {
  TScoresTable marks;
  marks.LoadFromText(text);
  for (const auto& [score, mark] : marks.records_) {
    auto [it, end] = records_.equal_range(score);
    for (; it != end; ++it) {
      TScoresTableRec& r = it->second;
      if (!r.guided && r.date == mark.date && r.name == mark.name && r.list_key == mark.list_key) {
        r.guided = true;
        break;
      }
    }
  }
}

void TScoresTable::Read(OConfig& settings) {
  // A missing key is an empty table, not damage to the rest of the file.
  const int before = settings.error;
  LoadFromText(settings.GetString("Game.Scores.Table", ""));
  MarkGuided(settings.GetString("Game.Scores.Guided", ""));
  settings.error = before;
}

void TScoresTable::Write(OConfig& settings) const {
  settings.SetString("Game.Scores.Table", ToText());
  settings.SetString("Game.Scores.Guided", GuidedText());
}

std::string TScoresTable::ListKey(int32_t variant, int32_t level) {
  return std::to_string(int64_t{variant} * 100 + level);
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
