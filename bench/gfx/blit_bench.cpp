// Blits are the inner loop of every frame: each benchmark reports its time over memcpy of the same bytes, and
// the general-purpose compositors (SDL's surface blits, pixman) blit the same pictures beside ours, with the
// ratio ours / theirs printed in every run.
#include <benchmark/benchmark.h>
#include <pixman.h>
#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <cstring>
#include <memory>
#include <vector>

#include "clipwriter/clip_writer.h"
#include "gfx/clip.h"
#include "gfx/clip_file.h"

namespace {

// Thread CPU time, so that other programs on a shared machine do not skew the ratios.
double CpuNanos() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e9 + now.tv_nsec;
}

// Nanoseconds of one call (the best of several warm runs of about `budget` nanoseconds each).
template <typename Fn>
double BestNanos(Fn fn, double budget = 2e6) {
  fn();
  double start = CpuNanos();
  fn();
  const double once = std::max(1.0, CpuNanos() - start);
  const int calls = static_cast<int>(std::clamp(budget / once, 1.0, 1e6));
  double best = 1e30;
  for (int run = 0; run < 5; ++run) {
    start = CpuNanos();
    for (int i = 0; i < calls; ++i) {
      fn();
      benchmark::ClobberMemory();
    }
    best = std::min(best, (CpuNanos() - start) / calls);
  }
  return best;
}

double MemcpyNanos(size_t bytes) {
  std::vector<uint8_t> from(bytes, 1), to(bytes);
  return BestNanos([&] {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
  });
}

// Times the blit as the benchmark's body; reports nanoseconds per blit and the blit over memcpy of `bytes`.
template <typename Blit>
double Measure(benchmark::State& state, size_t bytes, Blit blit) {
  const double start = CpuNanos();
  for (auto _ : state) {
    blit();
    benchmark::ClobberMemory();
  }
  const double nanos = (CpuNanos() - start) / static_cast<double>(state.iterations());
  state.counters["vs_memcpy"] = nanos / MemcpyNanos(bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  return nanos;
}

// A peer's blit as the benchmark's body, with ours/peer: our blit of the same picture over theirs, both timed
// here, one after the other, so that both see the same machine.
template <typename Ours, typename Peer>
void MeasurePeer(benchmark::State& state, size_t bytes, Ours ours, Peer peer) {
  Measure(state, bytes, peer);
  double ratio = 1e30;
  for (int round = 0; round < 3; ++round) ratio = std::min(ratio, BestNanos(ours) / BestNanos(peer));
  state.counters["ours/peer"] = ratio;
}

// A picture with detail everywhere: a gradient with stripes, so neither JPEG nor keys find it trivial.
std::unique_ptr<OBitmap> Pattern(int width, int height) {
  auto b = std::make_unique<OBitmap>(width, height);
  PixelView v = b->PixelAccess();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = v.bits + y * v.rowLength + x * 3;
      p[0] = static_cast<uint8_t>(x * 255 / width);
      p[1] = static_cast<uint8_t>(y * 255 / height);
      p[2] = static_cast<uint8_t>(((x / 7 + y / 5) % 3) * 100);
    }
  }
  return b;
}

// The 30 x 30 sphere: opaque inside, blended at the rim, transparent in the corners.
std::unique_ptr<OBitmap> Sphere() {
  auto sphere = Pattern(30, 30);
  sphere->CreateAlphaPlane();
  uint8_t* alpha = sphere->AlphaAccess();
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      const int d = (x - 15) * (x - 15) + (y - 15) * (y - 15);
      alpha[y * 30 + x] = d < 169 ? 0 : d < 225 ? static_cast<uint8_t>((d - 169) * 4) : 255;
    }
  }
  return sphere;
}

// The 800 x 600 keyed picture: the pattern keyed on its top-left colour, and a picture whose round window
// of the same pattern sits in a frame of the key colour, as the splash and the button pictures are keyed.
std::unique_ptr<OBitmap> KeyedPattern(bool window) {
  auto picture = Pattern(800, 600);
  if (window) {
    PixelView v = picture->PixelAccess();
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) {
        if ((x - 400) * (x - 400) + (y - 300) * (y - 300) > 280 * 280) std::memset(v.bits + y * v.rowLength + x * 3, 0, 3);
      }
    }
  }
  picture->SetColorKey(-1);
  return picture;
}

// SDL surfaces and pixman images of our pictures. The sprite's transparency t becomes the opacity 255 - t.
using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Image = std::unique_ptr<pixman_image_t, decltype(&pixman_image_unref)>;

Surface SdlSurface(int width, int height, Uint32 format) {
  return Surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, SDL_BITSPERPIXEL(format), format), SDL_FreeSurface);
}

Surface SdlPicture(OBitmap& picture) {
  Surface s = SdlSurface(picture.Width(), picture.Height(), SDL_PIXELFORMAT_BGR24);
  PixelView v = picture.PixelAccess();
  for (int y = 0; y < v.height; ++y) {
    std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, v.bits + y * v.rowLength, static_cast<size_t>(v.width) * 3);
  }
  return s;
}

Surface SdlSprite(OBitmap& sprite) {
  Surface s = SdlSurface(sprite.Width(), sprite.Height(), SDL_PIXELFORMAT_ARGB8888);
  PixelView v = sprite.PixelAccess();
  const uint8_t* alpha = sprite.AlphaAccess();
  for (int y = 0; y < v.height; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < v.width; ++x) {
      const uint8_t* p = v.bits + y * v.rowLength + x * 3;
      row[x] = Uint32(255 - alpha[y * v.width + x]) << 24 | Uint32(p[2]) << 16 | Uint32(p[1]) << 8 | p[0];
    }
  }
  SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
  return s;
}

Image PixmanSprite(OBitmap& sprite, std::vector<uint32_t>& bits) {
  PixelView v = sprite.PixelAccess();
  const uint8_t* alpha = sprite.AlphaAccess();
  bits.resize(static_cast<size_t>(v.width) * v.height);
  for (int y = 0; y < v.height; ++y) {
    for (int x = 0; x < v.width; ++x) {
      const uint8_t* p = v.bits + y * v.rowLength + x * 3;
      const uint32_t a = 255 - alpha[y * v.width + x];
      auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
      bits[static_cast<size_t>(y) * v.width + x] = a << 24 | pre(p[2]) << 16 | pre(p[1]) << 8 | pre(p[0]);
    }
  }
  return Image(pixman_image_create_bits(PIXMAN_a8r8g8b8, v.width, v.height, bits.data(), v.width * 4),
               pixman_image_unref);
}

Image PixmanScreen(pixman_format_code_t format, std::vector<uint32_t>& bits) {
  const int stride = (800 * PIXMAN_FORMAT_BPP(format) / 8 + 3) / 4 * 4;
  bits.assign(static_cast<size_t>(stride) / 4 * 600, 0xFFFFFFFF);
  return Image(pixman_image_create_bits(format, 800, 600, bits.data(), stride), pixman_image_unref);
}

void BM_OpaqueBlit800x600(benchmark::State& state) {
  OBitmap screen(800, 600);
  auto picture = Pattern(800, 600);
  Measure(state, 800 * 600 * 3, [&] { screen.Blit(picture.get(), 0, 0); });
}

void BM_ColorKeyBlit800x600(benchmark::State& state) {
  OBitmap screen(800, 600);
  auto picture = KeyedPattern(state.range(0) != 0);
  Measure(state, 800 * 600 * 3, [&] { screen.Blit(picture.get(), 0, 0); });
}

// SDL's keyed blit of the same picture between 24-bit surfaces; with RLE, its runs are found at the first blit.
void BM_Peer_SdlColorKey800x600(benchmark::State& state, bool rle) {
  OBitmap screen(800, 600);
  auto picture = KeyedPattern(state.range(0) != 0);
  Surface from = SdlPicture(*picture);
  Surface to = SdlSurface(800, 600, SDL_PIXELFORMAT_BGR24);
  const int32_t key = picture->colorKey;
  SDL_SetColorKey(from.get(), SDL_TRUE, SDL_MapRGB(from->format, Uint8(key >> 16), Uint8(key >> 8), Uint8(key)));
  SDL_SetSurfaceRLE(from.get(), rle ? 1 : 0);
  MeasurePeer(state, 800 * 600 * 3, [&] { screen.Blit(picture.get(), 0, 0); },
              [&] { SDL_BlitSurface(from.get(), nullptr, to.get(), nullptr); });
}

void BM_AlphaBlit30x30(benchmark::State& state) {
  OBitmap screen(800, 600);
  auto sphere = Sphere();
  Measure(state, 30 * 30 * 3, [&] { screen.Blit(sphere.get(), 400, 300); });
}

// SDL's alpha blend of the sprite (32-bit with opacity) into a 24-bit or a 32-bit screen surface.
void BM_Peer_SdlBlend30x30(benchmark::State& state, Uint32 screenFormat) {
  OBitmap screen(800, 600);
  auto sphere = Sphere();
  Surface sprite = SdlSprite(*sphere);
  Surface to = SdlSurface(800, 600, screenFormat);
  SDL_Rect at{400, 300, 30, 30};
  MeasurePeer(state, 30 * 30 * 3, [&] { screen.Blit(sphere.get(), 400, 300); },
              [&] { SDL_BlitSurface(sprite.get(), nullptr, to.get(), &at); });
}

// pixman's OVER of the premultiplied sprite into a 24-bit or a 32-bit screen.
void BM_Peer_PixmanOver30x30(benchmark::State& state, pixman_format_code_t screenFormat) {
  OBitmap screen(800, 600);
  auto sphere = Sphere();
  std::vector<uint32_t> spriteBits, screenBits;
  Image sprite = PixmanSprite(*sphere, spriteBits);
  Image to = PixmanScreen(screenFormat, screenBits);
  MeasurePeer(state, 30 * 30 * 3, [&] { screen.Blit(sphere.get(), 400, 300); },
              [&] { pixman_image_composite32(PIXMAN_OP_OVER, sprite.get(), nullptr, to.get(), 0, 0, 0, 0, 400, 300, 30, 30); });
}

void BM_JpegPictureFromClipFile800x600(benchmark::State& state) {
  clipwriter::ClipWriter writer;
  writer.AddJpegPicture(*Pattern(800, 600), 85);
  const std::vector<uint8_t> file = writer.Bytes();
  for (auto _ : state) {
    OClip clip;
    if (!LoadClipData(&clip, file.data(), file.size()) || clip.frameCount != 1) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(clip.frames.data());
  }
  state.counters["file_bytes"] = static_cast<double>(file.size());
}

BENCHMARK(BM_OpaqueBlit800x600);
// Argument 0: the striped pattern keyed on its top-left colour (few keyed pixels); 1: a round window in a key frame.
BENCHMARK(BM_ColorKeyBlit800x600)->Arg(0)->Arg(1);
BENCHMARK_CAPTURE(BM_Peer_SdlColorKey800x600, plain, false)->Arg(0)->Arg(1);
BENCHMARK_CAPTURE(BM_Peer_SdlColorKey800x600, rle, true)->Arg(0)->Arg(1);
BENCHMARK(BM_AlphaBlit30x30);
BENCHMARK_CAPTURE(BM_Peer_SdlBlend30x30, into24, SDL_PIXELFORMAT_BGR24);
BENCHMARK_CAPTURE(BM_Peer_SdlBlend30x30, into32, SDL_PIXELFORMAT_RGB888);
BENCHMARK_CAPTURE(BM_Peer_PixmanOver30x30, into24, PIXMAN_r8g8b8);
BENCHMARK_CAPTURE(BM_Peer_PixmanOver30x30, into32, PIXMAN_x8r8g8b8);
BENCHMARK(BM_JpegPictureFromClipFile800x600)->Unit(benchmark::kMillisecond);

}  // namespace
