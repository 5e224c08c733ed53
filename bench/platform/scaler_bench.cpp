// The picture scaler at the sizes the 800 x 600 picture is shown at (the full screen on 1280 x 1024, 1920 x 1080
// and 2560 x 1600, the doubled window), on every processor code the machine has: a 30 x 30 changed rectangle (what
// a moving sphere changes in a frame) and the whole picture (a new layout), beside SDL_SoftStretchLinear of the
// same picture. The peer's benchmarks report ours/sdl: our whole picture (best code) over SDL's time.
#include <benchmark/benchmark.h>
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/scaler.h"

namespace {

constexpr int32_t kWidth = 800, kHeight = 600;

struct Shown {
  const char* name;  // the factor, as players meet it
  int32_t width, height;
};
const Shown kShown[] = {{"1.6", 1280, 960}, {"1.8", 1440, 1080}, {"2", 1600, 1200}, {"2.67", 2133, 1600}};

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface MakeSurface(int32_t width, int32_t height) {
  return Surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
}

// The game's picture stands in as smooth gradients with a little noise: every filter tap does real work.
Surface Picture() {
  Surface s = MakeSurface(kWidth, kHeight);
  std::mt19937 random(5);
  for (int32_t y = 0; y < kHeight; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int32_t x = 0; x < kWidth; ++x) {
      row[x] = 0xFF000000u | ((x * 255 / kWidth) << 16) | ((y * 255 / kHeight) << 8) | (random() & 0x3F);
    }
  }
  return s;
}

PixelView32 View(SDL_Surface* s) { return PixelView32{static_cast<uint8_t*>(s->pixels), s->w, s->h, s->pitch}; }

void ScaleRectangle(benchmark::State& state, Shown shown, ScalerCode code, ScaleRect part) {
  Surface from = Picture(), to = MakeSurface(shown.width, shown.height);
  Scaler scaler(kWidth, kHeight, shown.width, shown.height);
  scaler.Use(code);
  const ScaleRect reach = scaler.Reach(part);
  for (auto _ : state) {
    benchmark::DoNotOptimize(scaler.Scale(View(from.get()), part, View(to.get())));
    benchmark::ClobberMemory();
  }
  state.counters["window_px"] = static_cast<double>(reach.width) * reach.height;
  state.SetItemsProcessed(state.iterations() * reach.width * reach.height);
}

double SecondsOf(const std::function<void()>& fn) {
  fn();
  double best = 1e30;
  for (int run = 0; run < 5; ++run) {
    const uint64_t start = SDL_GetPerformanceCounter();
    fn();
    best = std::min(best, static_cast<double>(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency());
  }
  return best;
}

void SdlStretch(benchmark::State& state, Shown shown, ScaleRect part) {
  Surface from = Picture(), to = MakeSurface(shown.width, shown.height);
  const bool whole = part.width == kWidth && part.height == kHeight;
  SDL_Rect source{part.x, part.y, part.width, part.height};
  // The same part of the window ours writes for that rectangle (SDL has no margin: this is its output's size).
  Scaler scaler(kWidth, kHeight, shown.width, shown.height);
  const ScaleRect reach = scaler.Reach(part);
  SDL_Rect target{reach.x, reach.y, reach.width, reach.height};
  auto stretch = [&] { SDL_SoftStretchLinear(from.get(), &source, to.get(), &target); };
  for (auto _ : state) {
    stretch();
    benchmark::ClobberMemory();
  }
  state.counters["window_px"] = static_cast<double>(reach.width) * reach.height;
  state.SetItemsProcessed(state.iterations() * reach.width * reach.height);
  state.counters["ours/sdl"] = SecondsOf([&] { scaler.Scale(View(from.get()), part, View(to.get())); }) /
                               SecondsOf(stretch);
  if (!whole) state.SetLabel("a 30x30 source part; SDL's result differs from the whole picture's there");
}

bool Register() {
  const ScaleRect small{400, 300, 30, 30}, whole{0, 0, kWidth, kHeight};
  for (const Shown& shown : kShown) {
    const std::string at = std::string("/") + shown.name + "x";
    for (ScalerCode code : {ScalerCode::Plain, ScalerCode::Sse2, ScalerCode::Avx2}) {
      if (!ScalerCodeAvailable(code)) continue;
      const std::string with = at + "/" + ScalerCodeName(code);
      benchmark::RegisterBenchmark(("BM_Scale30x30" + with).c_str(), ScaleRectangle, shown, code, small);
      benchmark::RegisterBenchmark(("BM_ScaleWhole" + with).c_str(), ScaleRectangle, shown, code, whole)
          ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark(("BM_Peer_SdlStretch30x30" + at).c_str(), SdlStretch, shown, small);
    benchmark::RegisterBenchmark(("BM_Peer_SdlStretchWhole" + at).c_str(), SdlStretch, shown, whole)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}

const bool registered = Register();

}  // namespace
