// The window and its main loop: waits for input or the next tick, never spins, and at rest waits only for input
// or for the end of the rest.
#include "app/window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "gfx/bitmap.h"
#include "lang/tr.h"

OWindow::OWindow(Platform& p) : platform(p) {
  SetActivePlatform(&platform);
}

OWindow::~OWindow() {
  if (ActivePlatform() == &platform) SetActivePlatform(nullptr);
}

bool OWindow::Create(const char* windowTitle, int32_t clientWidth, int32_t clientHeight) {
  if (clientWidth != 0) width = clientWidth;
  if (clientHeight != 0) height = clientHeight;
  if (width == 0 || height == 0) {
    // The platform's default size.
    width = 640;
    height = 480;
  }
  WindowStyle style{noCaption, notResizable, backgroundColor};
  if (!platform.CreateWindow(windowTitle, width, height, style)) {
    std::fputs("Can't create window\n", stderr);
    platform.MessageBox(lang::Tr("Error"), lang::Tr("Can't create window"));
    return false;
  }
  created = true;
  title = std::string(windowTitle).substr(0, 1023);
  platform.ClientSize(width, height);
  if (!OnCreate()) {
    OnDestroy();
    return false;
  }
  return true;
}

void OWindow::ShowAndUpdate() {
  platform.ShowWindow();
  OnPaint();
  platform.Present();
}

int32_t OWindow::Run() {
  lastTickTime = platform.Milliseconds();
  int32_t code = 0;
  for (;;) {
    // Input first; otherwise sleep until it arrives or the next tick is due: one interval after the last, or
    // later while the screen rests for a while (a countdown with nothing else to do).
    const int32_t rest = RestTime();
    const bool untilInput = rest == kRestUntilInput;
    const int32_t due = std::max(frameInterval, rest);
    int32_t sinceTick = static_cast<int32_t>(platform.Milliseconds() - lastTickTime);
    int32_t wait = std::min(kRestingWaitMs, std::max(0, due - sinceTick));
    PlatformEvent event;
    const bool arrived = platform.WaitEvent(event, wait);
    // The ticks skipped while waiting for input would have changed nothing: the next one counts from one interval
    // ago, as if they had run, so nothing jumps ahead by the time spent asleep. A rest for a while keeps its time,
    // which the screen's countdown takes at the tick that ends it.
    if (untilInput) lastTickTime = platform.Milliseconds() - static_cast<uint32_t>(frameInterval);
    if (arrived) {
      if (event.kind == PlatformEvent::Kind::Quit) {
        code = event.code;
        break;
      }
      HandleEvent(event);
      continue;
    }
    if (untilInput) continue;
    uint32_t now = platform.Milliseconds();
    int32_t elapsed = static_cast<int32_t>(now - lastTickTime);
    if (elapsed >= due) {
      lastTickTime = now;
      OnTick(elapsed);
    }
  }
  OnDestroy();
  return code;
}

void OWindow::HandleEvent(const PlatformEvent& event) {
  using K = PlatformEvent::Kind;
  // Mouse positions travel as unsigned 16-bit values: left of or above the window is a large number.
  int32_t mx = event.x & 0xFFFF;
  int32_t my = event.y & 0xFFFF;
  switch (event.kind) {
    case K::Close:
      RequestClose();
      break;
    case K::CloseAsked:
      OnCloseAsked();
      break;
    case K::Quit:
      break;
    case K::Paint:
      OnPaint();
      break;
    case K::Size:
      width = event.width;
      height = event.height;
      OnSize();
      break;
    case K::MouseMove: OnMouseMove(mx, my); break;
    case K::LeftDown: OnMouseDown(mx, my); break;
    case K::LeftUp: OnMouseUp(mx, my); break;
    case K::RightDown: OnRightButtonDown(mx, my); break;
    case K::RightUp: OnRightButtonUp(mx, my); break;
    case K::Wheel: OnMouseWheel(mx, my, event.value); break;
    case K::KeyDown: OnKeyDown(event.key, GetModifierBits()); break;
    case K::KeyUp: OnKeyUp(event.key, GetModifierBits()); break;
    case K::Char: OnChar(static_cast<int8_t>(event.character), GetModifierBits()); break;
    case K::PadAdded: OnPadAdded(event.pad); break;
    case K::PadRemoved: OnPadRemoved(event.pad); break;
    case K::PadButtonDown:
    case K::PadButtonUp:
      // A button this build does not know is dropped rather than passed on as a wrong one.
      if (event.button >= 0 && event.button < static_cast<int32_t>(PadButton::Count)) {
        OnPadButton(event.pad, static_cast<PadButton>(event.button), event.kind == K::PadButtonDown);
      }
      break;
    case K::PadAxis:
      if (event.axis >= 0 && event.axis < static_cast<int32_t>(PadAxis::Count)) {
        OnPadAxis(event.pad, static_cast<PadAxis>(event.axis), std::clamp(event.value, -32768, 32767));
      }
      break;
  }
}

void OWindow::BlitBitmap(OBitmap* bitmap, int32_t destX, int32_t destY, const Rect* rect) {
  if (!bitmap || !bitmap->HasPixels()) return;
  PixelView view = bitmap->PixelAccess();
  Rect area{0, 0, view.width, view.height};
  if (rect) {
    area.left = std::max(0, std::min(rect->left, rect->right));
    area.top = std::max(0, std::min(rect->top, rect->bottom));
    area.right = std::min(view.width, std::max(rect->left, rect->right));
    area.bottom = std::min(view.height, std::max(rect->top, rect->bottom));
  }
  if (area.left >= area.right || area.top >= area.bottom) return;
  platform.Blit(view, area.left, area.top, area.right - area.left, area.bottom - area.top, destX + area.left,
                destY + area.top);
}

void OWindow::MoveTo(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight) {
  x = newX;
  y = newY;
  if (newWidth != 0) width = newWidth;
  if (newHeight != 0) height = newHeight;
  platform.MoveWindow(x, y, width, height);
}

void OWindow::GetCursorPosition(int32_t& cursorX, int32_t& cursorY) {
  platform.PointerPosition(cursorX, cursorY);
}

void OWindow::GetDesktopSize(int32_t& desktopWidth, int32_t& desktopHeight) {
  platform.DesktopSize(desktopWidth, desktopHeight);
}

void OWindow::RequestClose() {
  // Closing destroys the window, and the loop ends on the quit that follows with code 0.
  if (!created) return;
  created = false;
  platform.DestroyWindow();
}

void OWindow::MinimizeOrRestore(bool restore) {
  platform.Minimize(restore);
}

void OWindow::GetClipboardText(char* buffer, int32_t maximum) {
  buffer[0] = 0;
  if (maximum <= 0) return;
  std::string text = platform.ClipboardText();
  size_t length = std::min(std::strlen(text.c_str()), static_cast<size_t>(maximum));
  std::memcpy(buffer, text.data(), length);
  buffer[length] = 0;
}

int32_t OWindow::GetModifierBits() {
  return platform.ModifierBits();
}

bool OWindow::IsForeground() {
  return platform.IsForeground();
}

void OWindow::ReleaseMouse() {
  platform.ReleaseMouse();
}
