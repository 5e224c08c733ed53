// The start-up picture: its version line, the six seconds with or without the focus, the keys and clicks that
// end it once, and nothing of the closing key reaching the game screen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screens/intro_wnd.h"
#include "screens_fixture.h"
#include "text/clip_text.h"

namespace screens_test {
namespace {

constexpr uint32_t kIntroBackground = 0xC8C8C8;

// The game screen as the intro hands over to it: it notes the keys that reach it.
class NextScreen : public OEngine {
 public:
  using OEngine::OEngine;
  int32_t OnKeyDown(int32_t key, int32_t modifiers) override {
    ++keysDown;
    return OEngine::OnKeyDown(key, modifiers);
  }
  int32_t OnKeyUp(int32_t, int32_t) override { return ++keysUp; }
  void OnChar(int32_t, int32_t) override { ++chars; }
  int32_t keysDown = 0, keysUp = 0, chars = 0;
};

class IntroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.Create("Hexorbia", 800, 600));
    window.SetFrameInterval(10);
    intro = std::make_unique<AIntroWnd>(&window, 0, 0, 400, 400, &game);
    intro->backgroundColor = kIntroBackground;
    window.CentreWindow(400, 400);
    intro->Show(&window.currentScreen);
  }
  void TearDown() override { window.currentScreen = nullptr; }

  bool HandedOver() const {
    return window.currentScreen == &game && game.screenBelow == nullptr && platform.width == 800 &&
           platform.height == 600 && platform.windowX == (1920 - 800) / 2 && platform.windowY == (1080 - 600) / 2;
  }

  HeadlessPlatform platform;
  TestWindow window{platform};
  NextScreen game{&window, 0, 0, 800, 600};
  std::unique_ptr<AIntroWnd> intro;
};

TEST_F(IntroTest, VersionLineIsWhiteOverItsShadowAtTheFootOfThePicture) {
  ASSERT_EQ(platform.width, 400);
  EXPECT_EQ(platform.windowX, (1920 - 400) / 2);
  EXPECT_EQ(platform.windowY, (1080 - 400) / 2);
  std::filesystem::create_directories(std::filesystem::path(StartFolder()) / "review");
  platform.SavePng(StartFolder() + "/review/intro.png");
  const std::vector<uint8_t> withText = platform.screen;

  AClipText* version = nullptr;
  for (OClip* clip : intro->clips) {
    if (auto* text = dynamic_cast<AClipText*>(clip)) version = text;
  }
  ASSERT_NE(version, nullptr);
  intro->SetClipVisible(version, false);
  intro->RedrawAll();

  // What the line adds to the picture: white text, black shadow, nothing of its blue background.
  struct Box {
    int32_t left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    void Add(int32_t x, int32_t y) {
      left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
    }
  } changed, white, black;
  for (int32_t y = 0; y < 400; ++y) {
    for (int32_t x = 0; x < 400; ++x) {
      const uint8_t* p = &withText[(static_cast<size_t>(y) * 400 + x) * 3];
      const uint32_t shown = p[0] | p[1] << 8 | p[2] << 16;
      if (shown == platform.Pixel(x, y)) continue;
      changed.Add(x, y);
      EXPECT_NE(shown, static_cast<uint32_t>(AIntroWnd::VersionStyle().backColor)) << x << ", " << y;
      // Type is smoothed at its edges: the text counts where it is nearly white, the shadow where nearly black.
      const int32_t light = (shown >> 16 & 0xFF) + (shown >> 8 & 0xFF) + (shown & 0xFF);
      if (light > 3 * 200) white.Add(x, y);
      if (light < 3 * 60) black.Add(x, y);
    }
  }
  ASSERT_GE(white.right, 0) << "no white text";
  ASSERT_GE(black.right, 0) << "no black shadow";
  EXPECT_GE(changed.left, 13);
  EXPECT_GE(changed.top, 360);
  EXPECT_LT(changed.bottom, 410);
  // "Version 1.0" in 9-point type: a short line near the left edge.
  EXPECT_LT(changed.right, 13 + 120);
  // The shadow is the text two pixels right and down, under it where they overlap.
  EXPECT_GE(black.left, white.left) << white.left << "," << white.top << " " << white.right << "," << white.bottom;
  EXPECT_GE(black.top, white.top) << black.left << "," << black.top << " " << black.right << "," << black.bottom;
  EXPECT_NEAR(black.right, white.right + 2, 1);
  EXPECT_NEAR(black.bottom, white.bottom + 2, 1);
}

TEST_F(IntroTest, GivesWayAfterMoreThanSixSecondsAlsoWithoutTheFocus) {
  platform.foreground = false;
  window.OnTick(3000);
  window.OnTick(3000);
  EXPECT_EQ(window.currentScreen, intro.get()) << "exactly six seconds";
  EXPECT_EQ(platform.width, 400);
  window.OnTick(10);
  EXPECT_TRUE(HandedOver());
  // The game itself still waits for the focus.
  EXPECT_FALSE(window.currentScreen->ticksInBackground);
}

TEST_F(IntroTest, AKeyOrAReleaseEndsItOnceAndTheRestOfTheKeyPressStaysWithIt) {
  struct Case {
    const char* what;
    std::function<void()> input;
    bool closes;
  };
  const Case cases[] = {
      {"a press", [&] { window.OnMouseDown(200, 200); }, false},
      {"a right click", [&] { window.OnRightButtonDown(200, 200), window.OnRightButtonUp(200, 200); }, false},
      {"a release", [&] { window.OnMouseUp(200, 200); }, true},
      {"Shift", [&] { window.OnKeyDown(vk::Shift, ModShift); }, true},
      {"F1", [&] { window.OnKeyDown(vk::F1, 0); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    c.input();
    ASSERT_EQ(HandedOver(), c.closes);
    if (!c.closes) continue;
    // Closing again does not show the game a second time, over itself.
    intro->Close(0);
    intro->Tick(7000);
    EXPECT_TRUE(HandedOver());
    EXPECT_EQ(intro->picture, nullptr);
  }

  // The closing key's repeats, its character and its release never reach the game; the next key does.
  EXPECT_EQ(game.keysDown + game.keysUp + game.chars, 0);
  window.OnKeyDown(vk::F1, 0);
  window.OnChar('x', 0);
  window.OnKeyUp(vk::F1, 0);
  EXPECT_EQ(game.keysDown + game.keysUp + game.chars, 0);
  window.OnKeyDown(vk::Escape, 0);
  window.OnChar(27, 0);
  window.OnKeyUp(vk::Escape, 0);
  EXPECT_EQ(game.keysDown, 1);
  EXPECT_EQ(game.chars, 1);
  EXPECT_EQ(game.keysUp, 1);
}

TEST_F(IntroTest, AMissingPictureIsReportedAndLeavesTheScreenNotLoaded) {
  EXPECT_TRUE(intro->Loaded());
  EXPECT_TRUE(platform.boxes.empty());
  std::string empty = (std::filesystem::temp_directory_path() / "hexorbia-no-data-XXXXXX").string();
  ASSERT_NE(mkdtemp(empty.data()), nullptr);
  char here[PATH_MAX];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(chdir(empty.c_str()), 0);
  AIntroWnd missing(&window, 0, 0, 400, 400, &game);
  ASSERT_EQ(chdir(here), 0);
  std::filesystem::remove(empty);
  EXPECT_FALSE(missing.Loaded());
  EXPECT_TRUE(missing.clips.empty());
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "File i1.clp not found!!!");
  EXPECT_EQ(window.currentScreen, intro.get());
}

}  // namespace
}  // namespace screens_test
