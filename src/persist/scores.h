// The top-ten results of every variant and level in one table ordered by score, and its saved text form.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct TScoresTableRec {
  std::string date;      // "%d-%d-%d" day, month, years since 1900, as the game-over screen writes it
  std::string name;      // player name
  std::string list_key;  // decimal variant * 100 + skill level
  bool guided = false;   // played with the aim guide on at one or more moves
};

class OConfig;

class TScoresTable {
 public:
  // Ascending by score; among equal scores the record added later lies after the earlier ones.
  using Records = std::multimap<int32_t, TScoresTableRec>;

  // Adds every line of exactly four tab-separated fields (date, name, list key, score).
  void LoadFromText(std::string_view text);
  // Adds one record from "date\tname\tlist_key\tscore" without checks.
  void AddRecord(std::string_view line, bool guided = false);
  void RemoveList(const std::string& listKey);
  void Clear() { records_.clear(); }
  // One line per record from the highest score down, at most ten per name and list.
  std::string ToText() const;
  // The lines of ToText whose records are marked as played with the aim guide.
  std::string GuidedText() const;
  // Marks, for each line of the text, one unmarked record with the same four fields. A line that does not
  // read or matches no record (damage, or a record an older program has since dropped) marks nothing.
  void MarkGuided(std::string_view text);

  // The settings file keeps the table under "Game.Scores.Table" in the form older programs read, and the marks
  // apart under "Game.Scores.Guided", which they ignore. Read adds to the table; a missing key is an empty one.
  void Read(OConfig& settings);
  void Write(OConfig& settings) const;

  const Records& records() const { return records_; }

  // The key of the list of a variant (0..8) at a skill level (0..2): variant * 100 + level in decimal.
  static std::string ListKey(int32_t variant, int32_t level);
  // Up to `count` records of one list from the highest score down; among equal scores the latest first.
  std::vector<Records::const_reverse_iterator> ListTop(const std::string& listKey, size_t count) const;
  // A score earns a place in its list when it is at least 1 and the list holds fewer than ten records or
  // the score is at least the list's tenth; it is then shown in the list, above any equal score.
  bool Qualifies(const std::string& listKey, int32_t score) const;

 private:
  void Add(int32_t score, TScoresTableRec record);
  std::string Text(bool guidedOnly) const;
  Records records_;
};
