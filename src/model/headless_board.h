// A board without a window: every animation is over at once and the sounds are only written down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/field.h"
#include "model/learner.h"
#include "model/rules.h"

// Lets the rules play whole games for tests and the simulator. It also counts what a game did.
class RHeadlessBoard : public RBoardView {
 public:
  explicit RHeadlessBoard(RField& field) : field_(field) {}

  void playSound(int32_t sound) override { sounds.push_back(sound); }
  void startFlight() override {}
  bool flightTick(int32_t ms) override;
  void syncSpheres(bool) override {}
  void vanishMarked() override {}
  void startLinePush() override { ++line_pushes; }
  bool continueLinePush() override { return false; }
  void vanishEdgeRows(int32_t) override {}
  void clearBoardAnimation() override {}
  bool animationsDone() const override { return true; }
  void showScores() override {}
  void fadeOutCounters() override {}
  bool countersIdle() const override { return true; }
  void moveCompleted() override { ++moves_completed; }
  void gameEnded() override { ++games_ended; }

  // Every sound played, in order, including the bounces and the lost sphere of each flight.
  std::vector<int32_t> sounds;
  int32_t line_pushes = 0;
  int32_t moves_completed = 0;
  int32_t games_ended = 0;

 private:
  RField& field_;
};

// One whole game under the given rule values, the computer choosing every shot as in the demo, or a newcomer
// playing every side.
class RHeadlessGame {
 public:
  // Deals the board of that number and arms the first shooter. With a learner, it takes every shot; it must
  // outlive the game.
  RHeadlessGame(const GameDefinition& rules, uint32_t boardNumber, RLearner* learner = nullptr);

  // One tick: the current phase, then the next player's turn. Pauses are over at once. False once finished.
  bool tick();
  // The misses this game went on after: every miss of a game not lost, and in a lost game the misses the losing
  // player had made before the one that lost it (a game lost by the lines of a cleared colour lost it on a
  // removal, after all of them). Only meaningful once finished.
  int32_t missesSurvived() const;

  RField field;
  RHeadlessBoard board{field};
  RMoveRules rules{field, board};
  int32_t shots = 0;
  int32_t colors_cleared = 0;
  // A miss is a shot that removes nothing: its sphere comes to rest in a group of fewer than three, or is lost.
  int32_t misses = 0;
  int32_t player_misses[2]{};
  // The last shot fired, and who fired it, was a miss.
  bool last_missed = false;
  int32_t last_player = 0;
  // The board overflowed: the player to move ran out of room (with one player, the game is lost).
  bool overflowed = false;
  // Shots of the learner that the rules refused.
  int32_t refused = 0;
  // The last tick completed a move (or began the game) and the next player is about to take their turn.
  bool between_moves = false;

 private:
  void fired(int32_t player);

  RLearner* learner_;
};

// What is wrong with a field between two moves: marks left in the cells, colour counts that do not match the
// colours on the board, negative scores, or turns and attempts out of range. Empty when all is well.
std::string findFieldFaults(const RField& field);
