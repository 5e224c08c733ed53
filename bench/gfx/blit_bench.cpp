// Blits are the inner loop of every frame: each benchmark also reports its time over memcpy of the same bytes.
#include <benchmark/benchmark.h>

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

// Nanoseconds of one memcpy of `bytes` (the best of several warm runs).
double MemcpyNanos(size_t bytes) {
  std::vector<uint8_t> from(bytes, 1), to(bytes);
  double best = 1e30;
  const int copies = static_cast<int>(std::max<size_t>(1, (64u << 20) / bytes));
  for (int run = 0; run < 5; ++run) {
    const double start = CpuNanos();
    for (int i = 0; i < copies; ++i) {
      std::memcpy(to.data(), from.data(), bytes);
      benchmark::DoNotOptimize(to.data());
      benchmark::ClobberMemory();
    }
    best = std::min(best, (CpuNanos() - start) / copies);
  }
  return best;
}

// Runs the blit as the benchmark's body and adds the counter vs_memcpy = blit time / memcpy time.
template <typename Blit>
void MeasureAgainstMemcpy(benchmark::State& state, size_t bytes, Blit blit) {
  const double memcpyNanos = MemcpyNanos(bytes);
  const double start = CpuNanos();
  for (auto _ : state) {
    blit();
    benchmark::ClobberMemory();
  }
  const double nanos = (CpuNanos() - start) / static_cast<double>(state.iterations());
  state.counters["vs_memcpy"] = nanos / memcpyNanos;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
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

void BM_OpaqueBlit800x600(benchmark::State& state) {
  OBitmap screen(800, 600);
  auto picture = Pattern(800, 600);
  MeasureAgainstMemcpy(state, 800 * 600 * 3, [&] { screen.Blit(picture.get(), 0, 0); });
}

void BM_ColourKeyBlit800x600(benchmark::State& state) {
  OBitmap screen(800, 600);
  auto picture = Pattern(800, 600);
  picture->SetColourKey(-1);
  MeasureAgainstMemcpy(state, 800 * 600 * 3, [&] { screen.Blit(picture.get(), 0, 0); });
}

void BM_AlphaBlit30x30(benchmark::State& state) {
  OBitmap screen(800, 600);
  auto sphere = Pattern(30, 30);
  sphere->CreateAlphaPlane();
  // Opaque inside, blended at the rim, transparent in the corners, as a sphere would be.
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      const int d = (x - 15) * (x - 15) + (y - 15) * (y - 15);
      sphere->pixelData->alphaPlane[y * 30 + x] = d < 169 ? 0 : d < 225 ? static_cast<uint8_t>((d - 169) * 4) : 255;
    }
  }
  MeasureAgainstMemcpy(state, 30 * 30 * 3, [&] { screen.Blit(sphere.get(), 400, 300); });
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
BENCHMARK(BM_ColourKeyBlit800x600);
BENCHMARK(BM_AlphaBlit30x30);
BENCHMARK(BM_JpegPictureFromClipFile800x600)->Unit(benchmark::kMillisecond);

}  // namespace
