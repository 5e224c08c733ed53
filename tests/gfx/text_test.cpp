// Text: the game's face names resolve to installed fonts, and glyphs land inside the measured cell.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "gfx/bitmap.h"
#include "platform/fonts.h"

namespace {

struct Ink {
  int count = 0;
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive bounds of the glyph pixels
  bool outsideTouched = false;
};

// Glyph pixels are those that are neither the back colour nor the canvas colour.
Ink Survey(const OBitmap& b, int32_t canvas, int32_t back, int x, int y, int w, int h) {
  Ink ink;
  for (int py = 0; py < b.Height(); ++py) {
    for (int px = 0; px < b.Width(); ++px) {
      const int32_t c = b.Pixel(px, py);
      const bool inCell = px >= x && px < x + w && py >= y && py < y + h;
      if (!inCell) {
        ink.outsideTouched |= c != canvas;
        continue;
      }
      if (c == back) continue;
      ++ink.count;
      ink.left = std::min(ink.left, px);
      ink.right = std::max(ink.right, px);
      ink.top = std::min(ink.top, py);
      ink.bottom = std::max(ink.bottom, py);
    }
  }
  return ink;
}

TEST(Text, FaceNamesResolveToMetricCompatibleFonts) {
  const std::set<std::string> sans = {"Liberation Sans", "Arial", "Arimo"};
  const std::set<std::string> serif = {"Liberation Serif", "Times New Roman", "Tinos"};
  for (const char* face : {"Arial", "ARIAL"}) {
    const std::string family = ResolveFontFamily(face, false, false);
    EXPECT_TRUE(sans.count(family)) << face << " resolved to \"" << family
                                    << "\"; install fonts-liberation (scripts/install-deps)";
  }
  const std::string family = ResolveFontFamily("Times New Roman", true, true);
  EXPECT_TRUE(serif.count(family)) << "Times New Roman resolved to \"" << family
                                   << "\"; install fonts-liberation (scripts/install-deps)";
}

TEST(Text, GlyphsLandInsideTheMeasuredCell) {
  for (const char* face : {"Arial", "ARIAL", "Times New Roman"}) {
    SCOPED_TRACE(face);
    TextStyle style;
    style.faceName = face;
    style.pointSize = 10;
    style.textColor = 0x000000;
    style.backColor = 0xFFFF00;
    OBitmap b;
    b.Create(120, 40, 0x0000FF);
    int32_t w = 0, h = 0;
    ASSERT_TRUE(b.MeasureText("Hexorbia", style, &w, &h));
    // 10 points at 96 dpi is a 13 pixel em; the cell adds the font's ascent and descent around it.
    EXPECT_GE(h, 14);
    EXPECT_LE(h, 17);
    EXPECT_GE(w, 40);
    EXPECT_LE(w, 70);
    b.DrawText("Hexorbia", 7, 9, style);
    const Ink ink = Survey(b, 0x0000FF, 0xFFFF00, 7, 9, w, h);
    EXPECT_FALSE(ink.outsideTouched);
    EXPECT_GT(ink.count, 60);
    // The glyphs fill the cell's width and sit between its top and bottom.
    EXPECT_LE(ink.left, 7 + 2);
    EXPECT_GE(ink.right, 7 + w - 4);
    EXPECT_LE(ink.top, 9 + 4);
    EXPECT_GE(ink.bottom, 9 + h / 2);
    // Antialiased: some pixels between the back and the text colour.
    bool partial = false;
    for (int x = 7; x < 7 + w && !partial; ++x) {
      for (int y = 9; y < 9 + h && !partial; ++y) {
        const int32_t c = b.Pixel(x, y);
        partial = c != 0 && c != 0xFFFF00;
      }
    }
    EXPECT_TRUE(partial);
  }
}

TEST(Text, StylesChangeTheGlyphs) {
  auto measure = [](int flags) {
    TextStyle style;
    style.styleFlags = flags;
    OBitmap b(200, 40);
    int32_t w = 0, h = 0;
    EXPECT_TRUE(b.MeasureText("Options", style, &w, &h));
    return w;
  };
  EXPECT_GT(measure(TextStyle::kBold), measure(0));

  TextStyle style;
  style.styleFlags = TextStyle::kUnderline;
  style.textColor = 0xFF0000;
  style.backColor = 0xFFFFFF;
  OBitmap b(200, 40);
  int32_t w = 0, h = 0;
  ASSERT_TRUE(b.MeasureText("_", style, &w, &h));
  ASSERT_TRUE(b.MeasureText("...", style, &w, &h));
  b.DrawText("...", 0, 0, style);
  // The underline runs the cell's full width below the baseline.
  int underlineRows = 0;
  for (int y = h / 2; y < h; ++y) {
    bool full = true;
    for (int x = 0; x < w; ++x) full &= b.Pixel(x, y) == 0xFF0000;
    underlineRows += full;
  }
  EXPECT_GE(underlineRows, 1);

  // A larger point size grows the cell; UTF-8 and stray Latin-1 bytes both measure.
  style.styleFlags = 0;
  int32_t small = 0, large = 0, hs = 0, hl = 0;
  style.pointSize = 9;
  ASSERT_TRUE(b.MeasureText("Top 10", style, &small, &hs));
  style.pointSize = 13;
  ASSERT_TRUE(b.MeasureText("Top 10", style, &large, &hl));
  EXPECT_GT(large, small);
  EXPECT_GT(hl, hs);
  int32_t utf8 = 0, latin1 = 0;
  ASSERT_TRUE(b.MeasureText("K\xC3\xA9", style, &utf8, &hs));
  ASSERT_TRUE(b.MeasureText("K\xE9", style, &latin1, &hs));
  EXPECT_EQ(utf8, latin1);
}

TEST(Text, NothingWithoutPixels) {
  const TextStyle style;
  OBitmap empty;
  int32_t w = -7, h = -7;
  EXPECT_FALSE(empty.MeasureText("x", style, &w, &h));
  EXPECT_EQ(w, -7);
  empty.DrawText("x", 0, 0, style);
  // Text partly outside the picture is clipped.
  OBitmap b(10, 10);
  b.DrawText("Hexorbia", -20, -5, style);
  b.DrawText("Hexorbia", 5, 5, style);
}

}  // namespace
