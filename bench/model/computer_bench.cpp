// How long one decision of the computer player takes in its worst case: six shooters to choose from on a
// crowded board. It runs inside one 10 ms tick and should stay well under 1 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "computer_reference.h"
#include "model/computer.h"
#include "model/definitions.h"
#include "model/field.h"

namespace {

// Seven rings of six colours around the centre (252 spheres), all six shooters in one group, a colour each.
std::unique_ptr<RField> crowdedBoard() {
  GameDefinition d;
  d.start_row_count = 7;
  d.start_color_count = 6;
  d.mouse_select = true;
  d.multicolor = true;
  d.change_all_colors = true;
  d.shooter_groups = {0, 0, 0, 0, 0, 0};
  d.player_by_segment = {0, 0, 0, 0, 0, 0};
  d.playerCount = 1;
  auto field = std::make_unique<RField>(d);
  field->deal(2024);
  return field;
}

void ChooseFast(RField& field) { benchmark::DoNotOptimize(chooseShot(field)); }

template <void (*Choose)(RField&)>
void BM_Decision(benchmark::State& state) {
  const std::unique_ptr<RField> field = crowdedBoard();
  for (auto _ : state) {
    field->current_shooter = 0;
    Choose(*field);
    benchmark::DoNotOptimize(field->currentShooter()->angle);
  }
  state.counters["spheres"] = field->sphere_count;
}

}  // namespace

BENCHMARK(BM_Decision<ChooseFast>)->Name("chooseShot/six_shooters_crowded")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Decision<reference::chooseShot>)
    ->Name("chooseShot_plain/six_shooters_crowded")
    ->Unit(benchmark::kMicrosecond);
