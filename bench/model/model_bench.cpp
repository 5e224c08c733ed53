// What one trial shot of the computer player costs: copying the field, tracing the path, resolving the group.
#include <benchmark/benchmark.h>

#include "model/computer.h"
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

// Every angle of all six shooters, through the computer player's own search, as a whole decision over six
// shooters does.
void BM_SixShooterSweep(benchmark::State& state) {
  Crowded board;
  RField& field = *board.field;
  for (auto _ : state) {
    for (int32_t i = 0; i < kSectorCount; ++i) {
      field.current_shooter = i;
      benchmark::DoNotOptimize(bestAngleFor(field));
    }
  }
}
BENCHMARK(BM_SixShooterSweep)->Unit(benchmark::kMicrosecond);

}  // namespace
