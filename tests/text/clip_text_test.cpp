// Formatted text on the headless window: markup, the six modes, wrapping, pages, shadows and the key colour.
#include <string>
#include <vector>

#include "text/clip_text.h"
#include "text_fixture.h"

namespace {

TextStyle PlainStyle() {
  TextStyle s = AClipText::DefaultStyle();
  s.styleFlags = 0;
  s.textColor = 0x2040C0;
  s.backColor = 0xFFFFFF;
  return s;
}

int32_t LineHeight(const TextStyle& style) {
  OBitmap b(10, 10);
  int32_t w = 0, h = 0;
  EXPECT_TRUE(b.MeasureText("Hexorbia", style, &w, &h));
  return h;
}

class ClipText : public ScreenTest {
 protected:
  AClipText* Add(const std::string& text, int32_t mode, double x, double y, int32_t w = 180, int32_t h = 110,
                 int32_t page = 0) {
    auto* clip = new AClipText(PlainStyle(), x, y, w, h);
    clip->ClearText();
    clip->width = w;
    clip->height = h;
    clip->SetText(text, mode, page);
    EXPECT_TRUE(screen.AddClip(clip));
    return clip;
  }
  // The ink of visual line `line` of a clip laid out from its top.
  Ink Line(const AClipText* clip, int32_t line) {
    const int32_t lh = LineHeight(PlainStyle());
    return Survey(platform, static_cast<int32_t>(clip->x), static_cast<int32_t>(clip->y) + line * lh,
                  clip->width + 5, lh, kBackground);
  }
  // Lines with ink among those that fit the clip.
  int32_t InkedLines(const AClipText* clip) {
    int32_t lines = 0;
    for (int32_t i = 0; (i + 1) * LineHeight(PlainStyle()) <= clip->height; ++i) lines += Line(clip, i).any();
    return lines;
  }
};

TEST_F(ClipText, MarkupAndModesPlaceEveryLine) {
  const std::string words = "Spheres fly straight and stick where they touch another sphere of any colour";
  struct Case {
    const char* name;
    std::string text;
    int32_t mode;
    AClipText* clip = nullptr;
  };
  std::vector<Case> cases = {
      {"left", words, AClipText::kLeft},
      {"justified", words, AClipText::kJustify},
      {"centred", "Have fun", AClipText::kCentre},
      {"right", "Have fun", AClipText::kRight},
      {"center markup", "~center Have fun", AClipText::kLeft},
      {"newline", "first ~newline second", AClipText::kLeft},
      {"plain", "one line\nand two", AClipText::kPlainLeft},
      {"plain right", "   42 \n", AClipText::kPlainRight},
      {"regular", "Heavy words", AClipText::kLeft},
      {"bold", "~bold Heavy words", AClipText::kLeft},
      {"underline", "~underline Under", AClipText::kLeft},
      {"shadow", "~shadow Shade", AClipText::kLeft},
      {"command before a line feed", "~bold", AClipText::kLeft},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    cases[i].clip = Add(cases[i].text, cases[i].mode, 10 + (i % 4) * 195, 10 + (i / 4) * 130);
  }
  ShowScreen();
  platform.SavePng(ReviewPath("text_modes.png"));
  auto find = [&](const char* name) {
    for (const Case& c : cases) {
      if (std::string(c.name) == name) return c.clip;
    }
    return static_cast<AClipText*>(nullptr);
  };
  const int32_t w = 180;

  // Left: wrapped into several lines, each starting at the left edge, none past the right edge.
  AClipText* left = find("left");
  EXPECT_GE(InkedLines(left), 3);
  for (int32_t i = 0; i < InkedLines(left); ++i) {
    EXPECT_LE(Line(left, i).left, 3) << "line " << i;
    EXPECT_LE(Line(left, i).right, w) << "line " << i;
  }
  // Justified: the same lines, every one but the paragraph's last reaching the right edge.
  AClipText* justified = find("justified");
  const int32_t lines = InkedLines(justified);
  EXPECT_EQ(lines, InkedLines(left));
  for (int32_t i = 0; i + 1 < lines; ++i) {
    // Short of the edge by at most one space and the room each word keeps beside it.
    EXPECT_GE(Line(justified, i).right, w - 20) << "line " << i;
    EXPECT_LE(Line(justified, i).left, 3) << "line " << i;
  }
  EXPECT_EQ(Line(justified, lines - 1).right, Line(left, lines - 1).right);

  // Centred and right alignment, by mode and by markup.
  for (const char* name : {"centred", "center markup"}) {
    const Ink ink = Line(find(name), 0);
    EXPECT_NEAR((ink.left + ink.right) / 2, w / 2, 12) << name;
    EXPECT_FALSE(Line(find(name), 1).any()) << name;
  }
  const Ink right = Line(find("right"), 0);
  EXPECT_GE(right.right, w - 12);
  EXPECT_GE(right.left, w / 2);

  // "~newline" breaks inside the line: the second word starts one line lower, back at the left.
  AClipText* newline = find("newline");
  EXPECT_TRUE(Line(newline, 0).any());
  EXPECT_LE(Line(newline, 1).left, 8);
  EXPECT_FALSE(Line(newline, 2).any());

  // Plain modes: one line per line feed; mode 5 flush right.
  EXPECT_LE(Line(find("plain"), 1).left, 3);
  EXPECT_TRUE(Line(find("plain"), 1).any());
  EXPECT_GE(Line(find("plain right"), 0).right, w - 12);
  EXPECT_GE(Line(find("plain right"), 0).left, w - 40);

  // A command written against the line feed is text.
  EXPECT_TRUE(Line(find("command before a line feed"), 0).any());
  EXPECT_EQ(find("command before a line feed")->style.styleFlags, 0);

  // Bold covers more pixels than regular; underline draws a long unbroken row; shadow adds black under the text.
  EXPECT_GT(Line(find("bold"), 0).count, Line(find("regular"), 0).count * 11 / 10);
  EXPECT_EQ(Line(find("regular"), 0).dark, 0);
  EXPECT_GT(Line(find("shadow"), 0).dark, 20);
  const AClipText* under = find("underline");
  int32_t longest = 0;
  for (int32_t y = 0; y < LineHeight(PlainStyle()); ++y) {
    int32_t run = 0;
    for (int32_t x = 0; x < w; ++x) {
      run = platform.Pixel(static_cast<int32_t>(under->x) + x, static_cast<int32_t>(under->y) + y) != kBackground
                ? run + 1
                : 0;
      longest = std::max(longest, run);
    }
  }
  EXPECT_GE(longest, Line(under, 0).right - Line(under, 0).left - 4);
}

TEST_F(ClipText, MarkupAppliesFromWhereItStands) {
  // A shadow switched on at the start covers the whole text; switched twice it covers only the words between.
  AClipText* all = Add("~shadow one two", AClipText::kLeft, 10, 10);
  AClipText* middle = Add("one ~shadow two ~shadow three", AClipText::kLeft, 10, 200, 300);
  ShowScreen();
  EXPECT_GT(Line(all, 0).dark, 20);
  EXPECT_TRUE(all->shadow);
  EXPECT_FALSE(middle->shadow);
  OBitmap probe(10, 10);
  int32_t oneW = 0, twoW = 0, h = 0;
  probe.MeasureText("one ", PlainStyle(), &oneW, &h);
  probe.MeasureText("two", PlainStyle(), &twoW, &h);
  const Ink before = Survey(platform, 10, 200, oneW, h, kBackground);
  EXPECT_EQ(before.dark, 0);
  EXPECT_GT(Survey(platform, 10 + oneW, 200, twoW + 20, h + 3, kBackground).dark, 10);
}

TEST_F(ClipText, LongTextsBreakIntoPages) {
  std::string text;
  for (int i = 0; i < 12; ++i) text += "Lines slide out of the centre. ";
  const int32_t lh = LineHeight(PlainStyle());
  auto* clip = new AClipText(PlainStyle(), 0, 0, 200, 3 * lh + 2);
  clip->ClearText();
  clip->width = 200;
  clip->height = 3 * lh + 2;
  clip->SetText(text, AClipText::kLeft, 0);
  const int32_t pages = clip->lastPage + 1;
  EXPECT_GE(pages, 3);
  EXPECT_EQ(clip->lastPage, clip->layoutPage);

  // Every page shows lines, the first one from the top; a page past the last shows none.
  std::vector<uint32_t> firstPixels;
  for (int32_t page = 0; page <= pages; ++page) {
    clip->ClearText();
    clip->width = 200;
    clip->height = 3 * lh + 2;
    clip->SetText(text, AClipText::kLeft, page);
    EXPECT_EQ(clip->lastPage + 1, pages);
    const OBitmap* picture = clip->frames.back();
    Ink ink;
    for (int32_t y = 0; y < picture->Height(); ++y) {
      for (int32_t x = 0; x < picture->Width(); ++x) {
        if (picture->Pixel(x, y) == 0xFFFFFF) continue;
        ++ink.count;
        ink.top = std::min(ink.top, y);
      }
    }
    if (page == pages) {
      EXPECT_EQ(ink.count, 0);
    } else {
      EXPECT_GT(ink.count, 100) << "page " << page;
      EXPECT_LT(ink.top, lh / 2) << "page " << page;
    }
  }
  delete clip;

  // Plain text taller than the clip stops at the first line that reaches the bottom.
  auto* plain = new AClipText(PlainStyle(), 0, 0, 200, 2 * lh);
  plain->ClearText();
  plain->SetText("a\nb\nc\nd", AClipText::kPlainLeft, 0);
  EXPECT_EQ(plain->lastPage, 1);
  delete plain;
}

TEST_F(ClipText, SecondTextContinuesBelowTheFirst) {
  AClipText* clip = Add("First", AClipText::kLeft, 10, 10);
  const int32_t penX = clip->penX;
  EXPECT_GT(clip->penY, 0);
  clip->SetText("Second", AClipText::kLeft, 0);
  ShowScreen();
  EXPECT_TRUE(Line(clip, 0).any());
  EXPECT_GE(Line(clip, 1).left, penX - 1);
}

TEST_F(ClipText, WordWiderThanTheLineStandsAloneClipped) {
  AClipText* clip = Add("Supercalifragilistic ab cd", AClipText::kLeft, 10, 10, 60, 200);
  ShowScreen();
  EXPECT_TRUE(Line(clip, 0).any());
  EXPECT_TRUE(Line(clip, 1).any());
  EXPECT_EQ(InkedLines(clip), 2);
  EXPECT_LE(Line(clip, 0).right, 60 + 4);
  EXPECT_EQ(clip->lastPage, 0);
}

TEST_F(ClipText, KeyIsTheFillColorAndUnmeasurableTextDrawsNothing) {
  TextStyle style = PlainStyle();
  style.backColor = 0x000100;
  auto* clip = new AClipText(style, 0, 0, 100, 30);
  clip->ClearText();
  clip->SetText("Wj", AClipText::kPlainLeft, 0);
  for (const OBitmap* frame : clip->frames) EXPECT_EQ(frame->colorKey, 0x000100);

  // No room for a picture: nothing to measure, nothing drawn, and the layout ends.
  for (auto [w, h] : {std::pair{0, 30}, std::pair{-5, -5}, std::pair{100, 0}}) {
    clip->ClearText();
    clip->width = w;
    clip->height = h;
    for (int32_t mode = 0; mode <= 5; ++mode) clip->SetText("some words here\nand more", mode, 0);
    EXPECT_EQ(clip->penY, 0);
  }
  delete clip;
}

}  // namespace
