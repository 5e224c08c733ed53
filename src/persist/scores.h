// The top-ten results of every variant and level in one table ordered by score, and its saved text form.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

struct TScoresTableRec {
  std::string date;      // "%d-%d-%d" day, month, years since 1900, as the game-over screen writes it
  std::string name;      // player name
  std::string list_key;  // decimal variant * 100 + skill level
};

class TScoresTable {
 public:
  // Ascending by score; among equal scores the record added later lies after the earlier ones.
  using Records = std::multimap<int32_t, TScoresTableRec>;

  // Adds every line of exactly four tab-separated fields (date, name, list key, score).
  void LoadFromText(std::string_view text);
  // Adds one record from "date\tname\tlist_key\tscore" without checks.
  void AddRecord(std::string_view line);
  void RemoveList(const std::string& listKey);
  void Clear() { records_.clear(); }
  // One line per record from the highest score down, at most ten per name and list.
  std::string ToText() const;

  const Records& records() const { return records_; }

 private:
  void Add(int32_t score, TScoresTableRec record);
  Records records_;
};
