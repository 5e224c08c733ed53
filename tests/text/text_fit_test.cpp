// Fitting text into its room: names cut with an ellipsis between whole characters, lines wrapped between words,
// and pages broken between paragraphs and sentences, each page laid out alone within the clip.
#include <sstream>
#include <string>
#include <vector>

#include "platform/utf8.h"
#include "text/clip_text.h"
#include "text/text_fit.h"
#include "text_fixture.h"

namespace {

TextStyle NameStyle() {
  TextStyle s = AClipText::DefaultStyle();
  s.styleFlags = TextStyle::kItalic;
  s.pointSize = 13;
  return s;
}

int32_t Width(const std::string& text, const TextStyle& style) {
  OBitmap b(1, 1);
  int32_t w = 0, h = 0;
  EXPECT_TRUE(b.MeasureText(text, style, &w, &h));
  return w;
}

// The words of a text in order, whatever spaces and line feeds stand between them.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(FitWithEllipsis, KeepsWhatFitsAndCutsTheRestBetweenWholeCharacters) {
  const TextStyle style = NameStyle();
  const std::string ellipsis = "\u2026";
  ASSERT_TRUE(OBitmap::FontHas(ellipsis, style)) << "the game's serif has an ellipsis of its own";
  struct Case {
    std::string name;
    int32_t width;
  };
  const Case cases[] = {
      {"Ann", 100},
      {"WWWWWWWWWWWWWWW", 100},
      {"Zo\u00EB\u00EB\u00EB\u00EB\u00EB\u00EB\u00EB\u00EB\u00EB\u00EB\u00EB\u00EB", 60},  // two bytes a letter
      {"Maximilian       Bernadotte", Width("Maximilian   ", style) + Width(ellipsis, style)},
      {"W", 3},
  };
  for (const Case& c : cases) {
    const std::string fitted = FitWithEllipsis(c.name, style, c.width);
    SCOPED_TRACE(c.name + " in " + std::to_string(c.width) + ": " + fitted);
    if (Width(c.name, style) <= c.width) {
      EXPECT_EQ(fitted, c.name);
      continue;
    }
    ASSERT_TRUE(EndsWith(fitted, ellipsis));
    const std::string kept = fitted.substr(0, fitted.size() - ellipsis.size());
    EXPECT_EQ(c.name.compare(0, kept.size(), kept), 0) << "a start of the name";
    EXPECT_TRUE(kept.empty() || kept.back() != ' ') << "no space before the ellipsis";
    // Cut between two characters of the name, never inside a two-byte letter.
    size_t boundary = 0;
    while (boundary < kept.size()) NextUtf8Character(c.name, &boundary);
    EXPECT_EQ(boundary, kept.size());
    if (kept.empty()) continue;  // not even one letter fits
    EXPECT_LE(Width(fitted, style), c.width);
    // The longest start that fits: one more character would not.
    size_t next = kept.size();
    while (next < c.name.size() && c.name[next] == ' ') ++next;
    NextUtf8Character(c.name, &next);
    EXPECT_GT(Width(c.name.substr(0, next) + ellipsis, style), c.width);
  }
  EXPECT_EQ(FitWithEllipsis("Maximilian       Bernadotte", style, cases[3].width), "Maximilian" + ellipsis);
}

TEST(FitWithEllipsis, AFontWithoutTheEllipsisGetsThreeDots) {
  TextStyle style = NameStyle();
  style.faceName = "Hexorbia No Such Face";
  // fontconfig falls back to some installed face: the dots or the ellipsis, whichever it draws.
  const std::string fitted = FitWithEllipsis("WWWWWWWWWWWWWWW", style, 80);
  EXPECT_TRUE(EndsWith(fitted, OBitmap::FontHas("\u2026", style) ? "\u2026" : "...")) << fitted;
}

TEST(WrapLines, EveryLineFitsAndNoWordIsLost) {
  const TextStyle style = NameStyle();
  const std::string text = "Two groups of three shooters take turns, and you pick which one fires.  They share one "
                           "colour. Incomprehensibilities";
  for (const int32_t width : {280, 150, 60}) {
    const std::vector<std::string> lines = WrapLines(text, style, width);
    std::string joined;
    for (const std::string& line : lines) {
      joined += line + " ";
      // Only a lone word may be wider than the line.
      if (line.find(' ') != std::string::npos) {
        EXPECT_LE(Width(line, style), width) << line;
      }
    }
    EXPECT_EQ(Words(joined), Words(text)) << width;
    EXPECT_EQ(lines.size() > 1, width < Width(text, style)) << width;
  }
}

class SplitIntoPagesTest : public ::testing::Test {
 protected:
  // A clip of the help's kind: justified Times, a few lines high.
  void Size(int32_t width, int32_t lines) {
    clip.style = AClipText::DefaultStyle();
    clip.style.pointSize = 10;
    OBitmap b(1, 1);
    int32_t w = 0, h = 0;
    ASSERT_TRUE(b.MeasureText("Hexorbia", clip.style, &w, &h));
    clip.width = width;
    clip.height = lines * h + h / 2;
  }
  // Laid out alone, the page stays on the clip's first page.
  bool Fits(const std::string& page) {
    AClipText alone(clip.style, 0, 0, clip.width, clip.height);
    alone.ClearText();
    alone.width = clip.width;
    alone.height = clip.height;
    alone.SetText(page, AClipText::kJustify, 0);
    return alone.lastPage == 0;
  }
  AClipText clip{0, 0, 10, 10};
};

TEST_F(SplitIntoPagesTest, PagesAreFullOfWholeSentencesAndLoseNoWord) {
  Size(240, 6);
  std::string text;
  for (int p = 0; p < 5; ++p) {
    text += "    Paragraph " + std::to_string(p) + " begins here.";
    for (int s = 0; s < p + 2; ++s) text += "  Sentence " + std::to_string(s) + " of it goes on for a while.";
    text += " \n \n";
  }
  text += "~center The end.";
  const std::vector<std::string> pages = SplitIntoPages(clip, text, AClipText::kJustify);
  ASSERT_GE(pages.size(), 3u);
  std::string joined;
  for (size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i) + ":\n" + pages[i]);
    EXPECT_TRUE(Fits(pages[i]));
    EXPECT_FALSE(Words(pages[i]).empty());
    EXPECT_NE(pages[i].front(), '\n') << "no blank line at the top";
    // Every page ends where a sentence does, and (but for the last) the next sentence would not have fitted,
    // whether it goes on with the paragraph or starts the next one after its blank line.
    const std::string last = Words(pages[i]).back();
    EXPECT_EQ(last.back(), '.');
    if (i + 1 < pages.size()) {
      const std::string next = pages[i + 1].substr(0, pages[i + 1].find('.') + 1);
      EXPECT_FALSE(Fits(pages[i] + "  " + next) && Fits(pages[i] + " \n \n" + next)) << "next: " << next;
    }
    joined += pages[i] + "\n";
  }
  EXPECT_EQ(Words(joined), Words(text));
}

TEST_F(SplitIntoPagesTest, ASentenceLongerThanAPageBreaksBetweenWordsAndNothingIsOnePage) {
  Size(160, 3);
  std::string sentence = "    Here";
  for (int i = 0; i < 40; ++i) sentence += " word" + std::to_string(i);
  const std::string text = "Short.  " + sentence + ".  Tail.";
  const std::vector<std::string> pages = SplitIntoPages(clip, text, AClipText::kJustify);
  ASSERT_GE(pages.size(), 3u);
  std::string joined;
  for (const std::string& page : pages) {
    EXPECT_TRUE(Fits(page)) << page;
    joined += page + " ";
  }
  EXPECT_EQ(Words(joined), Words(text));
  EXPECT_EQ(pages.front(), "Short.") << "the long sentence starts a page of its own";

  EXPECT_EQ(SplitIntoPages(clip, "", AClipText::kJustify), std::vector<std::string>{""});
  EXPECT_EQ(SplitIntoPages(clip, " \n \n", AClipText::kJustify), std::vector<std::string>{""});
}

}  // namespace
