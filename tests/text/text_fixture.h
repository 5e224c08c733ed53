// A headless window with one screen for the text tests, and ink surveys of the window's pixels.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/app_fixture.h"

// Everything in a rectangle of the window that is not the screen's background colour.
struct Ink {
  int32_t count = 0;
  int32_t left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;  // inclusive, relative to the rectangle
  int32_t dark = 0;                                                 // pixels near black (shadows)
  bool any() const { return count > 0; }
};

inline Ink Survey(const HeadlessPlatform& p, int32_t x0, int32_t y0, int32_t w, int32_t h, uint32_t background) {
  Ink ink;
  for (int32_t y = std::max(y0, 0); y < std::min(y0 + h, p.height); ++y) {
    for (int32_t x = std::max(x0, 0); x < std::min(x0 + w, p.width); ++x) {
      const uint32_t c = p.Pixel(x, y);
      if (c == background) continue;
      ++ink.count;
      ink.left = std::min(ink.left, x - x0);
      ink.right = std::max(ink.right, x - x0);
      ink.top = std::min(ink.top, y - y0);
      ink.bottom = std::max(ink.bottom, y - y0);
      if (((c >> 16) & 0xFF) < 0x30 && ((c >> 8) & 0xFF) < 0x30 && (c & 0xFF) < 0x30) ++ink.dark;
    }
  }
  return ink;
}

// Review pictures go beside the test programs' working directory (the build folder).
inline std::string ReviewPath(const std::string& name) {
  std::filesystem::create_directories("review");
  return "review/" + name;
}

class ScreenTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kBackground = 0x5A6B7C;
  void SetUp() override {
    ASSERT_TRUE(window.Create("Hexorbia", 800, 600));
    screen.backgroundColor = kBackground;
  }
  void TearDown() override { window.currentScreen = nullptr; }
  void ShowScreen() {
    screen.Show(&window.currentScreen);
    window.OnTick(10);
  }
  HeadlessPlatform platform;
  TestWindow window{platform};
  OEngine screen{&window, 0, 0, 800, 600};
};
