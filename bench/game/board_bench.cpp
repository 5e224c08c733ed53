// Processor time of the drawn board's ticks on the headless desktop with changed-rectangle redraws: the worst
// tick of whole computer-played games, a tick while every cell of a full board fades in, and the ticks that show
// a turn of the aim.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "drawn_game.h"
#include "game/aim.h"

namespace {

double threadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

// Each iteration replays the same seeded game, so a tick's cost is the least it took in any replay: what the
// tick itself costs, without the other programs sharing the processor. A tick is the screen's tick (motion and
// changed-rectangle redraw), the board's and the counters' animations, and the rules' step; the tick in which
// the computer chooses its shot is counted apart, since the choice is its thinking and not drawing.
void BM_WorstTickOfADrawnGame(benchmark::State& state) {
  DrawnGame game;
  OConfig definitions;
  if (!game.loadData() || !readGameDefinitions(dataPath("main.dat").c_str(), definitions)) {
    state.SkipWithError("the generated game data is missing");
    return;
  }
  const int32_t variant = static_cast<int32_t>(state.range(0));
  std::vector<double> drawing, whole;
  std::vector<bool> choice;
  for (auto _ : state) {
    game.definition = definitionOf(definitions, variant, 1);
    game.start(static_cast<uint32_t>(17 + variant));
    for (size_t tick = 0; game.rules->phase != kPhaseFinished; ++tick) {
      const int32_t phaseBefore = game.rules->phase;
      const double t0 = threadSeconds();
      game.platform.AdvanceClock(10);
      game.screen.Tick(10);
      const double t1 = threadSeconds();
      game.session->tick(10);
      const double t2 = threadSeconds();
      if (tick == drawing.size()) {
        drawing.push_back(t1 - t0);
        whole.push_back(t2 - t0);
        choice.push_back(phaseBefore == kPhaseThinking && game.rules->phase != kPhaseThinking);
      } else {
        drawing[tick] = std::min(drawing[tick], t1 - t0);
        whole[tick] = std::min(whole[tick], t2 - t0);
      }
    }
  }
  double worstDrawing = 0, worstTick = 0, worstChoice = 0, total = 0;
  for (size_t i = 0; i < whole.size(); ++i) {
    worstDrawing = std::max(worstDrawing, drawing[i]);
    if (choice[i]) {
      worstChoice = std::max(worstChoice, whole[i] - drawing[i]);
    } else {
      worstTick = std::max(worstTick, whole[i]);
    }
    total += whole[i];
  }
  state.counters["worst_tick_ms"] = worstTick * 1e3;
  state.counters["worst_drawing_ms"] = worstDrawing * 1e3;
  state.counters["worst_choice_ms"] = worstChoice * 1e3;
  state.counters["mean_tick_us"] = whole.empty() ? 0 : total / static_cast<double>(whole.size()) * 1e6;
  state.counters["ticks"] = static_cast<double>(whole.size());
}
BENCHMARK(BM_WorstTickOfADrawnGame)->Arg(0)->Arg(4)->Arg(8)->Iterations(5)->Unit(benchmark::kMillisecond);

// A board dealt full (rings 3..11) whose spheres all fade in together: one tick of the screen and the board.
void BM_TickWhileAllCellsFadeIn(benchmark::State& state) {
  DrawnGame game;
  if (!game.loadData()) {
    state.SkipWithError("the generated game data is missing");
    return;
  }
  game.definition.start_row_count = kSectorRows;
  game.start(7);
  RDrawnBoard& f = *game.field;
  auto restart = [&] {
    for (const auto& column : f.spheres) {
      for (const auto& b : column) {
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
  for (const auto& column : f.spheres) {
    for (const auto& b : column) spheres += b != nullptr ? 1 : 0;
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
}
BENCHMARK(BM_TickWhileAllCellsFadeIn)->Unit(benchmark::kMicrosecond);

// A person aims the armed shooter over a new board (three rings), a normal step at a time as a held key turns it (or
// the pointer moves): the tick that traces the shot again and moves the mark and the guide's dots, and the tick
// that redraws them. Without the guide (0) and with it (1); calm effects, so nothing else moves.
void BM_TicksThatShowATurnOfTheAim(benchmark::State& state) {
  DrawnGame game;
  if (!game.loadData()) {
    state.SkipWithError("the generated game data is missing");
    return;
  }
  game.definition.start_row_count = 3;
  game.definition.player_by_segment = {0, 0, 0, 0, 0, 0};
  game.definition.playerCount = 1;
  game.computerPlays = false;
  game.start(7);
  game.session->setCalmEffects(true);
  game.session->setAimGuide(state.range(0) != 0);
  for (int32_t t = 0; t < 5000 && !game.session->atRest(); t += 10) game.tick(10);
  if (!game.session->atRest()) state.SkipWithError("the board does not come to rest");
  double direction = 1, dots = 0, turns = 0;
  for (auto _ : state) {
    if (!game.session->turnAim(direction * kAimNormalDegrees)) direction = -direction;
    game.session->tick(10);
    game.screen.Tick(10);
    dots += static_cast<double>(game.session->aim().shownDots().size());
    ++turns;
  }
  state.counters["mean_dots"] = turns > 0 ? dots / turns : 0;
}
BENCHMARK(BM_TicksThatShowATurnOfTheAim)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
