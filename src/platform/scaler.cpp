// The picture scaler: pixel repetition for whole factors, a separable bilinear filter for every other size, in
// plain C++, SSE2 and AVX2 that give the same bytes.
#include "platform/scaler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#define HEX_SCALER_X86 1
#include <immintrin.h>
#endif

namespace {

// Weights are in 128ths: a channel times a weight stays below 2^15, so the filter across works in 16-bit lanes
// and the filter down in one multiply-add of 16-bit pairs.
constexpr int32_t kOne = 128;
constexpr int32_t kShift = 14;  // the two passes' weights multiplied
constexpr int32_t kRound = 1 << (kShift - 1);

// Across: each destination pixel from its first tap and the one after, for four channels, kept at 16 bits
// (channel x 128). The second tap is read only where it weighs anything, so a one-pixel-wide source is safe.
void AcrossPlain(const uint8_t* row, const int32_t* tap, const int16_t* weights, uint16_t* out, int32_t count) {
  for (int32_t i = 0; i < count; ++i, weights += 8, out += 4) {
    const uint8_t* p = row + 4 * static_cast<std::ptrdiff_t>(tap[i]);
    const int32_t first = weights[0], second = weights[4];
    for (int32_t c = 0; c < 4; ++c) {
      out[c] = static_cast<uint16_t>(p[c] * first + (second ? p[4 + c] * second : 0));
    }
  }
}

// Down: two rows filtered across, weighed and rounded back to bytes.
void DownPlain(const uint16_t* a, const uint16_t* b, int32_t weight, uint8_t* out, int32_t count) {
  const int32_t first = kOne - weight;
  for (int32_t i = 0; i < 4 * count; ++i) {
    out[i] = static_cast<uint8_t>((a[i] * first + b[i] * weight + kRound) >> kShift);
  }
}

#if HEX_SCALER_X86

// Both taps of the destination pixels tap[0] and tap[1], 8 bytes each.
inline __m128i TapPair(const uint8_t* row, const int32_t* tap) {
  return _mm_unpacklo_epi64(
      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + 4 * static_cast<std::ptrdiff_t>(tap[0]))),
      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + 4 * static_cast<std::ptrdiff_t>(tap[1]))));
}

// Pairs of 16-bit channels (upper row, lower row) weighed, rounded and shifted back to one channel in 32 bits.
inline __m128i WeighSse2(__m128i pairs, __m128i weigh, __m128i round) {
  return _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(pairs, weigh), round), kShift);
}

__attribute__((target("avx2"))) inline __m256i WeighAvx2(__m256i pairs, __m256i weigh, __m256i round) {
  return _mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(pairs, weigh), round), kShift);
}

// Two destination pixels at a time: both taps of a pixel are one 8-byte load (the table keeps tap + 1 inside the
// row, so the source must be at least two pixels wide).
void AcrossSse2(const uint8_t* row, const int32_t* tap, const int16_t* weights, uint16_t* out, int32_t count) {
  const __m128i zero = _mm_setzero_si128();
  int32_t i = 0;
  for (; i + 2 <= count; i += 2) {
    const __m128i q = TapPair(row, tap + i);
    const __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(q, zero),
                                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + 8 * i)));
    const __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(q, zero),
                                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + 8 * i + 8)));
    const __m128i sum = _mm_add_epi16(_mm_unpacklo_epi64(lo, hi), _mm_unpackhi_epi64(lo, hi));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * i), sum);
  }
  AcrossPlain(row, tap + i, weights + 8 * i, out + 4 * i, count - i);
}

// Four destination pixels at a time: a channel of both rows side by side, one multiply-add.
void DownSse2(const uint16_t* a, const uint16_t* b, int32_t weight, uint8_t* out, int32_t count) {
  const __m128i weigh = _mm_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(weight) << 16) | (kOne - weight));
  const __m128i round = _mm_set1_epi32(kRound);
  int32_t i = 0;
  for (; i + 4 <= count; i += 4) {
    const auto* pa = reinterpret_cast<const __m128i*>(a + 4 * i);
    const auto* pb = reinterpret_cast<const __m128i*>(b + 4 * i);
    const __m128i x0 = _mm_loadu_si128(pa), y0 = _mm_loadu_si128(pb);
    const __m128i x1 = _mm_loadu_si128(pa + 1), y1 = _mm_loadu_si128(pb + 1);
    const __m128i r0 = WeighSse2(_mm_unpacklo_epi16(x0, y0), weigh, round);
    const __m128i r1 = WeighSse2(_mm_unpackhi_epi16(x0, y0), weigh, round);
    const __m128i r2 = WeighSse2(_mm_unpacklo_epi16(x1, y1), weigh, round);
    const __m128i r3 = WeighSse2(_mm_unpackhi_epi16(x1, y1), weigh, round);
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(r0, r1), _mm_packs_epi32(r2, r3));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * i), bytes);
  }
  DownPlain(a + 4 * i, b + 4 * i, weight, out + 4 * i, count - i);
}

__attribute__((target("avx2"))) void AcrossAvx2(const uint8_t* row, const int32_t* tap, const int16_t* weights,
                                                uint16_t* out, int32_t count) {
  const __m256i zero = _mm256_setzero_si256();
  int32_t i = 0;
  for (; i + 4 <= count; i += 4) {
    // Lanes hold pixels (i, i+1 | i+2, i+3); unpacking works within lanes: (i | i+2) and (i+1 | i+3).
    const __m256i q = _mm256_inserti128_si256(_mm256_castsi128_si256(TapPair(row, tap + i)), TapPair(row, tap + i + 2), 1);
    const __m256i w01 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + 8 * i));
    const __m256i w23 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + 8 * i + 16));
    const __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(q, zero), _mm256_permute2x128_si256(w01, w23, 0x20));
    const __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(q, zero), _mm256_permute2x128_si256(w01, w23, 0x31));
    const __m256i sum = _mm256_add_epi16(_mm256_unpacklo_epi64(lo, hi), _mm256_unpackhi_epi64(lo, hi));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * i), sum);
  }
  // Clean upper halves before any code without the AVX encoding runs (the tail here, the caller's copies): with
  // them left dirty, every SSE instruction after pays for it, several times over on some processors.
  _mm256_zeroupper();
  AcrossSse2(row, tap + i, weights + 8 * i, out + 4 * i, count - i);
}

__attribute__((target("avx2"))) void DownAvx2(const uint16_t* a, const uint16_t* b, int32_t weight, uint8_t* out,
                                              int32_t count) {
  const __m256i weigh =
      _mm256_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(weight) << 16) | (kOne - weight));
  const __m256i round = _mm256_set1_epi32(kRound);
  int32_t i = 0;
  for (; i + 8 <= count; i += 8) {
    const auto* pa = reinterpret_cast<const __m256i*>(a + 4 * i);
    const auto* pb = reinterpret_cast<const __m256i*>(b + 4 * i);
    const __m256i x0 = _mm256_loadu_si256(pa), y0 = _mm256_loadu_si256(pb);
    const __m256i x1 = _mm256_loadu_si256(pa + 1), y1 = _mm256_loadu_si256(pb + 1);
    const __m256i r0 = WeighAvx2(_mm256_unpacklo_epi16(x0, y0), weigh, round);
    const __m256i r1 = WeighAvx2(_mm256_unpackhi_epi16(x0, y0), weigh, round);
    const __m256i r2 = WeighAvx2(_mm256_unpacklo_epi16(x1, y1), weigh, round);
    const __m256i r3 = WeighAvx2(_mm256_unpackhi_epi16(x1, y1), weigh, round);
    // Packing works within lanes: the 8-byte pairs come out as (0,1), (4,5), (2,3), (6,7).
    const __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(r0, r1), _mm256_packs_epi32(r2, r3));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * i), _mm256_permute4x64_epi64(bytes, 0xD8));
  }
  _mm256_zeroupper();
  DownSse2(a + 4 * i, b + 4 * i, weight, out + 4 * i, count - i);
}

#endif

int64_t FloorDivide(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

bool ScalerCodeAvailable(ScalerCode code) {
  switch (code) {
    case ScalerCode::Plain: return true;
#if HEX_SCALER_X86
    case ScalerCode::Sse2: return true;
    case ScalerCode::Avx2:
      __builtin_cpu_init();
      return __builtin_cpu_supports("avx2");
#endif
    default: return false;
  }
}

ScalerCode BestScalerCode() {
  static const ScalerCode best = ScalerCodeAvailable(ScalerCode::Avx2)   ? ScalerCode::Avx2
                                 : ScalerCodeAvailable(ScalerCode::Sse2) ? ScalerCode::Sse2
                                                                          : ScalerCode::Plain;
  return best;
}

const char* ScalerCodeName(ScalerCode code) {
  switch (code) {
    case ScalerCode::Sse2: return "SSE2";
    case ScalerCode::Avx2: return "AVX2";
    default: return "plain";
  }
}

ScaleRect FitPicture(int32_t pictureWidth, int32_t pictureHeight, int32_t areaWidth, int32_t areaHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0 || areaWidth <= 0 || areaHeight <= 0) return {};
  const int64_t pw = pictureWidth, ph = pictureHeight, aw = areaWidth, ah = areaHeight;
  ScaleRect shown;
  // In whole numbers, so that an area of exactly k times the picture gives exactly k times.
  if (aw * ph <= ah * pw) {
    shown.width = areaWidth;
    shown.height = static_cast<int32_t>(std::max<int64_t>(1, ph * aw / pw));
  } else {
    shown.height = areaHeight;
    shown.width = static_cast<int32_t>(std::max<int64_t>(1, pw * ah / ph));
  }
  shown.x = (areaWidth - shown.width) / 2;
  shown.y = (areaHeight - shown.height) / 2;
  return shown;
}

void Scaler::Axis::Prepare(int32_t from, int32_t to) {
  source = from;
  dest = to;
  factor = to % from == 0 ? to / from : 0;
  tap.assign(to, 0);
  weight.assign(to, 0);
  for (int32_t d = 0; d < to; ++d) {
    int32_t first = 0, second = 0;
    if (factor) {
      first = d / factor;
    } else {
      // The destination pixel's centre in source pixels, less half a pixel to the first tap's centre, in
      // (2 * dest)ths: the weight of the tap after it is the fraction in 128ths, rounded.
      const int64_t at = (2 * static_cast<int64_t>(d) + 1) * from - to;
      if (at > 0) {
        first = static_cast<int32_t>(at / (2 * static_cast<int64_t>(to)));
        second = static_cast<int32_t>((at % (2 * static_cast<int64_t>(to)) * kOne + to) / (2 * static_cast<int64_t>(to)));
        if (second == kOne) {
          ++first;
          second = 0;
        }
      }
      if (first >= from - 1) {
        first = from - 1;
        second = 0;
      }
    }
    // The last pixel as the second tap of the one before: both taps lie inside the row for the vector code.
    if (from >= 2 && first == from - 1) {
      first = from - 2;
      second = kOne;
    }
    tap[d] = first;
    weight[d] = static_cast<int16_t>(second);
  }
  // Which destination pixels each source pixel reaches: those whose taps with any weight include it. The lowest
  // and the highest such tap both grow with the destination index, so each source pixel reaches a range.
  firstReach.assign(from, to);
  lastReach.assign(from, -1);
  int32_t s = 0;
  for (int32_t d = 0; d < to; ++d) {
    const int32_t highest = weight[d] > 0 ? tap[d] + 1 : tap[d];
    for (; s <= highest && s < from; ++s) firstReach[s] = d;
  }
  s = from - 1;
  for (int32_t d = to - 1; d >= 0; --d) {
    const int32_t lowest = weight[d] < kOne ? tap[d] : tap[d] + 1;
    for (; s >= lowest && s >= 0; --s) lastReach[s] = d;
  }
}

int32_t Scaler::Axis::SourceOf(int32_t destIndex) const {
  if (dest <= 0) return destIndex;
  return static_cast<int32_t>(FloorDivide((2 * static_cast<int64_t>(destIndex) + 1) * source, 2 * static_cast<int64_t>(dest)));
}

void Scaler::Axis::Reach(int32_t from, int32_t to, int32_t& first, int32_t& last) const {
  from = std::max(from, 0);
  to = std::min(to, source);
  if (from >= to) {
    first = 0;
    last = -1;
    return;
  }
  first = firstReach[from];
  last = lastReach[to - 1];
}

Scaler::Scaler(int32_t sourceWidth, int32_t sourceHeight, int32_t destWidth, int32_t destHeight) {
  if (sourceWidth <= 0 || sourceHeight <= 0 || destWidth <= 0 || destHeight <= 0) return;
  across.Prepare(sourceWidth, destWidth);
  down.Prepare(sourceHeight, destHeight);
  columnWeights.resize(8 * static_cast<size_t>(destWidth));
  for (int32_t d = 0; d < destWidth; ++d) {
    std::fill_n(columnWeights.begin() + 8 * d, 4, static_cast<int16_t>(kOne - across.weight[d]));
    std::fill_n(columnWeights.begin() + 8 * d + 4, 4, across.weight[d]);
  }
}

ScaleRect Scaler::Reach(const ScaleRect& source) const {
  if (source.Empty() || across.dest == 0) return {};
  ScaleRect reach;
  int32_t last;
  across.Reach(source.x, source.x + source.width, reach.x, last);
  reach.width = last - reach.x + 1;
  down.Reach(source.y, source.y + source.height, reach.y, last);
  reach.height = last - reach.y + 1;
  return reach.Empty() ? ScaleRect{} : reach;
}

ScaleRect Scaler::Scale(const PixelView32& source, const ScaleRect& changed, const PixelView32& dest) {
  if (!source.bits || !dest.bits || source.width != across.source || source.height != down.source ||
      dest.width != across.dest || dest.height != down.dest || across.dest == 0) {
    return {};
  }
  const ScaleRect reach = Reach(changed);
  if (reach.Empty()) return {};
  if (Repeats()) {
    ScaleRect part;
    part.x = std::max(changed.x, 0);
    part.y = std::max(changed.y, 0);
    part.width = std::min(changed.x + changed.width, source.width) - part.x;
    part.height = std::min(changed.y + changed.height, source.height) - part.y;
    Repeat(source, part, dest);
  } else {
    Filter(source, reach, dest);
  }
  return reach;
}

void Scaler::Repeat(const PixelView32& source, const ScaleRect& part, const PixelView32& dest) const {
  const int32_t kx = across.factor, ky = down.factor;
  const size_t rowBytes = 4 * static_cast<size_t>(part.width) * kx;
  for (int32_t y = part.y; y < part.y + part.height; ++y) {
    const auto* from = reinterpret_cast<const uint32_t*>(source.bits + static_cast<std::ptrdiff_t>(y) * source.pitch) + part.x;
    uint8_t* first = dest.bits + static_cast<std::ptrdiff_t>(y) * ky * dest.pitch + 4 * static_cast<std::ptrdiff_t>(part.x) * kx;
    auto* to = reinterpret_cast<uint32_t*>(first);
    if (kx == 1) {
      std::memcpy(to, from, rowBytes);
    } else if (kx == 2) {
      for (int32_t x = 0; x < part.width; ++x) to[2 * x] = to[2 * x + 1] = from[x];
    } else {
      for (int32_t x = 0; x < part.width; ++x, to += kx) std::fill_n(to, kx, from[x]);
    }
    for (int32_t r = 1; r < ky; ++r) std::memcpy(first + static_cast<std::ptrdiff_t>(r) * dest.pitch, first, rowBytes);
  }
}

void Scaler::Filter(const PixelView32& source, const ScaleRect& reach, const PixelView32& dest) {
  using AcrossFunction = void (*)(const uint8_t*, const int32_t*, const int16_t*, uint16_t*, int32_t);
  using DownFunction = void (*)(const uint16_t*, const uint16_t*, int32_t, uint8_t*, int32_t);
  AcrossFunction acrossRow = AcrossPlain;
  DownFunction downRow = DownPlain;
#if HEX_SCALER_X86
  // The vector code reads both taps at once, which needs a source at least two pixels wide.
  const bool wide = across.source >= 2;
  if (code == ScalerCode::Avx2) {
    acrossRow = wide ? AcrossAvx2 : AcrossPlain;
    downRow = DownAvx2;
  } else if (code == ScalerCode::Sse2) {
    acrossRow = wide ? AcrossSse2 : AcrossPlain;
    downRow = DownSse2;
  }
#endif
  const size_t length = 4 * static_cast<size_t>(reach.width);
  for (std::vector<uint16_t>& row : rows) {
    if (row.size() < length) row.resize(length);
  }
  // The source rows now filtered across in rows[0] and rows[1]; a destination row mostly needs one or both of
  // the rows the one before it needed.
  int32_t held[2] = {-1, -1};
  auto filterAcross = [&](int32_t sourceRow, std::vector<uint16_t>& out) {
    acrossRow(source.bits + static_cast<std::ptrdiff_t>(sourceRow) * source.pitch, across.tap.data() + reach.x,
              columnWeights.data() + 8 * static_cast<std::ptrdiff_t>(reach.x), out.data(), reach.width);
  };
  for (int32_t y = reach.y; y < reach.y + reach.height; ++y) {
    const int32_t top = down.tap[y], weight = down.weight[y];
    if (held[0] != top) {
      if (held[1] == top) {
        std::swap(rows[0], rows[1]);
        std::swap(held[0], held[1]);
      } else {
        filterAcross(top, rows[0]);
        held[0] = top;
      }
    }
    if (weight > 0 && held[1] != top + 1) {
      filterAcross(top + 1, rows[1]);
      held[1] = top + 1;
    }
    downRow(rows[0].data(), (weight > 0 ? rows[1] : rows[0]).data(), weight,
            dest.bits + static_cast<std::ptrdiff_t>(y) * dest.pitch + 4 * static_cast<std::ptrdiff_t>(reach.x), reach.width);
  }
}
