// What one trial shot of the computer player costs: copying the field, tracing the path, resolving the group.
#include <benchmark/benchmark.h>

#include "model/definitions.h"
#include "model/field.h"
#include "model/random.h"

namespace {

// A crowded board: seven of the nine rings dealt, six colours.
struct Crowded {
  Crowded() : field(deal()) {}
  static RField* deal() {
    seedRandom(2024);
    gameDefinition.start_row_count = 7;
    RField* f = new RField;
    gameDefinition = GameDefinition{};
    return f;
  }
  ~Crowded() { delete field; }
  RField* field;
};

void BM_CopyFrom(benchmark::State& state) {
  Crowded board;
  RField scratch;
  for (auto _ : state) {
    scratch.copyFrom(*board.field);
    benchmark::DoNotOptimize(scratch.ball_colors);
  }
}
BENCHMARK(BM_CopyFrom);

void BM_TracePath(benchmark::State& state) {
  Crowded board;
  RShooter& s = *board.field->shooters[0];
  double a = s.angle_min;
  for (auto _ : state) {
    s.angle = a;
    s.tracePath();
    benchmark::DoNotOptimize(s.target_col);
    a += 0.05;
    if (a > s.angle_max) a = s.angle_min;
  }
}
BENCHMARK(BM_TracePath);

// Every angle of all six shooters, each on a fresh copy, as a whole decision over six shooters does.
void BM_SixShooterSweep(benchmark::State& state) {
  Crowded board;
  RField scratch;
  int64_t trials = 0;
  for (auto _ : state) {
    for (int32_t i = 0; i < 6; ++i) {
      const RShooter& real = *board.field->shooters[i];
      for (double a = real.angle_min; a <= real.angle_max; a += 0.05) {
        scratch.copyFrom(*board.field);
        scratch.current_shooter = i;
        RShooter& s = *scratch.shooters[i];
        s.angle = a;
        s.tracePath();
        if (s.shot_result != kShotLanded) continue;
        s.placeShotSphere();
        scratch.markGroup();
        if (scratch.group_size > 2) {
          scratch.clearMarked();
          scratch.markLoose();
          scratch.clearMarked();
        } else {
          scratch.unmarkAll();
        }
        benchmark::DoNotOptimize(scratch.fallen_count);
        ++trials;
      }
    }
  }
  state.counters["trials"] = benchmark::Counter(static_cast<double>(trials), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SixShooterSweep)->Unit(benchmark::kMicrosecond);

}  // namespace
