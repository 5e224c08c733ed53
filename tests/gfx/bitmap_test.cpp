// Off-screen bitmaps: blend arithmetic, clipping, the filtered blit's shift, shared pixels.
#include "gfx/bitmap.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>

namespace {

// A picture whose every pixel is a different colour, so a blit shows exactly which pixel went where.
void Number(OBitmap& b) {
  PixelView v = b.PixelAccess();
  for (int y = 0; y < v.height; ++y) {
    for (int x = 0; x < v.width; ++x) {
      uint8_t* p = v.bits + y * v.rowLength + x * 3;
      p[0] = static_cast<uint8_t>(x);
      p[1] = static_cast<uint8_t>(y);
      p[2] = 0x80;
    }
  }
}

int32_t Numbered(int x, int y) { return 0x800000 | (y << 8) | x; }

void SetAlpha(OBitmap& b, uint8_t alpha) {
  ASSERT_TRUE(b.CreateAlphaPlane());
  std::fill_n(b.AlphaAccess(), b.Width() * b.Height(), alpha);
}

TEST(Bitmap, CreateLaysOutPaddedRowsAndRejectsAbsurdSizes) {
  OBitmap b(5, 3);
  ASSERT_TRUE(b.HasPixels());
  EXPECT_EQ(b.pixelData->rowLength, 16);  // 15 bytes padded to a multiple of 4
  EXPECT_EQ(b.pixelData->pixels.size(), 16u * 4);  // one spare row
  EXPECT_EQ(b.Pixel(4, 2), 0xFFFFFF);
  PixelView v = b.PixelAccess();
  EXPECT_EQ(v.width, 5);
  EXPECT_EQ(v.height, 3);
  EXPECT_EQ(v.rowLength, 16);

  EXPECT_TRUE(b.Create(2, 2, 0x123456));
  EXPECT_EQ(b.Pixel(1, 1), 0x123456);
  EXPECT_EQ(b.fillColor, 0x123456);
  for (auto [w, h] : {std::pair{0, 5}, {-1, 5}, {5, -7}, {100000, 1}, {10000, 10000}}) {
    EXPECT_FALSE(b.Create(w, h)) << w << "x" << h;
    EXPECT_FALSE(b.HasPixels());
    EXPECT_EQ(b.PixelAccess().bits, nullptr);
  }
  // Drawing into or from a bitmap without pixels does nothing.
  OBitmap target(4, 4);
  target.Blit(&b, 0, 0);
  b.Blit(&target, 0, 0);
  b.Fill();
  EXPECT_EQ(target.Pixel(0, 0), 0xFFFFFF);
}

TEST(Bitmap, FillClipsItsRectangle) {
  OBitmap b(4, 3);
  b.fillColor = 0x0000FF;
  b.Fill(Rect{-5, 1, 2, 100});
  EXPECT_EQ(b.Pixel(0, 0), 0xFFFFFF);
  EXPECT_EQ(b.Pixel(0, 1), 0x0000FF);
  EXPECT_EQ(b.Pixel(1, 2), 0x0000FF);
  EXPECT_EQ(b.Pixel(2, 1), 0xFFFFFF);
  b.fillColor = 0;
  b.Fill(Rect{3, 0, 3, 3});  // empty
  b.Fill(Rect{10, 0, 20, 3});  // outside
  EXPECT_EQ(b.Pixel(3, 0), 0xFFFFFF);
}

TEST(Bitmap, BlendArithmetic) {
  struct Case {
    const char* name;
    int alpha;  // -1: no alpha plane
    int blendLevel;
    int32_t key;
    int32_t source, dest, expected;
  };
  const Case cases[] = {
      {"half alpha rounds toward minus infinity", 128, 0, -1, 0xFFFFFF, 0x000000, 0x7F7F7F},
      {"half alpha the other way", 128, 0, -1, 0x000000, 0xFFFFFF, 0x7F7F7F},
      {"alpha and level add up past 255", 200, 60, -1, 0x000000, 0xFFFFFF, 0xFFFFFF},
      {"alpha 0 copies", 0, 0, -1, 0x102030, 0xFFFFFF, 0x102030},
      {"alpha ignores the colour key", 0, 0, 0x102030, 0x102030, 0xFFFFFF, 0x102030},
      {"alpha 255 leaves the destination", 255, 0, -1, 0x000000, 0x445566, 0x445566},
      {"blend level over white", -1, 180, -1, 0x000000, 0xFFFFFF, 0xB3B3B3},
      {"blend level skips the key", -1, 180, 0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF},
      {"blend level 255 still leaves a trace", -1, 255, -1, 0x000000, 0xFFFFFF, 0xFEFEFE},
      {"per channel", -1, 128, -1, 0xFF0080, 0x00FF80, 0x7F7F80},
      {"opaque keyed pixel skipped", -1, 0, 0x00FF00, 0x00FF00, 0x112233, 0x112233},
      {"opaque other pixel copied", -1, 0, 0x00FF00, 0x00FE00, 0x112233, 0x00FE00},
      {"key -2 matches nothing", -1, 0, -2, 0x000000, 0x112233, 0x000000},
      {"key above 0xFFFFFF matches nothing", -1, 0, 0x1000000, 0x000000, 0x112233, 0x000000},
  };
  for (const Case& c : cases) {
    OBitmap source(1, 1);
    source.fillColor = c.source;
    source.Fill();
    if (c.alpha >= 0) SetAlpha(source, static_cast<uint8_t>(c.alpha));
    source.blendLevel = c.blendLevel;
    source.SetColorKey(c.key == -1 ? -3 : c.key);
    OBitmap dest(1, 1);
    dest.fillColor = c.dest;
    dest.Fill();
    dest.Blit(&source, 0, 0);
    EXPECT_EQ(dest.Pixel(0, 0), c.expected) << c.name;
  }
}

TEST(Bitmap, KeyedAndAlphaBlitsMatchPixelByPixel) {
  // Key pixels and alpha values scattered over rows of odd widths, so every run boundary is crossed.
  const int32_t key = 0x0A0B0C;
  for (int width : {1, 4, 5, 6, 11, 23}) {
    OBitmap source(width, 3);
    Number(source);
    source.CreateAlphaPlane();
    OBitmap keyed(width, 3);
    Number(keyed);
    PixelView v = keyed.PixelAccess();
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < width; ++x) {
        if ((x * 7 + y * 3) % 5 < 2 || x == width - 1) {
          uint8_t* p = v.bits + y * v.rowLength + x * 3;
          p[0] = 0x0C, p[1] = 0x0B, p[2] = 0x0A;
        }
        source.AlphaAccess()[y * width + x] = static_cast<uint8_t>(std::array{0, 0, 255, 100, 255, 0}[(x + y) % 6]);
      }
    }
    keyed.SetColorKey(key);
    OBitmap dest(width + 2, 4);
    dest.Fill();
    dest.Blit(&keyed, 1, 1);
    OBitmap blended(width + 2, 4);
    blended.Blit(&source, 1, 1);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < width; ++x) {
        const int32_t k = keyed.Pixel(x, y);
        EXPECT_EQ(dest.Pixel(x + 1, y + 1), k == key ? 0xFFFFFF : k) << width << " " << x << "," << y;
        const int a = source.pixelData->alphaPlane[y * width + x];
        const int32_t s = source.Pixel(x, y);
        int32_t expected = 0;
        for (int shift = 0; shift < 24; shift += 8) {
          const int sc = (s >> shift) & 0xFF;
          const int value = a == 0 ? sc : a >= 255 ? 255 : sc + static_cast<int>(std::floor(a * (255.0 - sc) / 256));
          expected |= value << shift;
        }
        EXPECT_EQ(blended.Pixel(x + 1, y + 1), expected) << width << " " << x << "," << y;
      }
    }
  }
}

// Random bytes in a picture's rows; colours from a small palette now and then, so that keys find pixels.
void Scribble(OBitmap& b, std::mt19937& random) {
  static constexpr int32_t kPalette[] = {0x0A0B0C, 0xFFFFFF, 0x000000};
  PixelView v = b.PixelAccess();
  for (int y = 0; y < v.height; ++y) {
    for (int x = 0; x < v.width; ++x) {
      uint8_t* p = v.bits + y * v.rowLength + x * 3;
      const int32_t color = random() % 3 ? kPalette[random() % 3] : static_cast<int32_t>(random() & 0xFFFFFF);
      p[0] = static_cast<uint8_t>(color), p[1] = static_cast<uint8_t>(color >> 8), p[2] = static_cast<uint8_t>(color >> 16);
    }
  }
}

// Transparency in runs of opaque, transparent and blended pixels, as soft-edged pictures have them.
void ScribbleAlpha(OBitmap& b, std::mt19937& random) {
  uint8_t* alpha = b.AlphaAccess();
  for (int i = 0, n = b.Width() * b.Height(); i < n;) {
    const int kind = static_cast<int>(random() % 3), length = 1 + static_cast<int>(random() % 12);
    for (int k = 0; k < length && i < n; ++k, ++i) {
      alpha[i] = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<uint8_t>(1 + random() % 254);
    }
  }
}

bool SameRows(OBitmap& a, OBitmap& b) {
  PixelView va = a.PixelAccess(), vb = b.PixelAccess();
  for (int y = 0; y < va.height; ++y) {
    if (std::memcmp(va.bits + y * va.rowLength, vb.bits + y * vb.rowLength, static_cast<size_t>(va.width) * 3) != 0) {
      return false;
    }
  }
  return true;
}

// Blits by the runs found once in a picture, mixing with SSE2 where there is SSE2, must give exactly the bytes
// of the pixel-by-pixel blit: every kind of picture and blend level, source rectangles, and positions that
// cut the picture at every edge; and the runs must follow the picture when its pixels or key change.
TEST(Bitmap, BlitsByRunsMatchThePlainBlit) {
  std::mt19937 random(18);
  auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (int round = 0; round < 600; ++round) {
    const int width = uniform(1, 70), height = uniform(1, 10);
    OBitmap source(width, height);
    Scribble(source, random);
    const int kind = round % 3;  // transparency plane, colour key, neither
    if (kind == 0) {
      ASSERT_TRUE(source.CreateAlphaPlane());
      ScribbleAlpha(source, random);
    } else if (kind == 1) {
      source.SetColorKey(uniform(0, 1) ? -1 : 0x0A0B0C);
    }
    static constexpr int kLevels[] = {0, 0, 0, 1, 128, 254, 255, 256, -3};
    source.blendLevel = kLevels[uniform(0, 8)];
    OBitmap shared(source);  // the same pixels under another key
    shared.SetColorKey(0xFFFFFF);

    OBitmap fast(uniform(1, 90), uniform(1, 12)), plain(fast.Width(), fast.Height());
    Scribble(fast, random);
    plain.Blit(&fast, 0, 0);
    for (int blit = 0; blit < 4; ++blit) {
      const int32_t x = uniform(-width - 1, fast.Width()), y = uniform(-height - 1, fast.Height());
      const Rect rect{uniform(-3, width), uniform(-3, height), uniform(-1, width + 3), uniform(-1, height + 3)};
      const Rect* part = uniform(0, 2) == 0 ? &rect : nullptr;
      OBitmap* picture = blit == 2 ? &shared : &source;
      fast.Blit(picture, x, y, part);
      plain.BlitPlain(picture, x, y, part);
      ASSERT_TRUE(SameRows(fast, plain)) << "round " << round << " blit " << blit << " at " << x << "," << y;
      // The picture changes between blits: through its pixels, its transparency, or by being drawn into.
      if (blit == 0) Scribble(source, random);
      if (blit == 1 && kind == 0) ScribbleAlpha(source, random);
      if (blit == 1 && kind != 0) source.Blit(&fast, -uniform(0, 5), -uniform(0, 5));
    }
  }
}

TEST(Bitmap, ColorKeyFromTopLeftPixel) {
  OBitmap b;
  b.Create(2, 2, 0x00FF00);
  EXPECT_EQ(b.colorKey, -1);  // default: no key
  b.SetColorKey(-1);
  EXPECT_EQ(b.colorKey, 0x00FF00);
  b.SetColorKey(0x1000000);  // stored as it is
  EXPECT_EQ(b.colorKey, 0x1000000);
}

TEST(Bitmap, BlitClipsSourceAndDestination) {
  OBitmap source(10, 4);
  Number(source);
  struct Case {
    const char* name;
    int x, y;
    bool useRect;
    Rect rect;
    // destination pixel -> source pixel, or none (-1) for white
    int destX, destY, sourceX, sourceY;
  };
  const Case cases[] = {
      {"left edge cut", -5, 0, false, {}, 0, 0, 5, 0},
      {"left edge cut, last column", -5, 3, false, {}, 4, 6, 9, 3},
      {"left edge cut, nothing beyond", -5, 0, false, {}, 5, 0, -1, -1},
      {"source rectangle lands offset", 1, 1, true, {2, 2, 4, 4}, 3, 3, 2, 2},
      {"source rectangle far corner", 1, 1, true, {2, 2, 4, 4}, 4, 4, 3, 3},
      {"source rectangle excludes the rest", 1, 1, true, {2, 2, 4, 4}, 5, 5, -1, -1},
      {"source rectangle clipped to the source", 0, 0, true, {-3, -3, 1, 1}, 0, 0, 0, 0},
      {"bottom right cut", 14, 6, false, {}, 15, 7, 1, 1},
      {"right of the destination draws nothing", 16, 0, false, {}, 15, 0, -1, -1},
      {"above the destination draws nothing", 0, -4, false, {}, 0, 0, -1, -1},
  };
  for (const Case& c : cases) {
    OBitmap dest(16, 8);
    dest.Blit(&source, c.x, c.y, c.useRect ? &c.rect : nullptr);
    const int32_t expected = c.sourceX < 0 ? 0xFFFFFF : Numbered(c.sourceX, c.sourceY);
    EXPECT_EQ(dest.Pixel(c.destX, c.destY), expected) << c.name;
  }
  OBitmap dest(16, 8);
  dest.Blit(&source, 0, 0, nullptr);
  Rect inverted{5, 0, 2, 4};
  OBitmap untouched(16, 8);
  untouched.Blit(&source, 0, 0, &inverted);
  EXPECT_EQ(untouched.Pixel(0, 0), 0xFFFFFF);
  untouched.Blit(nullptr, 0, 0);
}

TEST(Bitmap, FilteredBlitLandsOnePixelLeftAndFadesAtTheEdges) {
  OBitmap source(4, 3);
  Number(source);
  OBitmap dest(40, 40);
  dest.BlitFiltered(&source, 10.0, 20.0);  // no alpha plane: nothing
  EXPECT_EQ(dest.Pixel(10, 20), 0xFFFFFF);

  SetAlpha(source, 0);
  dest.BlitFiltered(&source, 10.0, 20.0);
  EXPECT_EQ(dest.Pixel(10, 20), Numbered(1, 0));  // source column 1 at the blit position
  EXPECT_EQ(dest.Pixel(12, 22), Numbered(3, 2));
  EXPECT_EQ(dest.Pixel(13, 21), 0xFFFFFF);  // last column: the outside is fully transparent
  EXPECT_EQ(dest.Pixel(9, 20), 0xFFFFFF);

  // Half a pixel right: columns c and c+1 in equal parts, each half transparent at the right edge.
  OBitmap half(40, 40);
  half.BlitFiltered(&source, 10.5, 20.0);
  // weights 128/128: S = (128*0 + 128*1) / 256 = 0 for blue, t = 0
  const int32_t mixed = half.Pixel(10, 20);
  EXPECT_EQ(mixed & 0xFF, 0);
  EXPECT_EQ(mixed >> 16, 0x80);
  // column 3: right sample outside -> t = 127, S = (128*3 + 0) / 256 = 1 blue, red 0x40
  // D = S + floor(127 * (255 - S) / 256)
  const int32_t edge = half.Pixel(13, 20);
  EXPECT_EQ(edge & 0xFF, 1 + (127 * (255 - 1)) / 256);
  EXPECT_EQ(edge >> 16, 0x40 + (127 * (255 - 0x40)) / 256);

  // Half a pixel down: the top row mixes with the transparent row above it.
  OBitmap down;
  down.Create(40, 40, 0x000000);
  down.BlitFiltered(&source, 10.0, 20.5);
  const int32_t top = down.Pixel(10, 20);
  // S = 128*source(1,0)/256, t = 127 -> D = S + floor(127*(0 - S)/256)
  const int s = (128 * 0x80) / 256;
  EXPECT_EQ(top >> 16, s + ((127 * (0 - s)) >> 8));
}

TEST(Bitmap, CopiesSharePixels) {
  auto* original = new OBitmap(3, 3);
  original->offsetX = 4;
  original->offsetY = 5;
  original->blendLevel = 7;
  original->colorKey = 0x010203;
  original->frameAction = 3;
  original->fillColor = 0x111111;
  auto* copy = new OBitmap(*original);
  EXPECT_EQ(copy->pixelData, original->pixelData);
  EXPECT_EQ(original->pixelData.use_count(), 2);
  EXPECT_EQ(copy->offsetX, 4);
  EXPECT_EQ(copy->offsetY, 5);
  EXPECT_EQ(copy->blendLevel, 7);
  EXPECT_EQ(copy->colorKey, 0x010203);
  EXPECT_EQ(copy->frameAction, 0);
  EXPECT_EQ(copy->fillColor, 0xFFFFFF);

  OBitmap third(*copy);
  EXPECT_EQ(original->pixelData.use_count(), 3);
  third.Create(1, 1);  // detaches
  EXPECT_NE(third.pixelData, original->pixelData);
  EXPECT_EQ(original->pixelData.use_count(), 2);

  delete original;  // the copy keeps the pixels
  EXPECT_EQ(copy->pixelData.use_count(), 1);
  EXPECT_EQ(copy->Pixel(2, 2), 0xFFFFFF);
  delete copy;
}

TEST(Bitmap, SavesPng) {
  OBitmap b;
  b.Create(3, 2, 0x336699);
  const std::string path = testing::TempDir() + "bitmap_test.png";
  ASSERT_TRUE(SavePng(b, path));
  std::ifstream in(path, std::ios::binary);
  char signature[8] = {};
  in.read(signature, 8);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  std::remove(path.c_str());
  EXPECT_FALSE(SavePng(OBitmap(), path));
}

}  // namespace
