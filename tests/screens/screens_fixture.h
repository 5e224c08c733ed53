// Shared pieces of the framed-screen tests: the shared tables loaded once, a picture below, stand-ins for the
// game screen and for the program window's opening operations.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "screens/dialog_opener.h"
#include "screens/fake_game.h"
#include "screens/framed_wnd.h"
#include "screens/game_values.h"
#include "screens/layout.h"
#include "screens/pick_game_wnd.h"
#include "screens/question_boxes.h"
#include "screens/shared_resources.h"
#include "screens/stats_wnd.h"
#include "text/clip_text.h"

namespace screens_test {

// The screen below every dialog: a picture in which every pixel differs from its neighbours, and a record of
// the answers it was given.
class PictureScreen : public OEngine {
 public:
  PictureScreen(OWindow* window, const FakeGame* game, int32_t x = 0, int32_t y = 0, int32_t width = 800,
                int32_t height = 600);
  void OnChildClosed(OEngine* screen, int32_t result) override;
  // Paints the picture again with another pattern (the screen below changed while no dialog was open).
  void Repaint(int32_t seed);

  struct Answer {
    OEngine* screen;
    int32_t result;
    bool newGameNeeded;  // as it was when the answer arrived
  };
  std::vector<Answer> answers;
  const FakeGame* game;
};

// The program window's opening operations over whatever is current.
class FakeOpener : public DialogOpener {
 public:
  explicit FakeOpener(OMainWindow& window) : window(window) {}
  void ShowRestartBox() override;
  void ShowClearScoresBox() override;
  void ShowTopTenScreen() override;
  void ShowControlsScreen() override;
  void ShowStatisticsScreen() override;
  void ShowClearStatisticsBox(const std::string& listName) override;

  OMainWindow& window;
  OEngine* game = nullptr;
  APickGameWnd* picker = nullptr;
  OEngine* restart = nullptr;
  OEngine* restart2 = nullptr;
  OEngine* clearScores = nullptr;
  OEngine* topTen = nullptr;
  OEngine* controls = nullptr;
  OEngine* statistics = nullptr;
  OEngine* clearStatistics = nullptr;
  std::string clearedListName;
  int32_t opened = 0;
};

class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Shows the dialog over the current screen, as the opening operations do.
  void Open(OEngine& dialog) { dialog.Show(&window.currentScreen); }
  // A click at the middle of a control of the current screen.
  void Click(const OEngine& screen, const OClip& control);
  void ClickAt(int32_t x, int32_t y);
  void Key(int32_t key, int32_t modifiers = 0) { window.OnKeyDown(key, modifiers); }
  // Interface click effects started so far.
  int32_t Clicks() const;

  HeadlessPlatform platform;
  TestWindow window{platform};
  FakeGame game;
  PictureScreen below{&window, &game};
  FakeOpener opener{window};
};

namespace detail {

inline std::string startFolder;

class SharedTables : public ::testing::Environment {
 public:
  void SetUp() override {
    char here[PATH_MAX];
    detail::startFolder = getcwd(here, sizeof here) ? here : ".";
    const char* data = std::getenv("HEX_DATA_DIR");
    // The game opens its files relative to the working folder.
    ASSERT_EQ(chdir(data ? data : "data"), 0) << "no data folder";
    ASSERT_TRUE(LoadInterfaceClips());
  }
  void TearDown() override {
    FreeInterfaceClips();
  }
};

inline const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new SharedTables);

}  // namespace detail

// The folder the tests started in (the build folder), kept before they move into the data folder.
inline const std::string& StartFolder() { return detail::startFolder; }

// Does the clip's picture show exactly this text, laid out in the clip's size and style?
inline bool ShowsText(const AClipText& clip, const std::string& text, int32_t mode = AClipText::kPlainLeft) {
  AClipText reference(clip.style, 0, 0, clip.width, clip.height);
  reference.ClearText();
  reference.width = clip.width;
  reference.height = clip.height;
  reference.shadow = clip.shadow;
  reference.SetText(text, mode, 0);
  if (clip.frames.empty()) return false;
  const OBitmap* a = clip.frames.back();
  const OBitmap* b = reference.frames.back();
  if (a->Width() != b->Width() || a->Height() != b->Height()) return false;
  for (int32_t y = 0; y < a->Height(); ++y) {
    for (int32_t x = 0; x < a->Width(); ++x) {
      if (a->Pixel(x, y) != b->Pixel(x, y)) return false;
    }
  }
  return true;
}

// How many pixels of the window's rectangle (in window pixels) have exactly this colour.
inline int32_t CountColor(const HeadlessPlatform& platform, layout::Frame area, uint32_t color) {
  int32_t n = 0;
  for (int32_t y = area.y; y < area.y + area.height; ++y) {
    for (int32_t x = area.x; x < area.x + area.width; ++x) n += platform.Pixel(x, y) == color;
  }
  return n;
}

// Review pictures of this work go to <build>/review/explain/.
inline void WriteReview(const HeadlessPlatform& platform, const std::string& name) {
  const std::string folder = StartFolder() + "/review/explain";
  std::filesystem::create_directories(folder);
  platform.SavePng(folder + "/" + name);
}

inline PictureScreen::PictureScreen(OWindow* window, const FakeGame* fakeGame, int32_t x, int32_t y,
                                    int32_t width, int32_t height)
    : OEngine(window, x, y, width, height), game(fakeGame) {
  auto* clip = new OClip;
  clip->AddFrame(new OBitmap(width, height));
  AddClip(clip);
  Repaint(0);
}

inline void PictureScreen::Repaint(int32_t seed) {
  PixelView view = clips.front()->frames.front()->PixelAccess();
  for (int32_t row = 0; row < view.height; ++row) {
    for (int32_t col = 0; col < view.width; ++col) {
      uint8_t* p = view.bits + row * view.rowLength + col * 3;
      p[0] = static_cast<uint8_t>(col * 7 + row * 3 + seed);
      p[1] = static_cast<uint8_t>(row * 5 + seed * 3);
      p[2] = static_cast<uint8_t>(col * 2 + 128 + seed);
    }
  }
  if (picture) RedrawAll();
}

inline void PictureScreen::OnChildClosed(OEngine* screen, int32_t result) {
  answers.push_back({screen, result, game && game->NewGameNeeded()});
}

inline void FakeOpener::ShowRestartBox() {
  ++opened;
  const int32_t variant = window.currentScreen == game ? 0 : picker ? picker->SelectedVariant() : 0;
  OEngine* box = variant >= kFirstTwoPlayerVariant ? restart2 : restart;
  if (box) box->Show(&window.currentScreen);
}

inline void FakeOpener::ShowClearScoresBox() {
  ++opened;
  if (clearScores) clearScores->Show(&window.currentScreen);
}

inline void FakeOpener::ShowTopTenScreen() {
  ++opened;
  if (topTen) topTen->Show(&window.currentScreen);
}

inline void FakeOpener::ShowControlsScreen() {
  ++opened;
  if (controls) controls->Show(&window.currentScreen);
}

inline void FakeOpener::ShowStatisticsScreen() {
  ++opened;
  if (statistics) statistics->Show(&window.currentScreen);
}

inline void FakeOpener::ShowClearStatisticsBox(const std::string& listName) {
  ++opened;
  clearedListName = listName;
  if (auto* box = dynamic_cast<AClearStatsWnd*>(clearStatistics)) box->SetListName(listName);
  if (clearStatistics) clearStatistics->Show(&window.currentScreen);
}

inline void ScreensTest::SetUp() {
  ASSERT_TRUE(window.Create("Hexorbia", 800, 600));
  LoadInterfaceSounds(window);
  InterfaceSounds.enabled = true;
  opener.game = &below;
  below.Show(&window.currentScreen);
}

inline void ScreensTest::TearDown() {
  window.currentScreen = nullptr;
  FreeInterfaceSounds();
}

inline void ScreensTest::ClickAt(int32_t x, int32_t y) {
  platform.pointerX = x;
  platform.pointerY = y;
  window.OnMouseMove(x, y);
  window.OnMouseDown(x, y);
  window.OnMouseUp(x, y);
  // Long enough for any click effect to end, so that the next click sounds again.
  platform.AdvanceClock(2000);
}

inline void ScreensTest::Click(const OEngine& screen, const OClip& control) {
  ClickAt(screen.x + static_cast<int32_t>(control.x) + control.width / 2,
          screen.y + static_cast<int32_t>(control.y) + control.height / 2);
}

inline int32_t ScreensTest::Clicks() const {
  int32_t n = 0;
  for (const auto& start : platform.audio.starts) n += start.label == "wav/i0.wav";
  return n;
}

}  // namespace screens_test
