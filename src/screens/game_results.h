// What the top-ten and game-over screens read and change of the game screen beyond its settings.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "persist/scores.h"
#include "persist/statistics.h"

// The game screen implements this next to GameScreenValues; the screens never see the game itself.
class GameResults {
 public:
  // How the last game ended, as the play flow records it.
  static constexpr int32_t kBoardCleared = 1;  // also every finished two-player game
  static constexpr int32_t kOverflowed = 2;

  virtual ~GameResults() = default;

  // The final score of player 1 (the only player of a one-player game) or of player 2.
  virtual int32_t Score(int32_t player) const = 0;
  virtual int32_t GameResult() const = 0;
  // The number the game's board was dealt from; none for a game restored from a file that did not keep it.
  virtual std::optional<uint32_t> BoardNumber() const = 0;
  // The name last entered for the top ten, kept in the settings.
  virtual std::string PlayerName() const = 0;
  virtual void SetPlayerName(const std::string& name) = 0;
  // Every list of best results; saved with the settings.
  virtual TScoresTable& Scores() = 0;
  // The player's statistics of every variant, level and opponent; saved with the settings.
  virtual TStatistics& Statistics() = 0;
  // The aim guide was on at one or more moves of the last game: its record is marked in the top ten.
  virtual bool AimGuideUsed() const = 0;
  // How a finished two-player game ended: the winner (1 or 2; 0 when both halves were cleared at once with equal
  // scores) and whether the winner cleared their half (or else the other player's half overflowed).
  struct TwoPlayerEnd {
    int32_t winner = 0;
    bool cleared = false;
  };
  virtual TwoPlayerEnd TwoPlayerOutcome() const { return {}; }
  // Set by the game screen when it shows a game-over screen; while set, no new game starts.
  virtual void SetGameOverShown(bool shown) = 0;

  // Replays. The records whose replay is kept, by the time they were entered.
  virtual std::set<int64_t> RecordsWithReplay() { return {}; }
  // Readies the replay of a record to be watched on the game screen as soon as the top ten closes; false when it
  // cannot be watched (the player has been told why).
  virtual bool ReadyReplay(const TScoresTableRec& /*record*/) { return false; }
  // The game that has just ended earned the record entered at that time under that name: its replay is the
  // record's from now on.
  virtual void RecordEntered(int64_t /*entered*/, const std::string& /*name*/) {}
};
