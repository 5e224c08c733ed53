// What one trial shot of the computer player costs: copying the field, tracing the path, resolving the group.
#include <benchmark/benchmark.h>

#include <memory>

#include "model/computer.h"
#include "model/definitions.h"
#include "model/field.h"

namespace {

// A crowded board: seven of the nine rings dealt, six colours.
struct Crowded {
  Crowded() : field(deal()) {}
  static std::unique_ptr<RField> deal() {
    GameDefinition rules;
    rules.start_row_count = 7;
    auto f = std::make_unique<RField>(rules);
    f->deal(2024);
    return f;
  }
  std::unique_ptr<RField> field;
};

void BM_CopyFrom(benchmark::State& state) {
  Crowded board;
  RField scratch(board.field->rules());
  for (auto _ : state) {
    scratch.copyFrom(*board.field);
    benchmark::DoNotOptimize(scratch.sphere_colors);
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

// Every angle of all six shooters, through the computer player's own search, as a whole decision over six
// shooters does.
void BM_SixShooterSweep(benchmark::State& state) {
  Crowded board;
  RField& field = *board.field;
  for (auto _ : state) {
    for (int32_t i = 0; i < kSectorCount; ++i) {
      double angle = 0.0;
      benchmark::DoNotOptimize(bestAngleFor(field, i, angle));
    }
  }
}
BENCHMARK(BM_SixShooterSweep)->Unit(benchmark::kMicrosecond);

}  // namespace
