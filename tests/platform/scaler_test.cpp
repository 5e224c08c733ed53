// The picture scaler: changed rectangles scaled alone give the whole picture scaled, on every processor code,
// the filter is the bilinear one, whole factors repeat pixels, and window pixels map back to the picture's.
#include "platform/scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// A 32-bit picture that owns its pixels; rows padded past the width, as a window's may be.
struct Picture {
  Picture(int32_t width, int32_t height) : width(width), height(height), pitch(4 * width + 12),
                                           bytes(static_cast<size_t>(pitch) * height) {}
  PixelView32 View() { return PixelView32{bytes.data(), width, height, pitch}; }
  uint8_t* At(int32_t x, int32_t y) { return bytes.data() + static_cast<size_t>(y) * pitch + 4 * x; }
  int32_t width, height, pitch;
  std::vector<uint8_t> bytes;
};

// Where two pictures of one size differ first, or "" when they do not (the row padding is not compared).
std::string FirstDifference(Picture& a, Picture& b) {
  for (int32_t y = 0; y < a.height; ++y) {
    for (int32_t x = 0; x < a.width; ++x) {
      if (std::memcmp(a.At(x, y), b.At(x, y), 4) != 0) {
        return "pixel " + std::to_string(x) + "," + std::to_string(y);
      }
    }
  }
  return "";
}

// A scene: flat areas with sharp edges, where a filter's mistakes show, over noise, where any wrong tap shows.
void PaintScene(Picture& picture, std::mt19937& random) {
  for (uint8_t& b : picture.bytes) b = static_cast<uint8_t>(random());
  for (int32_t i = 0; i < 6; ++i) {
    ScaleRect r{static_cast<int32_t>(random() % picture.width), static_cast<int32_t>(random() % picture.height),
                1 + static_cast<int32_t>(random() % picture.width), 1 + static_cast<int32_t>(random() % picture.height)};
    const uint32_t colour = random();
    for (int32_t y = r.y; y < std::min(r.y + r.height, picture.height); ++y) {
      for (int32_t x = r.x; x < std::min(r.x + r.width, picture.width); ++x) std::memcpy(picture.At(x, y), &colour, 4);
    }
  }
}

// A changed rectangle somewhere in the picture (often at an edge, sometimes a single pixel), repainted at random.
ScaleRect Repaint(Picture& picture, std::mt19937& random) {
  const int32_t w = 1 + static_cast<int32_t>(random() % std::min(picture.width, 40));
  const int32_t h = 1 + static_cast<int32_t>(random() % std::min(picture.height, 40));
  ScaleRect r{static_cast<int32_t>(random() % (picture.width - w + 1)),
              static_cast<int32_t>(random() % (picture.height - h + 1)), w, h};
  if (random() % 4 == 0) r.x = random() % 2 ? 0 : picture.width - w;
  if (random() % 4 == 0) r.y = random() % 2 ? 0 : picture.height - h;
  for (int32_t y = r.y; y < r.y + h; ++y) {
    for (int32_t x = r.x; x < r.x + w; ++x) {
      for (int32_t c = 0; c < 4; ++c) picture.At(x, y)[c] = static_cast<uint8_t>(random());
    }
  }
  return r;
}

struct Sizes {
  int32_t sourceWidth, sourceHeight, destWidth, destHeight;
};

std::string Name(const Sizes& s) {
  return std::to_string(s.sourceWidth) + "x" + std::to_string(s.sourceHeight) + " to " + std::to_string(s.destWidth) +
         "x" + std::to_string(s.destHeight);
}

// The game's picture on the screens players have (1.28, 1.6, 1.8, 2, 2.67 and 1), then odd sizes: a shrink, whole
// across but filtered down, pictures one pixel wide or high, and shapes whose factors differ per axis.
const Sizes kSizes[] = {
    {800, 600, 1024, 768}, {800, 600, 1280, 960}, {800, 600, 1440, 1080}, {800, 600, 1600, 1200},
    {800, 600, 2133, 1600}, {800, 600, 800, 600}, {200, 150, 150, 113}, {30, 20, 90, 31},
    {1, 5, 7, 9},          {5, 1, 9, 3},          {97, 61, 263, 170},   {64, 48, 171, 128}};

std::vector<ScalerCode> Codes() {
  std::vector<ScalerCode> codes;
  for (ScalerCode c : {ScalerCode::Plain, ScalerCode::Sse2, ScalerCode::Avx2}) {
    if (ScalerCodeAvailable(c)) codes.push_back(c);
  }
  return codes;
}

TEST(Scaler, ChangedRectanglesGiveTheWholePictureScaledAndTouchNothingElse) {
  std::mt19937 random(28);
  for (const Sizes& s : kSizes) {
    SCOPED_TRACE(Name(s));
    Picture source(s.sourceWidth, s.sourceHeight), shown(s.destWidth, s.destHeight), whole(s.destWidth, s.destHeight);
    Scaler scaler(s.sourceWidth, s.sourceHeight, s.destWidth, s.destHeight);
    const ScaleRect everything{0, 0, s.sourceWidth, s.sourceHeight};
    PaintScene(source, random);
    EXPECT_EQ(scaler.Scale(source.View(), everything, shown.View()), (ScaleRect{0, 0, s.destWidth, s.destHeight}));
    Picture before = shown;  // what was shown before each change
    for (int32_t round = 0; round < 2; ++round) {
      for (int32_t i = 0; i < 6; ++i) {
        const ScaleRect changed = Repaint(source, random);
        const ScaleRect reached = scaler.Scale(source.View(), changed, shown.View());
        ASSERT_EQ(reached, scaler.Reach(changed));
        ASSERT_GE(reached.x, 0);
        ASSERT_GE(reached.y, 0);
        ASSERT_LE(reached.x + reached.width, s.destWidth);
        ASSERT_LE(reached.y + reached.height, s.destHeight);
        // A filter's margin is a pixel or two, not the whole picture: at most one source pixel more than the
        // change, scaled, and a pixel on each side.
        EXPECT_LE(reached.width, (changed.width + 1) * s.destWidth / s.sourceWidth + 2);
        EXPECT_LE(reached.height, (changed.height + 1) * s.destHeight / s.sourceHeight + 2);
        // Whatever the scaler wrote lies inside the rectangle it reports (only that is sent to the screen).
        for (int32_t y = 0; y < s.destHeight; ++y) {
          const size_t row = static_cast<size_t>(y) * shown.pitch;
          const bool across = y >= reached.y && y < reached.y + reached.height;
          const size_t left = across ? 4 * reached.x : 4 * s.destWidth;
          const size_t right = across ? 4 * (reached.x + reached.width) : left;
          ASSERT_EQ(std::memcmp(&shown.bytes[row], &before.bytes[row], left), 0) << "row " << y;
          ASSERT_EQ(std::memcmp(&shown.bytes[row + right], &before.bytes[row + right], 4 * s.destWidth - right), 0)
              << "row " << y;
          if (across) std::memcpy(&before.bytes[row + left], &shown.bytes[row + left], right - left);
        }
      }
      scaler.Scale(source.View(), everything, whole.View());
      ASSERT_EQ(FirstDifference(shown, whole), "") << "after round " << round;
    }
  }
}

TEST(Scaler, EveryProcessorCodeGivesTheSameBytes) {
  std::mt19937 random(6);
  const std::vector<ScalerCode> codes = Codes();
  for (const Sizes& s : kSizes) {
    // The vector code's cases are tails and taps, which the smaller pictures have all of; the largest add time.
    if (s.destWidth * s.destHeight > 1'500'000) continue;
    SCOPED_TRACE(Name(s));
    Picture source(s.sourceWidth, s.sourceHeight);
    PaintScene(source, random);
    // The whole picture, then rectangles at every offset a vector's tail can fall on.
    std::vector<ScaleRect> parts{{0, 0, s.sourceWidth, s.sourceHeight}};
    for (int32_t i = 0; i < 12; ++i) {
      const int32_t x = static_cast<int32_t>(random() % s.sourceWidth), y = static_cast<int32_t>(random() % s.sourceHeight);
      parts.push_back({x, y, 1 + static_cast<int32_t>(random() % (s.sourceWidth - x)), 1 + i % 3});
    }
    Picture expected(s.destWidth, s.destHeight);
    for (uint8_t& b : expected.bytes) b = static_cast<uint8_t>(random());
    Picture first = expected;
    Scaler plain(s.sourceWidth, s.sourceHeight, s.destWidth, s.destHeight);
    plain.Use(ScalerCode::Plain);
    for (const ScaleRect& part : parts) plain.Scale(source.View(), part, expected.View());
    for (ScalerCode code : codes) {
      Picture got = first;
      Scaler scaler(s.sourceWidth, s.sourceHeight, s.destWidth, s.destHeight);
      scaler.Use(code);
      for (const ScaleRect& part : parts) scaler.Scale(source.View(), part, got.View());
      EXPECT_EQ(FirstDifference(got, expected), "") << ScalerCodeName(code);
    }
  }
}

// The filtered pixel against the bilinear filter computed in floating point at the same pixel centres: the
// weights in 128ths and the rounding of each pass stay within two steps of it.
TEST(Scaler, FiltersBilinearlyAndRepeatsPixelsAtWholeFactors) {
  std::mt19937 random(1);
  for (const Sizes& s : {Sizes{150, 120, 400, 320}, Sizes{97, 61, 263, 170}, Sizes{200, 150, 150, 113},
                         Sizes{40, 30, 120, 90}}) {
    SCOPED_TRACE(Name(s));
    Picture source(s.sourceWidth, s.sourceHeight), shown(s.destWidth, s.destHeight);
    PaintScene(source, random);
    Scaler scaler(s.sourceWidth, s.sourceHeight, s.destWidth, s.destHeight);
    scaler.Scale(source.View(), ScaleRect{0, 0, s.sourceWidth, s.sourceHeight}, shown.View());
    const bool whole = s.destWidth % s.sourceWidth == 0 && s.destHeight % s.sourceHeight == 0;
    EXPECT_EQ(scaler.Repeats(), whole);
    auto taps = [](int32_t d, int32_t from, int32_t to, int32_t& first, double& weight) {
      const double at = std::clamp((d + 0.5) * from / to - 0.5, 0.0, from - 1.0);
      first = std::min(static_cast<int32_t>(at), from - 1);
      weight = at - first;
    };
    int32_t worst = 0;
    for (int32_t y = 0; y < s.destHeight; ++y) {
      int32_t top;
      double down;
      taps(y, s.sourceHeight, s.destHeight, top, down);
      const int32_t bottom = std::min(top + 1, s.sourceHeight - 1);
      for (int32_t x = 0; x < s.destWidth; ++x) {
        for (int32_t c = 0; c < 4; ++c) {
          int32_t expected;
          if (whole) {
            expected = source.At(x * s.sourceWidth / s.destWidth, y * s.sourceHeight / s.destHeight)[c];
          } else {
            int32_t left;
            double across;
            taps(x, s.sourceWidth, s.destWidth, left, across);
            const int32_t right = std::min(left + 1, s.sourceWidth - 1);
            const double upper = source.At(left, top)[c] * (1 - across) + source.At(right, top)[c] * across;
            const double lower = source.At(left, bottom)[c] * (1 - across) + source.At(right, bottom)[c] * across;
            expected = static_cast<int32_t>(std::lround(upper * (1 - down) + lower * down));
          }
          worst = std::max(worst, std::abs(shown.At(x, y)[c] - expected));
        }
      }
    }
    EXPECT_LE(worst, whole ? 0 : 2);
  }
}

TEST(Scaler, FitsThePictureCentredWithBars) {
  struct Case {
    int32_t areaWidth, areaHeight;
    ScaleRect shown;
  } cases[] = {
      {2560, 1600, {213, 0, 2133, 1600}}, {1280, 1024, {0, 32, 1280, 960}}, {1920, 1080, {240, 0, 1440, 1080}},
      {1600, 1200, {0, 0, 1600, 1200}},   {1700, 1200, {50, 0, 1600, 1200}}, {800, 600, {0, 0, 800, 600}},
      {1024, 768, {0, 0, 1024, 768}},     {640, 480, {0, 0, 640, 480}},     {3, 1000, {0, 499, 3, 2}},
      {0, 600, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitPicture(800, 600, c.areaWidth, c.areaHeight), c.shown) << c.areaWidth << "x" << c.areaHeight;
  }
}

// A window pixel names the picture pixel that shows most in it: each picture pixel is named by a run of window
// pixels around its own scaled centre, the runs in order, none left out when enlarging; whole factors divide.
// Beyond the picture's edges (the bars) the pixels lie outside the picture.
TEST(Scaler, WindowPixelsMapBackToThePixelTheyShow) {
  for (const Sizes& s : kSizes) {
    SCOPED_TRACE(Name(s));
    const Scaler scaler(s.sourceWidth, s.sourceHeight, s.destWidth, s.destHeight);
    for (int32_t axis = 0; axis < 2; ++axis) {
      const int32_t from = axis ? s.sourceHeight : s.sourceWidth, to = axis ? s.destHeight : s.destWidth;
      auto map = [&](int32_t d) { return axis ? scaler.SourceY(d) : scaler.SourceX(d); };
      EXPECT_LT(map(-1), 0);
      EXPECT_GE(map(to), from);
      EXPECT_EQ(map(0), 0);
      EXPECT_EQ(map(to - 1), from - 1);
      for (int32_t d = 0; d + 1 < to; ++d) {
        ASSERT_LE(map(d), map(d + 1)) << d;
        if (to >= from) {
          ASSERT_LE(map(d + 1) - map(d), 1) << d;
        }
      }
      for (int32_t p = 0; p < from && to >= from; ++p) {
        const auto centre = static_cast<int32_t>((p + 0.5) * to / from);
        ASSERT_EQ(map(centre), p) << "the centre of picture pixel " << p;
      }
      if (to % from == 0) {
        for (int32_t d = -to; d < 2 * to; ++d) {
          ASSERT_EQ(map(d), static_cast<int32_t>(std::floor(static_cast<double>(d) * from / to))) << d;
        }
      }
    }
  }
}

TEST(Scaler, PicturesOfOtherSizesAreLeftAlone) {
  Picture source(10, 10), wrong(10, 10), shown(25, 25);
  const std::vector<uint8_t> before = shown.bytes;
  Scaler scaler(10, 10, 25, 25);
  EXPECT_TRUE(scaler.Scale(source.View(), ScaleRect{0, 0, 10, 10}, wrong.View()).Empty());
  EXPECT_TRUE(scaler.Scale(shown.View(), ScaleRect{0, 0, 10, 10}, shown.View()).Empty());
  EXPECT_TRUE(scaler.Scale(source.View(), ScaleRect{12, 0, 5, 5}, shown.View()).Empty());
  EXPECT_TRUE(Scaler().Scale(source.View(), ScaleRect{0, 0, 10, 10}, shown.View()).Empty());
  EXPECT_EQ(shown.bytes, before);
  // A rectangle partly outside the picture is the part inside.
  EXPECT_EQ(scaler.Reach(ScaleRect{-5, 8, 7, 50}), scaler.Reach(ScaleRect{0, 8, 2, 2}));
}

}  // namespace
