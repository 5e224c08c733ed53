// The application window: owns every screen, ticks and feeds the current one, opens the shared dialogs.
#pragma once

#include <cstdint>

#include "app/engine.h"
#include "app/window.h"

class OMainWindow : public OWindow {
 public:
  using OWindow::OWindow;
  ~OMainWindow() override;

  // The program's screens go into these fields in the program's OnCreate; OnDestroy deletes them.
  // Dialog fields left null simply do not open.
  OEngine* currentScreen = nullptr;  // receives ticks and input; the top of the stack of shown screens
  OEngine* introWnd = nullptr;       // the start-up picture; deleted on the first tick after it stops being current
  OEngine* myGame = nullptr;         // the game screen, the bottom of the stack once the game runs
  OEngine* helpWnd = nullptr;
  OEngine* restartWnd2 = nullptr;
  OEngine* gameOverWnd = nullptr;
  OEngine* gameOverWnd2 = nullptr;
  OEngine* optionsWnd = nullptr;
  OEngine* pickGameWnd = nullptr;
  OEngine* top10Wnd = nullptr;
  OEngine* restartWnd = nullptr;
  OEngine* clearTop10Wnd = nullptr;
  OEngine* exitWnd = nullptr;

  // Deletes every screen. The program's own OnDestroy stops the demo and saves first, then calls this.
  void OnDestroy() override;
  void OnTick(int32_t elapsed) override;
  void OnPaint() override;
  void OnMouseMove(int32_t x, int32_t y) override;
  void OnMouseDown(int32_t x, int32_t y) override;
  void OnRightButtonDown(int32_t x, int32_t y) override;
  void OnMouseUp(int32_t x, int32_t y) override;
  void OnRightButtonUp(int32_t x, int32_t y) override;
  void OnKeyDown(int32_t key, int32_t modifiers) override;
  void OnKeyUp(int32_t key, int32_t modifiers) override;
  void OnChar(int32_t character, int32_t modifiers) override;

  // The shared opening operations: each shows its screen over the current one.
  void ShowGameOverScreen();
  void ShowHelpScreen();
  void ShowClearScoresBox();
  void ShowTopTenScreen();
  void ShowExitBox();
  void ShowOptionsScreen();
  void ShowPickGameScreen();
  void ShowRestartBox();

  // The game variant (0..8) of the game on the board, and the one selected in the game picker.
  // Variants above 5 are two-player games with their own game-over and restart boxes.
  virtual int32_t GameVariant() { return 0; }
  virtual int32_t PickedVariant() { return 0; }

  // Resizes the window and centres it on the desktop (the start-up picture's square, then the game's size).
  void CentreWindow(int32_t windowWidth, int32_t windowHeight);

 private:
  void ShowOver(OEngine* screen);
};

// Formats the message printf-style (up to 1023 characters), prints it to standard error for a player who
// started the game from a terminal, and shows it in a message box with an empty caption.
void ReportError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Opens the address with the desktop's default handler; false when no handler could be started.
bool OpenDocument(const char* address);
