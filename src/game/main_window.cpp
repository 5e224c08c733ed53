// The game's window: its screens' lifetimes and which dialog each opening operation shows.
#include "game/main_window.h"

#include "model/definitions_file.h"

AMainWindow::~AMainWindow() {
  // A window that never ran its loop still owns its screens.
  DeleteScreens();
}

void AMainWindow::DeleteScreens() {
  currentScreen = nullptr;
  for (OEngine** screen : {&introWnd, &myGame, &gameOverWnd, &gameOverWnd2, &helpWnd, &exitWnd, &restartWnd,
                           &restartWnd2, &clearTop10Wnd, &top10Wnd, &optionsWnd, &pickGameWnd}) {
    delete *screen;
    *screen = nullptr;
  }
}

void AMainWindow::OnDestroy() {
  OMainWindow::OnDestroy();
  DeleteScreens();
}

void AMainWindow::OnTick(int32_t elapsed) {
  OMainWindow::OnTick(elapsed);
  if (introWnd && introWnd != currentScreen) {
    delete introWnd;
    introWnd = nullptr;
  }
}

bool IsTwoPlayerGame(int32_t variant) {
  return gamePlayerCount(variant) > 1;
}

void AMainWindow::ShowGameOverScreen() {
  ShowOver(IsTwoPlayerGame(GameVariant()) ? gameOverWnd2 : gameOverWnd);
}

void AMainWindow::ShowHelpScreen() {
  ShowOver(helpWnd);
}

void AMainWindow::ShowClearScoresBox() {
  ShowOver(clearTop10Wnd);
}

void AMainWindow::ShowTopTenScreen() {
  ShowOver(top10Wnd);
}

void AMainWindow::ShowExitBox() {
  ShowOver(exitWnd);
}

void AMainWindow::ShowOptionsScreen() {
  ShowOver(optionsWnd);
}

void AMainWindow::ShowPickGameScreen() {
  ShowOver(pickGameWnd);
}

void AMainWindow::ShowRestartBox() {
  // Over the game the game's own variant decides; over a dialog, the one chosen in the picker.
  int32_t variant = currentScreen == myGame ? GameVariant() : PickedVariant();
  ShowOver(IsTwoPlayerGame(variant) ? restartWnd2 : restartWnd);
}
