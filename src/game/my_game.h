// The game screen with the game: the drawn board, counters, sounds, turns, computer players, demo, saved game.
#pragma once

#include <cstdint>
#include <memory>

#include "game/game_screen.h"
#include "game/visual_field.h"
#include "sound/sound.h"

class RCounter;
class RMoveRules;

class AMyGame : public AGameWnd, public RGameScreenHooks {
 public:
  static constexpr int32_t kBoardRight = 660;  // presses right of this belong to the panel

  AMyGame(AMainWindow* mainWindow, std::string settingsPath);
  ~AMyGame() override;

  // Reads main.dat and the game's pictures and sounds; false when the game cannot be played.
  bool LoadResources() override;
  void Tick(int32_t elapsed) override;
  OClipControl* OnMouseDown(int32_t x, int32_t y) override;
  int32_t RestTime() override;
  void NewGame() override;
  void SaveSettings() override;
  void LoadSettings() override;
  void StartDemo() override;
  void StopDemo() override;
  void ApplySpeed() override;
  int32_t GameResult() const override { return game_result; }

  // The drawn board asks these of the screen.
  void showScores() override { ShowScores(); }
  void fadeOutCounters() override;
  bool countersIdle() const override;
  void moveCompleted() override;
  void gameEnded() override;

  RVisualField* Field() const { return field.get(); }
  RMoveRules* Rules() const { return rules.get(); }
  bool SavedGameValid() const { return autosave_valid; }

 private:
  // Deals a new board, or restores one from the store when given.
  void StartGame(OConfig* restoreFrom = nullptr);
  void ShowScores();
  void PlaceAttemptCounters();
  void ShowTurn();
  // The in-memory saved game follows autosave_valid; with autosave on, the settings file follows it too.
  void UpdateSavedGame();
  void ChoosePlayers();

  BoardPictures pictures;
  OClip scoreDigits, cornerPictures, markerPictures, attemptDigits;
  OSound sounds;
  // Destroyed before the screen's clips (the board and counters take their pictures off the screen).
  std::unique_ptr<RVisualField> field;
  std::unique_ptr<RMoveRules> rules;
  std::unique_ptr<RCounter> score1, score2Counter, attempts1, attempts2, corners[4], marker1, marker2;

  // The game in progress, as of its last completed move.
  OConfig savedGame;
  // The game left on the board when the demo started, brought back when it stops.
  OConfig beforeDemo;
  bool demo_mode = false;
  bool player_is_computer[6]{false, false, true, true, true, true};
  int32_t game_result = 0;
  bool autosave_valid = false;
  bool moved_since_save = false;
  bool game_over_noted = false;
};
