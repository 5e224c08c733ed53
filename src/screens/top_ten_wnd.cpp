// The top-ten list: rows filled from the score table, fillers for empty places, clearing one list.
#include "screens/top_ten_wnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "lang/tr.h"
#include "persist/clock.h"
#include "screens/layout.h"
#include "screens/question_boxes.h"
#include "screens/shared_resources.h"
#include "screens/well_text.h"
#include "screens/words.h"
#include "text/text_fit.h"

namespace {

// Shows the best scores of the game's current variant and level, one name and score to a row, with
// replay buttons and marks where a record has them. Init builds every clip once, hidden or blank;
// Show tops the list up with zero-score fillers, has Refresh write the rows and only then shows
// the window. Refresh writes just the rows the table returns, so the fillers must come before it,
// both here and after a clear. It also keeps a copy of each row's record, which a click on that
// row's replay button hands to the results.
constexpr int32_t kButtonBottomMargin = 25;
constexpr int32_t kOkLeftBesideClear = 60;
constexpr int32_t kClearRightMargin = 55;
constexpr size_t kFillerCount = 11;
// Stored as it stands and translated only for display. It is also what AddFillers counts by, so
// with another word here the fillers already in a table would be counted no more and would show as
// ordinary names.
constexpr const char* kFillerName = "NOBODY";
// Loaded by Init itself rather than from the shared tables, and the screen works without it.
constexpr const char* kWatchButtonFile = "clp/watch.clp";

}  // namespace

TextStyle ATop10Wnd::RowStyle() {
  TextStyle s;
  s.textColor = 0xFFFF00;
  s.backColor = 0x000100;
  s.styleFlags = TextStyle::kItalic;
  s.pointSize = 13;
  s.faceName = "Times New Roman";
  return s;
}

TextStyle ATop10Wnd::HeadlineStyle() { return WellHeadlineStyle(layout::kTopTenHeadlineColor); }

// The three references are used for as long as the screen lives, so their objects must outlive it.
ATop10Wnd::ATop10Wnd(OWindow* mainWindow, int32_t screenX, int32_t screenY, int32_t screenWidth,
                     int32_t screenHeight, GameScreenValues& gameValues, GameResults& gameResults,
                     DialogOpener& opener)
    : AFramedWnd(mainWindow, screenX, screenY, screenWidth, screenHeight),
      game(gameValues),
      results(gameResults),
      dialogs(opener) {}

void ATop10Wnd::Init() {
  InitPanel(PanelClip(2), CopyOf<OClipButton>(ButtonClip(shared_button::kCloseHelp)));
  yesButton = okButton;
  for (int32_t i = 0; i < kRows; ++i) {
    const double rowY = layout::TopTenRowY(i);
    auto name =
        std::make_unique<AClipText>(layout::kTopTenNameX, rowY, layout::kTopTenColumnWidth, layout::kTopTenRowHeight);
    auto score =
        std::make_unique<AClipText>(layout::kTopTenScoreX, rowY, layout::kTopTenColumnWidth, layout::kTopTenRowHeight);
    for (AClipText* text : {name.get(), score.get()}) {
      text->width = layout::kTopTenColumnWidth;
      text->height = layout::kTopTenRowHeight;
      text->depth = kRowDepth;
    }
    name->shadow = true;
    name->SetText("  ", AClipText::kLeft, 0);
    score->SetText("  ", AClipText::kLeft, 0);
    // Names fill the first half of rows and scores the second: with ten rows, place 3 is rows[3]
    // and rows[13].
    rows[i] = Adopt(std::move(name));
    rows[kRows + i] = Adopt(std::move(score));
  }
  // The mark and its key are copies of the panel clip showing their own frames.
  auto panelFrame = [&](int32_t frame, double frameX, double frameY) {
    auto clip = std::make_unique<OClip>(PanelClip(2));
    clip->SetFrame(frame);
    // Read after SetFrame, so that the copy takes the size of the frame it shows and not the whole
    // panel's. A clip without layers becomes 0 by 0.
    const OBitmap* shown = clip->layers.empty() ? nullptr : clip->layers[0];
    clip->width = shown ? shown->Width() : 0;
    clip->height = shown ? shown->Height() : 0;
    Place(clip.get(), frameX, frameY, kRowDepth);
    clip->visible = false;
    return Adopt(std::move(clip));
  };
  for (int32_t i = 0; i < kRows; ++i) {
    // A row's position may be fractional; it is rounded before the drop is added, so 70.4 counts
    // as 70.
    marks[static_cast<size_t>(i)] =
        panelFrame(kMarkFrame, layout::kTopTenMarkX, std::round(layout::TopTenRowY(i)) + layout::kTopTenMarkDrop);
  }
  markKey = panelFrame(kMarkKeyFrame, layout::kTopTenMarkKey.x, layout::kTopTenMarkKey.y);
  headline = Adopt(std::make_unique<AClipText>(HeadlineStyle(), 0, 0, 0, 0));
  OClip watch;
  // A missing file is not fatal: the watchButtons entries stay null, and the code that uses them
  // allows for that.
  if (watch.Load(kWatchButtonFile)) {
    for (int32_t i = 0; i < kRows; ++i) {
      auto button = CopyOf<OClipButton>(&watch);
      button->shapeHit = true;
      // Centred on the row's height, with 2.0 keeping the half: a button 19 high in a row of 24
      // goes 2.5 down, plus the drop.
      Place(button.get(), layout::kTopTenWatchX,
            std::round(layout::TopTenRowY(i)) + (layout::kTopTenRowHeight - button->height) / 2.0 +
                layout::kTopTenWatchDrop,
            kButtonDepth);
      // Hidden until Refresh finds a replay for the row.
      button->visible = false;
      watchButtons[static_cast<size_t>(i)] = AdoptControl(std::move(button));
    }
  } else {
    std::fprintf(stderr, "Hexorbia: %s cannot be read; the top ten offers no replays\n", kWatchButtonFile);
  }
  auto clear = CopyOf<OClipButton>(ButtonClip(shared_button::kClearScores));
  Place(clear.get(), width - clear->width - kClearRightMargin, height - clear->height - kButtonBottomMargin,
        kButtonDepth);
  clearButton = AdoptControl(std::move(clear));
  auto stats = CopyOf<OClipButton>(ButtonClip(shared_button::kStatistics));
  Place(stats.get(), width - stats->width - layout::kTopTenStatsButtonRightMargin, layout::kTopTenStatsButtonY,
        kButtonDepth);
  statsButton = AdoptControl(std::move(stats));
}

// Worked out afresh at each call, so filling, showing and clearing concern the same list only
// while the game's variant and level stay the same.
std::string ATop10Wnd::ListKey() const {
  return TScoresTable::ListKey(game.GameKind(), game.Level());
}

void ATop10Wnd::AddFillers(const char* date) {
  // Topped up, not added again at every showing: the table in memory keeps its size however often it is shown.
  TScoresTable& table = results.Scores();
  // A record is one line split by tabs: date, name, list key, score.
  const std::string line = std::string(date) + "\t" + kFillerName + "\t" + ListKey() + "\t0";
  // Counting starts from the fillers already there: with 4 present it adds 7, with 11 or more
  // none. The date plays no part in the count.
  for (size_t i = table.Count(ListKey(), kFillerName, 0); i < kFillerCount; ++i) table.AddRecord(line);
}

void ATop10Wnd::Refresh() {
  // The headline is one line centred on its measured width.
  const layout::Frame well = layout::kTopTenHeadline;
  const std::string heading = words::TopTenHeadline(game.GameKind(), game.Level());
  OBitmap measure(1, 1);
  int32_t headingWidth = 0, headingHeight = 0;
  measure.MeasureText(heading, HeadlineStyle(), &headingWidth, &headingHeight);
  headline->ClearText();
  headline->style = HeadlineStyle();
  headline->width = well.width;
  headline->height = well.height;
  // The heading is measured before it is shortened. One too wide for the well gives a negative
  // offset, which becomes 0, so it starts at the left edge and is then cut to the well's width.
  headline->x = well.x + std::max(0, (well.width - headingWidth) / 2);
  headline->y = well.y + (well.height - headingHeight) / 2;
  headline->depth = kRowDepth;
  headline->SetText(FitWithEllipsis(heading, HeadlineStyle(), well.width), AClipText::kPlainLeft, 0);

  // Each entry leads to a pair: first is the score, second the record.
  const auto top = results.Scores().ListTop(ListKey(), kRows);
  const std::set<int64_t> replays = results.RecordsWithReplay();
  for (size_t i = 0; i < watchButtons.size(); ++i) {
    // The button needs a row that exists, an entered value above 0 and that same value among the
    // replays kept.
    const bool kept = i < top.size() && top[i]->second.entered > 0 && replays.count(top[i]->second.entered) > 0;
    // A copy, so a later click uses the record that was on show; places past the end of the list
    // get an empty one.
    shownRecords[i] = i < top.size() ? top[i]->second : TScoresTableRec{};
    if (watchButtons[i]) SetClipVisible(watchButtons[i], kept);
  }
  bool positive = false;
  bool anyMarked = false;
  // All hidden first, because the loop below reaches only the rows the table returned.
  for (OClip* mark : marks) SetClipVisible(mark, false);
  for (size_t i = 0; i < top.size(); ++i) {
    AClipText* name = rows[i];
    AClipText* score = rows[kRows + i];
    for (AClipText* text : {name, score}) {
      text->ClearText();
      text->style = RowStyle();
      text->width = layout::kTopTenColumnWidth;
      text->height = layout::kTopTenRowHeight;
    }
    // The score with the separators of the player's language.
    const std::string digits = lang::Number(top[i]->first);
    // The space after the digits holds them off the column's right edge; it is measured with them
    // below, so the name's room allows for it.
    score->SetText(digits + " \n", AClipText::kPlainRight, 0);
    // The name has the room up to its score's first digit.
    int32_t scoreWidth = 0, rowHeight = 0;
    measure.MeasureText(digits + " ", RowStyle(), &scoreWidth, &rowHeight);
    // With the score column at 300 and 150 wide, a score of 60, a gap of 10 and names starting at
    // 80, the name gets 300 + 150 - 60 - 10 - 80 = 300. A longer score leaves it less.
    name->width = layout::kTopTenScoreX + layout::kTopTenColumnWidth - scoreWidth - layout::kTopTenNameGap -
                  layout::kTopTenNameX;
    name->shadow = false;
    // A place nobody has taken yet is named in the player's language; names themselves stay as entered.
    const std::string shownName = top[i]->second.name == kFillerName ? lang::Tr("NOBODY") : top[i]->second.name;
    name->SetText(FitWithEllipsis(shownName, RowStyle(), name->width) + " \n ", AClipText::kPlainLeft, 0);
    // Fillers score 0, so a list of nothing else offers no Clear.
    positive |= top[i]->first > 0;
    SetClipVisible(marks[i], top[i]->second.guided);
    anyMarked |= top[i]->second.guided;
  }
  // The key explaining the mark shows only when at least one row carries it.
  SetClipVisible(markKey, anyMarked);
  SetClipVisible(clearButton, positive);
  // OK makes room for Clear at a fixed place, and is centred when it stands alone.
  okButton->x = positive ? kOkLeftBesideClear : (width - okButton->width) / 2;
  okButton->y = height - okButton->height - kButtonBottomMargin;
  okButton->depth = kButtonDepth;
}

void ATop10Wnd::Show(OEngine** slot) {
  AddFillers("00-00-00");
  Refresh();
  AFramedWnd::Show(slot);
  results.SetGameOverShown(false);
}

void ATop10Wnd::OnButtonClick(OClipControl* button) {
  AFramedWnd::OnButtonClick(button);
  if (button && button == clearButton) dialogs.ShowClearScoresBox();
  if (button && button == statsButton) dialogs.ShowStatisticsScreen();
  // Buttons and records share the row index. Testing button first keeps a null click from matching
  // the null entries left when the clip did not load.
  for (size_t i = 0; i < watchButtons.size(); ++i) {
    // The list closes only for a replay that will play: a refused one leaves it open, the player told why.
    if (button && button == watchButtons[i] && results.ReadyReplay(shownRecords[i])) Close(1);
  }
}

int32_t ATop10Wnd::OnKeyDown(int32_t key, int32_t modifiers) {
  // The controls decide which key this is, modifiers included, and it is tried before the base
  // class sees the key.
  if (game.Controls().ActionOfKey(key, modifiers) == Action::Statistics) {
    dialogs.ShowStatisticsScreen();
    return 1;
  }
  return AFramedWnd::OnKeyDown(key, modifiers);
}

void ATop10Wnd::OnChildClosed(OEngine* screen, int32_t result) {
  AFramedWnd::OnChildClosed(screen, result);
  // Goes on only for a yes from the clearing question; the statistics screen closing with 0 stops
  // here.
  if (result != 0 || !dynamic_cast<AClearTop10Wnd*>(screen)) return;
  results.Scores().RemoveList(ListKey(), WallClockMs());
  // Without new fillers Refresh would find no rows to write, and the cleared names would stay on
  // show.
  AddFillers("USD");
  // Saved at once: a cleared list stays cleared whatever happens next.
  game.SaveSettings();
  Refresh();
}
