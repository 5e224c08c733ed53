// Every framed screen with keys only: the focus stops each key reaches, Space and Enter doing what a click does,
// the arrows inside choices, clicks on a choice's label, the name entry's selection. The focus rings of every
// screen are written to <build>/review/focus-<screen>.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/clip_edit.h"
#include "gfx/bitmap.h"
#include "screens/controls_wnd.h"
#include "screens/game_over_wnd.h"
#include "screens/help_wnd.h"
#include "screens/options_wnd.h"
#include "screens/stats_wnd.h"
#include "screens/top_ten_wnd.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

// The results the game-over and top-ten screens read, kept in memory.
class FakeResults : public GameResults {
 public:
  int32_t Score(int32_t player) const override { return player == 1 ? score1 : score2; }
  int32_t GameResult() const override { return kOverflowed; }
  std::optional<uint32_t> BoardNumber() const override { return 77; }
  std::string PlayerName() const override { return name; }
  void SetPlayerName(const std::string& value) override { name = value; }
  TScoresTable& Scores() override { return scores; }
  TStatistics& Statistics() override { return statistics; }
  bool AimGuideUsed() const override { return false; }
  void SetGameOverShown(bool) override {}

  int32_t score1 = 500, score2 = 300;
  std::string name;
  TScoresTable scores;
  TStatistics statistics;
};

using Stops = std::vector<OClipControl*>;

// A screen as the keys see it: the stops Tab reaches in order, and the one it starts on.
struct Walk {
  std::string name;
  AFramedWnd* screen;
  std::function<Stops()> stops;  // read once the screen is open
  size_t initial;
  std::function<void()> setup = [] {};  // once the screen is open
};

bool ShowsRing(const OClipControl* control) {
  if (dynamic_cast<const OClipCheckBox*>(control)) return control->subClipIndex >= 6;
  return control->subClipIndex == 3;
}

class FocusTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    for (AFramedWnd* screen : All()) screen->Init();
    opener.picker = &picker;
    opener.restart = &restart;
    opener.restart2 = &restart2;
    opener.clearScores = &clearBox;
    opener.topTen = &top10;
    opener.statistics = &stats;
    opener.clearStatistics = &clearStats;
    Reset();
  }

  std::vector<AFramedWnd*> All() {
    return {&help,   &options,  &picker,  &top10,     &clearBox, &restart,
            &restart2, &exitBox, &gameOver, &gameOver2, &stats,    &clearStats};
  }

  // The game as every case starts from: a list with a score (the top ten's Clear shows) and room for more (the
  // game-over screen asks for a name).
  void Reset() {
    game = FakeGame{};
    game.kind = 2;
    results = FakeResults{};
    const std::string list = TScoresTable::ListKey(game.kind, game.level);
    results.scores.LoadFromText("1-1-120\tAnn\t" + list + "\t900\n1-1-120\tBob\t" + list + "\t100\n");
    results.statistics.Count({game.kind, game.level, Opponent::None}, {900, true, 30, 2}, 1);
    below.answers.clear();
    platform.pointerX = platform.pointerY = 0;
  }

  std::vector<Walk> Walks() {
    auto boxes = [](const ACheckBoxSet& set, int32_t i) -> OClipControl* { return set.boxes[static_cast<size_t>(i)]; };
    return {
        {"help", &help, [&] { return Stops{help.nextPageButton, help.yesButton}; }, 0},
        {"options", &options,
         [&] {
           return Stops{options.nextPageButton, boxes(*options.levelGroup, 0), boxes(*options.speedBar, game.speed - 1),
                        options.soundBox, options.autosaveBox, options.yesButton, options.noButton};
         },
         1},
        {"options-second-page", &options,
         [&] {
           return Stops{options.previousPageButton, options.aimGuideBox, options.calmBox,
                        boxes(*options.volumeBar, game.volume - 1), options.controlsButton, options.yesButton,
                        options.noButton};
         },
         0,
         [&] {
           options.ShowPage(1);
           options.SetFocus(options.previousPageButton);
         }},
        {"pick-game", &picker, [&] { return Stops{boxes(*picker.gameGroup, 2), picker.yesButton, picker.noButton}; },
         0},
        {"top-ten", &top10, [&] { return Stops{top10.statsButton, top10.yesButton, top10.clearButton}; }, 1},
        {"clear-top-ten", &clearBox, [&] { return Stops{clearBox.yesButton, clearBox.noButton}; }, 1},
        {"restart", &restart, [&] { return Stops{restart.yesButton, restart.noButton}; }, 0},
        {"restart-two-players", &restart2,
         [&] {
           return Stops{restart2.player1Human, restart2.player2Computer, restart2.yesButton, restart2.noButton};
         },
         0},
        {"exit", &exitBox, [&] { return Stops{exitBox.yesButton, exitBox.noButton}; }, 0},
        {"game-over", &gameOver, [&] { return Stops{gameOver.nameEdit, gameOver.yesButton}; }, 0},
        {"game-over-two-players", &gameOver2, [&] { return Stops{gameOver2.yesButton}; }, 0},
        {"statistics", &stats,
         [&] {
           return Stops{stats.previousButton, stats.nextButton, boxes(*stats.levels, game.level), stats.yesButton,
                        stats.clearButton};
         },
         3},
        {"clear-statistics", &clearStats, [&] { return Stops{clearStats.yesButton, clearStats.noButton}; }, 1},
    };
  }

  void KeyWith(int32_t key, int32_t modifiers) { window.OnKeyDown(key, modifiers); }
  void Type(const std::string& text) {
    for (char c : text) window.OnChar(static_cast<uint8_t>(c), 0);
  }
  // Every control of the screen the focus may take, in the screen's own order.
  static Stops Takers(const OEngine& screen) {
    Stops takers;
    for (OClipControl* control : screen.controls) {
      if (control->visible && control->TakesFocus()) takers.push_back(control);
    }
    return takers;
  }
  void CloseAll() {
    for (int i = 0; i < 5 && window.currentScreen != &below; ++i) Key(vk::Escape);
    ASSERT_EQ(window.currentScreen, &below) << Name(window.currentScreen);
  }
  std::string Name(const OEngine* screen) {
    const std::vector<std::string> names{"help",     "options", "picker", "top10", "clear", "restart",
                                         "restart2", "exit",    "over",   "over2", "stats", "clearstats"};
    const auto all = All();
    for (size_t i = 0; i < all.size(); ++i) {
      if (all[i] == screen) return names[i];
    }
    return "?";
  }

  // What a press may change, as the player could tell.
  struct Outcome {
    OEngine* current;
    std::vector<int32_t> answers;
    std::vector<std::string> changes;
    int32_t clicks;
    std::vector<bool> checked;
    int32_t page;
    size_t records;
    std::string name;
    bool operator==(const Outcome&) const = default;
  };
  Outcome Observe(const OEngine& screen) {
    Outcome o{window.currentScreen, {}, game.changes, Clicks(), {}, help.currentPage,
              results.scores.records().size(), results.name};
    for (const auto& answer : below.answers) o.answers.push_back(answer.result);
    for (const OClipControl* control : screen.controls) {
      if (const auto* box = dynamic_cast<const OClipCheckBox*>(control)) o.checked.push_back(box->checked);
    }
    return o;
  }

  AHelpWnd help{&window, 175, 35, 338, 529};
  AOptionsWnd options{&window, 175, 10, 339, 563, game, opener};
  APickGameWnd picker{&window, 175, 10, 339, 563, game, opener};
  FakeResults results;
  ATop10Wnd top10{&window, 175, 10, 339, 563, game, results, opener};
  AClearTop10Wnd clearBox{&window, 175, 177, 338, 238};
  ARestartWnd restart{&window, 175, 177, 338, 238, game};
  ARestartTwoPlayersWnd restart2{&window, 175, 60, 339, 475, game};
  AExitWnd exitBox{&window, 175, 177, 338, 238};
  AGameOverWnd gameOver{&window, 175, 85, 340, 423, game, results, opener};
  AGameOverTwoPlayersWnd gameOver2{&window, 175, 85, 340, 423, game, results};
  AStatsWnd stats{&window, 175, 10, 339, 563, game, results, opener};
  AClearStatsWnd clearStats{&window, 175, 177, 338, 238};
};

TEST_F(FocusTest, EveryScreenIsWalkedWithTabBothWaysAndClosedWithEscape) {
  for (const Walk& walk : Walks()) {
    SCOPED_TRACE(walk.name);
    Reset();
    Open(*walk.screen);
    walk.setup();
    const Stops stops = walk.stops();
    const size_t n = stops.size();
    // Opened with the focus in place but no ring, until the first key shows it without moving it.
    EXPECT_EQ(walk.screen->FocusedControl(), stops[walk.initial]);
    EXPECT_FALSE(ShowsRing(stops[walk.initial]));
    Key(vk::Tab);
    EXPECT_EQ(walk.screen->FocusedControl(), stops[walk.initial]);
    EXPECT_TRUE(ShowsRing(stops[walk.initial]));
    for (size_t k = 1; k <= n; ++k) {
      Key(vk::Tab);
      OClipControl* expected = stops[(walk.initial + k) % n];
      ASSERT_EQ(walk.screen->FocusedControl(), expected) << "Tab " << k;
      EXPECT_TRUE(ShowsRing(expected)) << "Tab " << k;
      for (OClipControl* other : stops) {
        if (other != expected) {
          EXPECT_FALSE(ShowsRing(other)) << "Tab " << k;
        }
      }
    }
    for (size_t k = 1; k <= n; ++k) {
      KeyWith(vk::Tab, ModShift);
      ASSERT_EQ(walk.screen->FocusedControl(), stops[(walk.initial + n - k) % n]) << "Shift+Tab " << k;
    }
    EXPECT_EQ(window.currentScreen, walk.screen);
    Key(vk::Escape);
    EXPECT_EQ(window.currentScreen, &below);
  }
}

// Every control of every screen, pressed with the pointer, with Space and with Enter: the same outcome.
TEST_F(FocusTest, SpaceAndEnterPressEveryControlAsAClickDoes) {
  for (AFramedWnd* screen : All()) {
    Reset();
    Open(*screen);
    const Stops takers = Takers(*screen);
    std::vector<bool> pressable;
    for (const OClipControl* control : takers) pressable.push_back(control->Pressable());
    CloseAll();
    for (size_t i = 0; i < takers.size(); ++i) {
      if (!pressable[i]) continue;
      std::vector<Outcome> outcomes;
      for (const int32_t key : {0, static_cast<int32_t>(vk::Space), static_cast<int32_t>(vk::Enter)}) {
        SCOPED_TRACE(Name(screen) + " control " + std::to_string(i) + " key " + std::to_string(key));
        Reset();
        Open(*screen);
        OClipControl* control = Takers(*screen)[i];
        const int32_t clicksBefore = Clicks();
        if (key == 0) {
          Click(*screen, *control);
        } else {
          ASSERT_TRUE(screen->SetFocus(control));
          screen->ShowFocusRing(true);
          Key(key);
          platform.AdvanceClock(2000);
        }
        Outcome outcome = Observe(*screen);
        outcome.clicks -= clicksBefore;
        EXPECT_EQ(outcome.clicks, 1) << "the click's sound, once";
        outcomes.push_back(outcome);
        CloseAll();
      }
      for (size_t k = 1; k < outcomes.size(); ++k) {
        EXPECT_TRUE(outcomes[k] == outcomes[0]) << "control " << i << (k == 1 ? " with Space" : " with Enter");
      }
    }
  }
}

TEST_F(FocusTest, ArrowsMoveTheChoiceInsideAGroupAndWalkOutside) {
  // Pick a Game: a column of nine; Up and Down move the choice, and walk on past its ends; Left and Right leave.
  game.kind = 2;
  Open(picker);
  const auto& variants = picker.gameGroup->boxes;
  Key(vk::Down);  // shows where the focus is
  EXPECT_EQ(picker.SelectedVariant(), 2);
  const int32_t clicks = Clicks();
  Key(vk::Down);
  EXPECT_EQ(picker.SelectedVariant(), 3);
  EXPECT_EQ(picker.FocusedControl(), variants[3]);
  EXPECT_EQ(Clicks(), clicks + 1);
  Key(vk::Up);
  Key(vk::Up);
  Key(vk::Up);
  EXPECT_EQ(picker.SelectedVariant(), 0);
  Key(vk::Up);  // past the first: to the last stop, the choice stays
  EXPECT_EQ(picker.FocusedControl(), picker.noButton);
  EXPECT_EQ(picker.SelectedVariant(), 0);
  Key(vk::Right);  // wraps round to the group, at its choice
  EXPECT_EQ(picker.FocusedControl(), variants[0]);
  Key(vk::Right);
  EXPECT_EQ(picker.FocusedControl(), picker.yesButton);
  Key(vk::Enter);  // another variant: the restart question
  EXPECT_EQ(window.currentScreen, &restart);
  CloseAll();

  // Options: the speed bar moves with Left and Right and stops at its ends; Up and Down leave it.
  Reset();
  game.speed = 5;
  Open(options);
  EXPECT_EQ(options.FocusedControl(), options.levelGroup->boxes[0]) << "the options open on the skill level";
  Key(vk::Tab);
  Key(vk::Tab);
  EXPECT_EQ(options.FocusedControl(), options.speedBar->boxes[4]);
  Key(vk::Right);
  EXPECT_EQ(options.speedBar->value, 6);
  Key(vk::Right);
  EXPECT_EQ(options.speedBar->value, 6);
  EXPECT_EQ(options.FocusedControl(), options.speedBar->boxes[5]);
  for (int i = 0; i < 7; ++i) Key(vk::Left);
  EXPECT_EQ(options.speedBar->value, 1);
  Key(vk::Down);
  EXPECT_EQ(options.FocusedControl(), options.soundBox);
  Key(vk::Space);
  EXPECT_FALSE(options.soundBox->checked);
  Key(vk::Up);
  Key(vk::Up);  // past the bar, into the level group at its choice
  EXPECT_EQ(options.FocusedControl(), options.levelGroup->boxes[0]);
  Key(vk::Down);
  EXPECT_EQ(options.selectedLevel, 1);
  Key(vk::Escape);
  EXPECT_TRUE(game.changes.empty());
  EXPECT_EQ(game.speed, 5);

  // The two-player question: Left and Right choose within a player's pair and stop there; Down walks on.
  Reset();
  game.computer1 = false;
  game.computer2 = true;
  Open(restart2);
  Key(vk::Right);
  Key(vk::Right);
  EXPECT_TRUE(restart2.player1Computer->checked);
  Key(vk::Right);
  EXPECT_EQ(restart2.FocusedControl(), restart2.player1Computer);
  Key(vk::Down);
  EXPECT_EQ(restart2.FocusedControl(), restart2.player2Computer);
  Key(vk::Left);
  EXPECT_TRUE(restart2.player2Human->checked);
  EXPECT_FALSE(restart2.player2Computer->checked);
  Key(vk::Down);
  EXPECT_EQ(restart2.FocusedControl(), restart2.yesButton);
  Key(vk::Enter);
  EXPECT_TRUE(game.computer1);
  EXPECT_FALSE(game.computer2);
  EXPECT_TRUE(game.newGame);

  // Help: Up and Down turn the pages; the page button that disappears hands the focus on.
  Open(help);
  Key(vk::Right);
  EXPECT_EQ(help.FocusedControl(), help.nextPageButton);
  for (int32_t page = 1; page <= help.lastPage; ++page) Key(vk::Space);
  EXPECT_EQ(help.currentPage, help.lastPage);
  EXPECT_FALSE(help.nextPageButton->visible);
  EXPECT_EQ(help.FocusedControl(), help.yesButton);
  Key(vk::Up);
  EXPECT_EQ(help.currentPage, help.lastPage - 1);
  Key(vk::Enter);
  EXPECT_EQ(window.currentScreen, &below);
}

TEST_F(FocusTest, EnterIsOkUntilAFocusKeyAndEscapeAlwaysCancels) {
  // Opened by whatever means, Enter answers yes at once: the focus shows no ring yet.
  Open(clearBox);
  EXPECT_EQ(clearBox.FocusedControl(), clearBox.noButton);
  Key(vk::Enter);
  EXPECT_EQ(below.answers.back().result, 0);
  // Once the ring shows, Enter presses what it marks; Escape cancels wherever it stands.
  Open(clearBox);
  Key(vk::Left);
  Key(vk::Enter);
  EXPECT_EQ(below.answers.back().result, 1);
  Open(exitBox);
  Key(vk::Tab);
  Key(vk::Escape);
  EXPECT_EQ(below.answers.back().result, 1);
  // The next opening hides the ring again.
  Open(exitBox);
  EXPECT_FALSE(exitBox.FocusRingShown());
  Key(vk::Enter);
  EXPECT_EQ(below.answers.back().result, 0);
}

TEST_F(FocusTest, APadWalksADialogAsTheKeysDo) {
  Open(exitBox);
  window.OnPadButton(0, PadButton::DpadRight, true);
  window.OnPadButton(0, PadButton::DpadRight, false);
  EXPECT_EQ(exitBox.FocusedControl(), exitBox.yesButton);
  window.OnPadButton(0, PadButton::DpadRight, true);
  EXPECT_EQ(exitBox.FocusedControl(), exitBox.noButton);
  window.OnPadButton(0, PadButton::A, true);
  ASSERT_EQ(window.currentScreen, &below);
  EXPECT_EQ(below.answers.back().result, 1);
}

TEST_F(FocusTest, AClickOnAChoicesLabelOrRowIsAClickOnItsBox) {
  struct Case {
    std::string name;
    AFramedWnd* screen;
    std::function<OClipCheckBox*()> box;
    std::function<layout::Point(const OClip&)> at;  // screen pixels, from the box
    bool hits;
  };
  auto middle = [](const OClip& box) { return static_cast<int32_t>(box.y) + box.height / 2; };
  auto label = [&](const OClip& box) {
    return layout::Point{layout::BoxLabelX(static_cast<int32_t>(box.x)) + 20, middle(box)};
  };
  auto rowEnd = [&](const OClip& box) {
    return layout::Point{static_cast<int32_t>(box.x) + layout::kBoxRowWidth - 1, middle(box)};
  };
  auto pastRow = [&](const OClip& box) {
    return layout::Point{static_cast<int32_t>(box.x) + layout::kBoxRowWidth + 1, middle(box)};
  };
  const layout::Frame row5 = layout::PickerRow(5);
  const Case cases[] = {
      {"picker name", &picker, [&] { return picker.gameGroup->boxes[5]; }, label, true},
      {"picker row's far corner", &picker, [&] { return picker.gameGroup->boxes[5]; },
       [&](const OClip&) { return layout::Point{row5.x + row5.width - 1, row5.y}; }, true},
      {"between two picker rows", &picker, [&] { return picker.gameGroup->boxes[5]; },
       [&](const OClip&) { return layout::Point{row5.x + 40, row5.y + row5.height + 2}; }, false},
      {"skill level", &options, [&] { return options.levelGroup->boxes[2]; }, label, true},
      {"sound", &options, [&] { return options.soundBox; }, rowEnd, true},
      {"keep the game on exit", &options, [&] { return options.autosaveBox; }, label, true},
      {"past the row", &options, [&] { return options.autosaveBox; }, pastRow, false},
      {"human", &restart2, [&] { return restart2.player2Human; }, label, true},
      {"computer's row end", &restart2, [&] { return restart2.player1Computer; },
       [&](const OClip& box) {
         return layout::Point{static_cast<int32_t>(box.x) + layout::kRestart2RowWidth - 1, middle(box)};
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    game.sound = false;
    game.autosave = false;
    game.computer2 = true;
    Open(*c.screen);
    OClipCheckBox* box = c.box();
    ASSERT_FALSE(box->checked);
    const layout::Point p = c.at(*box);
    ClickAt(c.screen->x + p.x, c.screen->y + p.y);
    EXPECT_EQ(box->checked, c.hits);
    CloseAll();
  }
}

TEST_F(FocusTest, TheNameEntryOpensFocusedWithTheProposedNameSelected) {
  struct Case {
    std::string name;
    std::function<void()> keys;
    std::string stored;
  } cases[] = {
      {"Enter keeps it", [] {}, "Anonymous"},
      {"typing replaces it", [&] { Type("Quill"); }, "Quill"},
      {"Ctrl+A selects all again", [&] {
         Type("Bo");
         KeyWith('A', ModCtrl);
         Type("Cy");
       }, "Cy"},
      {"a caret key ends the selection", [&] {
         Key(vk::End);
         Type("X");
       }, "AnonymousX"},
      {"Tab walks to OK and back, the entry keeps its text", [&] {
         Key(vk::Tab);
         Key(vk::Tab);
         Key(vk::Tab);
         Type("!");
       }, "!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Open(gameOver);
    ASSERT_NE(gameOver.nameEdit, nullptr);
    EXPECT_EQ(gameOver.FocusedControl(), gameOver.nameEdit);
    EXPECT_EQ(gameOver.nameEdit->text, "Anonymous");
    EXPECT_TRUE(gameOver.nameEdit->HasSelection());
    c.keys();
    Key(vk::Enter);
    EXPECT_EQ(window.currentScreen, &top10);
    EXPECT_EQ(results.name, c.stored);
    CloseAll();
  }
}

TEST_F(FocusTest, TheSelectionIsDrawnInverted) {
  // The entry's text area, counted in the text's colour.
  auto yellow = [&] {
    window.OnTick(10);
    const OClipEdit& edit = *gameOver.nameEdit;
    int32_t n = 0;
    for (int32_t y = 7; y < edit.height - 7; ++y) {
      for (int32_t x = 12; x < edit.width - 12; ++x) {
        n += platform.Pixel(gameOver.x + static_cast<int32_t>(edit.x) + x, gameOver.y + static_cast<int32_t>(edit.y) + y) ==
             0xFFFF00;
      }
    }
    return n;
  };
  Open(gameOver);
  const int32_t selected = yellow();
  Key(vk::End);
  const int32_t plain = yellow();
  EXPECT_GT(plain, 20);
  // The whole name's cell is lit behind it: far more of the text colour than its glyphs alone.
  EXPECT_GT(selected, 4 * plain);
}

// Sheets of every screen with the ring on each stop in turn, for the reviewer's eye.
TEST_F(FocusTest, FocusRingsAreWrittenForReview) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(StartFolder()) / "review";
  fs::create_directories(folder);
  OEngine plain(&window, 0, 0, 800, 600);
  plain.backgroundColor = 0x1B3A48;
  plain.Show(&window.currentScreen);
  opener.game = &plain;
  constexpr int32_t kGap = 8;
  AControlsWnd controls{&window, layout::kControlsFrame.x, layout::kControlsFrame.y, layout::kControlsFrame.width,
                        layout::kControlsFrame.height, game};
  controls.Init();
  std::vector<Walk> walks = Walks();
  // The controls screen walks with its own keys: the table, then its three buttons.
  walks.push_back({"controls", &controls, [&] { return Stops(4); }, 0});
  for (const Walk& walk : walks) {
    SCOPED_TRACE(walk.name);
    Reset();
    Open(*walk.screen);
    walk.setup();
    // A screen closed and opened again within one tick skips that tick's drawing.
    window.OnTick(10);
    const Stops stops = walk.stops();
    const AFramedWnd& s = *walk.screen;
    OBitmap sheet(static_cast<int32_t>(stops.size()) * (s.width + kGap) - kGap, s.height);
    PixelView to = sheet.PixelAccess();
    for (size_t k = 0; k < stops.size(); ++k) {
      Key(vk::Tab);
      window.OnTick(10);
      const PixelView from = platform.View();
      for (int32_t row = 0; row < s.height; ++row) {
        std::copy_n(from.bits + (s.y + row) * from.rowLength + s.x * 3, s.width * 3,
                    to.bits + row * to.rowLength + static_cast<int32_t>(k) * (s.width + kGap) * 3);
      }
    }
    EXPECT_TRUE(SavePng(sheet, (folder / ("focus-" + walk.name + ".png")).string()));
    Key(vk::Escape);
  }
  plain.Close(1);
}

}  // namespace
}  // namespace screens_test
