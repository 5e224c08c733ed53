// A board without a window: every animation is over at once and the sounds are only written down.
#pragma once

#include <cstdint>
#include <vector>

#include "model/rules.h"

class RField;

// Lets the rules play whole games for tests and the simulator. It also counts what a game did.
class RHeadlessBoard : public RBoardView {
 public:
  explicit RHeadlessBoard(RField& field) : field_(field) {}

  void playSound(int32_t sound) override { sounds.push_back(sound); }
  void startFlight() override {}
  bool flightTick(int32_t ms) override;
  void syncBalls(bool) override {}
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
