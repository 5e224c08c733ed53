// The help screen lays the whole rules text out again for every page it shows, and breaks it into pages once when
// it is made; the top ten lays out twenty rows and fits each name to its room.
#include <benchmark/benchmark.h>

#include <string>

#include "text/clip_text.h"
#include "text/text_fit.h"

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

// The rules broken into the help's pages between sentences, as the help screen does once when it is made: every
// page laid out again for each sentence tried on it.
void RulesIntoPages(benchmark::State& state) {
  std::string text;
  for (int p = 0; p < 8; ++p) {
    text += "    The spheres fly in a straight line, bounce off the walls and stick to the first sphere they touch.";
    for (int s = 0; s < 5; ++s) text += "  Join two or more of one colour and the whole group vanishes at once.";
    text += " \n \n";
  }
  text += "~center Have fun !!! ";
  AClipText clip(0, 0, 256, 282);
  clip.style.pointSize = 10;
  clip.style.styleFlags = 0;
  clip.width = 256;
  clip.height = 282;
  size_t pages = 0;
  for (auto _ : state) pages = SplitIntoPages(clip, text, AClipText::kJustify).size();
  state.counters["pages"] = static_cast<double>(pages);
  state.counters["chars"] = static_cast<double>(text.size());
}
BENCHMARK(RulesIntoPages)->Unit(benchmark::kMillisecond);

// A name too long for its room, cut with an ellipsis.
void NameWithEllipsis(benchmark::State& state) {
  TextStyle style = AClipText::DefaultStyle();
  style.styleFlags = TextStyle::kItalic;
  style.pointSize = 13;
  for (auto _ : state) benchmark::DoNotOptimize(FitWithEllipsis("WWWWWWWWWWWWWWW", style, 100));
}
BENCHMARK(NameWithEllipsis)->Unit(benchmark::kMicrosecond);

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
