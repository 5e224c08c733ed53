// The application window's share of the loop: foreground ticks, bottom-up repaints, input to the current screen.
#include "app/main_window.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

void OMainWindow::OnDestroy() {
  currentScreen = nullptr;
}

namespace {

// The call is one turn of the screen: whatever it removes stays alive until the call is over.
template <typename Call>
void ToScreen(OEngine* screen, Call call) {
  if (!screen) return;
  OEngine::Turn turn(*screen);
  call(*screen);
}

}  // namespace

void OMainWindow::OnTick(int32_t elapsed) {
  if (!currentScreen) return;
  // In the background nothing moves or redraws, except a screen that must go on by itself.
  if (!IsForeground() && !currentScreen->ticksInBackground) return;
  ToScreen(currentScreen, [&](OEngine& s) { s.Tick(elapsed); });
}

int32_t OMainWindow::RestTime() {
  if (!currentScreen) return 0;
  if (!IsForeground() && !currentScreen->ticksInBackground) return kRestUntilInput;
  return currentScreen->RestTime();
}

void OMainWindow::OnPaint() {
  // Bottom up, so that the screens on top are painted last.
  std::vector<OEngine*> chain;
  for (OEngine* screen = currentScreen; screen; screen = screen->screenBelow) chain.push_back(screen);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->RedrawAll();
}

void OMainWindow::OnMouseMove(int32_t x, int32_t y) {
  ToScreen(currentScreen, [&](OEngine& s) { s.OnMouseMove(x, y); });
}

void OMainWindow::OnMouseDown(int32_t x, int32_t y) {
  ToScreen(currentScreen, [&](OEngine& s) { s.OnMouseDown(x, y); });
}

void OMainWindow::OnRightButtonDown(int32_t x, int32_t y) {
  ToScreen(currentScreen, [&](OEngine& s) { s.OnRightButtonDown(x, y); });
}

void OMainWindow::OnMouseUp(int32_t x, int32_t y) {
  ToScreen(currentScreen, [&](OEngine& s) { s.OnMouseUp(x, y); });
}

void OMainWindow::OnRightButtonUp(int32_t x, int32_t y) {
  ToScreen(currentScreen, [&](OEngine& s) { s.OnRightButtonUp(x, y); });
}

void OMainWindow::OnMouseWheel(int32_t x, int32_t y, int32_t notches) {
  ToScreen(currentScreen, [&](OEngine& s) { s.OnMouseWheel(x, y, notches); });
}

void OMainWindow::OnKeyDown(int32_t key, int32_t modifiers) {
  if (ignoredKey != 0 && key == ignoredKey) return;
  // Another key is a new action, whether or not the release of the ignored one came through.
  ignoredKey = 0;
  if (key == vk::F3) MinimizeOrRestore(false);
  keyInPress = key;
  ToScreen(currentScreen, [&](OEngine& s) { s.OnKeyDown(key, modifiers); });
  keyInPress = 0;
}

void OMainWindow::OnKeyUp(int32_t key, int32_t modifiers) {
  if (ignoredKey != 0 && key == ignoredKey) {
    ignoredKey = 0;
    return;
  }
  ToScreen(currentScreen, [&](OEngine& s) { s.OnKeyUp(key, modifiers); });
}

void OMainWindow::OnChar(int32_t character, int32_t modifiers) {
  if (ignoredKey != 0) return;
  ToScreen(currentScreen, [&](OEngine& s) { s.OnChar(character, modifiers); });
}

void OMainWindow::OnPadButton(int32_t pad, PadButton button, bool down) {
  MarkPadPlugged(pad, true);
  ToScreen(currentScreen, [&](OEngine& s) { s.OnPadButton(pad, button, down); });
}

void OMainWindow::OnPadAxis(int32_t pad, PadAxis axis, int32_t value) {
  MarkPadPlugged(pad, true);
  ToScreen(currentScreen, [&](OEngine& s) { s.OnPadAxis(pad, axis, value); });
}

void OMainWindow::OnPadAdded(int32_t pad) { MarkPadPlugged(pad, true); }

void OMainWindow::OnPadRemoved(int32_t pad) { MarkPadPlugged(pad, false); }

// A pad that reports anything is plugged in, also one whose arrival was not told.
void OMainWindow::MarkPadPlugged(int32_t pad, bool plugged) {
  if (pad < 0 || pad > 255) return;
  if (padsPlugged.size() <= static_cast<size_t>(pad)) padsPlugged.resize(static_cast<size_t>(pad) + 1, false);
  padsPlugged[static_cast<size_t>(pad)] = plugged;
}

bool OMainWindow::PadPlugged(int32_t pad) const {
  return pad >= 0 && static_cast<size_t>(pad) < padsPlugged.size() && padsPlugged[static_cast<size_t>(pad)];
}

void OMainWindow::ShowOver(OEngine* screen) {
  if (screen) screen->Show(&currentScreen);
}

void OMainWindow::CentreWindow(int32_t windowWidth, int32_t windowHeight) {
  int32_t desktopWidth = 0, desktopHeight = 0;
  GetDesktopSize(desktopWidth, desktopHeight);
  MoveTo((desktopWidth - windowWidth) / 2, (desktopHeight - windowHeight) / 2, windowWidth, windowHeight);
}

void ReportError(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::fprintf(stderr, "%s\n", text);
  if (Platform* platform = ActivePlatform()) platform->MessageBox("", text);
}

bool OpenDocument(const char* address) {
  Platform* platform = ActivePlatform();
  return platform && address && platform->OpenAddress(address);
}
