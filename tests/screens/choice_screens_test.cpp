// The game picker and the options screen: what they show, when they ask before a new game, what they hand over.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "build_keys.h"
#include "persist/config.h"
#include "persist/encrypted_file.h"
#include "screens/controls_wnd.h"
#include "screens/options_wnd.h"
#include "screens/words.h"
#include "text/text_fit.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

using layout::Frame;

// The entries of a group that are checked.
std::vector<int32_t> Checked(const ACheckBoxSet& set) {
  std::vector<int32_t> on;
  for (int32_t i = 0; i < set.Count(); ++i) {
    if (set.boxes[static_cast<size_t>(i)]->checked) on.push_back(i);
  }
  return on;
}

class ChoiceScreensTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    for (AFramedWnd* dialog : std::initializer_list<AFramedWnd*>{&restart, &restart2, &picker, &options}) {
      dialog->Init();
    }
    opener.picker = &picker;
    opener.restart = &restart;
    opener.restart2 = &restart2;
  }

  ARestartWnd restart{&window, 175, 177, 338, 238, game};
  ARestartTwoPlayersWnd restart2{&window, 175, 60, 339, 475, game};
  APickGameWnd picker{&window, 175, 10, 339, 563, game, opener};
  AOptionsWnd options{&window, 175, 10, 339, 563, game, opener};
};

TEST_F(ChoiceScreensTest, PickerBoxesFollowTheLayout) {
  ASSERT_EQ(picker.gameGroup->Count(), 9);
  for (int32_t i = 0; i < 9; ++i) {
    const OClipCheckBox& box = *picker.gameGroup->boxes[static_cast<size_t>(i)];
    EXPECT_EQ(box.x, layout::kPickerOrigin.x);
    EXPECT_EQ(box.y, layout::RadioBoxY(layout::kPickerOrigin.y, layout::kPickerSpacing, i));
    EXPECT_EQ(box.depth, -1);
  }
  EXPECT_EQ(picker.yesButton->x, layout::kPickerOkButton.x);
  EXPECT_EQ(picker.noButton->y, layout::kPickerCancelButton.y);
}

// The variants' names and players as the game's definitions (main.dat, in the data folder) give them; the
// pictures take their names from the same definitions.
struct DefinedVariant {
  std::string name;
  int32_t players;
};
std::vector<DefinedVariant> DefinedVariants() {
  std::string text;
  OConfig definitions;
  if (!ReadEncryptedFile("main.dat", text, kDefinitionsKey) || definitions.Parse(text) != 0) {
    ADD_FAILURE() << "no definitions";
    return {};
  }
  std::vector<DefinedVariant> variants;
  for (int32_t i = 0; i < kGameVariantCount; ++i) {
    const std::string game = "game" + std::to_string(i);
    std::set<int32_t> owners;
    for (const int32_t owner : definitions.GetIntArray(game + ".player_by_segment")) {
      if (owner >= 0) owners.insert(owner);
    }
    variants.push_back({definitions.GetString(game + ".name", ""), static_cast<int32_t>(owners.size())});
  }
  return variants;
}

std::vector<std::string> WordsOf(const std::string& text) {
  std::vector<std::string> all;
  std::istringstream in(text);
  for (std::string w; in >> w;) all.push_back(w);
  return all;
}

TEST_F(ChoiceScreensTest, PickerSaysWhatTheVariantUnderThePointerOrChosenIsAndWhoPlaysIt) {
  const std::vector<DefinedVariant> defined = DefinedVariants();
  ASSERT_EQ(defined.size(), 9u);
  game.kind = 2;
  platform.pointerX = platform.pointerY = 0;
  Open(picker);
  EXPECT_EQ(picker.DescribedVariant(), 2) << "the variant being played, with the pointer off the rows";

  const Frame well = layout::kPickerAbout;
  constexpr int32_t kRoom = 4;  // left free above and below the words
  const Frame wellInWindow{picker.x + well.x, picker.y + well.y, well.width, well.height};
  auto rowCentre = [&](int32_t i) {
    const Frame row = layout::PickerRow(i);
    return std::make_pair(picker.x + row.x + row.width / 2, picker.y + row.y + row.height / 2);
  };
  std::set<std::vector<uint32_t>> pictures;
  for (int32_t i = 0; i < 9; ++i) {
    SCOPED_TRACE(defined[static_cast<size_t>(i)].name);
    const auto [px, py] = rowCentre(i);
    window.OnMouseMove(px, py);
    picker.Tick(10);
    ASSERT_EQ(picker.DescribedVariant(), i);
    // The name as the pictures have it, and the players in words.
    const DefinedVariant& d = defined[static_cast<size_t>(i)];
    EXPECT_EQ(words::VariantWords(i).name, d.name);
    EXPECT_TRUE(ShowsText(*picker.headline, d.name + " \u00B7 " + (d.players == 2 ? "2 players" : "1 player")));
    // The whole description, line by line, inside the well and under the headline.
    const std::string description = words::VariantWords(i).description;
    const std::vector<std::string> lines = WrapLines(description, APickGameWnd::DescriptionStyle(),
                                                     well.width - 2 * layout::kPickerAboutPadding);
    std::string drawn;
    size_t shown = 0;
    for (const AClipText* line : picker.descriptionLines) {
      if (!line->visible) continue;
      ASSERT_LT(shown, lines.size());
      EXPECT_TRUE(ShowsText(*line, lines[shown])) << lines[shown];
      drawn += lines[shown++] + " ";
      EXPECT_GE(line->x, well.x + layout::kPickerAboutPadding);
      EXPECT_LE(line->x + line->width, well.x + well.width - layout::kPickerAboutPadding);
      EXPECT_LE(line->y + line->height, well.y + well.height - kRoom);
      EXPECT_GE(line->y, picker.headline->y + picker.headline->height);
    }
    EXPECT_EQ(WordsOf(drawn), WordsOf(description));
    EXPECT_GE(picker.headline->y, well.y + kRoom);
    // Every variant's words make a picture of their own in the window.
    std::vector<uint32_t> pixels;
    for (int32_t y = wellInWindow.y; y < wellInWindow.y + wellInWindow.height; ++y) {
      for (int32_t x = wellInWindow.x; x < wellInWindow.x + wellInWindow.width; ++x) pixels.push_back(platform.Pixel(x, y));
    }
    EXPECT_GT(CountColor(platform, wellInWindow, APickGameWnd::HeadlineStyle().textColor), 10);
    EXPECT_GT(CountColor(platform, wellInWindow, APickGameWnd::DescriptionStyle().textColor), 10);
    pictures.insert(pixels);
    if (i == 1) WriteReview(platform, "pick-a-game.png");
  }
  EXPECT_EQ(pictures.size(), 9u);

  // The keys speak of the selection: the first shows the focus on it, the next moves it.
  Key(vk::Down);
  EXPECT_EQ(picker.DescribedVariant(), 2);
  Key(vk::Down);
  EXPECT_EQ(picker.SelectedVariant(), 3);
  EXPECT_EQ(picker.DescribedVariant(), 3);
  // Until the pointer moves again; off the rows it is the selection again.
  window.OnMouseMove(rowCentre(7).first, rowCentre(7).second);
  EXPECT_EQ(picker.DescribedVariant(), 7);
  window.OnMouseMove(picker.x + layout::kPickerOkButton.x + 5, picker.y + layout::kPickerOkButton.y + 5);
  EXPECT_EQ(picker.DescribedVariant(), 3);
  // Enter, with the pointer on another row, asks about the new variant: the question stays on top of the well's
  // change. Declining it puts the played variant back, in the well too.
  Key(vk::Escape);
  Open(picker);
  Click(picker, *picker.gameGroup->boxes[3]);
  platform.pointerX = rowCentre(7).first;
  platform.pointerY = rowCentre(7).second;
  window.OnMouseMove(platform.pointerX, platform.pointerY);
  EXPECT_EQ(picker.DescribedVariant(), 7);
  Key(vk::Enter);
  ASSERT_EQ(window.currentScreen, &restart);
  EXPECT_EQ(picker.DescribedVariant(), 3);
  for (int32_t y = 0; y < restart.height; y += 7) {
    for (int32_t x = 0; x < restart.width; x += 7) {
      ASSERT_EQ(platform.Pixel(restart.x + x, restart.y + y), restart.picture->Pixel(x, y)) << x << "," << y;
    }
  }
  Key(vk::Escape);
  EXPECT_EQ(picker.SelectedVariant(), 2);
  EXPECT_EQ(picker.DescribedVariant(), 7) << "the row under the pointer, found again as the picker comes back";
  window.OnMouseMove(picker.x + 5, picker.y + 5);
  EXPECT_EQ(picker.DescribedVariant(), 2);
}

TEST_F(ChoiceScreensTest, PickerAsksOnlyWhenTheVariantChanges) {
  struct Case {
    const char* name;
    int32_t playing, clicked;
    OEngine* question;  // null: closes at once
  } cases[] = {
      {"the variant being played", 2, 2, nullptr},
      {"one player to two players", 2, 7, &restart2},
      {"two players to one player", 7, 3, &restart},
      {"two players to two players", 6, 8, &restart2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.kind = c.playing;
    Open(picker);
    EXPECT_EQ(picker.SelectedVariant(), c.playing);
    Click(picker, *picker.gameGroup->boxes[static_cast<size_t>(c.clicked)]);
    EXPECT_EQ(Checked(*picker.gameGroup), std::vector<int32_t>{c.clicked});
    Key(vk::Enter);
    if (!c.question) {
      EXPECT_EQ(window.currentScreen, &below);
      EXPECT_EQ(below.answers.back().result, 0);
      EXPECT_FALSE(game.newGame);
      continue;
    }
    ASSERT_EQ(window.currentScreen, c.question);
    // Declined: the picker shows the variant being played and stays open.
    Key(vk::Escape);
    EXPECT_EQ(window.currentScreen, &picker);
    EXPECT_EQ(Checked(*picker.gameGroup), std::vector<int32_t>{c.playing});
    EXPECT_EQ(game.kind, c.playing);
    // Confirmed: the game takes the variant, the picker answers 0, and then a new game is asked for.
    Click(picker, *picker.gameGroup->boxes[static_cast<size_t>(c.clicked)]);
    Key(vk::Enter);
    Key(vk::Enter);
    EXPECT_EQ(window.currentScreen, &below);
    EXPECT_EQ(game.kind, c.clicked);
    EXPECT_EQ(below.answers.back().screen, &picker);
    EXPECT_EQ(below.answers.back().result, 0);
    EXPECT_FALSE(below.answers.back().newGameNeeded);
    EXPECT_TRUE(game.newGame);
    game.newGame = false;
  }
}

TEST_F(ChoiceScreensTest, ClickingTheSelectedBoxKeepsItChecked) {
  game.kind = 4;
  Open(picker);
  OClipCheckBox& box = *picker.gameGroup->boxes[4];
  Click(picker, box);
  Click(picker, box);
  EXPECT_EQ(Checked(*picker.gameGroup), std::vector<int32_t>{4});
  EXPECT_EQ(Clicks(), 2);
  Key(vk::Escape);
  EXPECT_EQ(below.answers.back().result, 1);
}

TEST_F(ChoiceScreensTest, OptionsShowTheGamesValues) {
  struct Case {
    int32_t level, speed;
    bool sound, autosave;
    int32_t shownLevel, shownSpeed;
  } cases[] = {
      {1, 6, true, false, 1, 6},
      {2, 1, false, true, 2, 1},
      // Out of range (a damaged settings file): the nearest real choice.
      {-4, 0, true, true, 0, 1},
      {9, 99, false, false, 2, 6},
      {INT32_MIN, INT32_MIN, false, false, 0, 1},
      {INT32_MAX, INT32_MAX, false, false, 2, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.level << "/" << c.speed);
    game.level = c.level;
    game.speed = c.speed;
    game.sound = c.sound;
    game.autosave = c.autosave;
    Open(options);
    EXPECT_EQ(Checked(*options.levelGroup), std::vector<int32_t>{c.shownLevel});
    EXPECT_EQ(options.speedBar->value, c.shownSpeed);
    EXPECT_EQ(static_cast<int32_t>(Checked(*options.speedBar).size()), c.shownSpeed);
    EXPECT_EQ(options.soundBox->checked, c.sound);
    EXPECT_EQ(options.autosaveBox->checked, c.autosave);
    Key(vk::Escape);
  }
  EXPECT_TRUE(game.changes.empty());
}

TEST_F(ChoiceScreensTest, OptionsHandOverOnlyOnOk) {
  game.level = 1;
  game.speed = 3;
  Open(options);
  Click(options, *options.speedBar->boxes[4]);
  Click(options, *options.autosaveBox);
  Key(vk::Escape);
  EXPECT_TRUE(game.changes.empty());
  EXPECT_EQ(game.speed, 3);

  // The same level again after another one: no question.
  Open(options);
  Click(options, *options.levelGroup->boxes[2]);
  Click(options, *options.levelGroup->boxes[1]);
  Click(options, *options.speedBar->boxes[2]);
  Click(options, *options.speedBar->boxes[4]);
  Click(options, *options.autosaveBox);
  Key(vk::Enter);
  EXPECT_EQ(window.currentScreen, &below);
  EXPECT_EQ(opener.opened, 0);
  EXPECT_EQ(game.speed, 5);
  EXPECT_TRUE(game.autosave);
  EXPECT_EQ(game.level, 1);
  EXPECT_FALSE(game.newGame);
}

TEST_F(ChoiceScreensTest, NewLevelNeedsTheRestartQuestion) {
  game.level = 0;
  game.kind = 1;
  Open(picker);
  Key(vk::Escape);  // the picker now holds the variant being played
  Open(options);
  Click(options, *options.levelGroup->boxes[2]);
  Click(options, *options.soundBox);
  Key(vk::Enter);
  ASSERT_EQ(window.currentScreen, &restart);
  Key(vk::Escape);
  // Declined: the level goes back, the rest stays as the player left it.
  EXPECT_EQ(window.currentScreen, &options);
  EXPECT_EQ(Checked(*options.levelGroup), std::vector<int32_t>{0});
  EXPECT_EQ(options.selectedLevel, 0);
  EXPECT_FALSE(options.soundBox->checked);
  EXPECT_TRUE(game.changes.empty());

  Click(options, *options.levelGroup->boxes[2]);
  Key(vk::Enter);
  ASSERT_EQ(window.currentScreen, &restart);
  Key(vk::Enter);
  EXPECT_EQ(window.currentScreen, &below);
  EXPECT_EQ(game.level, 2);
  EXPECT_FALSE(game.sound);
  EXPECT_EQ(below.answers.back().screen, &options);
  EXPECT_FALSE(below.answers.back().newGameNeeded);
  EXPECT_TRUE(game.newGame);
}

TEST_F(ChoiceScreensTest, TurningSoundOffSilencesItsOwnOk) {
  game.sound = true;
  Open(options);
  Click(options, *options.soundBox);
  EXPECT_EQ(Clicks(), 1);
  Click(options, *options.yesButton);
  EXPECT_EQ(window.currentScreen, &below);
  EXPECT_FALSE(game.sound);
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(ChoiceScreensTest, TheSecondPageShowsTheGamesComfortOptions) {
  struct Case {
    bool aimGuide, calm;
    int32_t volume, shownVolume;
  } cases[] = {
      {true, false, 2, 2},
      {false, true, 6, 6},
      // Out of range (a damaged settings file): the nearest level.
      {false, false, 0, 1},
      {true, true, 99, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.volume);
    game.aimGuide = c.aimGuide;
    game.calm = c.calm;
    game.volume = c.volume;
    Open(options);
    // Every Show starts on the first page, where the second page's controls neither show nor take clicks.
    EXPECT_EQ(options.page, 0);
    EXPECT_FALSE(options.aimGuideBox->visible);
    EXPECT_FALSE(options.volumeBar->boxes[0]->visible);
    EXPECT_FALSE(options.previousPageButton->visible);
    Click(options, *options.aimGuideBox);
    EXPECT_EQ(options.aimGuideBox->checked, c.aimGuide);
    Key(vk::PageDown);
    EXPECT_EQ(options.page, 1);
    // The keys go on from the button that turns the page back.
    EXPECT_EQ(options.FocusedControl(), options.previousPageButton);
    EXPECT_FALSE(options.soundBox->visible);
    EXPECT_FALSE(options.nextPageButton->visible);
    EXPECT_EQ(options.aimGuideBox->checked, c.aimGuide);
    EXPECT_EQ(options.calmBox->checked, c.calm);
    EXPECT_EQ(options.volumeBar->value, c.shownVolume);
    EXPECT_EQ(static_cast<int32_t>(Checked(*options.volumeBar).size()), c.shownVolume);
    Key(vk::PageDown);  // there is no third page
    EXPECT_EQ(options.page, 1);
    Key(vk::Escape);
  }
  EXPECT_TRUE(game.changes.empty());
}

TEST_F(ChoiceScreensTest, BothPagesAreHandedOverByOkOnEitherPageAndDroppedByCancel) {
  game.volume = 6;
  Open(options);
  Click(options, *options.nextPageButton);
  Click(options, *options.aimGuideBox);
  Click(options, *options.calmBox);
  Click(options, *options.volumeBar->boxes[1]);
  Key(vk::Escape);
  EXPECT_TRUE(game.changes.empty());
  EXPECT_FALSE(game.aimGuide);

  Open(options);
  Click(options, *options.speedBar->boxes[4]);
  Key(vk::PageDown);
  EXPECT_FALSE(options.aimGuideBox->checked);  // Cancel dropped the last edit
  Click(options, *options.aimGuideBox);
  Click(options, *options.volumeBar->boxes[1]);
  Click(options, *options.previousPageButton);
  EXPECT_EQ(options.page, 0);
  Key(vk::Enter);
  EXPECT_EQ(window.currentScreen, &below);
  EXPECT_TRUE(game.aimGuide);
  EXPECT_FALSE(game.calm);
  EXPECT_EQ(game.volume, 2);
  EXPECT_EQ(game.speed, 5);
  // The volume is handed over with the sound, before the rest: the OK's own click already sounds at it.
  ASSERT_GE(game.changes.size(), 2u);
  EXPECT_EQ(game.changes[0], "sound");
  EXPECT_EQ(game.changes[1], "volume");
}

TEST_F(ChoiceScreensTest, TheControlsButtonOpensTheControlsOverTheSecondPage) {
  AControlsWnd controls{&window, 62, 18, 560, 564, game};
  controls.Init();
  opener.controls = &controls;
  Open(options);
  Key(vk::PageDown);
  Click(options, *options.controlsButton);
  ASSERT_EQ(window.currentScreen, &controls);
  Key(vk::Escape);
  EXPECT_EQ(window.currentScreen, &options);
  EXPECT_EQ(options.page, 1);
  Key(vk::Escape);
  EXPECT_EQ(window.currentScreen, &below);
  EXPECT_TRUE(game.changes.empty());
}

}  // namespace
}  // namespace screens_test
