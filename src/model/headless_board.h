// A board without a window: every animation is over at once and the sounds are only written down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/field.h"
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

// One whole game of the rule values in force, the computer choosing every shot as in the demo.
class RHeadlessGame {
 public:
  // Deals the board of that number and arms the first shooter.
  explicit RHeadlessGame(uint32_t boardNumber);

  // One tick: the current phase, then the computer's turn. Pauses are over at once. False once finished.
  bool tick();

  RField field;
  RHeadlessBoard board{field};
  RMoveRules rules{field, board};
  int32_t shots = 0;
  int32_t colors_cleared = 0;
  // The last tick completed a move (or began the game) and the computer is about to take the next turn.
  bool between_moves = false;
};

// What is wrong with a field between two moves: marks left in the cells, colour counts that do not match the
// colours on the board, negative scores, or turns and attempts out of range. Empty when all is well.
std::string findFieldFaults(const RField& field);
