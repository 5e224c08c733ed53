// The scene engine: motion steps, waypoints, expiry, rest, redraws that match, stacking, mouse and keyboard routing.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app_fixture.h"

namespace {

// Logs the notifications a screen receives.
class LoggingScreen : public OEngine {
 public:
  LoggingScreen(OMainWindow* window, std::string screenName, std::vector<std::string>& sharedLog, int32_t x = 0,
                int32_t y = 0, int32_t width = 200, int32_t height = 150)
      : OEngine(window, x, y, width, height), name(std::move(screenName)), log(sharedLog) {}
  void OnChildClosed(OEngine* screen, int32_t result) override {
    log.push_back(name + " <- " + static_cast<LoggingScreen*>(screen)->name + " " + std::to_string(result));
    if (whenChildCloses) whenChildCloses();
  }
  void OnClipWaypoint(OClip*, const Waypoint& w) override { log.push_back("waypoint " + std::to_string(w.x)); }
  void OnClipPathEnd(OClip*, const Waypoint& w) override { log.push_back("path end " + std::to_string(w.x)); }
  void OnClipExpired(OClip*) override { log.push_back("expired"); }
  void OnButtonClick(OClipControl*) override { log.push_back("click"); }
  std::string name;
  std::vector<std::string>& log;
  std::function<void()> whenChildCloses;
};

class EngineTest : public OpenWindowTest {
 protected:
  std::vector<std::string> log;
};

TEST_F(EngineTest, MotionUsesWholeStepsOfTheFrameIntervalAtMostFive) {
  struct Case { int32_t elapsed; double moved; } cases[] = {{19, 1}, {100, 5}, {9, 0}, {10, 1}, {49, 4}, {60, 5}};
  for (const Case& c : cases) {
    OEngine screen(&window, 0, 0, 100, 100);
    OClip* clip = SolidClip(4, 4, 0x00FF00);
    clip->velocityX = 1;
    clip->velocityDepth = -0.5;
    screen.AddClip(clip);
    screen.Tick(c.elapsed);
    EXPECT_DOUBLE_EQ(clip->x, c.moved) << c.elapsed << " ms";
    EXPECT_DOUBLE_EQ(clip->depth, -0.5 * c.moved) << c.elapsed << " ms";
  }
}

TEST_F(EngineTest, WaypointsAreApproachedAtTheirSpeedAndReachedExactly) {
  LoggingScreen screen(&window, "s", log);
  OClip* clip = SolidClip(4, 4, 0x00FF00);
  screen.AddClip(clip);
  clip->velocityX = 7;  // only zeroed at the end of the path
  clip->AddWaypoint(30, 40, 0, 5, false);
  screen.Tick(10);
  EXPECT_DOUBLE_EQ(clip->x, 3);
  EXPECT_DOUBLE_EQ(clip->y, 4);

  // Straight below: vertical at full speed.
  clip->x = 12;
  clip->y = 0;
  clip->AddWaypoint(12, 20, 0, 3, true);
  screen.Tick(20);
  EXPECT_DOUBLE_EQ(clip->x, 12);
  EXPECT_DOUBLE_EQ(clip->y, 6);

  // Speed 3, 2.5 pixels away: arrives on the next tick and snaps onto the waypoint; then the second one.
  clip->x = 0;
  clip->y = 0;
  clip->AddWaypoint(2.5, 0, 0, 3, true);
  clip->AddWaypoint(2.5, 30, 0, 3, false);
  screen.Tick(10);
  EXPECT_DOUBLE_EQ(clip->x, 2.5);
  EXPECT_DOUBLE_EQ(clip->y, 0);
  EXPECT_EQ(clip->velocityX, 7);
  for (int i = 0; i < 9; ++i) screen.Tick(10);
  EXPECT_DOUBLE_EQ(clip->y, 27);
  screen.Tick(10);
  EXPECT_DOUBLE_EQ(clip->y, 30);
  EXPECT_EQ(clip->velocityX, 0);
  EXPECT_TRUE(clip->waypoints.empty());
  EXPECT_EQ(log, (std::vector<std::string>{"waypoint 2.500000", "path end 2.500000"}));
}

TEST_F(EngineTest, ExpiredClipsAndControlsLeaveTheScreen) {
  LoggingScreen screen(&window, "s", log);
  OClip* clip = SolidClip(4, 4, 0x00FF00);
  clip->lifetime = 30;
  screen.AddClip(clip);
  auto* control = new OClipControl;
  control->AddFrame(SolidFrame(4, 4, 0));
  control->lifetime = 10;
  screen.AddControl(control);
  screen.Tick(20);
  EXPECT_EQ(screen.clips.size(), 1u);
  EXPECT_TRUE(screen.controls.empty());
  screen.Tick(20);
  EXPECT_TRUE(screen.clips.empty());
  EXPECT_EQ(log, (std::vector<std::string>{"expired", "expired"}));

  OClip empty;
  EXPECT_FALSE(screen.AddClip(&empty)) << "a clip with nothing to show stays with the caller";
  EXPECT_FALSE(screen.AddClip(nullptr));
}

TEST_F(EngineTest, ClipsAreAtRestOnlyWhenTicksWouldChangeNothing) {
  struct Case {
    const char* name;
    std::function<void(OClip&)> before;  // before the screen is shown and drawn
    std::function<void(OClip&)> after;   // after it was drawn
    bool atRest;
  };
  auto second = [](OClip& c) { c.AddFrame(SolidFrame(8, 8, 0x0000FF)); };
  const Case cases[] = {
      {"a still picture", nullptr, nullptr, true},
      {"moving", [](OClip& c) { c.velocityX = 1; }, nullptr, false},
      {"sinking", [](OClip& c) { c.velocityDepth = 1; }, nullptr, false},
      {"on its way", [](OClip& c) { c.AddWaypoint(50, 50, 0, 2, true); }, nullptr, false},
      {"a velocity but held", [](OClip& c) { c.velocityX = 1; c.moving = false; }, nullptr, true},
      {"running out of time", [](OClip& c) { c.lifetime = 500; }, nullptr, false},
      {"two frames in turn", second, nullptr, false},
      {"two frames, stopped", [&](OClip& c) { second(c); c.stopped = true; }, nullptr, true},
      {"two frames, no animation", [&](OClip& c) { second(c); c.frameDuration = 0; }, nullptr, true},
      {"a frame event", [](OClip& c) { c.frames[0]->frameAction = kFrameEvent; }, nullptr, false},
      {"a frame that stops", [](OClip& c) { c.frames[0]->frameAction = kFrameStop; }, nullptr, false},
      {"moved since drawn", nullptr, [](OClip& c) { c.x += 5; }, false},
      {"hidden since drawn", nullptr, [](OClip& c) { c.visible = false; }, false},
      {"another frame since drawn", second, [](OClip& c) { c.stopped = true; c.SetFrame(1); }, false},
  };
  for (const Case& c : cases) {
    OEngine screen(&window, 0, 0, 100, 100);
    screen.redrawMode = OEngine::kRedrawChanged;
    OClip* clip = SolidClip(8, 8, 0xFF0000, 20, 20);
    if (c.before) c.before(*clip);
    screen.AddClip(clip);
    screen.Show(&window.currentScreen);
    if (c.after) c.after(*clip);
    EXPECT_EQ(screen.ClipsAtRest(), c.atRest) << c.name;
    if (c.atRest) {
      // What rests stays as it is drawn, however long it is ticked.
      const std::vector<uint8_t> shown = platform.screen;
      const int32_t frame = clip->frameIndex;
      for (int i = 0; i < 100; ++i) screen.Tick(10);
      EXPECT_EQ(platform.screen, shown) << c.name;
      EXPECT_EQ(clip->frameIndex, frame) << c.name;
      EXPECT_TRUE(screen.ClipsAtRest()) << c.name;
    }
    window.currentScreen = nullptr;
  }
}

TEST_F(EngineTest, SortPutsDeeperClipsFirstAndKeepsTheOrderOfEqualDepthsInShortLists) {
  OEngine screen(&window, 0, 0, 10, 10);
  for (int i = 0; i < 10; ++i) {
    OClip* clip = SolidClip(1, 1, i);
    clip->depth = i % 3;
    screen.AddClip(clip);
  }
  screen.SortClips();
  std::vector<int32_t> order;
  for (OClip* clip : screen.clips) order.push_back(clip->frames[0]->Pixel(0, 0));
  EXPECT_EQ(order, (std::vector<int32_t>{2, 5, 8, 1, 4, 7, 0, 3, 6, 9}));

  std::mt19937 random(7);
  for (int i = 0; i < 200; ++i) {
    OClip* clip = SolidClip(1, 1, 0);
    clip->depth = static_cast<double>(random() % 50) - 25;
    screen.AddClip(clip);
  }
  screen.SortClips();
  for (size_t i = 1; i < screen.clips.size(); ++i) ASSERT_GE(screen.clips[i - 1]->depth, screen.clips[i]->depth);
}

// What the changed-rectangle pass leaves in the picture must be what a full redraw would paint.
TEST_F(EngineTest, ChangedRectangleRedrawsMatchFullRedrawsOfRandomScenes) {
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    std::mt19937 random(seed);
    auto uniform = [&](int lo, int hi) { return lo + static_cast<int>(random() % (hi - lo + 1)); };
    OEngine screen(&window, uniform(0, 50), uniform(0, 50), 160, 120);
    screen.redrawMode = OEngine::kRedrawChanged;
    screen.backgroundColor = 0x203040;
    int count = uniform(3, 25);
    for (int i = 0; i < count; ++i) {
      auto* clip = new OClip;
      int w = uniform(1, 40), h = uniform(1, 40);
      for (int f = uniform(1, 3); f > 0; --f) {
        OBitmap* frame = SolidFrame(w, h, static_cast<int32_t>(random() & 0xFFFFFF));
        if (uniform(0, 3) == 0) {
          // A hole of the key colour shows what lies behind.
          frame->fillColor = 0xFF00FF;
          frame->Fill(Rect{w / 4, h / 4, w / 2 + 1, h / 2 + 1});
          frame->SetColorKey(0xFF00FF);
        }
        if (uniform(0, 4) == 0) frame->blendLevel = uniform(1, 200);
        clip->AddFrame(frame);
      }
      clip->frameDuration = uniform(0, 2) * 30;
      clip->x = uniform(-30, 170) + uniform(0, 9) / 10.0;
      clip->y = uniform(-30, 130) + uniform(0, 9) / 10.0;
      clip->depth = uniform(0, 5);
      if (uniform(0, 1)) {
        clip->velocityX = uniform(-30, 30) / 10.0;
        clip->velocityY = uniform(-30, 30) / 10.0;
      }
      if (uniform(0, 5) == 0) {
        // Filtered drawing at fractional positions, kept inside the picture where truncation and floor agree.
        clip->subPixel = true;
        clip->x = uniform(5, 100) + 0.37;
        clip->y = uniform(5, 70) + 0.61;
        clip->velocityX = clip->velocityY = 0;
        for (OBitmap* frame : clip->frames) {
          frame->CreateAlphaPlane();
          for (int p = 0; p < w * h; ++p) frame->AlphaAccess()[p] = static_cast<uint8_t>(uniform(0, 255));
        }
      }
      if (uniform(0, 6) == 0) clip->lifetime = uniform(10, 200);
      screen.AddClip(clip);
    }
    OEngine* slot = nullptr;
    screen.Show(&slot);
    for (int tick = 0; tick < 25; ++tick) {
      // Scripted changes between ticks: hide or show, switch frames, remove.
      if (!screen.clips.empty()) {
        OClip* some = screen.clips[random() % screen.clips.size()];
        switch (uniform(0, 5)) {
          case 0: some->visible = !some->visible; break;
          case 1: some->SetFrame(uniform(0, 2)); break;
          case 2: screen.RemoveClip(some); break;
          default: break;
        }
      }
      screen.Tick(uniform(10, 60));
      PixelView picture = screen.picture->PixelAccess();
      // The window got every changed pixel.
      for (int32_t y = 0; y < picture.height; ++y) {
        for (int32_t x = 0; x < picture.width; ++x) {
          ASSERT_EQ(platform.Pixel(screen.x + x, screen.y + y), static_cast<uint32_t>(screen.picture->Pixel(x, y)))
              << "seed " << seed << " tick " << tick << " at " << x << "," << y;
        }
      }
      OBitmap changed(picture.width, picture.height);
      changed.Blit(screen.picture.get(), 0, 0);
      screen.RedrawAll();
      for (int32_t y = 0; y < picture.height; ++y) {
        for (int32_t x = 0; x < picture.width; ++x) {
          ASSERT_EQ(changed.Pixel(x, y), screen.picture->Pixel(x, y))
              << "seed " << seed << " tick " << tick << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST_F(EngineTest, DirtyRectanglesMergeInOnePass) {
  OEngine screen(&window, 0, 0, 200, 100);
  screen.redrawMode = OEngine::kRedrawChanged;
  OClip* a = SolidClip(20, 20, 0xFF0000, 50, 0);
  OClip* b = SolidClip(20, 20, 0x00FF00, 60, 0);
  screen.AddClip(a);
  screen.AddClip(b);
  OEngine* slot = nullptr;
  screen.Show(&slot);
  // Moving apart: the two overlapping old boxes become one rectangle; the new boxes stay apart.
  a->x = 20;
  b->x = 90;
  int before = platform.blitCount;
  screen.Tick(10);
  EXPECT_EQ(platform.blitCount - before, 3);

  // A box that reaches an earlier entry only after growing from a later one leaves the earlier one in place.
  OEngine fresh(&window, 0, 0, 200, 100);
  fresh.redrawMode = OEngine::kRedrawChanged;
  fresh.AddClip(SolidClip(10, 10, 1, 0, 0));
  fresh.AddClip(SolidClip(25, 10, 2, 5, 20));
  fresh.AddClip(SolidClip(10, 20, 3, 20, 5));
  fresh.Show(&slot);
  for (OClip* clip : fresh.clips) clip->lastVisible = false;  // as if they had just appeared
  before = platform.blitCount;
  fresh.Tick(10);
  EXPECT_EQ(platform.blitCount - before, 2);
}

TEST_F(EngineTest, ScreensStackAndHandBackWithTheirResults) {
  OEngine* current = nullptr;
  LoggingScreen a(&window, "A", log, 0, 0, 300, 200), b(&window, "B", log, 20, 20, 100, 100),
      c(&window, "C", log, 40, 40, 30, 30);
  a.backgroundColor = 0xAA0000;
  b.backgroundColor = 0x00BB00;
  c.backgroundColor = 0x0000CC;
  a.Show(&current);
  b.Show(&current);
  EXPECT_TRUE(a.skipNextDraw);
  c.Show(&current);
  EXPECT_EQ(current, &c);
  EXPECT_EQ(c.screenBelow, &b);
  EXPECT_EQ(platform.Pixel(45, 45), 0x0000CCu);
  c.Close(1);
  EXPECT_EQ(current, &b);
  EXPECT_EQ(c.picture, nullptr);
  EXPECT_EQ(platform.Pixel(45, 45), 0x00BB00u);
  b.Close(0);
  EXPECT_EQ(current, &a);
  EXPECT_EQ(platform.Pixel(45, 45), 0xAA0000u);
  EXPECT_EQ(log, (std::vector<std::string>{"B <- C 1", "A <- B 0"}));

  // The screen below may open the same screen again from its notification.
  log.clear();
  b.Show(&current);
  a.whenChildCloses = [&] {
    if (log.size() == 1) b.Show(&current);
  };
  b.Close(1);
  EXPECT_EQ(current, &b);
  EXPECT_EQ(b.screenBelow, &a);
  b.Close(0);
  EXPECT_EQ(current, &a);
  EXPECT_EQ(log, (std::vector<std::string>{"A <- B 1", "A <- B 0"}));
}

// A rectangular button that records what the screen asks it.
class TestButton : public OClipControl {
 public:
  TestButton(int32_t bx, int32_t by) {
    AddFrame(SolidFrame(20, 20, 0x808080));
    x = bx;
    y = by;
  }
  bool Inside(int32_t px, int32_t py) const { return px >= x && px <= x + width && py >= y && py <= y + height; }
  bool OnMouseMove(int32_t px, int32_t py, bool) override { return Inside(px, py); }
  bool OnMouseDown(int32_t px, int32_t py) override {
    if (!Inside(px, py)) return false;
    pressed = true;
    return true;
  }
  bool OnMouseUp(int32_t px, int32_t py) override { return Inside(px, py); }
  int32_t OnKeyDown(int32_t key, int32_t) override {
    keys.push_back(key);
    return 0;
  }
  void OnChar(int32_t character, int32_t modifiers) override { typed += static_cast<char>(character + modifiers); }
  void SetFocus(bool on) override {
    focusCalls.push_back(on);
    focused = on;
  }
  bool TakesFocus() const override { return takesFocus; }
  bool takesFocus = false;
  std::vector<int32_t> keys;
  std::vector<bool> focusCalls;
  std::string typed;
};

TEST_F(EngineTest, AClickNeedsThePressAndTheReleaseOnTheSameButton) {
  // The screen sits at (100, 50); buttons are at screen pixels (10, 10) and (40, 10).
  struct Step { int32_t downX, upX; bool hidden; const char* expected; } steps[] = {
      {115, 115, false, "click"},   // press and release on the first button
      {115, 145, false, ""},        // released on the other button
      {300, 115, false, ""},        // pressed beside, released on the button (just clicked before)
      {145, 145, false, "click"},   // the second button
      {115, 115, true, ""},         // an invisible button is never asked
  };
  for (const Step& s : steps) {
    log.clear();
    LoggingScreen screen(&window, "s", log, 100, 50);
    auto* first = new TestButton(10, 10);
    auto* second = new TestButton(40, 10);
    screen.AddControl(first);
    screen.AddControl(second);
    first->visible = !s.hidden;
    // Every case starts right after a completed click on the first button, which must not linger.
    if (!s.hidden) {
      screen.OnMouseDown(115, 65);
      screen.OnMouseUp(115, 65);
      log.clear();
    }
    screen.OnMouseDown(s.downX, 65);
    EXPECT_TRUE(screen.leftButtonDown);
    OClipControl* released = screen.OnMouseUp(s.upX, 65);
    EXPECT_FALSE(screen.leftButtonDown);
    EXPECT_EQ(log.empty() ? "" : log[0], std::string(s.expected)) << s.downX << " -> " << s.upX;
    EXPECT_EQ(log.size() <= 1, true);
    if (!s.hidden && s.upX == 115) {
      EXPECT_EQ(released, first);
    }
    EXPECT_FALSE(first->pressed);
  }
}

TEST_F(EngineTest, KeysGoToTheFocusedControlOnlyCtrlVPastes) {
  OEngine screen(&window, 0, 0, 100, 100);
  TestButton* controls[3];
  for (auto*& c : controls) {
    c = new TestButton(0, 0);
    c->takesFocus = true;
    screen.AddControl(c);
  }
  ASSERT_TRUE(screen.SetFocus(controls[1]));
  screen.OnKeyDown(vk::Left, ModShift);
  EXPECT_EQ(controls[1]->keys, std::vector<int32_t>{vk::Left});
  // The base screen walks nothing by itself.
  screen.OnKeyDown(vk::Tab, 0);
  screen.OnKeyDown(vk::Tab, 0);
  EXPECT_FALSE(screen.FocusRingShown());
  EXPECT_EQ(screen.FocusedControl(), controls[1]);
  controls[1]->keys.clear();
  screen.OnKeyDown(vk::Left, ModShift);
  EXPECT_TRUE(controls[0]->keys.empty());
  screen.OnChar(-23, 0);  // a signed character reaches the control as its unsigned byte
  EXPECT_EQ(controls[1]->typed, std::string(1, static_cast<char>(0xE9)));

  platform.clipboard = "ab" + std::string(148, 'c');
  for (int32_t key : {static_cast<int32_t>('V'), vk::Insert, vk::Numpad0}) {
    controls[1]->typed.clear();
    screen.OnKeyDown(key, ModCtrl);
    EXPECT_EQ(controls[1]->typed, "ab" + std::string(98, 'c')) << key;
  }
  platform.clipboard.clear();
  controls[1]->typed.clear();
  screen.OnKeyDown('V', ModCtrl);
  EXPECT_EQ(controls[1]->typed, "");
  EXPECT_TRUE(controls[1]->keys.size() == 1) << "a paste is not also a key";
}

// Three members of a column that the engine sees as one choice.
class TestGroup : public OFocusGroup {
 public:
  int32_t MemberCount() const override { return static_cast<int32_t>(members.size()); }
  OClipControl* Member(int32_t index) const override { return members[static_cast<size_t>(index)]; }
  int32_t Entry() const override { return entry; }
  std::vector<TestButton*> members;
  int32_t entry = 0;
};

// A screen walked with the keys, as the framed screens are.
class FocusScreen : public OEngine {
 public:
  using OEngine::OEngine;
  int32_t OnKeyDown(int32_t key, int32_t modifiers) override {
    return OEngine::OnKeyDown(key, modifiers) != 0 ? 1 : WalkFocus(key, modifiers);
  }
  void OnButtonClick(OClipControl* button) override { clicked.push_back(button); }
  std::vector<OClipControl*> clicked;
};

class FocusTest : public EngineTest {
 protected:
  // Added out of reading order: a row of two at the bottom, a column group at the left, a hidden one on top.
  void SetUp() override {
    EngineTest::SetUp();
    const struct { const char* name; int32_t x, y; } places[] = {
        {"ok", 10, 80}, {"cancel", 60, 80}, {"top", 40, 5}, {"g0", 5, 20}, {"g1", 5, 40}, {"g2", 5, 60},
        {"hidden", 80, 5}, {"right", 60, 30}};
    for (const auto& place : places) {
      auto* button = new TestButton(place.x, place.y);
      button->takesFocus = true;
      screen.AddControl(button);
      names[button] = place.name;
    }
    for (int i = 3; i <= 5; ++i) {
      auto* member = static_cast<TestButton*>(screen.controls[static_cast<size_t>(i)]);
      member->focusGroup = &group;
      group.members.push_back(member);
    }
    group.entry = 1;
    screen.controls[6]->visible = false;
    screen.Show(&window.currentScreen);
  }
  std::string Focus() const {
    const OClipControl* focus = screen.FocusedControl();
    return focus ? names.at(focus) : "none";
  }
  std::string Walk(const std::vector<int32_t>& keys, int32_t modifiers = 0) {
    std::string seen;
    for (int32_t key : keys) {
      screen.OnKeyDown(key, modifiers);
      seen += (seen.empty() ? "" : " ") + Focus();
    }
    return seen;
  }
  TestGroup group;
  FocusScreen screen{&window, 0, 0, 100, 100};
  std::map<const OClipControl*, std::string> names;
};

TEST_F(FocusTest, TabWalksInReadingOrderAGroupBeingOneStop) {
  std::string order;
  for (const OClipControl* control : screen.FocusOrder()) order += names.at(control) + " ";
  EXPECT_EQ(order, "top hidden g0 right g1 g2 ok cancel ");
  // The first stop holds the focus from the opening; the first Tab only shows where it is.
  EXPECT_EQ(Focus(), "top");
  EXPECT_FALSE(screen.FocusRingShown());
  const int32_t tab = vk::Tab;
  EXPECT_EQ(Walk({tab}), "top");
  EXPECT_TRUE(screen.FocusRingShown());
  EXPECT_TRUE(screen.controls[2]->focusRing);
  EXPECT_EQ(Walk({tab, tab, tab, tab, tab}), "g1 right ok cancel top");
  EXPECT_EQ(Walk({tab, tab}, ModShift), "cancel ok");
  // Arrows walk the same way, Up and Left back; inside the group, Up and Down move along it, pressing as they go,
  // and walk on past its ends.
  EXPECT_EQ(Walk({vk::Left, vk::Up, vk::Up, vk::Up, vk::Up, vk::Up, vk::Down, vk::Right}), "right g1 g0 top cancel ok cancel top");
  screen.clicked.clear();
  EXPECT_EQ(Walk({vk::Down, vk::Down, vk::Down}), "g1 g2 right");
  EXPECT_EQ(screen.clicked.size(), 1u) << "the move to g2 pressed it";
  // Ctrl and Alt leave the keys alone.
  EXPECT_EQ(Walk({tab}, ModCtrl), "right");
}

TEST_F(FocusTest, TheFocusCallsServeAScreenThatWalksWithKeysOfItsOwn) {
  // MoveFocus from nowhere: forwards to the first stop, backwards to the last.
  ASSERT_TRUE(screen.SetFocus(nullptr));
  EXPECT_EQ(screen.MoveFocus(-1), screen.controls[1]);
  OClipControl* moved = screen.MoveFocus(3);
  EXPECT_EQ(moved, screen.FocusedControl());
  EXPECT_EQ(Focus(), "right");
  // Refused: a control of another screen, an invisible one, one that takes no focus. The focus stays.
  TestButton stranger(0, 0);
  stranger.takesFocus = true;
  EXPECT_FALSE(screen.SetFocus(&stranger));
  EXPECT_FALSE(screen.SetFocus(screen.controls[6]));
  static_cast<TestButton*>(screen.controls[7])->takesFocus = false;
  EXPECT_FALSE(screen.SetFocus(screen.controls[7]));
  EXPECT_EQ(Focus(), "right");
  // Pressing: a click without the pointer, also while the ring is hidden.
  ASSERT_TRUE(screen.SetFocus(screen.controls[0]));
  EXPECT_TRUE(screen.PressFocused());
  EXPECT_EQ(screen.clicked, std::vector<OClipControl*>{screen.controls[0]});
  EXPECT_FALSE(screen.controls[0]->pressed);
  EXPECT_FALSE(screen.leftButtonDown);
}

TEST_F(FocusTest, HiddenOrRemovedFocusHandsOnAndAClickTakesIt) {
  screen.OnKeyDown(vk::Tab, 0);
  ASSERT_EQ(Focus(), "top");
  screen.SetClipVisible(screen.controls[2], false);
  EXPECT_EQ(Focus(), "g1");
  // Hidden behind the engine's back: the next key first hands the focus on.
  screen.controls[4]->visible = false;
  EXPECT_EQ(screen.FocusedControl(), nullptr);
  EXPECT_EQ(Walk({vk::Tab}), "right");
  EXPECT_EQ(Walk({vk::Tab}), "ok");
  screen.RemoveControl(screen.controls[6]);  // the hidden one
  screen.RemoveControl(screen.controls[0]);  // ok, with the focus
  EXPECT_EQ(screen.FocusedControl(), nullptr);
  EXPECT_EQ(Walk({vk::Space}), "g0");
  // A click gives the focus to what it pressed; Enter then presses it.
  screen.OnMouseMove(65, 85);
  screen.OnMouseDown(65, 85);
  screen.OnMouseUp(65, 85);
  EXPECT_EQ(Focus(), "cancel");
  screen.clicked.clear();
  screen.OnKeyDown(vk::Enter, 0);
  EXPECT_EQ(screen.clicked.size(), 1u);
  // A new opening hides the ring again.
  screen.Close(1);
  screen.Show(&window.currentScreen);
  EXPECT_FALSE(screen.FocusRingShown());
  EXPECT_EQ(screen.OnKeyDown(vk::Enter, 0), 0) << "Enter is left to the screen";
}

}  // namespace
