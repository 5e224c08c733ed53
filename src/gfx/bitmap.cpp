// Off-screen pictures: creation, filling, the colour key and the three kinds of blit.
#include "gfx/bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

uint8_t Blue(int32_t color) { return static_cast<uint8_t>(color & 0xFF); }
uint8_t Green(int32_t color) { return static_cast<uint8_t>((color >> 8) & 0xFF); }
uint8_t Red(int32_t color) { return static_cast<uint8_t>((color >> 16) & 0xFF); }

int32_t ColorAt(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16); }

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
    if (ColorAt(p + i * 3) == key) return i;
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

// Blended bytes: d = (base + weight * d) >> 8, which is S + floor(t * (D - S) / 256) with the source byte and
// the transparency folded into base and weight when the runs were found. Eight bytes at a time where the
// processor has SSE2, as long as the whole eight may be written (`room` bytes may); every partial sum stays
// below 65536, so 16-bit lanes give the same bytes.
void MixBytes(uint8_t* d, const uint16_t* base, const uint16_t* weight, size_t count, size_t room) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i < count && i + 8 <= room; i += 8) {
    const __m128i old = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(d + i)), zero);
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i));
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weight + i));
    const __m128i mixed = _mm_srli_epi16(_mm_add_epi16(b, _mm_mullo_epi16(w, old)), 8);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(mixed, mixed));
  }
#else
  (void)room;
#endif
  for (; i < count; ++i) d[i] = static_cast<uint8_t>((base[i] + weight[i] * d[i]) >> 8);
}

// The whole source at one blend level 1..255: d = ((256 - level) * s + level * d) >> 8, the same as Mix.
void MixLevel(uint8_t* d, const uint8_t* s, size_t count, int level) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i keep = _mm_set1_epi16(static_cast<int16_t>(level));
  const __m128i take = _mm_set1_epi16(static_cast<int16_t>(256 - level));
  for (; i + 16 <= count; i += 16) {
    const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i to = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const __m128i low = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(from, zero), take),
                                                     _mm_mullo_epi16(_mm_unpacklo_epi8(to, zero), keep)), 8);
    const __m128i high = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(from, zero), take),
                                                      _mm_mullo_epi16(_mm_unpackhi_epi8(to, zero), keep)), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(low, high));
  }
#endif
  for (; i < count; ++i) d[i] = Mix(s[i], d[i], level);
}

// Opaque and blended runs of a picture with a transparency plane; fully transparent pixels are left out.
std::unique_ptr<BlitRuns> FindAlphaRuns(const PixelData& data) {
  auto found = std::make_unique<BlitRuns>();
  found->rowRuns.reserve(static_cast<size_t>(data.height) + 1);
  for (int32_t y = 0; y < data.height; ++y) {
    found->rowRuns.push_back(static_cast<uint32_t>(found->runs.size()));
    const uint8_t* alpha = data.alphaPlane.data() + static_cast<size_t>(y) * data.width;
    const uint8_t* pixels = data.pixels.data() + static_cast<size_t>(y) * data.rowLength;
    auto blended = [&](int32_t x) { return x < data.width && alpha[x] != 0 && alpha[x] != 255; };
    for (int32_t x = 0; x < data.width;) {
      const int t = alpha[x];
      if (t == 255) {
        x = RunOf(alpha, x + 1, data.width, 255);
      } else if (t == 0) {
        const int32_t end = RunOf(alpha, x + 1, data.width, 0);
        found->runs.push_back({static_cast<uint16_t>(x), static_cast<uint16_t>(end), -1, 0});
        x = end;
      } else {
        int32_t end = x + 1;
        while (blended(end) || blended(end + 1) || blended(end + 2)) ++end;
        const int32_t bytes = std::min((end - x) * 3 + 7, (data.width - x) * 3) / 8 * 8;
        const int32_t mixBytes = std::max(bytes, (end - x) * 3);
        found->runs.push_back({static_cast<uint16_t>(x), static_cast<uint16_t>(end),
                               static_cast<int32_t>(found->base.size()), mixBytes});
        for (int32_t i = 0; i < mixBytes; ++i) {
          const int32_t c = x + i / 3;
          const int a = alpha[c] == 255 ? 256 : alpha[c];
          found->base.push_back(static_cast<uint16_t>((256 - a) * pixels[x * 3 + i]));
          found->weight.push_back(static_cast<uint16_t>(a));
        }
        x = end;
      }
    }
  }
  found->rowRuns.push_back(static_cast<uint32_t>(found->runs.size()));
  return found;
}

// Runs of pixels other than the key colour.
std::unique_ptr<BlitRuns> FindKeyRuns(const PixelData& data, int32_t key) {
  auto found = std::make_unique<BlitRuns>();
  found->key = key;
  found->rowRuns.reserve(static_cast<size_t>(data.height) + 1);
  for (int32_t y = 0; y < data.height; ++y) {
    found->rowRuns.push_back(static_cast<uint32_t>(found->runs.size()));
    const uint8_t* pixels = data.pixels.data() + static_cast<size_t>(y) * data.rowLength;
    for (int32_t x = 0; x < data.width;) {
      if (ColorAt(pixels + x * 3) == key) {
        ++x;
        continue;
      }
      const int32_t end = x + FindKey(pixels + x * 3, data.width - x, key);
      found->runs.push_back({static_cast<uint16_t>(x), static_cast<uint16_t>(end), -1, 0});
      x = end;
    }
  }
  found->rowRuns.push_back(static_cast<uint32_t>(found->runs.size()));
  return found;
}

// The runs kept with the pixels, found now if they are not yet; null when there is no memory for them.
template <typename Find>
const BlitRuns* KeptRuns(std::unique_ptr<BlitRuns>& kept, Find find) {
  try {
    if (!kept) kept = find();
  } catch (const std::bad_alloc&) {
    kept.reset();
  }
  return kept.get();
}

// The first byte of pixel (x, y).
const uint8_t* PixelAt(const PixelData& data, int32_t x, int32_t y) {
  return data.pixels.data() + static_cast<size_t>(y) * data.rowLength + x * 3;
}
uint8_t* PixelAt(PixelData& data, int32_t x, int32_t y) {
  return data.pixels.data() + static_cast<size_t>(y) * data.rowLength + x * 3;
}

// Whole rows, as sprites on the board are drawn: no run is cut, so the loop asks nothing else.
void DrawWholeRuns(const BlitRuns& runs, const PixelData& from, PixelData& to, const Area& area) {
  for (int32_t row = 0; row < area.height; ++row) {
    const int32_t y = area.sourceY + row;
    const uint8_t* sourceRow = PixelAt(from, 0, y);
    uint8_t* destRow = PixelAt(to, area.destX, area.destY + row);
    const BlitRuns::Run* run = runs.runs.data() + runs.rowRuns[static_cast<size_t>(y)];
    const BlitRuns::Run* last = runs.runs.data() + runs.rowRuns[static_cast<size_t>(y) + 1];
    for (; run < last; ++run) {
      const size_t at = static_cast<size_t>(run->start) * 3, count = static_cast<size_t>(run->end - run->start) * 3;
      if (run->mix < 0) {
        std::memcpy(destRow + at, sourceRow + at, count);
      } else {
        MixBytes(destRow + at, runs.base.data() + run->mix, runs.weight.data() + run->mix, count,
                 static_cast<size_t>(run->mixBytes));
      }
    }
  }
}

// The parts of the runs inside the area, cut at its sides: copied, mixed ready made, or mixed at one blend level.
void DrawCutRuns(const BlitRuns& runs, const PixelData& from, PixelData& to, const Area& area, int level) {
  const int32_t left = area.sourceX, right = area.sourceX + area.width;
  for (int32_t row = 0; row < area.height; ++row) {
    const int32_t y = area.sourceY + row;
    const uint8_t* sourceRow = PixelAt(from, 0, y);
    uint8_t* destRow = PixelAt(to, area.destX, area.destY + row);
    for (uint32_t k = runs.rowRuns[static_cast<size_t>(y)], last = runs.rowRuns[static_cast<size_t>(y) + 1]; k < last; ++k) {
      const BlitRuns::Run& run = runs.runs[k];
      if (run.end <= left) continue;
      if (run.start >= right) break;
      const int32_t first = std::max<int32_t>(run.start, left), end = std::min<int32_t>(run.end, right);
      uint8_t* d = destRow + (first - left) * 3;
      const size_t count = static_cast<size_t>(end - first) * 3;
      if (level > 0) {
        MixLevel(d, sourceRow + first * 3, count, level);
      } else if (run.mix < 0) {
        std::memcpy(d, sourceRow + first * 3, count);
      } else {
        // Past the run's end only as far as the area reaches.
        const int32_t skipped = (first - run.start) * 3;
        const size_t at = static_cast<size_t>(run.mix) + static_cast<size_t>(skipped);
        const size_t room = static_cast<size_t>(std::min(run.mixBytes - skipped, (right - first) * 3));
        MixBytes(d, runs.base.data() + at, runs.weight.data() + at, count, room);
      }
    }
  }
}

// Draws the runs inside the area at blend level 0..255 (0 copies, or mixes ready made where the runs say so).
void DrawRuns(const BlitRuns& runs, const PixelData& from, PixelData& to, const Area& area, int level) {
  if (level == 0 && area.sourceX == 0 && area.width == from.width) {
    DrawWholeRuns(runs, from, to, area);
  } else {
    DrawCutRuns(runs, from, to, area, level);
  }
}

// The runs a blit of the source goes by, found once and kept with its pixels; null when it goes pixel by pixel:
// a transparency plane at a blend level other than 0, no key, a level that hides the source, or no memory.
const BlitRuns* RunsFor(PixelData& from, int32_t level, int32_t key, bool keyed) {
  if (!from.alphaPlane.empty()) {
    return level == 0 ? KeptRuns(from.alphaRuns, [&] { return FindAlphaRuns(from); }) : nullptr;
  }
  if (!keyed || level >= 256) return nullptr;
  if (from.keyRuns && from.keyRuns->key != key) from.keyRuns.reset();
  return KeptRuns(from.keyRuns, [&] { return FindKeyRuns(from, key); });
}

// An unkeyed source without transparency at one blend level 1..255: every row is one run at that level.
void MixRows(const PixelData& from, PixelData& to, const Area& area, int32_t level) {
  const size_t span = static_cast<size_t>(area.width) * 3;
  for (int32_t row = 0; row < area.height; ++row) {
    MixLevel(PixelAt(to, area.destX, area.destY + row), PixelAt(from, area.sourceX, area.sourceY + row), span, level);
  }
}

// Pixel by pixel through the transparency plane, raised by the blend level: runs of opaque pixels are copied
// whole and runs of transparent ones skipped; only the rest is mixed.
void BlendByAlpha(const PixelData& from, PixelData& to, const Area& area, int32_t level) {
  const uint8_t* sourceRow = PixelAt(from, area.sourceX, area.sourceY);
  uint8_t* destRow = PixelAt(to, area.destX, area.destY);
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
}

void CopyRows(const PixelData& from, PixelData& to, const Area& area) {
  const uint8_t* sourceRow = PixelAt(from, area.sourceX, area.sourceY);
  uint8_t* destRow = PixelAt(to, area.destX, area.destY);
  const size_t span = static_cast<size_t>(area.width) * 3;
  for (int32_t row = 0; row < area.height; ++row) {
    std::memcpy(destRow, sourceRow, span);
    sourceRow += from.rowLength;
    destRow += to.rowLength;
  }
}

// Copies the runs between pixels of the key colour.
void CopyAroundKey(const PixelData& from, PixelData& to, const Area& area, int32_t key) {
  const uint8_t* sourceRow = PixelAt(from, area.sourceX, area.sourceY);
  uint8_t* destRow = PixelAt(to, area.destX, area.destY);
  for (int32_t row = 0; row < area.height; ++row) {
    int32_t col = 0;
    while (col < area.width) {
      const int32_t end = col + FindKey(sourceRow + col * 3, area.width - col, key);
      std::memcpy(destRow + col * 3, sourceRow + col * 3, static_cast<size_t>(end - col) * 3);
      col = end;
      while (col < area.width && ColorAt(sourceRow + col * 3) == key) ++col;
    }
    sourceRow += from.rowLength;
    destRow += to.rowLength;
  }
}

// Every pixel, but those of the key colour when keyed, mixed at one blend level 1..255.
void BlendAtLevel(const PixelData& from, PixelData& to, const Area& area, int32_t level, bool keyed, int32_t key) {
  const uint8_t* sourceRow = PixelAt(from, area.sourceX, area.sourceY);
  uint8_t* destRow = PixelAt(to, area.destX, area.destY);
  for (int32_t row = 0; row < area.height; ++row) {
    const uint8_t* s = sourceRow;
    uint8_t* d = destRow;
    for (int32_t col = 0; col < area.width; ++col, s += 3, d += 3) {
      if (keyed && ColorAt(s) == key) continue;
      d[0] = Mix(s[0], d[0], level);
      d[1] = Mix(s[1], d[1], level);
      d[2] = Mix(s[2], d[2], level);
    }
    sourceRow += from.rowLength;
    destRow += to.rowLength;
  }
}

}  // namespace

OBitmap::OBitmap() : pixelData(std::make_shared<PixelData>()) {}

OBitmap::OBitmap(int32_t width, int32_t height) : OBitmap() { Create(width, height, -1); }

OBitmap::OBitmap(const OBitmap& other)
    : offsetX(other.offsetX),
      offsetY(other.offsetY),
      blendLevel(other.blendLevel),
      pixelData(other.pixelData),
      colorKey(other.colorKey) {}

bool OBitmap::Create(int32_t width, int32_t height, int32_t fill) {
  pixelData = std::make_shared<PixelData>();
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
  if (fill != -1) fillColor = fill;
  Fill();
  return true;
}

void OBitmap::Fill() {
  if (!HasPixels()) return;
  Fill(Rect{0, 0, Width(), Height()});
}

void OBitmap::Fill(const Rect& rect) {
  if (!HasPixels()) return;
  Changing();
  const int32_t left = std::max(rect.left, 0);
  const int32_t top = std::max(rect.top, 0);
  const int32_t right = static_cast<int32_t>(std::min<int64_t>(Width() - 1, int64_t{rect.right} - 1));
  const int32_t bottom = static_cast<int32_t>(std::min<int64_t>(Height() - 1, int64_t{rect.bottom} - 1));
  if (left > right || top > bottom) return;
  const size_t span = static_cast<size_t>(right - left + 1) * 3;
  uint8_t* first = pixelData->pixels.data() + static_cast<size_t>(top) * pixelData->rowLength + left * 3;
  for (int32_t x = left; x <= right; ++x) {
    uint8_t* p = first + (x - left) * 3;
    p[0] = Blue(fillColor);
    p[1] = Green(fillColor);
    p[2] = Red(fillColor);
  }
  for (int32_t y = top + 1; y <= bottom; ++y) {
    std::memcpy(first + static_cast<size_t>(y - top) * pixelData->rowLength, first, span);
  }
}

void OBitmap::SetColorKey(int32_t color) {
  if (color == -1) {
    colorKey = HasPixels() ? ColorAt(pixelData->pixels.data()) : -1;
  } else {
    colorKey = color;
  }
}

int32_t OBitmap::Pixel(int32_t x, int32_t y) const {
  if (!HasPixels() || x < 0 || y < 0 || x >= Width() || y >= Height()) return -1;
  return ColorAt(pixelData->pixels.data() + static_cast<size_t>(y) * pixelData->rowLength + x * 3);
}

PixelView OBitmap::PixelAccess() {
  if (!HasPixels()) return PixelView{};
  Changing();
  return PixelView{pixelData->pixels.data(), Width(), Height(), pixelData->rowLength};
}

bool OBitmap::CreateAlphaPlane() {
  if (!HasPixels()) return false;
  Changing();
  try {
    pixelData->alphaPlane.assign(static_cast<size_t>(Width()) * Height() + Width() + 1, 255);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

uint8_t* OBitmap::AlphaAccess() {
  Changing();
  return pixelData->alphaPlane.empty() ? nullptr : pixelData->alphaPlane.data();
}

void OBitmap::Changing() {
  pixelData->alphaRuns.reset();
  pixelData->keyRuns.reset();
}

void OBitmap::Blit(const OBitmap* source, int32_t x, int32_t y, const Rect* sourceRect) {
  BlitPixels(source, x, y, sourceRect, true);
}

void OBitmap::BlitPlain(const OBitmap* source, int32_t x, int32_t y, const Rect* sourceRect) {
  BlitPixels(source, x, y, sourceRect, false);
}

void OBitmap::BlitPixels(const OBitmap* source, int32_t x, int32_t y, const Rect* sourceRect, bool useRuns) {
  if (!source || !HasPixels() || !source->HasPixels() || x >= Width() || y >= Height()) return;
  PixelData& from = *source->pixelData;
  PixelData& to = *pixelData;
  Area area;
  if (!ClipArea(to, from, x, y, sourceRect, &area)) return;
  Changing();
  const int32_t level = source->blendLevel;
  const int32_t key = source->colorKey;
  const bool keyed = key >= 0 && key <= 0xFFFFFF;

  // The usual cases go by the runs found in the source once: whole runs are copied, skipped or mixed.
  if (useRuns && &from != &to) {
    if (from.alphaPlane.empty() && !keyed && level > 0 && level < 256) {
      MixRows(from, to, area, level);
      return;
    }
    if (const BlitRuns* runs = RunsFor(from, level, key, keyed)) {
      DrawRuns(*runs, from, to, area, std::max(level, 0));
      return;
    }
  }

  if (!from.alphaPlane.empty()) {
    BlendByAlpha(from, to, area, level);
  } else if (level <= 0) {
    if (keyed) {
      CopyAroundKey(from, to, area, key);
    } else {
      CopyRows(from, to, area);
    }
  } else if (level < 256) {  // at 256 nothing of the source shows; 255 still moves each channel by up to one step
    BlendAtLevel(from, to, area, level, keyed, key);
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
  Changing();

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
