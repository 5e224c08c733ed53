// The narrow interface between the game and the desktop: one window, its input, the clock and the shell.
#pragma once

#include <cstdint>
#include <string>

#include "platform/audio.h"
#include "platform/pixels.h"

// One input or window event, already in the game's terms: virtual-key codes, window client pixels.
struct PlatformEvent {
  enum class Kind {
    Close,        // a termination signal or the program asks the window to close: it closes at once
    CloseAsked,   // the desktop's close (its title bar, Alt+F4, the task bar): the game asks the player first
    Quit,         // the window is gone; the main loop ends with `code`
    Paint,        // the window's picture was lost or first shown and must be drawn again
    Size,         // the client area is now width x height
    MouseMove,
    LeftDown,
    LeftUp,
    RightDown,
    RightUp,
    Wheel,        // the mouse wheel turned `value` notches over (x, y): positive away from the player, up the page
    KeyDown,      // key = virtual-key code
    KeyUp,
    Char,         // character = typed character, one byte of the game's 8-bit character set
    PadAdded,     // a game pad is now in slot `pad`
    PadRemoved,   // the pad of slot `pad` is gone; its slot is free for the next pad
    PadButtonDown,  // pad, button
    PadButtonUp,
    PadAxis,      // pad, axis, value
  };
  Kind kind = Kind::Paint;
  int32_t x = 0, y = 0;          // mouse events: client pixels, may lie outside the window while a button is held
  int32_t width = 0, height = 0; // Size
  int32_t key = 0;               // KeyDown, KeyUp
  int32_t character = 0;         // Char: 0..255
  int32_t code = 0;              // Quit
  // Pad events: the pad's slot (0 for the first pad plugged in, 1 for the second, ...), a PadButton or a PadAxis
  // as a number, and an axis position: sticks -32768 (left, up) to 32767, triggers 0 to 32767. Wheel: the notches.
  int32_t pad = 0;
  int32_t button = 0;
  int32_t axis = 0;
  int32_t value = 0;
};

// The buttons and axes of a game pad in the common layout (A at the bottom of the four face buttons).
enum class PadButton : int32_t {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight, Count
};
enum class PadAxis : int32_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// Virtual-key codes the screens use (the same numbers on every platform).
namespace vk {
constexpr int32_t Backspace = 8, Tab = 9, Enter = 13, Shift = 16, Control = 17, Alt = 18, Escape = 27;
constexpr int32_t Space = 32, PageUp = 33, PageDown = 34, End = 35, Home = 36;
constexpr int32_t Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46;
constexpr int32_t Numpad0 = 96, F1 = 112, F3 = 114;
// Backspace, Tab, Enter and Escape also arrive as that character after their key; no other key types one
// by itself (-1).
constexpr int32_t CharacterOf(int32_t key) {
  return key == Backspace || key == Tab || key == Enter || key == Escape ? key : -1;
}
}  // namespace vk

// Bits of the modifier-key state.
constexpr int32_t ModShift = 1, ModCtrl = 2, ModAlt = 4;

struct LocalDate {
  int32_t day = 1, month = 1, year = 2000;
};

// The pointer's shape over the window: what a click there would do.
enum class PointerKind : int32_t { Arrow, Hand, Crosshair };

struct WindowStyle {
  bool noCaption = false;
  bool notResizable = false;
  uint32_t backgroundColor = 0xFFFFFF;  // 0xRRGGBB, shown until the program draws
};

// Everything the game needs from the desktop. SdlPlatform drives a real window; HeadlessPlatform is its
// scripted twin for tests. All calls come from the one thread of the main loop.
class Platform {
 public:
  virtual ~Platform() = default;

  // The window. Only one exists at a time.
  virtual bool CreateWindow(const char* title, int32_t width, int32_t height, const WindowStyle& style) = 0;
  virtual void DestroyWindow() = 0;  // queues the Quit event with code 0, as closing the window does
  virtual void ShowWindow() = 0;
  virtual void MoveWindow(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
  virtual void ClientSize(int32_t& width, int32_t& height) = 0;
  virtual void Minimize(bool restore) = 0;
  virtual bool IsForeground() = 0;
  virtual void DesktopSize(int32_t& width, int32_t& height) = 0;
  virtual void PointerPosition(int32_t& x, int32_t& y) = 0;  // client pixels
  virtual int32_t ModifierBits() = 0;                         // ModShift | ModCtrl | ModAlt held right now
  virtual std::string ClipboardText() = 0;                    // 8-bit characters; empty if none
  virtual void ReleaseMouse() = 0;                            // ends any confinement of the pointer to the window
  // Hands the moving of the window to the window manager while the player drags it by a part of its picture;
  // inside(x, y), in client pixels, says which part. Presses there then never reach the program. False where
  // the desktop cannot do this: the program moves the window itself.
  virtual bool SetDragArea(bool (*inside)(int32_t x, int32_t y));
  // The pointer's shape from now on while it is over the window; the base keeps the desktop's arrow.
  virtual void SetPointer(PointerKind kind);

  // Copies the rectangle (left, top, width, height) of the pixels to client pixel (destX, destY).
  // The rectangle must lie inside the view.
  virtual void Blit(const PixelView& pixels, int32_t left, int32_t top, int32_t width, int32_t height,
                    int32_t destX, int32_t destY) = 0;

  // Events and time. WaitEvent returns the next event, waiting at most timeoutMs (0 = only look);
  // false when none came in time. Drawing blitted so far reaches the screen before it waits.
  virtual bool WaitEvent(PlatformEvent& event, int32_t timeoutMs) = 0;
  // Puts what was blitted so far on the screen now, for a picture that must be up before a long piece of work.
  virtual void Present() {}
  virtual uint32_t Milliseconds() = 0;  // a millisecond clock; wraps after 49 days
  virtual LocalDate Today() = 0;

  // The desktop around the window.
  virtual void MessageBox(const char* caption, const char* text) = 0;  // returns when the player closed it
  virtual bool OpenAddress(const char* address) = 0;                    // the desktop's default handler, no shell

  // The sound device. The base has none: everything stays silent.
  virtual AudioDevice& Audio();
};

// The platform the program runs on, for the process-wide operations that have no window at hand
// (error messages, opening an address). Null until a window registers one.
Platform* ActivePlatform();
void SetActivePlatform(Platform* platform);
