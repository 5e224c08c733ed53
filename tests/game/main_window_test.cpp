// The game's window on the headless desktop: the start-up picture shown at once, the intro's hand-over and the
// dialogs chosen by the variant.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "app/engine.h"
#include "build_keys.h"
#include "game/game_options.h"
#include "game/game_screen.h"
#include "game/main_window.h"
#include "game/program_window.h"
#include "model/definitions_file.h"
#include "persist/config.h"
#include "persist/settings_file.h"
#include "platform/files.h"
#include "platform/headless_platform.h"
#include "screens/fake_game.h"
#include "screens/options_wnd.h"
#include "screens/pick_game_wnd.h"
#include "screens/shared_resources.h"
#include "scratch_dir.h"

namespace {

class GameWindow : public AMainWindow {
 public:
  explicit GameWindow(HeadlessPlatform& platform) : AMainWindow(platform) {}
  bool OnCreate() override { return true; }
  int32_t GameVariant() override { return game; }
  int32_t PickedVariant() override { return picked; }
  bool IsTwoPlayerGame(int32_t variant) const override { return gamePlayerCount(definitions, variant) > 1; }
  int32_t game = 0, picked = 0;
  OConfig definitions;
};

class GameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.Create("Hexorbia", 800, 600));
    window.SetFrameInterval(10);
    window.myGame = std::make_unique<OEngine>(&window, 0, 0, 800, 600);
    window.myGame->Show(&window.currentScreen);
  }
  HeadlessPlatform platform;
  GameWindow window{platform};
};

// The whole program made on the headless desktop from the game's data folder, with a settings file of its own.
class ProgramStart : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    const char* data = std::getenv("HEX_DATA_DIR");
    ASSERT_NE(data, nullptr);
    ASSERT_NE(getcwd(folder, sizeof folder), nullptr);
    ASSERT_EQ(chdir(data), 0);
    settings.settingsPath = Path("program-start.dat");
    settings.seed = 1;
  }
  void TearDown() override {
    EXPECT_EQ(chdir(folder), 0);
    ScratchDir::TearDown();
  }

  char folder[PATH_MAX] = {};
  HeadlessPlatform platform;
  ProgramSettings settings;
};

// The player sees the start-up picture while the sound device, the fonts and the rest of the pictures are found:
// it is put on the screen inside Create, before the game screen and the dialogs are made.
TEST_F(ProgramStart, TheStartUpPictureIsOnTheScreenWhileTheRestIsMade) {
  {
    AProgramWindow window(platform, settings);
    ASSERT_TRUE(window.Create("Hexorbia", 800, 600));
    EXPECT_EQ(platform.presents, 1);
    EXPECT_EQ(platform.firstPresentWidth, 400);
    EXPECT_EQ(platform.firstPresentHeight, 400);
    // The picture itself, not the window's background.
    std::set<uint32_t> colors;
    for (size_t i = 0; i + 2 < platform.firstPresent.size(); i += 3) {
      colors.insert(platform.firstPresent[i] | platform.firstPresent[i + 1] << 8 | platform.firstPresent[i + 2] << 16);
    }
    EXPECT_GT(colors.size(), 100u);
    platform.CloseAt(0);
    window.Run();
  }
}

// Without a program to open the manual, the message names its file as a path the player can look for, on lines
// short enough for a message box that fits the game's window; without the manual, it says so.
TEST_F(ProgramStart, AManualNoProgramOpensIsNamedByItsPathOnShortLines) {
  platform.noOpener = true;
  {
    AProgramWindow window(platform, settings);
    ASSERT_TRUE(window.Create("Hexorbia", 800, 600));
    AGameScreen* game = window.Game();
    ASSERT_NE(game, nullptr);
    const std::string path =
        "/home/player/Games & Puzzles 100%/a_folder_name_far_longer_than_any_line_of_the_box/hexorbia/manual.html";
    game->manualAddress = FileAddress(path);
    game->OnButtonClick(game->PanelButton(AGameScreen::kWebSite));
    game->manualAddress.clear();
    game->OnButtonClick(game->PanelButton(AGameScreen::kLogo));
    ASSERT_EQ(platform.boxes.size(), 2u);
    const std::string text = platform.boxes[0].text;
    EXPECT_EQ(text.find("file:"), std::string::npos) << text;
    EXPECT_EQ(text.find("%20"), std::string::npos) << "spaces as they are";
    std::string joined;
    for (size_t start = 0; start <= text.size();) {
      const size_t end = std::min(text.find('\n', start), text.size());
      EXPECT_LE(end - start, 48u) << text.substr(start, end - start);
      joined += text.substr(start, end - start);
      start = end + 1;
    }
    EXPECT_NE(joined.find(path), std::string::npos) << text;
    EXPECT_EQ(platform.boxes[1].text, "The manual is not installed with the game.");
    platform.CloseAt(0);
    window.Run();
  }
}

// The largest amplitude of the 16-bit samples a sound buffer of the device was made with, by its effect's file.
int32_t Peak(const HeadlessPlatform& platform, const std::string& label) {
  int32_t peak = -1;
  for (const HeadlessAudio::Buffer& b : platform.audio.buffers) {
    if (!b.live || b.label != label) continue;
    for (size_t i = 0; i + 1 < b.samples.size(); i += 2) {
      peak = std::max(peak, std::abs(static_cast<int16_t>(b.samples[i] | b.samples[i + 1] << 8)));
    }
  }
  return peak;
}

// The volume of the settings file reaches the game's own effects and the interface's at start, and the options'
// value reaches them when it changes.
TEST_F(ProgramStart, TheEffectsVolumeReachesEveryEffect) {
  GameOptions options;
  options.sound_on = true;
  options.effects_volume = 3;
  OConfig file;
  WriteGameOptions(options, file);
  file.SetString("Game.Scores.Table", "");
  ASSERT_TRUE(WriteSettingsFile(settings.settingsPath, file.ToText(), kSettingsKey));
  {
    AProgramWindow window(platform, settings);
    ASSERT_TRUE(window.Create("Hexorbia", 800, 600));
    ASSERT_NE(window.Game(), nullptr);
    EXPECT_EQ(window.Game()->EffectsVolume(), 3);
    const int32_t gameQuarter = Peak(platform, "./wav/g0.wav"), clickQuarter = Peak(platform, "wav/i0.wav");
    window.Game()->SetEffectsVolume(kLoudestVolume);
    const int32_t game = Peak(platform, "./wav/g0.wav"), click = Peak(platform, "wav/i0.wav");
    ASSERT_GT(game, 1000);
    ASSERT_GT(click, 1000);
    EXPECT_NEAR(gameQuarter, game / 4, 1);
    EXPECT_NEAR(clickQuarter, click / 4, 1);
    platform.CloseAt(0);
    window.Run();
  }
}

TEST_F(GameWindowTest, TheIntroIsDeletedOnTheTickAfterItHandsOver) {
  window.introWnd = std::make_unique<OEngine>(&window, 0, 0, 400, 400);
  OEngine* intro = window.introWnd.get();
  window.currentScreen = nullptr;
  window.myGame->Close(0);
  window.CentreWindow(400, 400);
  EXPECT_EQ(platform.windowX, 760);
  EXPECT_EQ(platform.windowY, 340);
  intro->Show(&window.currentScreen);
  window.OnTick(10);
  EXPECT_EQ(window.introWnd.get(), intro) << "still current";

  // The intro hands over: the game becomes current over no screen.
  window.currentScreen = nullptr;
  window.CentreWindow(800, 600);
  window.myGame->Show(&window.currentScreen);
  window.OnTick(10);
  EXPECT_EQ(window.introWnd, nullptr);
  EXPECT_EQ(window.currentScreen, window.myGame.get());
  EXPECT_EQ(window.myGame->screenBelow, nullptr);
  EXPECT_EQ(platform.width, 800);
}

TEST_F(GameWindowTest, TheRestartAndGameOverBoxesFollowTheRightVariantsPlayers) {
  // The game's own definitions: 6..8 are the two-player variants.
  const char* dataDir = std::getenv("HEX_DATA_DIR");
  ASSERT_NE(dataDir, nullptr);
  ASSERT_TRUE(readGameDefinitions((std::string(dataDir) + "/main.dat").c_str(), window.definitions));
  std::unique_ptr<OEngine>* boxes[] = {&window.restartWnd, &window.restartTwoPlayersWnd, &window.gameOverWnd,
                                       &window.gameOverTwoPlayersWnd, &window.optionsWnd};
  for (std::unique_ptr<OEngine>* box : boxes) *box = std::make_unique<OEngine>(&window, 0, 0, 10, 10);
  window.game = 7;
  window.picked = 2;

  window.ShowRestartBox();  // over the game: the game's two-player variant
  EXPECT_EQ(window.currentScreen, window.restartTwoPlayersWnd.get());
  window.currentScreen->Close(1);
  window.ShowGameOverScreen();
  EXPECT_EQ(window.currentScreen, window.gameOverTwoPlayersWnd.get());
  window.currentScreen->Close(1);
  window.ShowOptionsScreen();
  window.ShowRestartBox();  // over the options: the picker's one-player variant
  EXPECT_EQ(window.currentScreen, window.restartWnd.get());
  window.currentScreen->Close(1);
  window.currentScreen->Close(1);

  // What decides is how many players the definition has, not where the variant stands in the list.
  ASSERT_EQ(window.definitions.Parse("game1.player_by_segment=[0 1 0 1 0 1]\ngame7.player_by_segment=[0 0 0 0 0 0]\n"),
            0);
  window.game = 1;
  window.ShowGameOverScreen();
  EXPECT_EQ(window.currentScreen, window.gameOverTwoPlayersWnd.get());
  window.currentScreen->Close(1);
  window.game = 7;
  window.ShowGameOverScreen();
  EXPECT_EQ(window.currentScreen, window.gameOverWnd.get());
}

// The window with its real dialogs over a game screen whose values are plain fields.
class DialogWindow : public AMainWindow {
 public:
  DialogWindow(HeadlessPlatform& platform, screens_test::FakeGame& game) : AMainWindow(platform), game(game) {}
  bool OnCreate() override { return true; }
  int32_t GameVariant() override { return game.kind; }
  screens_test::FakeGame& game;
};

TEST(GameWindowDialogs, PickerAndOptionsAskThroughTheWindow) {
  const char* dataDir = std::getenv("HEX_DATA_DIR");
  ASSERT_NE(dataDir, nullptr);
  OConfig definitions;
  ASSERT_TRUE(readGameDefinitions((std::string(dataDir) + "/main.dat").c_str(), definitions));
  // The game loads the shared pictures from its data folder, its working folder.
  char here[PATH_MAX];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(chdir(dataDir), 0);
  ASSERT_TRUE(LoadInterfaceClips());
  ASSERT_EQ(chdir(here), 0);

  HeadlessPlatform platform;
  screens_test::FakeGame game;
  game.kind = 1;
  DialogWindow window(platform, game);
  ASSERT_TRUE(window.Create("Hexorbia", 800, 600));
  window.myGame = std::make_unique<OEngine>(&window, 0, 0, 800, 600);
  window.myGame->Show(&window.currentScreen);
  ASSERT_TRUE(window.CreateDialogs(game));
  ASSERT_NE(window.pickGameWnd, nullptr);
  EXPECT_EQ(window.PickedVariant(), 0);

  // A two-player variant picked: the window asks with the two-player box, which hands over the players.
  window.ShowPickGameScreen();
  auto* picker = dynamic_cast<APickGameWnd*>(window.pickGameWnd.get());
  ASSERT_EQ(window.currentScreen, picker);
  picker->gameGroup->Select(7);
  window.OnKeyDown(vk::Enter, 0);
  ASSERT_EQ(window.currentScreen, window.restartTwoPlayersWnd.get());
  window.OnKeyDown(vk::Enter, 0);
  EXPECT_EQ(window.currentScreen, window.myGame.get());
  EXPECT_EQ(game.kind, 7);
  EXPECT_TRUE(game.newGame);

  // Over the options the picker's choice decides again: still the two-player box.
  game.newGame = false;
  window.ShowOptionsScreen();
  auto* options = dynamic_cast<AOptionsWnd*>(window.optionsWnd.get());
  ASSERT_NE(options, nullptr);
  options->levelGroup->Select(2);
  options->selectedLevel = 2;
  window.OnKeyDown(vk::Enter, 0);
  EXPECT_EQ(window.currentScreen, window.restartTwoPlayersWnd.get());
  window.OnKeyDown(vk::Escape, 0);
  EXPECT_EQ(window.currentScreen, options);
  window.OnKeyDown(vk::Escape, 0);
  EXPECT_EQ(window.currentScreen, window.myGame.get());
  EXPECT_FALSE(game.newGame);

  // The window's end frees the screens first, then the pictures they share.
  window.OnDestroy();
  EXPECT_EQ(ButtonClip(0), nullptr);
  EXPECT_EQ(PanelClip(0), nullptr);
}

}  // namespace
