// The program's one window: creates it on the platform, runs the main loop and turns events into virtual calls.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "gfx/rect.h"
#include "platform/platform.h"

class OBitmap;

class OWindow {
 public:
  // The window registers its platform as the process's platform (for ReportError and OpenDocument).
  explicit OWindow(Platform& platform);
  virtual ~OWindow();
  OWindow(const OWindow&) = delete;
  OWindow& operator=(const OWindow&) = delete;

  // Makes the platform window (a size of 0 keeps the current field) and runs OnCreate.
  // False, after telling the player, when the window cannot be made or OnCreate fails.
  bool Create(const char* windowTitle, int32_t clientWidth, int32_t clientHeight);
  void SetFrameInterval(int32_t ms) { frameInterval = ms; }
  int32_t GetFrameInterval() const { return frameInterval; }
  // Shows the window and puts its whole picture on the screen at once.
  void ShowAndUpdate();
  // The main loop; returns the exit code of the quit that ended it.
  int32_t Run();

  // Copies the bitmap (or its rectangle, in bitmap pixels) so that its top-left pixel lands on client (x, y).
  void BlitBitmap(OBitmap* bitmap, int32_t x, int32_t y, const Rect* rect = nullptr);
  void MoveTo(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight);
  void GetCursorPosition(int32_t& cursorX, int32_t& cursorY);
  void GetDesktopSize(int32_t& desktopWidth, int32_t& desktopHeight);
  void RequestClose();
  void MinimizeOrRestore(bool restore);
  // At most `maximum` characters and a terminator; the buffer holds maximum + 1. Empty when there is no text.
  void GetClipboardText(char* buffer, int32_t maximum);
  int32_t GetModifierBits();
  bool IsForeground();
  // Ends any confinement of the pointer to the window (a drag that the game ends itself).
  void ReleaseMouse();

  Platform& GetPlatform() { return platform; }

  // The platform's events reach the virtual operations through here; the loop calls it for each event.
  void HandleEvent(const PlatformEvent& event);

  virtual bool OnCreate() { return false; }
  virtual void OnDestroy() {}
  virtual void OnTick(int32_t /*elapsed*/) {}
  // How many milliseconds after the last tick the ticks would still change nothing: 0 while something moves,
  // kRestUntilInput while only input can change anything. The loop sleeps that long (or until an event) instead
  // of waking for every tick.
  virtual int32_t RestTime() { return 0; }
  virtual void OnPaint() {}
  virtual void OnMouseMove(int32_t /*x*/, int32_t /*y*/) {}
  virtual void OnMouseDown(int32_t /*x*/, int32_t /*y*/) {}
  virtual void OnRightButtonDown(int32_t /*x*/, int32_t /*y*/) {}
  virtual void OnMouseUp(int32_t /*x*/, int32_t /*y*/) {}
  virtual void OnRightButtonUp(int32_t /*x*/, int32_t /*y*/) {}
  // The wheel turned over (x, y): notches positive away from the player.
  virtual void OnMouseWheel(int32_t /*x*/, int32_t /*y*/, int32_t /*notches*/) {}
  virtual void OnKeyDown(int32_t /*key*/, int32_t /*modifiers*/) {}
  virtual void OnKeyUp(int32_t /*key*/, int32_t /*modifiers*/) {}
  virtual void OnChar(int32_t /*character*/, int32_t /*modifiers*/) {}
  virtual void OnSize() {}
  // The desktop asks the window to close (its close button, Alt+F4): by default it closes.
  virtual void OnCloseAsked() { RequestClose(); }
  // Game pads: `pad` is the pad's slot (see PlatformEvent).
  virtual void OnPadAdded(int32_t /*pad*/) {}
  virtual void OnPadRemoved(int32_t /*pad*/) {}
  virtual void OnPadButton(int32_t /*pad*/, PadButton /*button*/, bool /*down*/) {}
  virtual void OnPadAxis(int32_t /*pad*/, PadAxis /*axis*/, int32_t /*value*/) {}

  int32_t width = 0, height = 0;  // client size
  int32_t x = 0, y = 0;           // desktop position as last set by MoveTo
  std::string title;
  uint32_t backgroundColor = 0xFFFFFF;
  bool noCaption = false;
  bool notResizable = false;
  int32_t frameInterval = 100;  // least time between two ticks, ms
  uint32_t lastTickTime = 0;
  static constexpr int32_t kRestUntilInput = std::numeric_limits<int32_t>::max();
  static constexpr int32_t kRestingWaitMs = 1000;  // longest sleep at rest; the loop only looks again then

 private:
  Platform& platform;
  bool created = false;
};
