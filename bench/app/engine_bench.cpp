// One engine tick of a busy 800 x 600 screen: fifty moving 30 x 30 clips, drawn and copied to the window.
#include <benchmark/benchmark.h>

#include <random>

#include "app/engine.h"
#include "app/main_window.h"
#include "platform/headless_platform.h"

namespace {

class BenchWindow : public OMainWindow {
 public:
  using OMainWindow::OMainWindow;
  bool OnCreate() override { return true; }
};

void BusyScene(benchmark::State& state, int32_t redrawMode) {
  HeadlessPlatform platform;
  BenchWindow window(platform);
  window.Create("bench", 800, 600);
  window.SetFrameInterval(10);
  OEngine screen(&window, 0, 0, 800, 600);
  screen.redrawMode = redrawMode;
  screen.backgroundColor = 0xEBEBEB;
  std::mt19937 random(1);
  for (int i = 0; i < 50; ++i) {
    auto* clip = new OClip;
    auto* frame = new OBitmap;
    frame->Create(30, 30, static_cast<int32_t>(random() & 0xFFFFFF));
    clip->AddFrame(frame);
    clip->x = random() % 770;
    clip->y = random() % 570;
    clip->depth = random() % 10;
    clip->velocityX = static_cast<double>(random() % 7) - 3;
    clip->velocityY = static_cast<double>(random() % 7) - 3;
    screen.AddClip(clip);
  }
  OEngine* slot = nullptr;
  screen.Show(&slot);
  for (auto _ : state) {
    screen.Tick(10);
    // Keep every clip on the screen: bounce off the edges (fifty comparisons, nothing next to the drawing).
    for (OClip* clip : screen.clips) {
      if (clip->x < 0 || clip->x > 770) clip->velocityX = -clip->velocityX;
      if (clip->y < 0 || clip->y > 570) clip->velocityY = -clip->velocityY;
    }
  }
}

void BM_TickChangedRectangles(benchmark::State& state) {
  BusyScene(state, OEngine::kRedrawChanged);
}
void BM_TickFullRedraw(benchmark::State& state) {
  BusyScene(state, OEngine::kRedrawAll);
}
BENCHMARK(BM_TickChangedRectangles);
BENCHMARK(BM_TickFullRedraw);

}  // namespace
