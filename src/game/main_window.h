// The game's window: makes and owns the screens of the game and opens the shared dialogs over each other.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "persist/ranges.h"
#include "screens/dialog_opener.h"
#include "screens/game_results.h"
#include "screens/game_values.h"

// The dialogs open one another (the picker and the options the restart question, the top ten its clear
// question) through this window's opening operations.
class AMainWindow : public OMainWindow, public DialogOpener {
 public:
  using OMainWindow::OMainWindow;
  ~AMainWindow() override;

  // The screens go into these fields when the window is made; OnDestroy deletes them, in its own order.
  // Dialog fields still null simply do not open.
  std::unique_ptr<OEngine> introWnd;  // the start-up picture; deleted on the first tick after it stops being current
  std::unique_ptr<OEngine> myGame;    // the game screen, the bottom of the stack once the game runs
  std::unique_ptr<OEngine> helpWnd;
  std::unique_ptr<OEngine> restartTwoPlayersWnd;
  std::unique_ptr<OEngine> gameOverWnd;
  std::unique_ptr<OEngine> gameOverTwoPlayersWnd;
  std::unique_ptr<OEngine> optionsWnd;
  std::unique_ptr<OEngine> pickGameWnd;
  std::unique_ptr<OEngine> top10Wnd;
  std::unique_ptr<OEngine> restartWnd;
  std::unique_ptr<OEngine> clearTop10Wnd;
  std::unique_ptr<OEngine> exitWnd;
  // Opened from the options' second page.
  std::unique_ptr<OEngine> controlsWnd;
  // Opened from the top ten and by a key from the game.
  std::unique_ptr<OEngine> statsWnd;
  std::unique_ptr<OEngine> clearStatsWnd;

  // Makes the help, the question boxes, the game picker and the options screen at their places over the game
  // screen, each set up once, and with the game's results also the top ten and both game-over screens; the shared
  // pictures must be loaded (LoadInterfaceClips) first. Screens already made stay. False when a game-over screen
  // lacks its digit pictures (the player has been told which file): the program cannot go on.
  bool CreateDialogs(GameScreenValues& game, GameResults* results = nullptr);

  // Deletes every screen (the game screen saves before, in its own OnDestroy), then frees the shared pictures
  // and sounds that the screens showed and played.
  void OnDestroy() override;
  void OnTick(int32_t elapsed) override;
  // Not while the start-up picture waits for the tick that deletes it.
  int32_t RestTime() override;

  // The shared opening operations: each shows its screen over the current one.
  void ShowGameOverScreen();
  void ShowHelpScreen();
  void ShowClearScoresBox() override;
  void ShowTopTenScreen() override;
  void ShowExitBox();
  // The desktop's close (title bar, Alt+F4, the task bar) asks the exit question, over whatever is on show, as
  // the panel's × button does; once the game is up, that is: the start-up picture closes at once.
  void OnCloseAsked() override;
  // Whether the screen is on show, on top or under others.
  bool Showing(const OEngine* screen) const;
  void ShowOptionsScreen();
  void ShowPickGameScreen();
  void ShowRestartBox() override;
  void ShowControlsScreen() override;
  void ShowStatisticsScreen() override;
  void ShowClearStatisticsBox(const std::string& listName) override;

  // The game variant (0..8) of the game on the board, and the one selected in the game picker (0 before the
  // picker exists).
  virtual int32_t GameVariant() { return 0; }
  virtual int32_t PickedVariant();
  // Two-player variants have their own game-over and restart boxes; the game's definitions say how many play.
  virtual bool IsTwoPlayerGame(int32_t variant) const { return variant >= kFirstTwoPlayerVariant; }

 private:
  void DeleteScreens();
};

// The screen on top by the name of its field ("game", "options", "top10", ...; "none" before any), for the
// programs that drive the game from outside.
std::string ScreenName(const AMainWindow& window);

