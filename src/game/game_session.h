// One game on the game screen: the drawn board and its rules, the counters around it, whose turn it is, the
// computer's turns and the aim of the shooter to move. Every move it takes is a Shot; the screen turns the
// player's input into one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/aim.h"
#include "game/drawn_board.h"
#include "game/fading_picture.h"
#include "model/rules.h"
#include "model/shot.h"
#include "sound/sound.h"

class AudioDevice;
class OConfig;
class OEngine;

// The pictures and sounds of every game on a screen, loaded once.
struct SessionPictures {
  BoardPictures board;
  OClip scoreDigits, cornerPictures, markerPictures, attemptDigits, attemptLabels;
  AimPictures aim;
  OSound sounds;
  // False when a picture is missing or damaged; sounds that cannot be played are left out.
  bool Load(const std::string& folder, AudioDevice& audio);
};

// Who plays a game: the computer takes the turns of the players marked here, and of everybody in the demo. In a
// replay nobody does: every shot comes from the replay (playRecorded), and the players' kinds are only shown.
struct SessionPlayers {
  bool computer[2] = {false, false};
  bool demo = false;
  bool replay = false;
};

// What the screen hears of a game that is not the demo: after each completed move, and once it has ended; and for
// the statistics, each shot as it is fired and the spheres a shot's group brought down, with the player (0 or 1)
// who fired it.
class SessionEvents {
 public:
  virtual ~SessionEvents() = default;
  virtual void moveCompleted() = 0;
  virtual void gameEnded() = 0;
  virtual void shotFired(int32_t /*player*/) {}
  virtual void spheresFell(int32_t /*player*/, int32_t /*count*/) {}
};

// The session outlives its games: deal and restore replace the board and rules, while the counters stay. The
// screen and the pictures must outlive the session.
class RGameSession : private RGameScreenHooks {
 public:
  RGameSession(OEngine& screen, SessionPictures& pictures, SessionEvents* events = nullptr);
  ~RGameSession() override;
  RGameSession(const RGameSession&) = delete;
  RGameSession& operator=(const RGameSession&) = delete;

  // Deals board `number` to be played by the given rule values and arms its first shooter.
  void deal(const GameDefinition& rules, uint32_t number, const SessionPlayers& players);
  // Plays on from the game in store, under the given rule values, when it holds up (arming its turn if it was left
  // unarmed); false, and the game on the board unchanged, otherwise.
  bool restore(const GameDefinition& rules, OConfig& store, const SessionPlayers& players);
  // The board's part of a saved game.
  void save(OConfig& store) const;

  // One frame: the board and counters animate, the rules step, and the computer takes its turn.
  void tick(int32_t ms);

  // A human player's input; refused while the computer is to move or the rules take no input.
  bool pick(int32_t shooter);
  bool fire(const Shot& shot);
  // The next shot of a replay being played; refused when the rules would refuse it.
  bool playRecorded(const Shot& shot);
  // The shooter a press at (x, y) picks (-1 for none), and the shot a press on the board fires: the armed
  // shooter's, when the point lies within its range.
  int32_t shooterAt(int32_t x, int32_t y) const;
  std::optional<Shot> shotTowards(int32_t x, int32_t y) const;
  // What a person's press at (x, y) on the board would do now, for the pointer to show.
  enum class Press { Nothing, Pick, Fire };
  Press pressAt(int32_t x, int32_t y) const;
  // A person's press that did nothing while the game waited for their move: the shooters they may pick (or the
  // armed one) flash briefly, so the player sees where to start. Nothing while the game is busy.
  void refusePress();
  bool flashing() const { return flash_ms_ > 0 || !flashIdle(); }

  // Aiming with keys, pad and pointer. A person aims the shooter to move (armed, or one to pick from) while the
  // rules take input; the aim mark shows on it then, and only then. Each changes nothing (and is false) otherwise.
  int32_t aimedShooter() const;
  bool turnAim(double degreesLeft);
  // Aims at (x, y) when it lies within the shooter's range.
  bool aimTowards(int32_t x, int32_t y);
  // Aims at the angle (radians clockwise from straight up, as a Shot), kept within the shooter's range.
  bool setAim(double angle);
  // Fires the aimed shooter at its aim, picking it first if it is not armed yet.
  bool fireAim();
  // Picks the next shooter round the board (clockwise, 1) or the previous one (-1) that the rules would let the
  // player pick, coming round again after the last.
  bool pickNext(int32_t direction);
  const RAim& aim() const { return *aim_; }
  void setAimGuide(bool on) { aim_->setGuide(on); }
  // Calm effects: no sparkles round the armed shooter, and every fade of the spheres and counters twice as short.
  void setCalmEffects(bool on);
  // How fast this session's games move: flights, fades and the rings of a new board. Taken at once by the game
  // on show and by every game dealt or restored after.
  void setPace(const GameSpeed& pace);

  bool started() const { return board_ != nullptr; }
  bool humanToMove() const;
  // The player to move: 0 or 1.
  int32_t currentPlayer() const { return board_ && board_->current_player != 0 ? 1 : 0; }
  // A human's turn with the last move done and everything drawn still, the aim shown as it is: ticks change
  // nothing until input.
  bool atRest() const;
  bool finished() const;
  // Once a game other than the demo or a replay has finished: 1 board cleared (every two-player game),
  // 2 overflowed; else 0.
  int32_t result() const;
  // Player 1 or 2's score as the board holds it.
  int32_t score(int32_t player) const;
  std::optional<uint32_t> boardNumber() const;
  const SessionPlayers& players() const { return players_; }
  void setSoundOn(bool on) { pictures_.sounds.enabled = on; }

  RDrawnBoard* board() const { return board_.get(); }
  RMoveRules* rules() const { return rules_.get(); }
  // What the counters beside the board show, and whether they are still.
  const RFadingPicture& scoreCounter(int32_t player) const { return *scores_[player == 2 ? 1 : 0]; }
  const RFadingPicture& attemptCounter(int32_t player) const { return *attempts_[player == 2 ? 1 : 0]; }
  bool countersIdle() const override;

 private:
  // Shows a board just dealt or restored: its pictures, the scores, the attempt counters and the turn.
  void show(bool restored);
  void placeAttemptCounters();
  void showTurn();
  bool computerToMove() const;
  RGameScreenHooks* hooks() { return this; }
  bool flashIdle() const;
  // Tells the screen of the shots the rules have taken since it last heard, each with the player to move.
  void noteShots();

  // RGameScreenHooks: what the drawn board asks of the game around it.
  void showScores() override;
  void fadeOutCounters() override;
  void moveCompleted() override;
  void gameEnded() override;

  OEngine& screen_;
  SessionPictures& pictures_;
  SessionEvents* events_;
  SessionPlayers players_;
  // Declared before the board: the board's drawn attempts write to these counters.
  std::unique_ptr<RFadingPicture> scores_[2], attempts_[2], corners_[4], markers_[2];
  // The players' names under their attempt counters, in two-player games.
  std::unique_ptr<RFadingPicture> attempt_labels_;
  // A ring round each shooter, shown for a moment after a press that did nothing; how long they stay.
  std::unique_ptr<RFadingPicture> flashes_[kSectorCount];
  int32_t flash_ms_ = 0;
  std::unique_ptr<RDrawnBoard> board_;
  std::unique_ptr<RMoveRules> rules_;
  std::unique_ptr<RAim> aim_;
  bool calm_ = false;
  GameSpeed pace_ = paceFor(kDefaultGameSpeed);
  // The rules' shots the screen has heard of, and the player who fired the last one until its points are won.
  size_t shots_told_ = 0;
  int32_t firing_player_ = -1;
};
