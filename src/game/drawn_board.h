// The board as the player sees it: a drawn sphere for every occupied cell, animated as the rules change the cells.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/drawn_sphere.h"
#include "gfx/clip.h"
#include "model/field.h"
#include "model/random.h"
#include "model/rules.h"

class OEngine;
class OSound;
class RFadingPicture;
class RDrawnShooter;
class RRisingPoints;

// The pictures of the drawn board (the game session loads them): "clp/g2.clp" holds a sphere per colour (frames
// 0..5) and three sparkles (6..8), "clp/g3.clp" the small next-colour spheres.
// "clp/g7.clp" the figures of the points a move wins, rising from where it won them.
struct BoardPictures {
  OClip spheres;
  OClip nextSpheres;
  OClip risingFigures;
};

// What the drawn board needs of the game screen around it: the score counters, saving, and the end of a game.
// A board without a screen (tests, tools) leaves these out.
class RGameScreenHooks {
 public:
  virtual ~RGameScreenHooks() = default;
  virtual void showScores() {}
  virtual void fadeOutCounters() {}
  virtual bool countersIdle() const { return true; }
  virtual void moveCompleted() {}
  virtual void gameEnded() {}
};

// A cell visited by the spiral walk, with the walk's radius there (ring + 1).
struct SpiralCell {
  int8_t col;
  int8_t row;
  int8_t radius;
};
inline constexpr int32_t kBoardCells = 397;
// The board's cells from the centre outwards, ring by ring, each ring clockwise from its north-east cell.
const SpiralCell* spiralWalk();

// The rules change the cells and call the RBoardView operations; this board animates what they did, reports
// animationsDone, and once its animations are done holds exactly one drawn sphere per occupied cell.
// The screen it draws on must outlive it. A game screen drives it as RMoveRules(field, field): each tick the
// screen's own Tick, then tickAll(ms), the counters' ticks, and the rules' tick (and armComputer for a computer
// player). A game starts with deal or load, then createPictures(false), or (true) for one restored by load, then
// syncSpheres(false).
class RDrawnBoard : public RField, public RBoardView {
 public:
  // An empty board (as RField makes) playing by the given rule values, at the given pace, whose shooters are
  // drawn ones. Nothing is drawn until createPictures and syncSpheres.
  RDrawnBoard(const GameDefinition& rules, const GameSpeed& pace, OEngine* screen, const BoardPictures* pictures,
              OSound* sounds = nullptr, RGameScreenHooks* hooks = nullptr);
  ~RDrawnBoard() override;

  // At the start of a game: the shooters' spheres and sparkles and the next-colour spheres. A fresh game arms
  // its first shooter; a restored one keeps each shooter's state as loaded.
  void createPictures(bool restoring);
  void refreshNextSpheres(bool all) override;
  // Every drawn sphere of the cells, the next-colour spheres and the sparkles move on by ms.
  void tickAll(int32_t ms);
  // Every drawn sphere, next-colour sphere and shooter still: tickAll would change nothing.
  bool atRest() const;
  // Calm effects: no sparkles round the armed shooter, and every sphere fades in and out twice as fast.
  void setCalmEffects(bool on);
  bool calmEffects() const { return calm_effects_; }

  // RBoardView.
  void playSound(int32_t sound) override;
  void startFlight() override;
  bool flightTick(int32_t ms) override;
  void syncSpheres(bool instant) override;
  void vanishMarked() override;
  void startLinePush() override;
  bool continueLinePush() override;
  void vanishEdgeRows(int32_t player) override;
  void clearBoardAnimation() override;
  bool animationsDone() const override { return animations_done; }
  void showScores() override;
  void fadeOutCounters() override;
  bool countersIdle() const override;
  void moveCompleted() override;
  void gameEnded() override;

  // How the game on this board ended, as its last move left it: the player (0 or 1) whose half overflowed, -1 for
  // none; and whether a player's half was clear.
  int32_t overflowedPlayer() const { return overflowed_player_; }
  bool clearedAtEnd(int32_t player) const { return player >= 0 && player < 2 && cleared_at_end_[player]; }

  // The points of the last moves still rising over the board.
  const RRisingPoints* risingPoints() const { return rising_.get(); }

  RDrawnShooter* drawnShooter(int32_t i) const;
  const OClip* spherePictures() const { return pictures_ ? &pictures_->spheres : nullptr; }

  bool animations_done = true;
  // How fast this game moves; its drawn spheres read it as they move and fade.
  GameSpeed pace;
  OSound* sound = nullptr;
  // Per player, the counter of that player's attempts; the game screen fills them.
  RFadingPicture* attempt_counters[kSectorCount]{};
  OEngine* engine = nullptr;
  std::unique_ptr<RDrawnSphere> spheres[kGridSize][kGridSize];
  std::unique_ptr<RDrawnSphere> next_spheres[kSectorCount];
  // The sparkles' own generator: nothing drawn for show may change what the rules deal.
  RRandom sparkle_random;
  RGameScreenHooks* hooks = nullptr;

 private:
  void moveRow(int32_t sector, int32_t row);
  bool pushNextRows(bool first);

  // Points rise where they were won, but for calm effects: the group's or the fallen spheres' middle, and a
  // cleared colour's doubling where the last group went.
  void risePointsOverMarked();
  const BoardPictures* pictures_;
  bool calm_effects_ = false;
  std::unique_ptr<RRisingPoints> rising_;
  int32_t overflowed_player_ = -1;
  bool cleared_at_end_[2]{};
  double last_rise_x_ = 0, last_rise_y_ = 0;
  // The scores the counters showed last, to tell a cleared colour's doubling from other changes.
  int32_t shown_scores_[kSectorCount]{};
};
