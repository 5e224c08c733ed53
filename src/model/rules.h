// The rules of one move, phase by phase, from the shot to the next armed shooter or the end of the game.
#pragma once

#include <cstdint>
#include <vector>

#include "model/geometry.h"
#include "model/shot.h"

class RField;

// The version of the rules as code: a replay carries it and is played only by programs of the same version.
// Raise it with every change that lets the same board and shots play differently (the path of a shot, the
// removal, the rounds, the lines, the scoring, the dealing); the rule values of main.dat are guarded apart by a
// digest of them (rulesDigest), so tuning a variant needs no new version.
inline constexpr int32_t kRulesVersion = 1;

// The move phases. Input is taken only in kPhaseIdle with every animation done.
enum MovePhase : int32_t {
  kPhaseFinished = -1,
  kPhaseIdle = 0,
  kPhaseFlight = 1,
  kPhaseGroupVanishing = 2,
  kPhaseFallingVanishing = 3,
  kPhaseLineMoving = 4,
  kPhaseLinesDone = 5,
  kPhaseOverflow = 6,
  kPhaseGameOver = 7,
  kPhaseThinking = 10,
  kPhaseAiming = 11,
};

// The game's sound effects, by their number in the game's sound set.
enum GameSound : int32_t {
  kSoundFire = 0,
  kSoundBounce = 1,
  kSoundLand = 2,
  kSoundLost = 3,
  kSoundGroupVanishes = 4,
  kSoundColorCleared = 5,
  kSoundLineSlides = 6,
  kSoundLinesDone = 7,
  kSoundSpheresFall = 8,
  kSoundArm = 9,
};

// Computer players wait this long before choosing, and again before firing the chosen shooter.
inline constexpr int32_t kThinkingMs = 1000;
inline constexpr int32_t kAimingMs = 500;

// What the rules need from the board the player sees and from the game screen around it. The rules change the
// cells themselves and call these so the change is shown; each phase waits until animationsDone() before it goes
// on. The drawn board implements it with animations and sounds; RHeadlessBoard finishes everything at once.
class RBoardView {
 public:
  virtual ~RBoardView() = default;

  virtual void playSound(int32_t sound) = 0;

  // The current shooter's sphere flies along its traced path; a lost one vanishes at the end of it.
  // flightTick is true while the flight goes on; the rules place a landed sphere into its cell afterwards.
  virtual void startFlight() = 0;
  virtual bool flightTick(int32_t ms) = 0;

  // Makes the drawn spheres match the cells (instant: without fading the new ones in).
  virtual void syncSpheres(bool instant) = 0;
  // The spheres of the marked (negative) cells vanish one after another.
  virtual void vanishMarked() = 0;
  // Before a line is inserted, the spheres of every sector whose shooter needs_lines slide one row outwards,
  // the outermost row first; continueLinePush slides the next row in and is false once nothing moves any more.
  virtual void startLinePush() = 0;
  virtual bool continueLinePush() = 0;
  // The spheres of the two outermost rows of the player's sectors vanish; the rules then empty those cells.
  virtual void vanishEdgeRows(int32_t player) = 0;
  // Every sphere fades away ring by ring at the end of a game; the rules then empty every cell.
  virtual void clearBoardAnimation() = 0;
  virtual bool animationsDone() const = 0;

  // The score counters show the field's scores.
  virtual void showScores() = 0;
  // At the end of a game the counters fade out; the game waits for them before it is finished.
  virtual void fadeOutCounters() = 0;
  virtual bool countersIdle() const = 0;
  // A move with a shot has completed and the game goes on: the game is saved and the turn shown.
  virtual void moveCompleted() = 0;
  // The game has ended: the saved game is discarded.
  virtual void gameEnded() = 0;
};

// At the start of a new game: player 0 and the first enabled shooter are to move, and that shooter is armed.
void armFirstShooter(RField& field);
// A restored game whose turn is not armed could never take another shot: its shooters are armed the way a new
// turn arms them (the same player and shooter, the same colours). When the shooter to move is the only one that
// can fire, every other shooter is left idle.
void armIfIdle(RField& field);

// Drives the moves of one game on a field. The game screen (or the simulator) calls tick every frame, pick and
// fire for a human player's input, and armComputer after the tick when the player to move is played by the
// computer.
class RMoveRules {
 public:
  RMoveRules(RField& field, RBoardView& board);

  // Arms shooter i of the group to move, in variants where the player picks. False (and nothing changes) when
  // the rules take no input now or that shooter cannot be picked.
  bool pick(int32_t shooter);
  // Whether fire would take the shot now: ready for input, a shooter the player may fire, an angle in its range.
  bool canFire(const Shot& shot) const;
  // Takes a shot: picks its shooter if it is not armed yet, then fires it. False when canFire is false.
  bool fire(const Shot& shot);
  // One step of the current phase (ms counts down the computer's pauses), then the end-of-move bookkeeping once
  // the board is idle.
  void tick(int32_t ms);
  // Lets the computer take the current turn: it thinks, picks a shooter and an angle, and fires.
  void armComputer();

  bool readyForInput() const;
  // Ready for input with the last move wholly done: ticks change nothing until a shot is fired.
  bool atRest() const;
  // A shot has been fired and its move has not completed yet: its sphere flies, its groups vanish or its lines
  // slide. A field saved now would not hold the shot that the shots fired so far already do.
  bool moveUnderWay() const { return shot_pending_; }
  // Once finished: 1 if the player cleared the board (always 1 with two players), 2 if it overflowed.
  int32_t gameResult() const;
  // Every shot fired in this game so far, the computer's too: with the board's number, the whole game.
  const std::vector<Shot>& shots() const { return shots_; }
  // The cells the game ended on, before they were cleared away at its end; all empty until then.
  const CellGrid& endingCells() const { return ending_cells_; }

  int32_t phase = kPhaseIdle;
  int32_t computer_timer = 0;

 private:
  void launch(const Shot& shot);
  void stepPhase(int32_t ms);
  void endFlight();
  void endRound();
  void clearEdgeRows(int32_t player);
  void startLines(int32_t sound);
  void startLooseSpheres();
  void finishMove();

  RField& field_;
  RBoardView& board_;
  // A shot has been fired since the last completed move was reported.
  bool shot_pending_ = false;
  // The computer's choice, between thinking and firing.
  Shot chosen_;
  std::vector<Shot> shots_;
  CellGrid ending_cells_{};
};
