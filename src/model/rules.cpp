// The rules of a move: its phases from the shot to the next armed shooter, new lines, cleared colours and the end
// of the game.
#include "model/rules.h"

#include <cstring>

#include "model/computer.h"
#include "model/definitions.h"
#include "model/field.h"

void armFirstShooter(RField& field) {
  // Stays in force if the loop finds no enabled shooter, so current_shooter is a valid index
  // either way.
  field.current_shooter = 0;
  for (int32_t i = 0; i < kSectorCount; ++i) {
    if (field.shooters[i]->enabled) {
      field.current_shooter = i;
      break;
    }
  }
  field.current_player = 0;
  field.nextTurn(false);
}

void armIfIdle(RField& field) {
  if (!field.rules().mouse_select) {
    // Only the shooter to move can fire: a restored game may have left it idle, or another one armed.
    for (auto& sh : field.shooters) {
      const int32_t state = sh.get() == field.currentShooter() ? kShooterActive : kShooterInactive;
      if (sh->state != state) sh->setState(state);
    }
    return;
  }
  const int32_t group = field.currentShooter()->group;
  for (const auto& sh : field.shooters) {
    // One selectable or active shooter in the group is enough to go on with, so a turn that
    // already has one keeps its states, including a pick already made.
    if (sh->group == group && sh->state != kShooterInactive) return;
  }
  for (auto& sh : field.shooters) {
    if (sh->group == group) sh->setState(kShooterSelectable);
  }
}

RMoveRules::RMoveRules(RField& field, RBoardView& board) : field_(field), board_(board) {}

bool RMoveRules::readyForInput() const { return phase == kPhaseIdle && board_.animationsDone(); }

// An idle phase alone is not enough: finishMove may still have to report the shot or start the
// extra lines of a cleared colour, and it clears shot_pending_ only when the move is really over.
bool RMoveRules::atRest() const {
  return readyForInput() && !shot_pending_ && !field_.color_cleared && !field_.game_over;
}

int32_t RMoveRules::gameResult() const {
  if (field_.rules().playerCount > 1) return 1;
  return field_.board_cleared ? 1 : 2;
}

bool RMoveRules::pick(int32_t shooter) {
  if (!readyForInput() || !field_.rules().mouse_select || shooter < 0 || shooter >= kSectorCount) return false;
  RShooter& sh = *field_.shooters[shooter];
  if (sh.state == kShooterInactive) return false;
  // The old shooter is put back before the new one is armed. In this order, picking the shooter
  // that is already current still leaves it active.
  field_.currentShooter()->setState(kShooterSelectable);
  field_.current_shooter = shooter;
  sh.setState(kShooterActive);
  board_.playSound(kSoundArm);
  return true;
}

bool RMoveRules::canFire(const Shot& shot) const {
  if (!readyForInput() || shot.shooter < 0 || shot.shooter >= kSectorCount) return false;
  const RShooter& sh = *field_.shooters[shot.shooter];
  // The armed shooter, or in variants where the player picks, any shooter of the group to move.
  const bool mayFire = sh.state == kShooterActive ? shot.shooter == field_.current_shooter
                                                  : field_.rules().mouse_select && sh.state == kShooterSelectable;
  return mayFire && sh.angle_min <= shot.angle && shot.angle <= sh.angle_max;
}

bool RMoveRules::fire(const Shot& shot) {
  if (!canFire(shot)) return false;
  // pick cannot refuse here, because canFire lets an unarmed shooter through only when it is
  // selectable and mouse_select is on. It also makes that shooter the current one, which launch
  // relies on.
  if (field_.shooters[shot.shooter]->state != kShooterActive) pick(shot.shooter);
  launch(shot);
  return true;
}

void RMoveRules::launch(const Shot& shot) {
  shots_.push_back(shot);
  field_.currentShooter()->angle = shot.angle;
  field_.currentShooter()->tracePath();
  bool shared = false;
  // Kept apart from current_player because nextTurn may already have run when finishMove awards
  // the points or brings in the lines for a cleared colour.
  field_.move_player = field_.landingOwner(field_.current_shooter, shared);
  board_.startFlight();
  phase = kPhaseFlight;
  board_.playSound(kSoundFire);
  shot_pending_ = true;
}

// When stepPhase brings the phase back to idle and no animation runs, finishMove follows in the
// same tick. It also runs on every later idle tick, so whatever it handles must be reset there, or
// points would be awarded twice.
void RMoveRules::tick(int32_t ms) {
  stepPhase(ms);
  if (phase == kPhaseIdle && board_.animationsDone()) finishMove();
}

void RMoveRules::armComputer() {
  if (!board_.animationsDone() || phase != kPhaseIdle || field_.current_shooter < 0) return;
  if (field_.rules().mouse_select) field_.currentShooter()->setState(kShooterSelectable);
  phase = kPhaseThinking;
  computer_timer = kThinkingMs;
}

void RMoveRules::stepPhase(int32_t ms) {
  switch (phase) {
    case kPhaseFlight:
      if (!board_.flightTick(ms)) endFlight();
      return;
    case kPhaseThinking:
      computer_timer -= ms;
      if (computer_timer > 0) return;
      chosen_ = chooseShot(field_);
      field_.current_shooter = chosen_.shooter;
      phase = kPhaseAiming;
      // A shooter that was not active gets the arming sound and a pause of its own; one still
      // active fires on the next tick, as the timer has already run out. With ticks of 16 ms,
      // thinking ends on the 63rd (1000 - 1008 = -8) and a fresh aiming pause on the 32nd (500 -
      // 512 = -12).
      if (field_.currentShooter()->state != kShooterActive) {
        field_.currentShooter()->setState(kShooterActive);
        board_.playSound(kSoundArm);
        computer_timer = kAimingMs;
      }
      return;
    case kPhaseAiming:
      computer_timer -= ms;
      if (computer_timer <= 0) launch(chosen_);
      return;
    default:
      break;
  }

  // Flight, thinking and aiming have returned above, as they run on their own clocks; the phases
  // below move on only once the drawing has caught up.
  if (!board_.animationsDone()) return;
  switch (phase) {
    case kPhaseGroupVanishing:
      // The vanished group must be out of the cells before startLooseSpheres looks for spheres
      // that have lost their hold.
      field_.clearMarked();
      board_.syncSpheres(false);
      startLooseSpheres();
      return;
    case kPhaseFallingVanishing:
      field_.clearMarked();
      board_.syncSpheres(false);
      phase = kPhaseIdle;
      field_.nextTurn(true);
      return;
    case kPhaseLineMoving: {
      if (board_.continueLinePush()) return;
      for (int32_t i = 0; i < kSectorCount; ++i) {
        if (field_.shooters[i]->needs_lines) field_.insertLine(i);
      }
      // Counted after the insertion, so a push brings in at least one line. With lines_left at 2,
      // the first pass leaves 1 and starts another push, the second leaves 0 and falls through to
      // the end. A player near the edge gets no further line: the edge rows are cleared instead.
      if (--field_.lines_left > 0) {
        if (field_.playerNearEdge(field_.current_player)) {
          clearEdgeRows(field_.current_player);
        } else {
          startLines(kSoundLineSlides);
        }
        return;
      }
      for (auto& sh : field_.shooters) sh->needs_lines = false;
      board_.syncSpheres(false);
      phase = kPhaseLinesDone;
      board_.playSound(kSoundLinesDone);
      return;
    }
    case kPhaseLinesDone:
      // Spheres cut off by the new lines fall for nothing.
      startLooseSpheres();
      return;
    case kPhaseOverflow:
      // No turn is passed on here; the idle phase lets tick call finishMove, whose checkGameEnd
      // decides the outcome.
      phase = kPhaseIdle;
      return;
    case kPhaseGameOver:
      if (!board_.countersIdle()) return;
      phase = kPhaseFinished;
      board_.syncSpheres(false);
      for (auto& sh : field_.shooters) sh->setState(kShooterInactive);
      return;
    default:
      return;
  }
}

void RMoveRules::endFlight() {
  RShooter& shooter = *field_.currentShooter();
  const bool landed = shooter.shot_result == kShotLanded;
  if (landed) shooter.placeShotSphere();
  board_.syncSpheres(true);
  shooter.setState(kShooterInactive);
  // The landed sphere has to be in its cell by now, or the group would be marked without it.
  field_.markGroup();
  if (landed) board_.playSound(kSoundLand);

  // Groups of one or two stay on the board, three or more vanish. group_size is left standing so
  // that finishMove can award the points after the loose spheres have fallen too.
  if (field_.group_size > 2) {
    board_.vanishMarked();
    phase = kPhaseGroupVanishing;
    board_.playSound(kSoundGroupVanishes);
    return;
  }

  field_.unmarkAll();
  board_.syncSpheres(false);
  phase = kPhaseIdle;
  // A lost sphere ends its group's round at once, without counting an attempt.
  const bool roundOver = !landed || field_.countMissForGroup(field_.current_shooter);
  if (roundOver) {
    endRound();
  } else if (field_.overflowed()) {
    clearEdgeRows(field_.move_player);
  } else {
    field_.nextTurn(true);
    board_.syncSpheres(false);
  }
}

void RMoveRules::endRound() {
  if (field_.playerNearEdge(field_.current_player)) {
    clearEdgeRows(field_.current_player);
    return;
  }
  field_.markGroupForLines(field_.current_shooter);
  field_.lines_left = field_.rules().lines_to_add[field_.color_kinds];
  startLines(kSoundLineSlides);
}

// No room for another line: the two outermost rows of the player's sectors are emptied and the game is over.
void RMoveRules::clearEdgeRows(int32_t player) {
  board_.vanishEdgeRows(player);
  for (int32_t s = 0; s < kSectorCount; ++s) {
    if (field_.rules().player_by_segment[s] != player) continue;
    for (int32_t j = kSectorRows - 2; j < kSectorRows; ++j) {
      // Row j has j + 4 cells, so row 0 has 4 and row 5 has 9.
      for (int32_t k = 0; k <= j + 3; ++k) {
        const CellPos c = sectorCells[s][j][k];
        field_.sphere_colors[c.col][c.row] = 0;
      }
    }
  }
  phase = kPhaseOverflow;
}

void RMoveRules::startLines(int32_t sound) {
  board_.startLinePush();
  phase = kPhaseLineMoving;
  // A negative number means silence, used when the cleared colour's sound has just been started.
  if (sound >= 0) board_.playSound(sound);
}

void RMoveRules::startLooseSpheres() {
  field_.markLoose();
  // Nothing loose means no animation to wait for, so the turn passes at once; otherwise it passes
  // when the falling phase ends.
  if (field_.fallen_count == 0) {
    phase = kPhaseIdle;
    field_.nextTurn(true);
    return;
  }
  board_.vanishMarked();
  phase = kPhaseFallingVanishing;
  board_.playSound(kSoundSpheresFall);
}

void RMoveRules::finishMove() {
  RField& f = field_;
  if (f.group_size > 2) {
    f.awardPoints(f.move_player);
    board_.showScores();
    f.group_size = 0;
    f.fallen_count = 0;
    f.recount();
  }
  // Reached with a count only when no group was removed, as after new lines: the spheres are
  // counted out of the board without points.
  if (f.fallen_count > 0) {
    f.fallen_count = 0;
    f.recount();
  }
  f.checkGameEnd();
  const bool ended = f.game_over;

  // The end of the game takes precedence over a cleared colour. Otherwise the phase leaves idle
  // here, so shot_pending_ stays set and moveCompleted is called only by a later finishMove, after
  // the lines.
  if (!ended && f.color_cleared) {
    board_.playSound(kSoundColorCleared);
    f.recolorAll();
    board_.showScores();
    if (f.playerNearEdge(f.move_player)) {
      clearEdgeRows(f.move_player);
    } else {
      for (int32_t i = 0; i < kSectorCount; ++i) {
        if (field_.rules().player_by_segment[i] == f.move_player) f.shooters[i]->needs_lines = true;
      }
      f.lines_left = field_.rules().lines_to_add[f.color_kinds];
      startLines(-1);
    }
  }

  if (ended) {
    board_.fadeOutCounters();
    board_.clearBoardAnimation();
    // The copy must come before the memset, or endingCells would hold an empty board.
    std::memcpy(ending_cells_, f.sphere_colors, sizeof ending_cells_);
    std::memset(f.sphere_colors, 0, sizeof f.sphere_colors);
    // Leaving idle for good keeps tick from calling finishMove again, so gameEnded is reported
    // once.
    phase = kPhaseGameOver;
    board_.gameEnded();
    board_.showScores();
    shot_pending_ = false;
  } else if (phase == kPhaseIdle && shot_pending_) {
    // A game is saved only between moves, so a cleared colour's extra lines are saved with the move.
    board_.moveCompleted();
    shot_pending_ = false;
  }
}
