// The player's statistics: per variant, level and opponent, the games played and won, the scores, the shots and
// the most spheres one shot brought down; kept in the settings file and added up with what other copies add.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class OConfig;

// Who the counted player played against: nobody in a one-player game, a person or the computer in a two-player one.
enum class Opponent : int32_t { None = 0, Person = 1, Computer = 2 };

// One list of figures: a variant (0..8) at a level (0..2), and for two-player variants the opponent.
struct StatsList {
  int32_t variant = 0;
  int32_t level = 0;
  Opponent opponent = Opponent::None;
  auto operator<=>(const StatsList&) const = default;

  // As the settings file names it: variant * 100 + level, with " person" or " computer" for an opponent.
  std::string Key() const;
  static std::optional<StatsList> FromKey(std::string_view key);
};

// What one game adds to its list.
struct GameFigures {
  int32_t score = 0;
  bool won = false;         // one player: the board cleared; two players: the counted player won
  int32_t shots = 0;        // fired by the counted player
  int32_t most_fallen = 0;  // spheres that fell off after one of the counted player's shots, at most
};

struct ListFigures {
  int64_t played = 0;
  int64_t won = 0;
  int64_t total_score = 0;
  int64_t shots = 0;
  int32_t best_score = 0;
  int32_t most_fallen = 0;

  void Add(const GameFigures& game);
  // Sums added, best values by the larger.
  void Join(const ListFigures& other);
  // Rounded to the nearest point; 0 before any game.
  int64_t AverageScore() const;
  bool Empty() const { return played == 0; }
  bool operator==(const ListFigures&) const = default;
};

class TStatistics {
 public:
  // A game of the list ended (or was given up) at `when` (ms since 1970).
  void Count(const StatsList& list, const GameFigures& game, int64_t when);
  // Empties the list: the games this copy knows of, and at the next merge those other copies counted before it.
  void ClearList(const StatsList& list);
  ListFigures Figures(const StatsList& list) const;

  // The settings file keeps the lists under "Game.Statistics.Lists" and when each was last cleared under
  // "Game.Statistics.Cleared"; older programs ignore both. Read replaces what this copy knows with the file's (a
  // missing key or a line that does not read is no figures); Write writes what Figures shows.
  void Read(OConfig& settings);
  void Write(OConfig& settings) const;

  // Takes in the statistics of the settings file as other copies of the game left it (null: there is no file that
  // reads, and this copy's own last view stands for it). now: ms since 1970.
  void Merge(const TStatistics* file, int64_t now);

 private:
  struct Counted {
    StatsList list;
    GameFigures game;
    int64_t when;
  };
  // As the file held them when this copy last read or merged it.
  std::map<StatsList, ListFigures> base_;
  std::map<StatsList, int64_t> cleared_;
  // This copy's changes since: the games it counted and the lists it cleared.
  std::vector<Counted> added_;
  std::set<StatsList> cleared_here_;
};
