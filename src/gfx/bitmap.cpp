// Off-screen pictures: creation, filling, the colour key and the three kinds of blit.
#include "gfx/bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

TextStyle currentTextStyle;

namespace {

uint8_t Blue(int32_t colour) { return static_cast<uint8_t>(colour & 0xFF); }
uint8_t Green(int32_t colour) { return static_cast<uint8_t>((colour >> 8) & 0xFF); }
uint8_t Red(int32_t colour) { return static_cast<uint8_t>((colour >> 16) & 0xFF); }

int32_t ColourAt(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16); }

// t is a transparency 1..254: S + floor(t * (D - S) / 256); the shift of a negative value rounds down.
inline uint8_t Mix(int s, int d, int t) { return static_cast<uint8_t>(s + ((t * (d - s)) >> 8)); }

// The end of the run of bytes equal to value that starts at `from`, eight bytes at a time where it can.
int32_t RunOf(const uint8_t* bytes, int32_t from, int32_t end, uint8_t value) {
  const uint64_t all = 0x0101010101010101ull * value;
  while (from + 8 <= end) {
    uint64_t word;
    std::memcpy(&word, bytes + from, 8);
    if (word != all) break;
    from += 8;
  }
  while (from < end && bytes[from] == value) ++from;
  return from;
}

template <typename Test>
int32_t RunWhile(const uint8_t* bytes, int32_t from, int32_t end, Test test) {
  while (from < end && test(bytes[from])) ++from;
  return from;
}

// The index of the first pixel of colour key among count pixels at p, or count. The vector scan reads one
// byte past the last pixel, which the row padding or the spare row below the picture always provides.
int32_t FindKey(const uint8_t* p, int32_t count, int32_t key) {
  int32_t i = 0;
#if defined(__SSE2__)
  const auto b = static_cast<char>(Blue(key)), g = static_cast<char>(Green(key)), r = static_cast<char>(Red(key));
  const __m128i pattern = _mm_setr_epi8(b, g, r, b, g, r, b, g, r, b, g, r, b, g, r, 0);
  for (; i + 5 <= count; i += 5) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i * 3));
    const int same = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, pattern));
    const int pixels = same & (same >> 1) & (same >> 2) & 0x1249;  // all three bytes of pixel 0..4
    if (pixels) return i + __builtin_ctz(static_cast<unsigned>(pixels)) / 3;
  }
#endif
  for (; i < count; ++i) {
    if (ColourAt(p + i * 3) == key) return i;
  }
  return count;
}

// The part of the source that lands inside the destination, as a source corner, a destination corner and a size.
struct Area {
  int32_t sourceX, sourceY, destX, destY, width, height;
};

bool ClipArea(const PixelData& dest, const PixelData& source, int64_t x, int64_t y, const Rect* rect,
              Area* area) {
  int64_t left = 0, top = 0, right = source.width - 1, bottom = source.height - 1;
  if (rect) {
    left = std::max<int64_t>(rect->left, 0);
    top = std::max<int64_t>(rect->top, 0);
    right = std::min<int64_t>(right, int64_t{rect->right} - 1);
    bottom = std::min<int64_t>(bottom, int64_t{rect->bottom} - 1);
  }
  if (left > right || top > bottom) return false;
  const int64_t destLeft = std::max<int64_t>(left + x, 0);
  const int64_t destTop = std::max<int64_t>(top + y, 0);
  const int64_t destRight = std::min<int64_t>(right + x, dest.width - 1);
  const int64_t destBottom = std::min<int64_t>(bottom + y, dest.height - 1);
  if (destLeft > destRight || destTop > destBottom) return false;
  area->destX = static_cast<int32_t>(destLeft);
  area->destY = static_cast<int32_t>(destTop);
  area->sourceX = static_cast<int32_t>(destLeft - x);
  area->sourceY = static_cast<int32_t>(destTop - y);
  area->width = static_cast<int32_t>(destRight - destLeft + 1);
  area->height = static_cast<int32_t>(destBottom - destTop + 1);
  return true;
}

}  // namespace

OBitmap::OBitmap() : pixelData(new PixelData) {}

OBitmap::OBitmap(int32_t width, int32_t height) : OBitmap() { Create(width, height, -1); }

OBitmap::OBitmap(const OBitmap& other)
    : offsetX(other.offsetX),
      offsetY(other.offsetY),
      blendLevel(other.blendLevel),
      pixelData(other.pixelData),
      colourKey(other.colourKey) {
  ++pixelData->shareCount;
}

OBitmap::~OBitmap() { Release(); }

void OBitmap::Release() {
  if (pixelData->shareCount > 0) {
    --pixelData->shareCount;
  } else {
    delete pixelData;
  }
  pixelData = nullptr;
}

bool OBitmap::Create(int32_t width, int32_t height, int32_t fill) {
  Release();
  pixelData = new PixelData;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      int64_t{width} * height > kMaxPixels) {
    return false;
  }
  const int32_t rowLength = (width * 24 + 31) / 32 * 4;
  try {
    // One spare row beyond the last, as the platform blit of the window may read it.
    pixelData->pixels.resize(static_cast<size_t>(rowLength) * (static_cast<size_t>(height) + 1));
  } catch (const std::bad_alloc&) {
    return false;
  }
  pixelData->width = width;
  pixelData->height = height;
  pixelData->rowLength = rowLength;
  if (fill != -1) fillColour = fill;
  Fill();
  return true;
}

void OBitmap::Fill() {
  if (!HasPixels()) return;
  Fill(Rect{0, 0, Width(), Height()});
}

void OBitmap::Fill(const Rect& rect) {
  if (!HasPixels()) return;
  const int32_t left = std::max(rect.left, 0);
  const int32_t top = std::max(rect.top, 0);
  const int32_t right = static_cast<int32_t>(std::min<int64_t>(Width() - 1, int64_t{rect.right} - 1));
  const int32_t bottom = static_cast<int32_t>(std::min<int64_t>(Height() - 1, int64_t{rect.bottom} - 1));
  if (left > right || top > bottom) return;
  const size_t span = static_cast<size_t>(right - left + 1) * 3;
  uint8_t* first = pixelData->pixels.data() + static_cast<size_t>(top) * pixelData->rowLength + left * 3;
  for (int32_t x = left; x <= right; ++x) {
    uint8_t* p = first + (x - left) * 3;
    p[0] = Blue(fillColour);
    p[1] = Green(fillColour);
    p[2] = Red(fillColour);
  }
  for (int32_t y = top + 1; y <= bottom; ++y) {
    std::memcpy(first + static_cast<size_t>(y - top) * pixelData->rowLength, first, span);
  }
}

void OBitmap::SetColourKey(int32_t colour) {
  if (colour == -1) {
    colourKey = HasPixels() ? ColourAt(pixelData->pixels.data()) : -1;
  } else {
    colourKey = colour;
  }
}

int32_t OBitmap::Pixel(int32_t x, int32_t y) const {
  if (!HasPixels() || x < 0 || y < 0 || x >= Width() || y >= Height()) return -1;
  return ColourAt(pixelData->pixels.data() + static_cast<size_t>(y) * pixelData->rowLength + x * 3);
}

PixelView OBitmap::PixelAccess() {
  if (!HasPixels()) return PixelView{};
  return PixelView{pixelData->pixels.data(), Width(), Height(), pixelData->rowLength};
}

bool OBitmap::CreateAlphaPlane() {
  if (!HasPixels()) return false;
  try {
    pixelData->alphaPlane.assign(static_cast<size_t>(Width()) * Height() + Width() + 1, 255);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void OBitmap::Blit(const OBitmap* source, int32_t x, int32_t y, const Rect* sourceRect) {
  if (!source || !HasPixels() || !source->HasPixels() || x >= Width() || y >= Height()) return;
  const PixelData& from = *source->pixelData;
  PixelData& to = *pixelData;
  Area area;
  if (!ClipArea(to, from, x, y, sourceRect, &area)) return;

  const uint8_t* sourceRow = from.pixels.data() + static_cast<size_t>(area.sourceY) * from.rowLength + area.sourceX * 3;
  uint8_t* destRow = to.pixels.data() + static_cast<size_t>(area.destY) * to.rowLength + area.destX * 3;
  const int32_t level = source->blendLevel;
  const int32_t key = source->colourKey;

  if (!from.alphaPlane.empty()) {
    // Runs of opaque pixels are copied whole and runs of transparent ones skipped; only the rest is mixed.
    const uint8_t* alphaRow = from.alphaPlane.data() + static_cast<size_t>(area.sourceY) * from.width + area.sourceX;
    for (int32_t row = 0; row < area.height; ++row) {
      int32_t col = 0;
      while (col < area.width) {
        const int t = alphaRow[col] + level;
        if (t <= 0) {
          const int32_t end = level == 0 ? RunOf(alphaRow, col + 1, area.width, 0)
                                         : RunWhile(alphaRow, col + 1, area.width, [level](int a) { return a + level <= 0; });
          std::memcpy(destRow + col * 3, sourceRow + col * 3, static_cast<size_t>(end - col) * 3);
          col = end;
        } else if (t >= 255) {
          col = level == 0 ? RunOf(alphaRow, col + 1, area.width, 255)
                           : RunWhile(alphaRow, col + 1, area.width, [level](int a) { return a + level >= 255; });
        } else {
          const uint8_t* s = sourceRow + col * 3;
          uint8_t* d = destRow + col * 3;
          d[0] = Mix(s[0], d[0], t);
          d[1] = Mix(s[1], d[1], t);
          d[2] = Mix(s[2], d[2], t);
          ++col;
        }
      }
      sourceRow += from.rowLength;
      destRow += to.rowLength;
      alphaRow += from.width;
    }
    return;
  }

  const bool keyed = key >= 0 && key <= 0xFFFFFF;
  if (level <= 0) {
    if (!keyed) {
      const size_t span = static_cast<size_t>(area.width) * 3;
      for (int32_t row = 0; row < area.height; ++row) {
        std::memcpy(destRow, sourceRow, span);
        sourceRow += from.rowLength;
        destRow += to.rowLength;
      }
      return;
    }
    // Copies the runs between pixels of the key colour.
    for (int32_t row = 0; row < area.height; ++row) {
      int32_t col = 0;
      while (col < area.width) {
        const int32_t end = col + FindKey(sourceRow + col * 3, area.width - col, key);
        std::memcpy(destRow + col * 3, sourceRow + col * 3, static_cast<size_t>(end - col) * 3);
        col = end;
        while (col < area.width && ColourAt(sourceRow + col * 3) == key) ++col;
      }
      sourceRow += from.rowLength;
      destRow += to.rowLength;
    }
    return;
  }

  if (level >= 256) return;  // nothing of the source shows; 255 still moves each channel by up to one step
  for (int32_t row = 0; row < area.height; ++row) {
    const uint8_t* s = sourceRow;
    uint8_t* d = destRow;
    for (int32_t col = 0; col < area.width; ++col, s += 3, d += 3) {
      if (keyed && ColourAt(s) == key) continue;
      d[0] = Mix(s[0], d[0], level);
      d[1] = Mix(s[1], d[1], level);
      d[2] = Mix(s[2], d[2], level);
    }
    sourceRow += from.rowLength;
    destRow += to.rowLength;
  }
}

void OBitmap::BlitFiltered(const OBitmap* source, double x, double y, const Rect* sourceRect) {
  if (!source || !HasPixels() || !source->HasPixels() || source->pixelData->alphaPlane.empty()) return;
  // Also turns away NaN and positions so far off that no pixel could land.
  if (!(x < Width()) || !(y < Height()) || !(x > -2.0 * kMaxSide) || !(y > -2.0 * kMaxSide)) return;
  const double floorX = std::floor(x), floorY = std::floor(y);
  const int32_t ix = static_cast<int32_t>(floorX), iy = static_cast<int32_t>(floorY);
  const double fx = x - floorX, fy = y - floorY;
  const PixelData& from = *source->pixelData;
  PixelData& to = *pixelData;
  Area area;
  if (!ClipArea(to, from, ix, iy, sourceRect, &area)) return;

  const int w00 = static_cast<int>(fx * (1 - fy) * 256);
  const int w10 = static_cast<int>((1 - fx) * (1 - fy) * 256);
  const int w01 = static_cast<int>(fx * fy * 256);
  const int w11 = static_cast<int>((1 - fx) * fy * 256);
  const int level = source->blendLevel;
  static constexpr uint8_t kOutside[3] = {0, 0, 0};

  for (int32_t row = 0; row < area.height; ++row) {
    const int32_t r = area.sourceY + row;
    const uint8_t* line = from.pixels.data() + static_cast<size_t>(r) * from.rowLength;
    const uint8_t* above = r > 0 ? line - from.rowLength : nullptr;
    const uint8_t* alphaLine = from.alphaPlane.data() + static_cast<size_t>(r) * from.width;
    const uint8_t* alphaAbove = r > 0 ? alphaLine - from.width : nullptr;
    uint8_t* d = to.pixels.data() + static_cast<size_t>(area.destY + row) * to.rowLength + area.destX * 3;
    for (int32_t col = 0; col < area.width; ++col, d += 3) {
      const int32_t c = area.sourceX + col;
      const bool right = c + 1 < from.width;
      const uint8_t* p00 = line + c * 3;
      const uint8_t* p10 = right ? line + (c + 1) * 3 : kOutside;
      const uint8_t* p01 = above ? above + c * 3 : kOutside;
      const uint8_t* p11 = above && right ? above + (c + 1) * 3 : kOutside;
      const int a00 = alphaLine[c];
      const int a10 = right ? alphaLine[c + 1] : 255;
      const int a01 = alphaAbove ? alphaAbove[c] : 255;
      const int a11 = alphaAbove && right ? alphaAbove[c + 1] : 255;
      const int t = (w00 * a00 + w10 * a10 + w01 * a01 + w11 * a11) / 256 + level;
      if (t >= 255) continue;
      for (int k = 0; k < 3; ++k) {
        const int s = (w00 * p00[k] + w10 * p10[k] + w01 * p01[k] + w11 * p11[k]) / 256;
        d[k] = t <= 0 ? static_cast<uint8_t>(s) : Mix(s, d[k], t);
      }
    }
  }
}
