// The start-up picture with the version line, shown in a small window until the game screen takes over.
#pragma once

#include <cstdint>

#include "app/engine.h"
#include "gfx/bitmap.h"

class OClip;
class OMainWindow;

// Shown over no screen while the program starts. It gives way after six seconds of ticks, on any key or on
// the release of the left button, once: the window then takes the next screen's size, centred on the desktop,
// and the next screen (the game) becomes current. Its seconds count also while the window lacks the focus.
class AIntroWnd : public OEngine {
 public:
  static constexpr uint32_t kShowTime = 6000;  // ms; the picture stays for longer than this
  static constexpr const char* kPictureFile = "clp/i1.clp";
  // Pixels of this colour in the picture are left out, so the screen's own background shows there.
  static constexpr int32_t kPictureKey = 0x004129;
  static constexpr const char* kVersion = "1.0";
  static constexpr int32_t kVersionX = 13;
  static constexpr int32_t kVersionFromBottom = 40;
  static constexpr int32_t kVersionHeight = 50;
  static constexpr double kVersionDepth = -5;

  // White 9-point Arial over the version band's blue, which is left out.
  static TextStyle VersionStyle();

  // A picture that cannot be loaded is reported to the player ("File i1.clp not found!!!") and leaves the screen
  // empty and not Loaded(): the program cannot start without it, and it is the caller's to stop.
  AIntroWnd(OMainWindow* mainWindow, int32_t x, int32_t y, int32_t width, int32_t height, OEngine* next);

  bool Loaded() const { return splash != nullptr; }

  void Tick(int32_t elapsed) override;
  OClipControl* OnMouseUp(int32_t x, int32_t y) override;
  int32_t OnKeyDown(int32_t key, int32_t modifiers) override;
  void Show(OEngine** slot) override;
  // With the picture still, nothing happens until its time is up or input arrives.
  int32_t RestTime() override;
  // Hands the window over to the next screen; only the first call does anything.
  void Close(int32_t result) override;

  uint32_t elapsed = 0;
  OClip* splash = nullptr;
  bool closed = false;

 private:
  OMainWindow* mainWindow;
  OEngine* next;
};
