// The play flow: new and restored games, the shot from a click, the computer's turns, the demo, the saved game.
#include "game/my_game.h"

#include <string>

#include "game/counter.h"
#include "game/main_window.h"
#include "model/definitions.h"
#include "model/definitions_file.h"
#include "model/rules.h"

namespace {

constexpr int32_t kGameSoundCount = 10;
constexpr double kCounterDepth = -10, kCornerDepth = -9;
constexpr double kCornerPlaces[4][2] = {{0, 1}, {521, 0}, {0, 456}, {521, 455}};

}  // namespace

// Only hands the settings path to the base class. No board exists until StartGame makes one, which
// is why the methods below test field first.
AMyGame::AMyGame(AMainWindow* mainWindow, std::string settingsPath)
    : AGameWnd(mainWindow, std::move(settingsPath)) {}

AMyGame::~AMyGame() {
  // The board and the counters take their pictures off the screen, so they go before the screen's clips.
  rules.reset();
  // The board holds plain pointers to attempts1 and attempts2, so it is destroyed before the
  // counters reset below.
  field.reset();
  for (auto* counter : {&score1, &score2Counter, &attempts1, &attempts2, &marker1, &marker2}) counter->reset();
  for (auto& corner : corners) corner.reset();
}

// Returns false at the first picture or definitions file that fails to load, before any counter is
// made. The results of the sound loads are not looked at, so a missing effect does not stop the
// game.
bool AMyGame::LoadResources() {
  if (!pictures.Load(".") || !readGameDefinitions("main.dat")) return false;
  if (!scoreDigits.Load("clp/num2.clp") || !cornerPictures.Load("clp/g1.clp") ||
      !markerPictures.Load("clp/hc12.clp") || !attemptDigits.Load("clp/num1.clp")) {
    return false;
  }
  sounds.OpenOutput(window->GetPlatform().Audio());
  for (int32_t i = 0; i < kGameSoundCount; ++i) sounds.LoadEffect(i, "wav/g" + std::to_string(i) + ".wav");

  score1 = std::make_unique<RCounter>(this, &scoreDigits, 560, 556, kCounterDepth, 15, 7, true);
  score2Counter = std::make_unique<RCounter>(this, &scoreDigits, 16, 56, kCounterDepth, 15, 7, true);
  attempts1 = std::make_unique<RCounter>(this, &attemptDigits, 733, 325, kCounterDepth, 0, 1, false);
  attempts2 = std::make_unique<RCounter>(this, &attemptDigits, 733, 310, kCounterDepth, 0, 1, false);
  // Corner i shows picture i of the corner clip for good; ShowTurn only shows or hides the corners
  // afterwards.
  for (int32_t i = 0; i < 4; ++i) {
    corners[i] = std::make_unique<RCounter>(this, &cornerPictures, kCornerPlaces[i][0], kCornerPlaces[i][1],
                                            kCornerDepth, 0, 1, false);
    corners[i]->setValue(i, true);
  }
  marker1 = std::make_unique<RCounter>(this, &markerPictures, 21, 544, kCounterDepth, 0, 1, false);
  marker2 = std::make_unique<RCounter>(this, &markerPictures, 553, 50, kCounterDepth, 0, 1, false);
  autosave_valid = savedGame.GetInt("field.saved", 0) != 0;
  return true;
}

// Player 1 counts as a computer only in the multiplayer kinds, so a stored player1_computer flag
// has no effect on a single-player game.
void AMyGame::ChoosePlayers() {
  player_is_computer[0] = options.game_kind >= kFirstMultiplayerGame && player1_computer;
  player_is_computer[1] = player2_computer;
}

void AMyGame::NewGame() {
  AGameWnd::NewGame();
  setGameSpeed(options.game_speed);
  ChoosePlayers();
  selectGameDefinition(options.game_kind, options.level);
  // Clearing the flag before StartGame is what makes it deal a new board; otherwise it would load
  // savedGame again. A demo leaves the player's saved game alone.
  if (!demo_mode) {
    autosave_valid = false;
    UpdateSavedGame();
  }
  StartGame();
}

// Replaces the board and its rules. The board comes from restoreFrom if given, else from savedGame
// when that is valid and no demo runs, else it stays as newly dealt. Rules refer to the board, so
// they are dropped before it and made again only once the new board is complete.
void AMyGame::StartGame(OConfig* restoreFrom) {
  score2 = 0;
  game_result = 0;
  game_over_noted = false;
  rules.reset();
  field.reset();
  field = std::make_unique<RVisualField>(this, &pictures, &sounds, this);
  field->attempt_counters[0] = attempts1.get();
  field->attempt_counters[1] = attempts2.get();

  if (restoreFrom == nullptr && !demo_mode && autosave_valid) restoreFrom = &savedGame;
  // A saved game that does not hold up is dropped: the new board just dealt is played instead.
  const bool restored = restoreFrom != nullptr && field->load(*restoreFrom);
  // Only a failed savedGame clears the flag. If the snapshot taken before a demo fails to load,
  // the player's saved game keeps its state.
  if (restoreFrom == &savedGame && !restored) {
    autosave_valid = false;
    UpdateSavedGame();
  }
  field->createShooterVisuals(restored);
  if (restored) armIfIdle(*field);
  field->syncBalls(false);
  rules = std::make_unique<RMoveRules>(*field, *field);

  ShowScores();
  score1->show();
  if (gameDefinition.playerCount != 1) {
    score2Counter->show();
  } else {
    score2Counter->hide();
  }
  PlaceAttemptCounters();
  ShowTurn();
  SortClips();
}

// The counters are set first because options.score and score2 are read back from them, not from
// the board.
void AMyGame::ShowScores() {
  score1->setValue(field->player_scores[0]);
  score2Counter->setValue(field->player_scores[1]);
  options.score = score1->getValue();
  score2 = score2Counter->getValue();
}

// Two counters sit 15 above and below the single-player height: 325 + 15 = 340 for player 1, 325 -
// 15 = 310 for player 2.
void AMyGame::PlaceAttemptCounters() {
  if (options.game_kind >= kFirstMultiplayerGame) {
    attempts1->setPosition(733, 340, kCounterDepth);
    attempts2->setPosition(733, 310, kCounterDepth);
    attempts1->show();
    attempts2->show();
  } else {
    attempts1->setPosition(733, 325, kCounterDepth);
    attempts1->show();
    attempts2->hide();
  }
}

// Single-player games show only the last corner and no marker. Multiplayer games show all four
// corners and the marker of the player to move, except in the demo, where both markers stay
// hidden.
void AMyGame::ShowTurn() {
  if (options.game_kind < kFirstMultiplayerGame) {
    corners[3]->show();
    for (int32_t i = 0; i < 3; ++i) corners[i]->hide();
    marker1->hide();
    marker2->hide();
    return;
  }
  for (auto& corner : corners) corner->show();
  RCounter& shown = field->current_player == 0 ? *marker1 : *marker2;
  RCounter& hidden = field->current_player == 0 ? *marker2 : *marker1;
  hidden.hide();
  if (demo_mode) {
    shown.hide();
    return;
  }
  // The marker picture is the player's index, plus 2 for a computer: a computer playing second
  // gives 1 + 2 = 3. The x position shifts with it, 553 instead of 556.
  const bool computer = player_is_computer[field->current_player == 0 ? 0 : 1];
  if (field->current_player == 0) {
    shown.setPosition(computer ? 15 : 21, 544, kCounterDepth);
    shown.setValue(computer ? 2 : 0);
  } else {
    shown.setPosition(computer ? 553 : 556, 50, kCounterDepth);
    shown.setValue(computer ? 3 : 1);
  }
  shown.show();
}

void AMyGame::fadeOutCounters() {
  for (auto* counter : {&score1, &score2Counter, &attempts1, &attempts2}) (*counter)->hide();
}

bool AMyGame::countersIdle() const {
  for (auto* counter : {&score1, &score2Counter, &attempts1, &attempts2}) {
    if (!(*counter)->isIdle()) return false;
  }
  return true;
}

// The flag is set before the update because UpdateSavedGame copies the board only while it is
// true.
void AMyGame::moveCompleted() {
  if (!demo_mode) {
    autosave_valid = true;
    UpdateSavedGame();
  }
  ShowTurn();
}

// A finished board must not be resumed, so the saved game is marked invalid as soon as the game
// ends.
void AMyGame::gameEnded() {
  if (demo_mode) return;
  autosave_valid = false;
  UpdateSavedGame();
}

// When the flag is false the old board values stay in savedGame, and field.saved = 0 alone tells
// readers to ignore them.
void AMyGame::UpdateSavedGame() {
  savedGame.SetInt("field.saved", autosave_valid ? 1 : 0);
  if (autosave_valid && field) field->save(savedGame);
  moved_since_save = false;
  // So that a crash or a kill loses at most the move in progress.
  if (options.autosave && field) SaveSettings();
}

void AMyGame::Tick(int32_t elapsed) {
  sounds.enabled = options.sound_on;
  AGameWnd::Tick(elapsed);
  if (!field) return;
  field->tickAll(elapsed);
  for (auto* counter : {&score1, &score2Counter, &attempts1, &attempts2, &marker1, &marker2}) (*counter)->tick(elapsed);
  for (auto& corner : corners) corner->tick(elapsed);
  rules->tick(elapsed);
  // The result is taken once; game_over_noted then blocks further reads until StartGame clears it.
  // The return keeps the computer from being armed on a finished game.
  if (rules->phase == kPhaseFinished) {
    if (demo_mode) {
      StartGame();  // the demo plays on
    } else if (!game_over_noted) {
      game_result = rules->gameResult();
      game_over_noted = true;
    }
    return;
  }
  if (demo_mode || player_is_computer[field->current_player]) rules->armComputer();
}

// A human player's turn with the last move done, the board, the shooters and every counter still.
int32_t AMyGame::RestTime() {
  // The model's answers first: they are cheap, and the panel's check walks every clip.
  if (!field || !rules || !rules->atRest() || player_is_computer[field->current_player] ||
      AGameWnd::RestTime() == 0) {
    return 0;
  }
  // countersIdle covers only the scores and attempts, so the markers and corners are checked here
  // separately.
  if (!countersIdle() || !marker1->isIdle() || !marker2->isIdle()) return 0;
  for (auto& corner : corners) {
    if (!corner->isIdle()) return 0;
  }
  return field->atRest() ? OWindow::kRestUntilInput : 0;
}

OClipControl* AMyGame::OnMouseDown(int32_t x, int32_t y) {
  // Read before the base class handles the press, so a press made during the demo never reaches
  // the board, even if handling it ends the demo.
  const bool demoWasRunning = demo_running;
  OClipControl* pressed = AGameWnd::OnMouseDown(x, y);
  if (x > kBoardRight || pressed || demoWasRunning || dragging || !field) return pressed;
  if (!rules->readyForInput()) return pressed;
  // A press that selects a shooter ends here, so the same press cannot also fire it.
  if (field->selectShooterAt(x, y)) {
    field->playSound(kSoundArm);
    return pressed;
  }
  RShooter* shooter = field->currentShooter();
  // The state is tested first, so aimAt is not called on a shooter that is not active. When aimAt
  // refuses the point, nothing is fired.
  if (shooter->state == kShooterActive && shooter->aimAt(x, y)) {
    rules->fire();
    if (!demo_mode) moved_since_save = true;
  }
  return pressed;
}

// Snapshots the live board into an emptied store, so nothing from an earlier demo remains.
// demo_mode must be set before StartGame, or it could load the player's saved game.
void AMyGame::StartDemo() {
  if (demo_running) return;
  beforeDemo = OConfig();
  if (field) field->save(beforeDemo);
  AGameWnd::StartDemo();
  demo_mode = true;
  StartGame();
}

// The player's speed and definition are selected before the snapshot is restored. The snapshot is
// used because savedGame holds only the last completed move.
void AMyGame::StopDemo() {
  if (!demo_running) return;
  AGameWnd::StopDemo();
  demo_mode = false;
  setGameSpeed(options.game_speed);
  selectGameDefinition(options.game_kind, options.level);
  StartGame(&beforeDemo);
}

void AMyGame::ApplySpeed() { setGameSpeed(options.game_speed); }

// Writes the board from savedGame, not the live one, so neither a move in progress nor a demo
// board gets into the settings. It passes through a scratch board, and field.saved becomes 0 if
// that load fails.
void AMyGame::SaveSettings() {
  bool saved = false;
  if (field && options.autosave && autosave_valid) {
    RField scratch;
    saved = scratch.load(savedGame);
    if (saved) scratch.save(settings);
  }
  settings.SetInt("field.saved", saved ? 1 : 0);
  settings.SetInt("field.player1", player1_computer ? 1 : 0);
  settings.SetInt("field.player2", player2_computer ? 1 : 0);
  AGameWnd::SaveSettings();
}

void AMyGame::LoadSettings() {
  AGameWnd::LoadSettings();
  setGameSpeed(options.game_speed);
  if (settings_read) {
    player1_computer = settings.GetInt("field.player1", 0) != 0;
    player2_computer = settings.GetInt("field.player2", 0) != 0;
    // Must precede StartGame below, whose ShowTurn picks the marker by who is a computer.
    ChoosePlayers();
  }
  if (options.autosave && settings_read) {
    selectGameDefinition(options.game_kind, options.level);
    autosave_valid = false;
    if (settings.GetInt("field.saved", 0) != 0) {
      // Checked on a scratch board first: a damaged saved game never reaches the store.
      RField scratch;
      if (scratch.load(settings)) {
        scratch.save(savedGame);
        autosave_valid = true;
      }
    }
    savedGame.SetInt("field.saved", autosave_valid ? 1 : 0);
    // Resumes the saved game if the check above passed, and otherwise deals a new board.
    StartGame();
  }
}
