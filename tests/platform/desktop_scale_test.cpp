// The window's size on scaled desktops, and the pixel under a pointer given in the window's coordinates.
#include "platform/desktop_scale.h"

#include <gtest/gtest.h>

TEST(DesktopScale, XftResourcesGiveTheDesktopsQuarterSteps) {
  const struct {
    const char* resources;
    double scale;
  } cases[] = {
      {"", 1},
      {"Xft.antialias:\t1\nXft.dpi:\t96\n", 1},
      {"Xft.dpi:\t120\n", 1.25},
      {"*background:\tgrey\nXft.dpi:\t144\nXft.hinting:\t1", 1.5},
      {"Xft.dpi: 192", 2},
      {"Xft.dpi:\t98.5\n", 1},    // a physical dpi near 96 is no scale
      {"Xft.dpi:\t72\n", 1},      // smaller than the game's own pixels: never
      {"Xft.dpi:\t9600\n", 4},    // a mistaken setting opens no window larger than any screen
      {"Xft.dpi:\thigh\n", 1},
      {"Xft.dpi:\t-144\n", 1},
      {"Xft.dpi:\tnan\n", 1},
      {"XXft.dpi:\t192\n", 1},    // another resource's name
  };
  for (const auto& c : cases) EXPECT_EQ(XftScale(c.resources), c.scale) << c.resources;
}

TEST(DesktopScale, TheWindowDoublesTheDesktopsScaleWhereTheWorkAreaHoldsIt) {
  const struct {
    double desktop;
    int32_t areaWidth, areaHeight;
    double factor;
    int32_t width, height;
  } cases[] = {
      {1, 1366, 728, 1, 800, 600},      // a small laptop
      {1, 1600, 1200, 2, 1600, 1200},   // exactly twice
      {1, 2560, 1400, 2, 1600, 1200},
      {1, 1920, 1050, 1, 800, 600},     // full HD with a panel: not twice
      {1.25, 2560, 1400, 1.25, 1000, 750},
      {1.5, 3840, 2100, 3, 2400, 1800},  // sharp: a whole factor where it fits
      {2, 3840, 2100, 2, 1600, 1200},
  };
  for (const auto& c : cases) {
    const double factor = WindowFactor(c.desktop, 800, 600, c.areaWidth, c.areaHeight);
    EXPECT_EQ(factor, c.factor) << c.desktop << " on " << c.areaWidth << "x" << c.areaHeight;
    EXPECT_EQ(WindowLength(800, factor), c.width);
    EXPECT_EQ(WindowLength(600, factor), c.height);
  }
}

TEST(DesktopScale, APointIsThePixelUnderItsMiddle) {
  // One to one, and the window's coordinates at a whole scale: each point is the pixel under its middle.
  for (int32_t point : {-3, 0, 1, 399, 800}) EXPECT_EQ(PixelOfPoint(point, 800, 800), point);
  for (int32_t point : {0, 1, 399, 799}) EXPECT_EQ(PixelOfPoint(point, 800, 1600), 2 * point + 1);
  // Points left of the window (a held button) go on at the same rate, rounding down.
  EXPECT_EQ(PixelOfPoint(-1, 800, 1600), -1);
  EXPECT_EQ(PixelOfPoint(-2, 800, 1600), -3);
  // 150 %: three pixels per two points.
  EXPECT_EQ(PixelOfPoint(0, 800, 1200), 0);
  EXPECT_EQ(PixelOfPoint(1, 800, 1200), 2);
  EXPECT_EQ(PixelOfPoint(799, 800, 1200), 1199);
  // A window not laid out yet maps nothing.
  EXPECT_EQ(PixelOfPoint(5, 0, 1600), 5);
}
