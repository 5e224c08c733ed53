// A game on the game screen: dealing and restoring, the counters and turn markers, input as shots, the aim, the
// computer.
#include "game/game_session.h"

#include <algorithm>
#include <utility>

#include "app/engine.h"
#include "model/definitions.h"
#include "screens/layout.h"

namespace {

// Sound numbers run from 0 to 9, and each number is also part of its file's name, so Load reads
// g0.wav to g9.wav.
constexpr int32_t kGameSoundCount = 10;
// Lower depths lie nearer the viewer: the refused press's rings at -12 cover the counters at -10,
// and those cover the corners at -9.
constexpr double kCounterDepth = -10, kCornerDepth = -9, kFlashDepth = -12;
// A refused press's rings stay this long once faded in, then fade out: about half a second in all.
constexpr int32_t kFlashMs = 260;

// An empty folder gives the bare name, without a leading slash that would turn it into a path from
// the root.
std::string inFolder(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

}  // namespace

// Stops at the first picture that fails and returns false, leaving the sound output unopened. The
// results of loading the sounds are not looked at, so a missing sound does not make this fail.
bool SessionPictures::Load(const std::string& folder, AudioDevice& audio) {
  const std::pair<OClip*, const char*> files[] = {
      {&board.spheres, "clp/g2.clp"},  {&board.nextSpheres, "clp/g3.clp"},  {&scoreDigits, "clp/num2.clp"},
      {&cornerPictures, "clp/g1.clp"}, {&markerPictures, "clp/hc12.clp"}, {&attemptDigits, "clp/num1.clp"},
      {&aim.mark, "clp/g4.clp"},       {&aim.dot, "clp/g5.clp"},         {&aim.ring, "clp/g6.clp"},
      {&board.risingFigures, "clp/g7.clp"}, {&attemptLabels, "clp/g8.clp"},
  };
  for (const auto& [picture, name] : files) {
    if (!picture->Load(inFolder(folder, name))) return false;
  }
  sounds.OpenOutput(audio);
  for (int32_t i = 0; i < kGameSoundCount; ++i) {
    sounds.LoadEffect(i, inFolder(folder, "wav/g" + std::to_string(i) + ".wav"));
  }
  return true;
}

// Builds the counters, badges, corners, aim and rings once; they serve every game played in this
// session. They are handed pointers into the caller's pictures. There is no board yet, which is
// why so many methods test board_ first: it comes with the first deal or restore.
RGameSession::RGameSession(OEngine& screen, SessionPictures& pictures, SessionEvents* events)
    : screen_(screen), pictures_(pictures), events_(events) {
  const layout::Point scorePlaces[2] = {layout::kScore1, layout::kScore2};
  for (int32_t p = 0; p < 2; ++p) {
    scores_[p] = std::make_unique<RFadingPicture>(&screen, &pictures.scoreDigits, scorePlaces[p].x, scorePlaces[p].y,
                                                  kCounterDepth, layout::kScoreDigitStep, layout::kScoreDigits, true);
  }
  attempts_[0] = std::make_unique<RFadingPicture>(&screen, &pictures.attemptDigits, layout::kAttemptsSingle.x,
                                                  layout::kAttemptsSingle.y, kCounterDepth, 0, 1, false);
  attempts_[1] = std::make_unique<RFadingPicture>(&screen, &pictures.attemptDigits, layout::kAttemptsPlayer2.x,
                                                  layout::kAttemptsPlayer2.y, kCounterDepth, 0, 1, false);
  for (int32_t i = 0; i < 4; ++i) {
    corners_[i] = std::make_unique<RFadingPicture>(&screen, &pictures.cornerPictures, layout::kCorners[i].x,
                                                   layout::kCorners[i].y, kCornerDepth, 0, 1, false);
    // Corner i starts on frame i. Only the last one changes later, when showTurn switches it
    // between its one-player and two-player frames.
    corners_[i]->setValue(i, true);
  }
  markers_[0] = std::make_unique<RFadingPicture>(&screen, &pictures.markerPictures, layout::kMarkerPlayer1Human.x,
                                                 layout::kMarkerPlayer1Human.y, kCounterDepth, 0, 1, false);
  markers_[1] = std::make_unique<RFadingPicture>(&screen, &pictures.markerPictures, layout::kMarkerPlayer2Human.x,
                                                 layout::kMarkerPlayer2Human.y, kCounterDepth, 0, 1, false);
  attempt_labels_ = std::make_unique<RFadingPicture>(&screen, &pictures.attemptLabels, layout::kAttemptsLabels.x,
                                                     layout::kAttemptsLabels.y, kCounterDepth, 0, 1, false);
  aim_ = std::make_unique<RAim>(&screen, &pictures.aim);
  // The rings have no place of their own yet; refusePress moves each to its shooter before showing
  // it.
  for (auto& flash : flashes_) {
    flash = std::make_unique<RFadingPicture>(&screen, &pictures.aim.ring, 0, 0, kFlashDepth, 0, 1, false);
  }
}

RGameSession::~RGameSession() = default;

void RGameSession::deal(const GameDefinition& rules, uint32_t number, const SessionPlayers& players) {
  players_ = players;
  // The move rules were built on the old board, so they go before the board is replaced; show
  // builds new ones on the new board.
  rules_.reset();
  board_ = std::make_unique<RDrawnBoard>(rules, pace_, &screen_, &pictures_.board, &pictures_.sounds, hooks());
  board_->setCalmEffects(calm_);
  board_->deal(number);
  show(false);
}

// The saved position is loaded into a separate board first. If it does not load, the method
// returns false before the players, rules or board of the game in progress are replaced.
bool RGameSession::restore(const GameDefinition& rules, OConfig& store, const SessionPlayers& players) {
  auto restored = std::make_unique<RDrawnBoard>(rules, pace_, &screen_, &pictures_.board, &pictures_.sounds, hooks());
  if (!restored->load(store)) return false;
  restored->setCalmEffects(calm_);
  players_ = players;
  rules_.reset();
  board_ = std::move(restored);
  show(true);
  return true;
}

// Without a board nothing is written, and the store stays as it was.
void RGameSession::save(OConfig& store) const {
  if (board_) board_->save(store);
}

// Puts a newly dealt or restored board on the screen, the shared last step of deal and restore.
// board_ must already be the new board, while rules_ is made here.
void RGameSession::show(bool restored) {
  // The board only borrows the attempt counters; the session keeps owning them, and the next board
  // gets the same two.
  for (int32_t p = 0; p < 2; ++p) board_->attempt_counters[p] = attempts_[p].get();
  board_->createPictures(restored);
  if (restored) armIfIdle(*board_);
  board_->syncSpheres(false);
  rules_ = std::make_unique<RMoveRules>(*board_, *board_);
  shots_told_ = 0;
  // Cleared before showScores below, which would otherwise take a group held by the new board for
  // the result of a shot fired in the game before.
  firing_player_ = -1;

  showScores();
  const layout::Point first = board_->rules().playerCount != 1 ? layout::kScore1TwoPlayers : layout::kScore1;
  scores_[0]->setPosition(first.x, first.y, kCounterDepth);
  scores_[0]->show();
  if (board_->rules().playerCount != 1) {
    scores_[1]->show();
  } else {
    scores_[1]->hide();
  }
  placeAttemptCounters();
  showTurn();
  aim_->reset(*board_);
  aim_->show(*board_, aimedShooter());
  screen_.SortClips();
}

// The first counter has one place alone and another beside a second player's, so both cases set
// it: one session may go from a two-player game to a one-player game and back.
void RGameSession::placeAttemptCounters() {
  if (board_->rules().playerCount > 1) {
    attempts_[0]->setPosition(layout::kAttemptsPlayer1.x, layout::kAttemptsPlayer1.y, kCounterDepth);
    attempts_[1]->setPosition(layout::kAttemptsPlayer2.x, layout::kAttemptsPlayer2.y, kCounterDepth);
    attempts_[0]->show();
    attempts_[1]->show();
    attempt_labels_->show();
  } else {
    attempts_[0]->setPosition(layout::kAttemptsSingle.x, layout::kAttemptsSingle.y, kCounterDepth);
    attempts_[0]->show();
    attempts_[1]->hide();
    attempt_labels_->hide();
  }
}

// One-player games show one corner; two-player games all four and both players' badges, which say whether a
// person or the computer plays each side: the one to move bright, the other dimmed (the demo shows none).
void RGameSession::showTurn() {
  if (board_->rules().playerCount <= 1) {
    corners_[3]->setValue(3);
    corners_[3]->show();
    for (int32_t i = 0; i < 3; ++i) corners_[i]->hide();
    for (auto& marker : markers_) marker->hide();
    return;
  }
  // In one-player games this corner carries frame 3 instead, so the frame has to be set again
  // whenever the number of players may have changed.
  corners_[3]->setValue(layout::kPlainCornerFrame);
  for (auto& corner : corners_) corner->show();
  const int32_t toMove = board_->current_player == 0 ? 0 : 1;
  for (int32_t player = 0; player < 2; ++player) {
    RFadingPicture& marker = *markers_[player];
    if (players_.demo) {
      marker.hide();
      continue;
    }
    const bool computer = players_.computer[player];
    const layout::Point place = player == 0
                                    ? (computer ? layout::kMarkerPlayer1Computer : layout::kMarkerPlayer1Human)
                                    : (computer ? layout::kMarkerPlayer2Computer : layout::kMarkerPlayer2Human);
    if (marker.pos_x != place.x || marker.pos_y != place.y) marker.setPosition(place.x, place.y, kCounterDepth);
    // The frame is the player's index, plus 2 for a computer, plus kDimmedBadgeFrames for the side
    // not to move. A computer as second player with the move gives 1 + 2 + 0 = 3; a person as
    // first player waiting gives 0 + 0 + kDimmedBadgeFrames.
    marker.setValue(player + (computer ? 2 : 0) + (player == toMove ? 0 : layout::kDimmedBadgeFrames));
    marker.show();
  }
}

// Moves the pictures on first, then the rules. Shots that the rules fire during their step, such
// as the computer's, are noted right after it, and the aim is shown last so that it follows the
// resulting turn.
void RGameSession::tick(int32_t ms) {
  if (!board_) return;
  board_->tickAll(ms);
  for (auto* set : {&scores_, &attempts_, &markers_}) {
    for (auto& counter : *set) counter->tick(ms);
  }
  attempt_labels_->tick(ms);
  for (auto& corner : corners_) corner->tick(ms);
  for (auto& flash : flashes_) flash->tick(ms);
  // The countdown stops at 0 and hides the rings once: with ticks of 100 ms, 260 goes to 160, 60
  // and then 0.
  if (flash_ms_ > 0) {
    flash_ms_ = std::max(flash_ms_ - ms, 0);
    if (flash_ms_ == 0) {
      for (auto& flash : flashes_) flash->hide();
    }
  }
  rules_->tick(ms);
  noteShots();
  if (rules_->phase != kPhaseFinished && computerToMove()) rules_->armComputer();
  aim_->show(*board_, aimedShooter());
}

// A replay rules the computer out even on sides it played, since the recorded shots make those
// moves. In a demo the computer plays both sides.
bool RGameSession::computerToMove() const {
  return board_ && !players_.replay && (players_.demo || players_.computer[board_->current_player == 0 ? 0 : 1]);
}

// In a replay both this and computerToMove are false, so neither input nor the computer can
// disturb the recorded game.
bool RGameSession::humanToMove() const { return board_ && !players_.replay && !computerToMove(); }

bool RGameSession::pick(int32_t shooter) { return humanToMove() && rules_->pick(shooter); }

// The shot is noted at once rather than at the next tick. A shot the rules refuse leaves
// everything unnoted and returns false.
bool RGameSession::fire(const Shot& shot) {
  if (!humanToMove() || !rules_->fire(shot)) return false;
  noteShots();
  return true;
}

// A shot flies for a while before it lands: the player to move is still the one who fired.
void RGameSession::noteShots() {
  // shots_told_ counts the shots already noted, so calling this from both fire and tick reports no
  // shot twice.
  while (shots_told_ < rules_->shots().size()) {
    ++shots_told_;
    firing_player_ = currentPlayer();
    if (events_ && !players_.demo && !players_.replay) events_->shotFired(firing_player_);
  }
}

// Works only in a replay, the opposite of fire. The shot is noted by the next tick, and false
// means there is no replay or the rules refused the shot.
bool RGameSession::playRecorded(const Shot& shot) { return board_ && players_.replay && rules_->fire(shot); }

int32_t RGameSession::shooterAt(int32_t x, int32_t y) const { return board_ ? board_->shooterAt(x, y) : -1; }

// Gives a shot only when the current shooter is active and has an angle towards the point; whether
// the rules allow it is left to canFire or fire.
std::optional<Shot> RGameSession::shotTowards(int32_t x, int32_t y) const {
  if (!board_) return std::nullopt;
  const RShooter& shooter = *board_->currentShooter();
  if (shooter.state != kShooterActive) return std::nullopt;
  const std::optional<double> angle = shooter.angleTowards(x, y);
  if (!angle) return std::nullopt;
  return Shot{board_->current_shooter, *angle};
}

// Only tells what a press would do and changes nothing. A press on a shooter never fires: it
// picks, or does nothing when picking is off or the shooter is inactive.
RGameSession::Press RGameSession::pressAt(int32_t x, int32_t y) const {
  if (!board_ || !rules_ || !humanToMove() || !rules_->readyForInput()) return Press::Nothing;
  const int32_t shooter = board_->shooterAt(x, y);
  if (shooter >= 0) {
    return board_->rules().mouse_select && board_->shooters[shooter]->state != kShooterInactive ? Press::Pick
                                                                                              : Press::Nothing;
  }
  const std::optional<Shot> shot = shotTowards(x, y);
  return shot && rules_->canFire(*shot) ? Press::Fire : Press::Nothing;
}

// Rings every shooter that is not inactive. It asks for the same readiness as pressAt, so a press
// during the computer's turn or a replay shows no rings.
void RGameSession::refusePress() {
  if (!board_ || !rules_ || !humanToMove() || !rules_->readyForInput()) return;
  const int32_t ringHalf = layout::kAimRingSize / 2;
  for (int32_t i = 0; i < kSectorCount; ++i) {
    const RShooter& shooter = *board_->shooters[i];
    if (shooter.state == kShooterInactive) continue;
    // The position is the ring's top left corner, so half its size is taken off to centre it on
    // the shooter.
    flashes_[i]->setPosition(shooter.position.x - ringHalf, shooter.position.y - ringHalf, kFlashDepth);
    flashes_[i]->show();
  }
  // Another refused press starts the full time again.
  flash_ms_ = kFlashMs;
}

bool RGameSession::flashIdle() const {
  for (const auto& flash : flashes_) {
    if (!flash->isIdle()) return false;
  }
  return true;
}

// The common gate for the aim: -1 whenever a person may not act now or the current shooter is
// inactive. The methods that turn, set or fire the aim all give up on it.
int32_t RGameSession::aimedShooter() const {
  if (!board_ || !rules_ || !humanToMove() || !rules_->readyForInput()) return -1;
  return board_->currentShooter()->state != kShooterInactive ? board_->current_shooter : -1;
}

bool RGameSession::turnAim(double degreesLeft) {
  const int32_t shooter = aimedShooter();
  return shooter >= 0 && aim_->turn(*board_->shooters[shooter], degreesLeft);
}

bool RGameSession::aimTowards(int32_t x, int32_t y) {
  const int32_t shooter = aimedShooter();
  if (shooter < 0) return false;
  const std::optional<double> angle = board_->shooters[shooter]->angleTowards(x, y);
  return angle && aim_->aimAt(*board_->shooters[shooter], *angle);
}

bool RGameSession::setAim(double angle) {
  const int32_t shooter = aimedShooter();
  return shooter >= 0 && aim_->aimAt(*board_->shooters[shooter], angle);
}

// Goes through fire, so the rules may still refuse the aimed angle.
bool RGameSession::fireAim() {
  const int32_t shooter = aimedShooter();
  return shooter >= 0 && fire(Shot{shooter, aim_->angle(shooter)});
}

// Picks the next shooter that is not inactive, going round in the given direction; a direction of
// 0 counts as forward.
bool RGameSession::pickNext(int32_t direction) {
  const int32_t from = aimedShooter();
  if (from < 0 || !board_->rules().mouse_select) return false;
  // Going back is written as kSectorCount - 1 steps forward, which keeps the remainder from
  // turning negative: from shooter 0 the first step back lands on kSectorCount - 1.
  const int32_t step = direction < 0 ? kSectorCount - 1 : 1;
  // The shooter aimed now comes round last: alone, it is armed.
  for (int32_t n = 1; n <= kSectorCount; ++n) {
    const int32_t shooter = (from + n * step) % kSectorCount;
    if (board_->shooters[shooter]->state != kShooterInactive) return pick(shooter);
  }
  return false;
}

// The setting is also remembered, because deal and restore make new boards and pass it on to them.
void RGameSession::setCalmEffects(bool on) {
  calm_ = on;
  if (board_) board_->setCalmEffects(on);
  for (auto* set : {&scores_, &attempts_, &markers_}) {
    for (auto& counter : *set) counter->calm = on;
  }
  attempt_labels_->calm = on;
  for (auto& corner : corners_) corner->calm = on;
}

// Applies to the board in play at once and to later ones through their constructor, so it may be
// called before or after a deal.
void RGameSession::setPace(const GameSpeed& pace) {
  pace_ = pace;
  if (board_) board_->pace = pace;
}

// True only when nothing on the screen is still changing and no computer move is due. Without a
// board it is false.
bool RGameSession::atRest() const {
  if (!board_ || !rules_->atRest() || computerToMove()) return false;
  if (!aim_->showing(*board_, aimedShooter())) return false;
  if (!countersIdle() || flashing()) return false;
  if (!attempt_labels_->isIdle()) return false;
  for (const auto& marker : markers_) {
    if (!marker->isIdle()) return false;
  }
  for (const auto& corner : corners_) {
    if (!corner->isIdle()) return false;
  }
  return board_->atRest();
}

bool RGameSession::finished() const { return rules_ && rules_->phase == kPhaseFinished; }

// Demos and replays give 0, as an unfinished game does, so watching one never counts as the
// player's result.
int32_t RGameSession::result() const {
  return finished() && !players_.demo && !players_.replay ? rules_->gameResult() : 0;
}

// Players are numbered from 1 here but from 0 on the board: score(2) reads player_scores[1]. Other
// numbers give 0.
int32_t RGameSession::score(int32_t player) const {
  if (!board_ || player < 1 || player > 2) return 0;
  return board_->player_scores[player - 1];
}

std::optional<uint32_t> RGameSession::boardNumber() const {
  return board_ ? board_->board_number : std::nullopt;
}

void RGameSession::showScores() {
  for (int32_t p = 0; p < 2; ++p) scores_[p]->setValue(board_->player_scores[p]);
  // The rules show the scores right after a group's points are won, while the board still holds the group's size
  // and the spheres that fell with it; at their other showings both are 0.
  if (firing_player_ >= 0 && board_->group_size > 2) {
    if (events_ && !players_.demo && !players_.replay) events_->spheresFell(firing_player_, board_->fallen_count);
    // Forgetting the shooter makes each shot's fall reported at most once. It is done in demos and
    // replays too, where the event itself is held back.
    firing_player_ = -1;
  }
}

void RGameSession::fadeOutCounters() {
  for (auto* set : {&scores_, &attempts_}) {
    for (auto& counter : *set) counter->hide();
  }
  attempt_labels_->hide();
}

// Leaves out the attempt labels, which atRest checks for itself.
bool RGameSession::countersIdle() const {
  for (const auto* set : {&scores_, &attempts_}) {
    for (const auto& counter : *set) {
      if (!counter->isIdle()) return false;
    }
  }
  return true;
}

// The listener hears of the move before the badges turn to the player now to move. Demos and
// replays skip the event but still update the badges.
void RGameSession::moveCompleted() {
  if (events_ && !players_.demo && !players_.replay) events_->moveCompleted();
  showTurn();
}

void RGameSession::gameEnded() {
  if (events_ && !players_.demo && !players_.replay) events_->gameEnded();
}
