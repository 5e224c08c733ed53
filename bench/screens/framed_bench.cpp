// Opening and closing the options screen over a full-window screen, one tick while it is open, and turning a
// page of the help (the whole rules laid out again for the page, the screen redrawn).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include "app/main_window.h"
#include "platform/headless_platform.h"
#include "screens/help_wnd.h"
#include "screens/options_wnd.h"
#include "screens/shared_resources.h"

namespace {

class BenchWindow : public OMainWindow {
 public:
  using OMainWindow::OMainWindow;
  bool OnCreate() override { return true; }
};

// The game's values as plain fields; the benchmark never changes them.
class Values : public GameScreenValues {
 public:
  int32_t GameKind() const override { return 0; }
  void SetGameKind(int32_t) override {}
  int32_t Level() const override { return 1; }
  void SetLevel(int32_t) override {}
  int32_t GameSpeed() const override { return 3; }
  void SetGameSpeed(int32_t) override {}
  bool SoundOn() const override { return false; }
  void SetSoundOn(bool) override {}
  bool Autosave() const override { return false; }
  void SetAutosave(bool) override {}
  bool PlayerIsComputer(int32_t) const override { return false; }
  void SetPlayerIsComputer(int32_t, bool) override {}
  bool AimGuide() const override { return false; }
  void SetAimGuide(bool) override {}
  bool CalmEffects() const override { return false; }
  void SetCalmEffects(bool) override {}
  int32_t EffectsVolume() const override { return kLoudestVolume; }
  void SetEffectsVolume(int32_t) override {}
  const Bindings& Controls() const override { return bindings; }
  void SetControls(const Bindings&) override {}
  bool NewGameNeeded() const override { return false; }
  void SetNewGameNeeded(bool) override {}
  void SaveSettings() override {}
  void StartNewGame() override {}

 private:
  Bindings bindings;
};

class NoDialogs : public DialogOpener {
 public:
  void ShowRestartBox() override {}
  void ShowClearScoresBox() override {}
  void ShowTopTenScreen() override {}
};

// The shared pictures loaded and a full-window screen shown; the dialog of `run` opens over it.
template <typename Run>
void OverGame(benchmark::State& state, Run run) {
  if (chdir(HEX_BENCH_DATA_DIR) != 0) {
    state.SkipWithError("no game data");
    return;
  }
  LoadInterfaceClips();
  {
    HeadlessPlatform platform;
    BenchWindow window(platform);
    window.Create("bench", 800, 600);
    OEngine game(&window, 0, 0, 800, 600);
    game.backgroundColor = 0x405060;
    game.Show(&window.currentScreen);
    run(window);
  }
  FreeInterfaceClips();
}

void OptionsOverGame(benchmark::State& state, bool tickOnly) {
  OverGame(state, [&](BenchWindow& window) {
    Values values;
    NoDialogs dialogs;
    AOptionsWnd options(&window, 175, 10, 339, 563, values, dialogs);
    options.Init();
    if (tickOnly) options.Show(&window.currentScreen);
    for (auto _ : state) {
      if (tickOnly) {
        options.Tick(10);
      } else {
        options.Show(&window.currentScreen);
        options.Close(1);
      }
    }
    if (tickOnly) options.Close(1);
  });
}

// Page Down and Page Up in turn between the first two pages of the help.
void BM_TurnHelpPage(benchmark::State& state) {
  OverGame(state, [&](BenchWindow& window) {
    AHelpWnd help(&window, 175, 35, 338, 529);
    help.Init();
    help.Show(&window.currentScreen);
    bool forward = true;
    for (auto _ : state) {
      window.OnKeyDown(forward ? vk::PageDown : vk::PageUp, 0);
      forward = !forward;
    }
    state.counters["pages"] = help.lastPage + 1;
    help.Close(1);
  });
}
BENCHMARK(BM_TurnHelpPage)->Unit(benchmark::kMillisecond);

void BM_OpenAndCloseOptions(benchmark::State& state) { OptionsOverGame(state, false); }
void BM_TickOpenOptions(benchmark::State& state) { OptionsOverGame(state, true); }
BENCHMARK(BM_OpenAndCloseOptions);
BENCHMARK(BM_TickOpenOptions);

}  // namespace
