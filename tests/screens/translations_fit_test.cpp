// The run-time words of every shipped language in their places: each catalogue loads whole, the fonts draw every
// letter of it, and the headlines, descriptions, controls, messages, numbers and the help fit the room the
// screens give them. (The words drawn into pictures are checked by the asset generator.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/bitmap.h"
#include "input/bindings.h"
#include "lang/catalogue.h"
#include "lang/tr.h"
#include "persist/ranges.h"
#include "screens/board_number.h"
#include "screens/help_wnd.h"
#include "screens/layout.h"
#include "screens/pick_game_wnd.h"
#include "screens/top_ten_wnd.h"
#include "screens/words.h"
#include "text/text_fit.h"

namespace {

// English and every language whose catalogue the build put into its locale folder, beside its data.
struct Shipped {
  std::string locale;
  std::vector<std::string> languages{""};
};

Shipped ShippedLanguages() {
  Shipped shipped;
  const char* data = std::getenv("HEX_DATA_DIR");
  if (!data) return shipped;
  shipped.locale = std::string(data) + "/../share/locale";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(shipped.locale, error)) {
    if (std::filesystem::exists(lang::CatalogueFile(shipped.locale, entry.path().filename().string()))) {
      shipped.languages.push_back(entry.path().filename().string());
    }
  }
  std::sort(shipped.languages.begin() + 1, shipped.languages.end());
  return shipped;
}

int32_t Width(const std::string& text, const TextStyle& style) {
  OBitmap measure(1, 1);
  int32_t w = 0, h = 0;
  measure.MeasureText(text, style, &w, &h);
  return w;
}

int32_t LineHeight(const TextStyle& style) {
  OBitmap measure(1, 1);
  int32_t w = 0, h = 0;
  measure.MeasureText(" ", style, &w, &h);
  return h;
}

// Whether the game screen's board-number label shows the text whole, on its one line.
bool OnOneCentredLine(const std::string& text) {
  AClipText label(BoardNumberStyle(0), 0, 0, 0, 0);
  label.width = layout::kBoardNumberWellWidth;
  label.height = layout::kBoardNumberHeight;
  label.SetText(text, AClipText::kCentre, 0);
  return label.lastPage == 0;
}

// The controls screen's cells and message line: 9-point Arial (bold where picked), the message at 10 points.
TextStyle ControlsStyle(bool bold, int32_t points = 9) {
  TextStyle s;
  s.styleFlags = bold ? TextStyle::kBold : 0;
  s.pointSize = points;
  s.faceName = "Arial";
  return s;
}

// Runs the check in English and in every shipped language in turn.
class TranslationsFit : public ::testing::Test {
 protected:
  void TearDown() override { lang::UseEnglish(); }
  template <typename Check>
  void InEveryLanguage(Check check) {
    const Shipped shipped = ShippedLanguages();
    ASSERT_GE(shipped.languages.size(), 4u) << "no catalogues in " << shipped.locale;
    for (const std::string& language : shipped.languages) {
      SCOPED_TRACE(language.empty() ? "en" : language);
      if (language.empty()) {
        lang::UseEnglish();
      } else {
        ASSERT_TRUE(lang::UseLanguage(shipped.locale, language)) << lang::CatalogueFile(shipped.locale, language);
      }
      check(shipped, language);
    }
  }
};

TEST_F(TranslationsFit, TheCatalogueLoadsWholeAndTheFontsDrawEveryLetter) {
  InEveryLanguage([](const Shipped& shipped, const std::string& language) {
  if (language.empty()) return;
  lang::Catalogue catalogue;
  ASSERT_TRUE(catalogue.Load(lang::CatalogueFile(shipped.locale, language)));
  EXPECT_EQ(catalogue.Broken(), 0u) << "entries that would show in English";
  EXPECT_GT(catalogue.Size(), 150u);
  TextStyle sans, serif;
  sans.faceName = "Arial";
  serif.faceName = "Times New Roman";
  for (const auto& [original, translation] : catalogue.Entries()) {
    // Line feeds break a message box's lines; they are no letters.
    std::string letters = translation;
    std::replace(letters.begin(), letters.end(), '\n', ' ');
    for (const TextStyle& style : {sans, serif}) {
      EXPECT_TRUE(OBitmap(1, 1).FontHas(letters, style)) << style.faceName << " lacks a letter of " << translation;
    }
  }
  });
}

TEST_F(TranslationsFit, ThePickerAndTopTenHeadlinesAndDescriptionsFitTheirWells) {
  InEveryLanguage([](const Shipped&, const std::string&) {
  const layout::Frame about = layout::kPickerAbout;
  const TextStyle description = APickGameWnd::DescriptionStyle();
  for (int32_t v = 0; v < kGameVariantCount; ++v) {
    const std::string headline = words::PickerHeadline(v);
    EXPECT_LE(Width(headline, APickGameWnd::HeadlineStyle()), about.width) << headline;
    const auto lines = WrapLines(words::VariantWords(v).description, description,
                                 about.width - 2 * layout::kPickerAboutPadding);
    const int32_t height = LineHeight(APickGameWnd::HeadlineStyle()) + static_cast<int32_t>(lines.size()) *
                                                                           LineHeight(description);
    EXPECT_LE(height, about.height) << words::VariantWords(v).description;
    for (int32_t level = 0; level < kSkillLevelCount; ++level) {
      const std::string top = words::TopTenHeadline(v, level);
      EXPECT_LE(Width(top, ATop10Wnd::HeadlineStyle()), layout::kTopTenHeadline.width) << top;
    }
  }
  });
}

TEST_F(TranslationsFit, TheControlsLabelsKeysAndMessagesFit) {
  InEveryLanguage([](const Shipped&, const std::string&) {
  const int32_t column = layout::kControlsColumnWidth;
  std::string longestAction;
  for (int32_t a = 0; a < kActionCount; ++a) {
    const std::string label = ActionLabel(static_cast<Action>(a));
    EXPECT_LE(Width(label, ControlsStyle(true)), layout::kControlsLabelWidth) << label;
    if (label.size() > longestAction.size()) longestAction = label;
  }
  std::string longestKey;
  for (int32_t key = 0; key < 256; ++key) {
    if (!KeyCanBeBound(key)) continue;
    const std::string chord = ChordLabel({key, ModShift});
    EXPECT_LE(Width(chord, ControlsStyle(false)), column) << chord;
    if (chord.size() > longestKey.size()) longestKey = chord;
  }
  for (int32_t b = 0; b < static_cast<int32_t>(PadButton::Count); ++b) {
    const std::string pad = PadButtonLabel(static_cast<PadButton>(b));
    EXPECT_LE(Width(pad, ControlsStyle(false)), column) << pad;
  }
  for (const char* waiting : {lang::Tr("press a key"), lang::Tr("press a button")}) {
    EXPECT_LE(Width(waiting, ControlsStyle(false)), column) << waiting;
  }
  // The longest sentence the screen says, with the longest names in it, in the message line's two lines.
  const std::string longest = lang::Fill(lang::Tr("{key} now does {action}; {Other} takes {old} instead."),
                                         {{"key", longestKey}, {"action", longestAction},
                                          {"Other", longestAction}, {"old", longestKey}});
  const TextStyle message = ControlsStyle(false, 10);
  const auto lines = WrapLines(longest, message, layout::kControlsMessage.width);
  EXPECT_LE(static_cast<int32_t>(lines.size()) * LineHeight(message), layout::kControlsMessage.height + 4) << longest;
  for (const char* said :
       {lang::Tr("Pick a cell with the mouse, or with the arrows and Enter, then press the new key or pad button."),
        lang::Tr("This column takes a pad button: press one on the pad, or Escape.")}) {
    EXPECT_LE(static_cast<int32_t>(WrapLines(said, message, layout::kControlsMessage.width).size()) *
                  LineHeight(message),
              layout::kControlsMessage.height + 4)
        << said;
  }
  });
}

TEST_F(TranslationsFit, NumbersNamesAndTheBoardNumberFitTheirPlaces) {
  InEveryLanguage([](const Shipped&, const std::string&) {
  EXPECT_LE(Width(lang::Number(99999999) + " ", ATop10Wnd::RowStyle()), layout::kTopTenColumnWidth);
  EXPECT_LE(Width(lang::Tr("NOBODY"), ATop10Wnd::RowStyle()), layout::kTopTenColumnWidth);
  // The board number is laid out as the game screen lays it out: a text that needs a second line breaks a page.
  const std::string board = BoardNumberText(4294967295u);
  EXPECT_TRUE(OnOneCentredLine(board)) << board;
  EXPECT_EQ(lang::Latin1(lang::Tr("Anonymous")).empty(), false);
  });
}

TEST_F(TranslationsFit, AReplaysLinesFitTheirPlatesOverTheBoard) {
  InEveryLanguage([](const Shipped&, const std::string&) {
    // The replay's marks: 10-point bold Arial on plates at most kReplayMarkMaxWidth wide, padded both sides.
    TextStyle mark;
    mark.styleFlags = TextStyle::kBold;
    mark.pointSize = 10;
    mark.faceName = "Arial";
    const int32_t room = layout::kReplayMarkMaxWidth - 2 * layout::kReplayPlatePadX;
    for (const std::string& line : {words::ReplayControls(8, false), words::ReplayControls(1, true),
                                    words::ReplayMark("Bartholomew Doe", 7, 2), words::ReplayMark(words::YourGame(), 4, 0)}) {
      EXPECT_LE(Width(line, mark), room) << line;
    }
  });
}

TEST_F(TranslationsFit, TheHelpBreaksIntoPagesWithAReadableNumber) {
  InEveryLanguage([](const Shipped&, const std::string&) {
  AClipText clip(0, 0, 0, 0);
  clip.width = layout::kHelpTextWidth;
  clip.height = layout::kHelpTextHeight;
  clip.style = AHelpWnd::TextAppearance();
  const auto pages = SplitIntoPages(clip, AHelpWnd::Text(), AClipText::kJustify);
  EXPECT_GE(pages.size(), 2u);
  const std::string number = words::PageNumber(static_cast<int32_t>(pages.size()), static_cast<int32_t>(pages.size()));
  EXPECT_LE(Width(number, AHelpWnd::PageNumberAppearance()), layout::kHelpPageNumber.width);
  });
}

}  // namespace
