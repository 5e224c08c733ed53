// The main window and its loop on the headless desktop: tick timing, rest, foreground, repaints, input, shutdown.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app_fixture.h"

namespace {

// Records what the loop calls, with the clock at that moment.
class LoopWindow : public TestWindow {
 public:
  explicit LoopWindow(HeadlessPlatform& p) : TestWindow(p), platform(p) {}
  void OnTick(int32_t elapsed) override {
    ticks.push_back({platform.clock, elapsed});
    if (ticks.size() == 3) platform.AdvanceClock(35);  // a slow tick
  }
  void OnMouseMove(int32_t x, int32_t y) override { moves.push_back({platform.clock, x, y}); }
  void OnDestroy() override {
    ++destroyed;
    TestWindow::OnDestroy();
  }
  struct Tick { uint32_t at; int32_t elapsed; };
  struct Move { uint32_t at; int32_t x, y; };
  HeadlessPlatform& platform;
  std::vector<Tick> ticks;
  std::vector<Move> moves;
  int destroyed = 0;
};

TEST(MainLoop, TicksAreAtLeastTheIntervalApartAndCarryTheRealElapsedTime) {
  HeadlessPlatform platform;
  platform.clock = 1000;
  LoopWindow window(platform);
  ASSERT_TRUE(window.Create("Hexorbia", 800, 600));
  window.SetFrameInterval(10);
  platform.MouseMoveAt(1015, 40, 50);
  platform.CloseAt(1200);
  EXPECT_EQ(window.Run(), 0);

  ASSERT_GE(window.ticks.size(), 10u);
  uint32_t previous = 1000;
  bool sawSlowTick = false;
  for (const auto& tick : window.ticks) {
    EXPECT_GE(tick.elapsed, 10);
    EXPECT_EQ(tick.at - previous, static_cast<uint32_t>(tick.elapsed));
    previous = tick.at;
    if (tick.elapsed == 35) sawSlowTick = true;
  }
  EXPECT_TRUE(sawSlowTick) << "the time spent in a slow tick reaches the next one";
  // Input is handled when it arrives, not at the next tick.
  ASSERT_EQ(window.moves.size(), 1u);
  EXPECT_EQ(window.moves[0].at, 1015u);
  // The window manager's close (or SIGTERM) ends the loop through the normal shutdown.
  EXPECT_EQ(window.destroyed, 1);
  EXPECT_FALSE(platform.windowExists);
}

TEST(MainLoop, RequestCloseEndsTheLoopWithCodeZero) {
  HeadlessPlatform platform;
  class Closing : public LoopWindow {
   public:
    using LoopWindow::LoopWindow;
    void OnTick(int32_t) override { RequestClose(); }
  } window(platform);
  ASSERT_TRUE(window.Create("Hexorbia", 800, 600));
  EXPECT_EQ(window.Run(), 0);
  EXPECT_EQ(window.destroyed, 1);
}

TEST(MainLoop, AtRestItSleepsUntilInputAndTheNextTickCountsOneInterval) {
  HeadlessPlatform platform;
  platform.clock = 1000;
  class RestingWindow : public LoopWindow {
   public:
    using LoopWindow::LoopWindow;
    int32_t RestTime() override { return resting ? kRestUntilInput : 0; }
    void OnMouseMove(int32_t x, int32_t y) override {
      LoopWindow::OnMouseMove(x, y);
      resting = false;  // the input set something going
    }
    void OnTick(int32_t elapsed) override {
      ticks.push_back({platform.clock, elapsed});
      if (ticks.size() == 5) resting = true;
    }
    bool resting = true;
  } window(platform);
  ASSERT_TRUE(window.Create("Hexorbia", 800, 600));
  window.SetFrameInterval(10);
  platform.MouseMoveAt(4321, 40, 50);
  platform.CloseAt(9000);
  EXPECT_EQ(window.Run(), 0);

  // Nothing ticks for three seconds; the input is taken at once and ticking resumes one interval later, with
  // the interval as its elapsed time rather than the time asleep; five ticks later the window rests again.
  ASSERT_EQ(window.ticks.size(), 5u);
  EXPECT_EQ(window.moves.at(0).at, 4321u);
  for (size_t i = 0; i < window.ticks.size(); ++i) {
    EXPECT_EQ(window.ticks[i].elapsed, 10) << "tick " << i;
    EXPECT_EQ(window.ticks[i].at, 4321u + 10 * i) << "tick " << i;
  }
}

// A countdown with nothing else to do: the loop sleeps until it runs out, whatever input comes meanwhile, and the
// tick that ends it carries the whole time.
TEST(MainLoop, ARestForAWhileEndsWithOneTickThatCarriesTheTimeAsleep) {
  HeadlessPlatform platform;
  platform.clock = 1000;
  class CountingDown : public LoopWindow {
   public:
    using LoopWindow::LoopWindow;
    int32_t RestTime() override { return left > 10 ? left : 0; }
    void OnTick(int32_t elapsed) override {
      ticks.push_back({platform.clock, elapsed});
      left -= elapsed;
    }
    int32_t left = 3000;
  } window(platform);
  ASSERT_TRUE(window.Create("Hexorbia", 800, 600));
  window.SetFrameInterval(10);
  platform.MouseMoveAt(2500, 40, 50);
  platform.CloseAt(4100);
  EXPECT_EQ(window.Run(), 0);

  ASSERT_GE(window.ticks.size(), 2u);
  EXPECT_EQ(window.ticks[0].at, 4000u);
  EXPECT_EQ(window.ticks[0].elapsed, 3000);
  EXPECT_EQ(window.moves.at(0).at, 2500u) << "input is still taken at once";
  // Then the countdown is over and the ticks come every interval again.
  EXPECT_EQ(window.ticks[1].at, 4010u);
  EXPECT_EQ(window.ticks[1].elapsed, 10);
}

TEST(MainWindow, CreationFailuresAreReported) {
  HeadlessPlatform platform;
  platform.failCreate = true;
  LoopWindow window(platform);
  EXPECT_FALSE(window.Create("Hexorbia", 800, 600));
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].caption, "Error");
  EXPECT_EQ(platform.boxes[0].text, "Can't create window");

  // A window whose OnCreate fails is torn down again.
  HeadlessPlatform platform2;
  class Refusing : public LoopWindow {
   public:
    using LoopWindow::LoopWindow;
    bool OnCreate() override { return false; }
  } refusing(platform2);
  EXPECT_FALSE(refusing.Create("Hexorbia", 800, 600));
  EXPECT_EQ(refusing.destroyed, 1);
}

// A screen that counts what reaches it.
class CountingScreen : public OEngine {
 public:
  using OEngine::OEngine;
  void Tick(int32_t elapsed) override {
    ++ticks;
    OEngine::Tick(elapsed);
  }
  OClipControl* OnMouseMove(int32_t x, int32_t y) override {
    lastX = x;
    lastY = y;
    return OEngine::OnMouseMove(x, y);
  }
  int32_t OnKeyDown(int32_t key, int32_t modifiers) override {
    keys.push_back(key);
    return OEngine::OnKeyDown(key, modifiers);
  }
  void OnChar(int32_t character, int32_t) override { chars.push_back(character); }
  int32_t OnMouseWheel(int32_t x, int32_t y, int32_t notches) override {
    wheel.push_back({x, y, notches});
    return 1;
  }
  int ticks = 0;
  int32_t lastX = 0, lastY = 0;
  std::vector<int32_t> keys, chars;
  std::vector<std::array<int32_t, 3>> wheel;  // x, y, notches
};

class MainWindowTest : public OpenWindowTest {
 protected:
  void SetUp() override {
    OpenWindowTest::SetUp();
    game = std::make_unique<CountingScreen>(&window, 0, 0, 800, 600);
    game->backgroundColor = 0xFF0000;
    dialog = std::make_unique<CountingScreen>(&window, 50, 40, 100, 80);
    dialog->backgroundColor = 0x0000FF;
    game->Show(&window.currentScreen);
  }
  std::unique_ptr<CountingScreen> game;
  std::unique_ptr<CountingScreen> dialog;
};

TEST_F(MainWindowTest, InTheBackgroundNothingTicksButPaintsRepaintTheWholeStack) {
  window.ShowOver(dialog.get());
  ASSERT_EQ(window.currentScreen, dialog.get());
  platform.foreground = false;
  window.OnTick(20);
  EXPECT_EQ(dialog->ticks, 0);
  platform.foreground = true;
  window.OnTick(20);
  EXPECT_EQ(dialog->ticks, 1);
  EXPECT_EQ(game->ticks, 0) << "a covered screen is not ticked";

  // The desktop lost the window's picture: a paint brings back both screens, the dialog on top.
  platform.foreground = false;
  std::fill(platform.screen.begin(), platform.screen.end(), 0);
  window.HandleEvent(PlatformEvent{PlatformEvent::Kind::Paint});
  EXPECT_EQ(platform.Pixel(10, 10), 0xFF0000u);
  EXPECT_EQ(platform.Pixel(60, 50), 0x0000FFu);
  EXPECT_EQ(platform.Pixel(149, 119), 0x0000FFu);
  EXPECT_EQ(platform.Pixel(150, 120), 0xFF0000u);
}

TEST_F(MainWindowTest, TheWindowRestsInTheBackgroundOrAsLongAsTheCurrentScreenSays) {
  class Still : public CountingScreen {
   public:
    using CountingScreen::CountingScreen;
    int32_t RestTime() override { return ClipsAtRest() ? rest : 0; }
    int32_t rest = OWindow::kRestUntilInput;
  } still(&window, 0, 0, 800, 600);
  EXPECT_EQ(window.RestTime(), 0) << "a screen rests only when it says so";
  still.AddClip(SolidClip(10, 10, 0x00FF00));
  still.Show(&window.currentScreen);
  EXPECT_EQ(window.RestTime(), OWindow::kRestUntilInput);
  still.clips[0]->x = 30;
  EXPECT_EQ(window.RestTime(), 0) << "a moved clip is still to be drawn";
  window.OnTick(10);
  EXPECT_EQ(window.RestTime(), OWindow::kRestUntilInput);
  window.ShowOver(dialog.get());
  EXPECT_EQ(window.RestTime(), 0);
  platform.foreground = false;
  EXPECT_EQ(window.RestTime(), OWindow::kRestUntilInput) << "in the background nothing ticks anyway";

  // A screen that goes on in the background keeps its own answer there: its countdown must not stop.
  dialog->Close(0);
  still.ticksInBackground = true;
  still.rest = 2000;
  window.OnTick(10);
  EXPECT_EQ(window.RestTime(), 2000);
  still.clips[0]->x = 60;
  EXPECT_EQ(window.RestTime(), 0);
}

TEST_F(MainWindowTest, InputReachesTheCurrentScreenInTheGamesTerms) {
  PlatformEvent e;
  // Left of and above the window while a button is held: unsigned 16-bit positions.
  e.kind = PlatformEvent::Kind::MouseMove;
  e.x = -5;
  e.y = -1;
  window.HandleEvent(e);
  EXPECT_EQ(game->lastX, 65531);
  EXPECT_EQ(game->lastY, 65535);

  // F3 minimises and is still delivered.
  e.kind = PlatformEvent::Kind::KeyDown;
  e.key = vk::F3;
  window.HandleEvent(e);
  EXPECT_TRUE(platform.minimized);
  EXPECT_EQ(game->keys, std::vector<int32_t>{vk::F3});

  // Characters arrive as signed 8-bit values.
  e.kind = PlatformEvent::Kind::Char;
  e.character = 0xE9;
  window.HandleEvent(e);
  EXPECT_EQ(game->chars, std::vector<int32_t>{-23});

  // The wheel, scripted on the headless desktop, arrives with the pointer's place and the notches both ways.
  platform.WheelAt(platform.clock, 120, 340, 2);
  platform.WheelAt(platform.clock, 121, 341, -1);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(platform.WaitEvent(e, 0));
    window.HandleEvent(e);
  }
  using Turn = std::array<int32_t, 3>;
  EXPECT_EQ(game->wheel, (std::vector<Turn>{{120, 340, 2}, {121, 341, -1}}));
  EXPECT_EQ(std::make_pair(platform.pointerX, platform.pointerY), std::make_pair(121, 341));
}

TEST(MainWindow, ClipboardErrorsAndAddresses) {
  HeadlessPlatform platform;
  TestWindow window(platform);
  platform.clipboard = std::string(150, 'x');
  char buffer[101];
  window.GetClipboardText(buffer, 100);
  EXPECT_EQ(std::string(buffer), std::string(100, 'x'));
  platform.clipboard.clear();
  window.GetClipboardText(buffer, 100);
  EXPECT_EQ(buffer[0], 0);

  testing::internal::CaptureStderr();
  ReportError("Error: file %s not found!", "clp/bg3.clp");
  ReportError("%s", std::string(2000, 'y').c_str());
  std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("Error: file clp/bg3.clp not found!\n"), std::string::npos);
  ASSERT_EQ(platform.boxes.size(), 2u);
  EXPECT_EQ(platform.boxes[0].caption, "");
  EXPECT_EQ(platform.boxes[0].text, "Error: file clp/bg3.clp not found!");
  EXPECT_EQ(platform.boxes[1].text.size(), 1023u);

  EXPECT_TRUE(OpenDocument("https://hexorbia.example/"));
  EXPECT_EQ(platform.openedAddresses, std::vector<std::string>{"https://hexorbia.example/"});
}

}  // namespace
