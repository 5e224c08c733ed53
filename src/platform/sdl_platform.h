// The real desktop: one SDL window that shows the game's picture, SDL input turned into the game's events. Only the
// parts of the picture the game has changed are scaled into the window and sent to the display, at any size. A
// window of fixed size takes the desktop's scale and twice that where the work area holds it, and F11 or
// Alt+Enter turns it into a full screen (4:3 with bars, filtered where the factor is not whole) that Escape leaves
// too; the game still draws and reads the pointer at its own size. On a Wayland desktop the window is Wayland's
// own, its picture enlarged once to the window's real pixels however the desktop is scaled. Game pads that SDL can
// map to the common layout are opened when present at start or plugged in later, each in the lowest free slot.
#pragma once

#include <deque>
#include <vector>

#include "platform/platform.h"
#include "platform/scaler.h"
#include "platform/wayland_pixels.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Cursor;
struct _SDL_GameController;
union SDL_Event;

class SdlPlatform : public Platform {
 public:
  SdlPlatform();
  ~SdlPlatform() override;

  bool CreateWindow(const char* title, int32_t width, int32_t height, const WindowStyle& style) override;
  void DestroyWindow() override;
  void ShowWindow() override;
  void MoveWindow(int32_t x, int32_t y, int32_t width, int32_t height) override;
  void ClientSize(int32_t& width, int32_t& height) override;
  void Minimize(bool restore) override;
  bool IsForeground() override;
  void DesktopSize(int32_t& width, int32_t& height) override;
  void PointerPosition(int32_t& x, int32_t& y) override;
  int32_t ModifierBits() override;
  std::string ClipboardText() override;
  void ReleaseMouse() override;
  void SetPointer(PointerKind kind) override;
  bool SetDragArea(bool (*inside)(int32_t x, int32_t y)) override;
  void Blit(const PixelView& pixels, int32_t left, int32_t top, int32_t width, int32_t height, int32_t destX,
            int32_t destY) override;
  bool WaitEvent(PlatformEvent& event, int32_t timeoutMs) override;
  uint32_t Milliseconds() override;
  LocalDate Today() override;
  void MessageBox(const char* caption, const char* text) override;
  bool OpenAddress(const char* address) override;
  AudioDevice& Audio() override;
  void Present() override;  // the process's one SDL sound device (sdl_audio.cpp)

  // Whether the window pixel lies in the part of the picture that drags the window (asked by SDL's hit test).
  bool InDragArea(int32_t windowX, int32_t windowY);

 private:
  bool OpenWindow(const char* title, int32_t width, int32_t height, const WindowStyle& style);
  bool StartVideo();
  void CloseWindow();
  bool MakeFrame(int32_t width, int32_t height);
  bool MakeCanvas(int32_t width, int32_t height);
  SDL_Surface* WindowSurface();
  bool ShowChanges();
  void Layout(SDL_Surface* surface);
  void ShowPart(SDL_Surface* surface, const ScaleRect& part);
  void Translate(const SDL_Event& event);
  void ToggleFullScreen();
  void SetIcon();
  void WorkArea(int32_t& x, int32_t& y, int32_t& width, int32_t& height);
  void ToGame(int32_t windowX, int32_t windowY, int32_t& x, int32_t& y);
  void StartPads();
  void LoadPadMappings();
  void PlugPad(int32_t deviceIndex);
  void UnplugPad(int32_t instance);
  int32_t PadSlot(int32_t instance) const;  // -1 for a joystick that is not one of our pads
  void ClosePads();
  bool WaitSdlEvent(SDL_Event& e, int32_t timeoutMs);

  bool videoStarted = false;
  bool wayland = false;  // SDL's Wayland driver, not X11
  SDL_Window* window = nullptr;
  // On Wayland SDL gives the window no pixels of its own: they are kept here, at the window's real pixel size, and
  // shown through shared memory of ours where they changed.
  SDL_Surface* canvas = nullptr;
  WaylandPixels waylandPixels;
  // The game's picture as blitted so far, in the window's pixel format: exposes, a new window size and the full
  // screen are shown from it without asking the game to draw again.
  SDL_Surface* frame = nullptr;
  int32_t frameWidth = 0, frameHeight = 0;
  uint32_t background = 0;
  // The window's pixels as last laid out, where the picture lies in them (scaled, with bars around it), and the
  // scaler that puts the picture's changed parts there.
  SDL_Surface* laidOut = nullptr;
  int32_t laidOutWidth = 0, laidOutHeight = 0;
  ScaleRect shown;
  Scaler scaler;
  bool scaledDirectly = false;  // the window's pixels have the picture's format (always, but for odd displays)
  std::vector<ScaleRect> changed;  // window rectangles to show at the next present
  bool presentAll = false;
  static constexpr uint32_t kPresentIntervalMs = 16;
  uint32_t lastPresent = 0;
  bool scalable = false;   // a window of fixed size: shown larger than the game draws it where there is room
  bool fullScreen = false;
  double factor = 1;       // of the window (not full screen) over the game's own size, in the window's coordinates
  bool (*dragInside)(int32_t x, int32_t y) = nullptr;
  std::deque<PlatformEvent> pending;  // one SDL event can become several of ours (a key and its character)
  bool escapeHeld = false;  // the Escape that left the full screen is down: its repeats and release are ours too
  // The open game pads by slot; a free slot has no controller. SDL names a pad's events by its joystick instance.
  struct Pad {
    int32_t instance = -1;
    _SDL_GameController* controller = nullptr;
  };
  bool padsStarted = false;
  bool mappingsLoaded = false;  // the mapping files, read once the first window shows
  static constexpr uint32_t kPadLookMs = 10;
  std::vector<Pad> pads;
  // The desktop's own pointer shapes, made when first asked for; the one shown now.
  SDL_Cursor* pointers[3]{};
  PointerKind pointer = PointerKind::Arrow;
};
