// Processor time of the drawn board's ticks on the headless desktop with changed-rectangle redraws: the worst
// tick of whole computer-played games, and a tick while every cell of a full board fades in.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

#include "drawn_game.h"
#include "model/random.h"

namespace {

double threadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

// One whole game per iteration. A tick is the screen's tick (motion and redraw), the board's and the counters'
// animations, and the rules' step; the tick in which the computer chooses its shot is counted apart, since
// the choice is the computer's thinking and not drawing.
void BM_WorstTickOfADrawnGame(benchmark::State& state) {
  DrawnGame game;
  if (!game.loadData() || !readGameDefinitions(dataPath("main.dat").c_str())) {
    state.SkipWithError("the generated game data is missing");
    return;
  }
  const int32_t variant = static_cast<int32_t>(state.range(0));
  double worstDrawing = 0, worstWithRules = 0, worstChoice = 0, total = 0;
  int64_t ticks = 0;
  uint32_t seed = 1;
  for (auto _ : state) {
    selectGameDefinition(variant, 1);
    setGameSpeed(3);
    seedRandom(seed++);
    game.start();
    while (game.rules->phase != kPhaseFinished) {
      const int32_t phaseBefore = game.rules->phase;
      const double t0 = threadSeconds();
      game.platform.AdvanceClock(10);
      game.screen.Tick(10);
      game.field->tickAll(10);
      for (auto* set : {&game.screen.scores, &game.screen.attempts}) {
        for (auto& c : *set) c->tick(10);
      }
      const double t1 = threadSeconds();
      game.rules->tick(10);
      game.rules->armComputer();
      const double t2 = threadSeconds();
      const bool chose = phaseBefore == kPhaseThinking && game.rules->phase != kPhaseThinking;
      worstDrawing = std::max(worstDrawing, t1 - t0);
      if (chose) {
        worstChoice = std::max(worstChoice, t2 - t1);
      } else {
        worstWithRules = std::max(worstWithRules, t2 - t0);
      }
      total += t2 - t0;
      ++ticks;
    }
  }
  state.counters["worst_tick_ms"] = worstWithRules * 1e3;
  state.counters["worst_drawing_ms"] = worstDrawing * 1e3;
  state.counters["worst_choice_ms"] = worstChoice * 1e3;
  state.counters["mean_tick_us"] = ticks > 0 ? total / ticks * 1e6 : 0;
  state.counters["ticks"] = static_cast<double>(ticks);
}
BENCHMARK(BM_WorstTickOfADrawnGame)->Arg(0)->Arg(4)->Arg(8)->Iterations(3)->Unit(benchmark::kMillisecond);

// A board dealt full (rings 3..11) whose spheres all fade in together: one tick of the screen and the board.
void BM_TickWhileAllCellsFadeIn(benchmark::State& state) {
  DrawnGame game;
  if (!game.loadData()) {
    state.SkipWithError("the generated game data is missing");
    return;
  }
  GameDefinition saved = gameDefinition;
  gameDefinition.start_row_count = kSectorRows;
  setGameSpeed(3);
  seedRandom(7);
  game.start();
  RVisualField& f = *game.field;
  auto restart = [&] {
    for (const auto& column : f.balls) {
      for (RVisualBall* b : column) {
        if (b == nullptr) continue;
        b->delay = 0;
        b->startAppear();
        // Half way in: every sphere is drawn, blended.
        b->alpha = 128;
      }
    }
  };
  restart();
  int32_t spheres = 0;
  for (const auto& column : f.balls) {
    for (RVisualBall* b : column) spheres += b != nullptr ? 1 : 0;
  }
  int32_t sinceRestart = 0;
  for (auto _ : state) {
    game.screen.Tick(10);
    f.tickAll(10);
    if (++sinceRestart == 10) {
      state.PauseTiming();
      restart();
      sinceRestart = 0;
      state.ResumeTiming();
    }
  }
  state.counters["spheres"] = spheres;
  gameDefinition = saved;
}
BENCHMARK(BM_TickWhileAllCellsFadeIn)->Unit(benchmark::kMicrosecond);

}  // namespace
