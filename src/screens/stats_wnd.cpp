// The statistics screen: a variant's page of figures at a level, turned and chosen with buttons, boxes, keys, pad
// and wheel; and the question before its lists are cleared.
#include "screens/stats_wnd.h"

#include <algorithm>
#include <utility>

#include "lang/tr.h"
#include "persist/ranges.h"
#include "platform/platform.h"
#include "screens/layout.h"
#include "screens/shared_resources.h"
#include "screens/well_text.h"
#include "text/text_fit.h"

namespace {

// Shows the statistics of one variant and level as a page and rebuilds the whole page whenever
// either changes. Page buttons, keys, wheel and level boxes turn it through ShowList, which brings
// both numbers into range and then calls Refresh. Refresh reads the figures from the results,
// keeps the full texts in shown_ and lays out the clips that Init made, so Init has to run first.
// Clearing takes a detour: the dialog opener asks the question, and the lists are emptied only
// when its answer comes back through OnChildClosed.
constexpr int32_t kButtonBottomMargin = 25;
constexpr int32_t kOkLeftBesideClear = 60;
constexpr int32_t kClearRightMargin = 55;
// In field order: panel 13, the no button 48 from the screen's right edge, both buttons 20 from
// the bottom, and the no button's row set by its own height.
constexpr QuestionLayout kClearStatsLayout{13, 48, 20, false, OEngine::kRedrawChanged};
// Count follows six rows, so kRows is 6; a row added to the enum needs its well in the layout
// before this builds again.
static_assert(AStatsWnd::kRows == layout::kStatsRows, "the panel draws a well per row");

// A headline's text, centred in its flat well.
void FillWell(AClipText* text, const layout::Frame& well, const std::string& words, double depth) {
  const TextStyle style = WellHeadlineStyle(layout::kStatsRowColor);
  OBitmap measure(1, 1);
  // Shortened to 8 less than the well, so a text that just fits keeps about 4 free on each side:
  // in a well 200 wide it may take 192.
  const std::string fitted = FitWithEllipsis(words, style, well.width - 8);
  int32_t textWidth = 0, textHeight = 0;
  measure.MeasureText(fitted, style, &textWidth, &textHeight);
  text->ClearText();
  text->style = style;
  text->width = well.width;
  text->height = well.height;
  // The centring is all in x, as the text itself is set flush left: 120 wide in a well of 300
  // starts 90 in. A text measured wider than the well starts at the well's left edge, not before
  // it.
  text->x = well.x + std::max(0, (well.width - textWidth) / 2);
  text->y = well.y + (well.height - textHeight) / 2;
  text->depth = depth;
  text->SetText(fitted, AClipText::kPlainLeft, 0);
}

// With the thousands separator of the player's language.
std::string Figure(int64_t value) { return lang::Number(value); }

}  // namespace

TextStyle AStatsWnd::ValueStyle() {
  TextStyle s;
  s.textColor = 0xFFFF00;
  s.backColor = layout::kStatsRowColor;
  s.styleFlags = TextStyle::kItalic;
  s.pointSize = 13;
  s.faceName = "Times New Roman";
  return s;
}

// Only references are kept, so the game, the results and the opener must outlive the screen.
// Variant and level stay 0 until Show takes them from the game.
AStatsWnd::AStatsWnd(OWindow* mainWindow, int32_t screenX, int32_t screenY, int32_t screenWidth, int32_t screenHeight,
                     GameScreenValues& gameValues, GameResults& gameResults, DialogOpener& opener)
    : AFramedWnd(mainWindow, screenX, screenY, screenWidth, screenHeight),
      game(gameValues),
      results(gameResults),
      dialogs(opener) {}

// The level boxes go while the screen still holds them.
AStatsWnd::~AStatsWnd() { levels.reset(); }

// The text clips start empty and without size; Refresh gives them their words and places at each
// showing.
void AStatsWnd::Init() {
  InitPanel(PanelClip(kPanel), CopyOf<OClipButton>(ButtonClip(shared_button::kCloseHelp)));
  // The same control under two names: InitialFocus returns yesButton, while Refresh moves
  // okButton.
  yesButton = okButton;
  auto previous = CopyOf<OClipButton>(ButtonClip(shared_button::kPreviousPage));
  Place(previous.get(), layout::kStatsPreviousButton.x, layout::kStatsPreviousButton.y, kButtonDepth);
  auto next = CopyOf<OClipButton>(ButtonClip(shared_button::kNextPage));
  Place(next.get(), width - next->width - layout::kStatsNextButtonRightMargin, layout::kStatsPreviousButton.y,
        kButtonDepth);
  // The raw pointers stay for comparing clicks after ownership has moved, so whatever needs a
  // button's width must be done before this.
  previousButton = AdoptControl(std::move(previous));
  nextButton = AdoptControl(std::move(next));
  std::vector<AChoiceRow::Place> places;
  for (const int32_t x : layout::kStatsLevelX) places.push_back({x, layout::kStatsLevelY});
  // A box's index in the row is its level: Refresh selects by level_, and OnMouseUp reads the
  // selected index back as one.
  levels = std::make_unique<AChoiceRow>(this, ButtonClip(shared_button::kCheckBox), places,
                                        static_cast<int32_t>(kBoxDepth));
  levels->SetRowWidth(layout::kStatsLevelRowWidth);
  headline = Adopt(std::make_unique<AClipText>(WellHeadlineStyle(layout::kStatsRowColor), 0, 0, 0, 0));
  for (auto& row : values) {
    for (AClipText*& value : row) value = Adopt(std::make_unique<AClipText>(ValueStyle(), 0, 0, 0, 0));
  }
  auto clear = CopyOf<OClipButton>(ButtonClip(shared_button::kClearScores));
  Place(clear.get(), width - clear->width - kClearRightMargin, height - clear->height - kButtonBottomMargin,
        kButtonDepth);
  clearButton = AdoptControl(std::move(clear));
}

// The order is the column order: person in column 0, computer in column 1. Clearing walks the same
// lists, so on a two-player page it empties both columns.
std::vector<StatsList> AStatsWnd::Lists() const {
  if (variant_ < kFirstTwoPlayerVariant) return {{variant_, level_, Opponent::None}};
  return {{variant_, level_, Opponent::Person}, {variant_, level_, Opponent::Computer}};
}

// The column is clamped, so -1 reads column 0 and 5 reads column 1; the row is not, and must be a
// real row, not Count. The reference shows the new text after the next Refresh.
const std::string& AStatsWnd::Shown(Row row, int32_t column) const {
  return shown_[static_cast<size_t>(row)][static_cast<size_t>(std::clamp(column, 0, kColumns - 1))];
}

void AStatsWnd::ShowList(int32_t variant, int32_t level) {
  // In C++ the remainder of a negative number is negative, hence the second round: with nine
  // variants, -1 becomes 8 and 9 becomes 0. The level stops at its ends instead.
  variant_ = (variant % kGameVariantCount + kGameVariantCount) % kGameVariantCount;
  level_ = std::clamp(level, 0, kSkillLevelCount - 1);
  Refresh();
  RedrawAll();
}

void AStatsWnd::Refresh() {
  const std::vector<StatsList> lists = Lists();
  const int32_t columns = static_cast<int32_t>(lists.size());
  if (panel) panel->SetFrame(columns == 1 ? 0 : 1);
  FillWell(headline, layout::kStatsHeadline, words::PickerHeadline(variant_), kTextDepth);
  if (levels) levels->Select(level_);

  bool any = false;
  // Both columns are emptied first, so that a one-player page keeps nothing from a two-player page
  // shown before it.
  for (auto& row : shown_) row.fill(std::string());
  for (int32_t col = 0; col < columns; ++col) {
    const ListFigures f = results.Statistics().Figures(lists[static_cast<size_t>(col)]);
    // One column with a game is enough to offer Clear. In an empty list the best, average and
    // most-fallen rows show the word for none, while played, won and shots still show their
    // counts.
    any |= !f.Empty();
    const std::string none = words::StatsNone();
    auto set = [&](Row row, std::string text) { shown_[static_cast<size_t>(row)][col] = std::move(text); };
    set(Row::Played, Figure(f.played));
    set(Row::Won, words::StatsWins(f.won, f.played));
    set(Row::BestScore, f.Empty() ? none : Figure(f.best_score));
    set(Row::AverageScore, f.Empty() ? none : Figure(f.AverageScore()));
    set(Row::Shots, Figure(f.shots));
    set(Row::MostFallen, f.Empty() ? none : Figure(f.most_fallen));
  }
  const TextStyle style = ValueStyle();
  OBitmap measure(1, 1);
  for (int32_t row = 0; row < kRows; ++row) {
    for (int32_t col = 0; col < kColumns; ++col) {
      AClipText* text = values[static_cast<size_t>(row)][static_cast<size_t>(col)];
      const std::string& shown = shown_[static_cast<size_t>(row)][static_cast<size_t>(col)];
      text->ClearText();
      text->style = style;
      const int32_t columnWidth = layout::StatsValueWidth(columns);
      int32_t textWidth = 0, textHeight = 0;
      // An empty text, as in the unused second column, is measured as "0" to give a line height to
      // centre on.
      measure.MeasureText(shown.empty() ? "0" : shown, style, &textWidth, &textHeight);
      text->width = columnWidth;
      text->height = layout::kStatsRowHeight;
      // On a one-column page the hidden second column takes the first one's place, so the layout
      // is never asked for a column it lacks. The left edge is the right edge less the width, as
      // the figures are set flush right.
      text->x = layout::StatsValueRight(std::min(col, columns - 1), columns) - columnWidth;
      text->y = layout::StatsRowY(row) + (layout::kStatsRowHeight - textHeight) / 2;
      text->depth = kTextDepth;
      text->visible = col < columns;
      if (col < columns) text->SetText(FitWithEllipsis(shown, style, columnWidth), AClipText::kPlainRight, 0);
    }
  }
  SetClipVisible(clearButton, any);
  // Without Clear beside it OK is centred: 100 wide on a screen of 600, it stands at 250.
  okButton->x = any ? kOkLeftBesideClear : (width - okButton->width) / 2;
  okButton->y = height - okButton->height - kButtonBottomMargin;
  okButton->depth = kButtonDepth;
}

void AStatsWnd::Show(OEngine** slot) {
  // Every showing starts again from the game's own list, not the page last turned to. The page is
  // filled before the base class shows it.
  variant_ = std::clamp(game.GameKind(), 0, kGameVariantCount - 1);
  level_ = std::clamp(game.Level(), 0, kSkillLevelCount - 1);
  Refresh();
  AFramedWnd::Show(slot);
}

int32_t AStatsWnd::OnKeyDown(int32_t key, int32_t modifiers) {
  // With Ctrl or Alt held every key goes to the base class; Shift makes no difference here.
  if ((modifiers & (ModCtrl | ModAlt)) == 0) {
    switch (key) {
      case vk::Up:
      case vk::PageUp:
        ShowList(variant_ - 1, level_);
        return 1;
      case vk::Down:
      case vk::PageDown:
        ShowList(variant_ + 1, level_);
        return 1;
      case vk::Left:
      case vk::Right:
        // At the first or last level the clamp in ShowList keeps the page where it is.
        ShowList(variant_, level_ + (key == vk::Left ? -1 : 1));
        return 1;
      case vk::Home:
        ShowList(game.GameKind(), game.Level());
        return 1;
      case vk::Delete:
        // While Clear is hidden Delete asks nothing, yet still counts as handled.
        if (clearButton->visible) dialogs.ShowClearStatisticsBox(words::StatsListName(variant_, level_));
        return 1;
      default:
        break;
    }
  }
  return AFramedWnd::OnKeyDown(key, modifiers);
}

int32_t AStatsWnd::OnMouseWheel(int32_t, int32_t, int32_t notches) {
  // Positive notches go back: two from variant 1 give -1, which comes round to the last variant.
  if (notches != 0) ShowList(variant_ - notches, level_);
  return 1;
}

OClipControl* AStatsWnd::OnMouseUp(int32_t mouseX, int32_t mouseY) {
  OClipControl* released = AFramedWnd::OnMouseUp(mouseX, mouseY);
  // The released box has toggled itself; the row's rule checks it alone.
  if (levels && levels->HandleControl(released) && levels->selected != level_) ShowList(variant_, levels->selected);
  return released;
}

void AStatsWnd::OnButtonClick(OClipControl* button) {
  AFramedWnd::OnButtonClick(button);
  if (!button) return;
  if (button == previousButton) ShowList(variant_ - 1, level_);
  if (button == nextButton) ShowList(variant_ + 1, level_);
  if (button == clearButton) dialogs.ShowClearStatisticsBox(words::StatsListName(variant_, level_));
}

void AStatsWnd::OnChildClosed(OEngine* screen, int32_t result) {
  AFramedWnd::OnChildClosed(screen, result);
  // Other screens closing over this one, and a no, change nothing.
  if (result != 0 || !dynamic_cast<AClearStatsWnd*>(screen)) return;
  // The lists come from the page as it stands now, not from the name the question showed.
  for (const StatsList& list : Lists()) results.Statistics().ClearList(list);
  // Saved at once: cleared statistics stay cleared whatever happens next.
  game.SaveSettings();
  // Read again, the emptied lists also hide Clear and centre OK.
  Refresh();
  RedrawAll();
}

AClearStatsWnd::AClearStatsWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height)
    : AQuestionWnd(window, x, y, width, height, kClearStatsLayout) {}

// The name's clip exists only from here on, and SetListName does nothing before that: the order is
// Init, SetListName, then showing.
void AClearStatsWnd::Init() {
  AQuestionWnd::Init();
  listName = Adopt(std::make_unique<AClipText>(WellHeadlineStyle(layout::kStatsRowColor), 0, 0, 0, 0));
}

void AClearStatsWnd::SetListName(const std::string& name) {
  if (listName) FillWell(listName, layout::kClearStatsName, name, kButtonDepth);
}
