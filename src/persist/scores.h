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
  int64_t entered = 0;   // ms since 1970 when the player entered it; 0 when unknown (fillers, older files)
};

class OConfig;

class TScoresTable {
 public:
  // Ascending by score; among equal scores the record added later lies after the earlier ones.
  using Records = std::multimap<int32_t, TScoresTableRec>;

  // Adds every line of exactly four tab-separated fields (date, name, list key, score).
  void LoadFromText(std::string_view text);
  // Adds one record from "date\tname\tlist_key\tscore" without checks.
  void AddRecord(std::string_view line, bool guided = false, int64_t entered = 0);
  // Removes the list's records and remembers when (ms since 1970): a clear also wins over the records another
  // copy of the game entered before it (see Merge).
  void RemoveList(const std::string& listKey, int64_t when);
  void Clear() {
    records_.clear();
    cleared_.clear();
  }
  // How many records of the list carry this name and score.
  size_t Count(const std::string& listKey, std::string_view name, int32_t score) const;

  // Takes in the table of the settings file as another copy of the game left it, so that this table holds what
  // both copies know: the records of both, a record both hold counted once, and every clear applied to the
  // records entered before it, wherever they were entered.
  void Merge(const TScoresTable& file);
  // One line per record from the highest score down, at most ten per name and list.
  std::string ToText() const;
  // The lines of ToText whose records are marked as played with the aim guide.
  std::string GuidedText() const;
  // Marks, for each line of the text, one unmarked record with the same four fields. A line that does not
  // read or matches no record (damage, or a record an older program has since dropped) marks nothing.
  void MarkGuided(std::string_view text);

  // The settings file keeps the table under "Game.Scores.Table" in the form older programs read, and apart, which
  // they ignore: the aim guide's marks under "Game.Scores.Guided", when each record was entered under
  // "Game.Scores.Entered" and when each list was last cleared under "Game.Scores.Cleared". Read adds to the
  // table; a missing key is an empty one.
  void Read(OConfig& settings);
  void Write(OConfig& settings) const;

  const Records& records() const { return records_; }
  // When each list was last cleared (ms since 1970); lists never cleared are absent.
  const std::map<std::string, int64_t>& cleared() const { return cleared_; }

  // The key of the list of a variant (0..8) at a skill level (0..2): variant * 100 + level in decimal.
  static std::string ListKey(int32_t variant, int32_t level);
  // Whether a key names a list of a variant and level, as ListKey writes it. The table of the settings file holds
  // no other lists: Read drops their records and clears.
  static bool IsListKey(std::string_view key);
  // Up to `count` records of one list from the highest score down; among equal scores the latest first.
  std::vector<Records::const_reverse_iterator> ListTop(const std::string& listKey, size_t count) const;
  // The same for every list the table holds, in one walk through the table.
  std::map<std::string, std::vector<Records::const_reverse_iterator>> TopOfEveryList(size_t count) const;
  // A score earns a place in its list when it is at least 1 and the list holds fewer than ten records or
  // the score is at least the list's tenth; it is then shown in the list, above any equal score.
  bool Qualifies(const std::string& listKey, int32_t score) const;

 private:
  void Add(int32_t score, TScoresTableRec record);
  // The lines of the records ToText writes that pass `take`, each with the ending `tail` gives it.
  template <typename Take, typename Tail>
  std::string Text(Take take, Tail tail) const;
  // For each line "date\tname\tlist_key\tscore[\textra]" of the text, `mark(record, extra)` on one record
  // with those four fields for which `open(record)` holds.
  template <typename Open, typename Mark>
  void MarkRecords(std::string_view text, Open open, Mark mark);
  Records records_;
  std::map<std::string, int64_t> cleared_;
};
