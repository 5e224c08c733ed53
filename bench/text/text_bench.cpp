// The help screen lays the whole rules text out again for every page it shows; the top ten lays out twenty rows.
#include <benchmark/benchmark.h>

#include <string>

#include "text/clip_text.h"

namespace {

std::string RulesText() {
  std::string text = "~center ~bold How to play ~normal \n";
  for (int i = 0; i < 12; ++i) {
    text += "~justify The spheres fly in a straight line, bounce off the walls and stick to the first sphere "
            "they touch. ~italic Join two or more ~normal of one colour and the group vanishes. \n";
  }
  return text + "~center Have fun !!! ";
}

// One page of the rules in the help screen's text area, laid out from the start as the screen does.
void RulesPage(benchmark::State& state) {
  const std::string text = RulesText();
  AClipText clip(0, 0, 256, 282);
  int32_t pages = 0;
  for (auto _ : state) {
    clip.ClearText();
    clip.width = 256;
    clip.height = 282;
    clip.SetText(text, AClipText::kLeft, static_cast<int32_t>(state.range(0)));
    pages = clip.lastPage + 1;
  }
  state.counters["pages"] = pages;
  state.counters["chars"] = static_cast<double>(text.size());
}
BENCHMARK(RulesPage)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// A name and a score row of the top ten.
void TopTenRow(benchmark::State& state) {
  AClipText name(0, 0, 100, 30), score(0, 0, 100, 30);
  for (auto _ : state) {
    for (AClipText* text : {&name, &score}) {
      text->ClearText();
      text->width = 100;
      text->height = 30;
    }
    name.SetText("Bartholomew \n ", AClipText::kPlainLeft, 0);
    score.SetText("   12345 \n", AClipText::kPlainRight, 0);
  }
}
BENCHMARK(TopTenRow)->Unit(benchmark::kMicrosecond);

}  // namespace
