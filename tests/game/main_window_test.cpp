// The game's window on the headless desktop: the intro's hand-over and the dialogs chosen by the variant.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/engine.h"
#include "game/main_window.h"
#include "model/definitions_file.h"
#include "platform/headless_platform.h"

namespace {

class GameWindow : public AMainWindow {
 public:
  explicit GameWindow(HeadlessPlatform& platform) : AMainWindow(platform) {}
  bool OnCreate() override { return true; }
  int32_t GameVariant() override { return game; }
  int32_t PickedVariant() override { return picked; }
  int32_t game = 0, picked = 0;
};

class GameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.Create("Hexorbia", 800, 600));
    window.SetFrameInterval(10);
    window.myGame = new OEngine(&window, 0, 0, 800, 600);
    window.myGame->Show(&window.currentScreen);
  }
  void TearDown() override { gameDefinitions.Parse(""); }
  HeadlessPlatform platform;
  GameWindow window{platform};
};

TEST_F(GameWindowTest, TheIntroIsDeletedOnTheTickAfterItHandsOver) {
  auto* intro = new OEngine(&window, 0, 0, 400, 400);
  window.introWnd = intro;
  window.currentScreen = nullptr;
  window.myGame->Close(0);
  window.CentreWindow(400, 400);
  EXPECT_EQ(platform.windowX, 760);
  EXPECT_EQ(platform.windowY, 340);
  intro->Show(&window.currentScreen);
  window.OnTick(10);
  EXPECT_EQ(window.introWnd, intro) << "still current";

  // The intro hands over: the game becomes current over no screen.
  window.currentScreen = nullptr;
  window.CentreWindow(800, 600);
  window.myGame->Show(&window.currentScreen);
  window.OnTick(10);
  EXPECT_EQ(window.introWnd, nullptr);
  EXPECT_EQ(window.currentScreen, window.myGame);
  EXPECT_EQ(window.myGame->screenBelow, nullptr);
  EXPECT_EQ(platform.width, 800);
}

TEST_F(GameWindowTest, TheRestartAndGameOverBoxesFollowTheRightVariantsPlayers) {
  // The game's own definitions: 6..8 are the two-player variants.
  const char* dataDir = std::getenv("HEX_DATA_DIR");
  ASSERT_NE(dataDir, nullptr);
  ASSERT_TRUE(readGameDefinitions((std::string(dataDir) + "/main.dat").c_str()));
  OEngine** boxes[] = {&window.restartWnd, &window.restartWnd2, &window.gameOverWnd, &window.gameOverWnd2,
                       &window.optionsWnd};
  for (OEngine** box : boxes) *box = new OEngine(&window, 0, 0, 10, 10);
  window.game = 7;
  window.picked = 2;

  window.ShowRestartBox();  // over the game: the game's two-player variant
  EXPECT_EQ(window.currentScreen, window.restartWnd2);
  window.currentScreen->Close(1);
  window.ShowGameOverScreen();
  EXPECT_EQ(window.currentScreen, window.gameOverWnd2);
  window.currentScreen->Close(1);
  window.ShowOptionsScreen();
  window.ShowRestartBox();  // over the options: the picker's one-player variant
  EXPECT_EQ(window.currentScreen, window.restartWnd);
  window.currentScreen->Close(1);
  window.currentScreen->Close(1);

  // What decides is how many players the definition has, not where the variant stands in the list.
  ASSERT_EQ(gameDefinitions.Parse("game1.player_by_segment=[0 1 0 1 0 1]\ngame7.player_by_segment=[0 0 0 0 0 0]\n"),
            0);
  window.game = 1;
  window.ShowGameOverScreen();
  EXPECT_EQ(window.currentScreen, window.gameOverWnd2);
  window.currentScreen->Close(1);
  window.game = 7;
  window.ShowGameOverScreen();
  EXPECT_EQ(window.currentScreen, window.gameOverWnd);
}

}  // namespace
