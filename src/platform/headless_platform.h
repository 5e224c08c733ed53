// The scripted twin of the desktop for tests: a virtual clock, queued input, a window that is a readable bitmap.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/headless_audio.h"
#include "platform/platform.h"

class HeadlessPlatform : public Platform {
 public:
  struct Box {
    std::string caption, text;
  };

  // Script: events are delivered in time order (and in the order given at equal times); the clock only
  // moves inside WaitEvent (up to the next scripted event or the end of the timeout) or by AdvanceClock.
  void At(uint32_t time, const PlatformEvent& event);
  void MouseMoveAt(uint32_t time, int32_t x, int32_t y);
  void ClickAt(uint32_t time, int32_t x, int32_t y);       // left button down and up at the same time
  void WheelAt(uint32_t time, int32_t x, int32_t y, int32_t notches);  // positive: away from the player
  void KeyAt(uint32_t time, int32_t key, int32_t character = -1);  // down, the character if any, up
  // The same with the modifier keys (ModShift | ModCtrl | ModAlt) held: ModifierBits says so from the key's
  // press until its release has been handled, then what it said before.
  void KeyAt(uint32_t time, int32_t key, int32_t character, int32_t modifiers);
  void CloseAt(uint32_t time);       // a termination: the window closes at once
  void CloseAskedAt(uint32_t time);  // the desktop's close (title bar, Alt+F4): the game may ask first
  // Game pads, by slot: plugged in and out, a button down and up at the same time, one down or up, a stick or
  // trigger moved (the game's scale, see PlatformEvent).
  void PadAddedAt(uint32_t time, int32_t pad);
  void PadRemovedAt(uint32_t time, int32_t pad);
  void PadPressAt(uint32_t time, int32_t pad, PadButton button);
  void PadButtonAt(uint32_t time, int32_t pad, PadButton button, bool down);
  void PadAxisAt(uint32_t time, int32_t pad, PadAxis axis, int32_t value);
  void AdvanceClock(uint32_t ms) { clock += ms; }           // time spent by the program itself
  // The time of the next scripted event; false when none is left.
  bool NextEventTime(uint32_t& time) const;

  // What tests set and read.
  uint32_t clock = 0;
  bool foreground = true;
  bool minimized = false;
  bool shown = false;
  bool windowExists = false;
  bool failCreate = false;
  int32_t windowX = 0, windowY = 0;
  int32_t desktopWidth = 1920, desktopHeight = 1080;
  int32_t pointerX = 0, pointerY = 0;  // follows scripted mouse events
  int32_t modifiers = 0;
  std::string clipboard;
  LocalDate today{15, 12, 2026};
  std::vector<Box> boxes;
  std::vector<std::string> openedAddresses;
  bool noOpener = false;  // OpenAddress fails, as on a desktop without a program to open addresses
  int32_t blitCount = 0;
  // The window as it was when it was first put on the screen at once (Present), and how often that happened.
  int32_t presents = 0;
  int32_t firstPresentWidth = 0, firstPresentHeight = 0;
  std::vector<uint8_t> firstPresent;
  int32_t mouseReleases = 0;
  // The pointer shape last asked for, and how many times a different one was asked for.
  PointerKind pointer = PointerKind::Arrow;
  int32_t pointerChanges = 0;
  // The sound device: records which effect started when (see headless_audio.h).
  HeadlessAudio audio{clock};

  // The window's picture: 24-bit blue, green, red, top row first, as PixelView describes.
  int32_t width = 0, height = 0;
  std::vector<uint8_t> screen;
  uint32_t Pixel(int32_t x, int32_t y) const;  // 0xRRGGBB
  PixelView View();
  bool SavePng(const std::string& path) const;

  bool CreateWindow(const char* title, int32_t width, int32_t height, const WindowStyle& style) override;
  void DestroyWindow() override;
  void ShowWindow() override;
  void Present() override;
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
  void Blit(const PixelView& pixels, int32_t left, int32_t top, int32_t width, int32_t height, int32_t destX,
            int32_t destY) override;
  bool WaitEvent(PlatformEvent& event, int32_t timeoutMs) override;
  uint32_t Milliseconds() override;
  LocalDate Today() override;
  void MessageBox(const char* caption, const char* text) override;
  bool OpenAddress(const char* address) override;
  AudioDevice& Audio() override { return audio; }

 private:
  void Resize(int32_t newWidth, int32_t newHeight);

  uint32_t background = 0;
  // A scripted event, with the modifier keys held for it (-1: as they are) and whether they are let go once it
  // has been handled.
  struct Scripted {
    PlatformEvent event;
    int32_t hold = -1;
    bool release = false;
  };
  void At(uint32_t time, const Scripted& scripted);
  uint64_t sequence = 0;
  std::multimap<std::pair<uint32_t, uint64_t>, Scripted> script;  // (time, order) -> event
  int32_t modifiersBefore = 0;  // what ModifierBits said before a scripted key held its modifiers
  bool holding = false, releaseDue = false;
};
