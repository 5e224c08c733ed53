// The application window: keeps the stack of shown screens, ticks and feeds the current one, repaints them all.
#pragma once

#include <cstdint>
#include <vector>

#include "app/engine.h"
#include "app/window.h"

// The program derives its own window from this one: it makes and owns the screens and decides which one each
// of its opening operations shows; this class only keeps the stack and routes the loop's calls to its top.
class OMainWindow : public OWindow {
 public:
  using OWindow::OWindow;

  OEngine* currentScreen = nullptr;  // receives ticks and input; the top of the stack of shown screens

  // Forgets the stack; a derived window deletes its screens after this.
  void OnDestroy() override;
  void OnTick(int32_t elapsed) override;
  // In the background nothing ticks (but a screen that goes on by itself); otherwise the current screen says how
  // long it rests.
  int32_t RestTime() override;
  void OnPaint() override;
  void OnMouseMove(int32_t x, int32_t y) override;
  void OnMouseDown(int32_t x, int32_t y) override;
  void OnRightButtonDown(int32_t x, int32_t y) override;
  void OnMouseUp(int32_t x, int32_t y) override;
  void OnRightButtonUp(int32_t x, int32_t y) override;
  void OnMouseWheel(int32_t x, int32_t y, int32_t notches) override;
  void OnKeyDown(int32_t key, int32_t modifiers) override;
  void OnKeyUp(int32_t key, int32_t modifiers) override;
  void OnChar(int32_t character, int32_t modifiers) override;
  void OnPadButton(int32_t pad, PadButton button, bool down) override;
  void OnPadAxis(int32_t pad, PadAxis axis, int32_t value) override;
  // The pads plugged in, by slot, for the screens that give each player a pad of their own: those added and not
  // removed since, and any that sends a button or an axis.
  void OnPadAdded(int32_t pad) override;
  void OnPadRemoved(int32_t pad) override;
  bool PadPlugged(int32_t pad) const;

  // The rest of a key press that a screen has used up (its repeats, the characters typed while it is held, its
  // release) reaches no screen: a key that closed one screen does nothing more on the next.
  void IgnoreKeyPress(int32_t key) { ignoredKey = key; }
  // The key whose press the current screen is handling now (0 outside a key press): a screen that comes back on
  // top during it knows that key is held, and that its repeats are not new presses.
  int32_t KeyInPress() const { return keyInPress; }

  // Shows the screen over the current one; a null screen (not made yet) opens nothing.
  void ShowOver(OEngine* screen);
  // Resizes the window and centres it on the desktop.
  void CentreWindow(int32_t windowWidth, int32_t windowHeight);

 private:
  void MarkPadPlugged(int32_t pad, bool plugged);

  int32_t ignoredKey = 0;
  int32_t keyInPress = 0;
  std::vector<bool> padsPlugged;
};

// Formats the message printf-style (up to 1023 characters), prints it to standard error for a player who
// started the game from a terminal, and shows it in a message box with an empty caption.
void ReportError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Opens the address with the desktop's default handler; false when no handler could be started.
bool OpenDocument(const char* address);
