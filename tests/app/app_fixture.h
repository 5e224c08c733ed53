// Shared pieces of the app tests: a window on the headless desktop and plain coloured clips.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "app/engine.h"
#include "app/main_window.h"
#include "gfx/bitmap.h"
#include "gfx/clip.h"
#include "platform/headless_platform.h"

// A main window whose creation always succeeds; the test puts the screens in.
class TestWindow : public OMainWindow {
 public:
  explicit TestWindow(HeadlessPlatform& platform) : OMainWindow(platform) {}
  bool OnCreate() override { return true; }
};

// A test with the window open on the headless desktop, ticking every 10 ms.
class OpenWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.Create("Hexorbia", 800, 600));
    window.SetFrameInterval(10);
  }
  HeadlessPlatform platform;
  TestWindow window{platform};
};

// A solid picture; the colour says which clip a pixel came from.
inline OBitmap* SolidFrame(int32_t width, int32_t height, int32_t color) {
  auto* frame = new OBitmap;
  frame->Create(width, height, color);
  return frame;
}

inline OClip* SolidClip(int32_t width, int32_t height, int32_t color, double x = 0, double y = 0) {
  auto* clip = new OClip;
  clip->AddFrame(SolidFrame(width, height, color));
  clip->x = x;
  clip->y = y;
  return clip;
}
