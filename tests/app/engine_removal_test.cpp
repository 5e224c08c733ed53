// Callbacks that take clips, controls or the screen itself away while the engine walks its lists.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app_fixture.h"

namespace {

using Log = std::vector<std::string>;

// A clip that logs its animation steps and notifications and runs what the test hooks onto them.
class HookClip : public OClip {
 public:
  // Two frames whose time is one motion step; both run the action.
  HookClip(std::string clipName, Log& sharedLog, int32_t action = kFrameNext)
      : name(std::move(clipName)), log(sharedLog) {
    for (int32_t color : {0x336699, 0x996633}) {
      AddFrame(SolidFrame(4, 4, color));
      frames.back()->frameAction = action;
    }
    frameDuration = 10;
  }
  void Animate(int32_t elapsed) override {
    log.push_back(name);
    OClip::Animate(elapsed);
  }
  void OnFrameEvent(int32_t, int32_t) override {
    log.push_back("event " + name);
    if (onEvent) onEvent();
  }
  void OnExpire() override {
    log.push_back("expire " + name);
    if (onExpire) onExpire();
  }
  void OnWaypoint(const Waypoint&) override {
    log.push_back("waypoint " + name);
    if (onWaypoint) onWaypoint();
  }
  std::string name;
  Log& log;
  std::function<void()> onEvent, onExpire, onWaypoint;
};

class HookScreen : public OEngine {
 public:
  HookScreen(OMainWindow* window, Log& sharedLog) : OEngine(window, 0, 0, 100, 100), log(sharedLog) {}
  void OnClipExpired(OClip* clip) override {
    log.push_back("expired " + static_cast<HookClip*>(clip)->name);
    if (onExpired) onExpired(clip);
  }
  void OnClipPathEnd(OClip* clip, const Waypoint&) override {
    log.push_back("path end " + static_cast<HookClip*>(clip)->name);
    if (onPathEnd) onPathEnd(clip);
  }
  void OnButtonClick(OClipControl* button) override {
    log.push_back("click");
    if (onClick) onClick(button);
  }
  void OnChildClosed(OEngine*, int32_t) override {
    if (onChildClosed) onChildClosed();
  }
  Log& log;
  std::function<void(OClip*)> onExpired, onPathEnd;
  std::function<void(OClipControl*)> onClick;
  std::function<void()> onChildClosed;
};

class EngineRemovalTest : public OpenWindowTest {
 protected:
  HookClip* Add(HookScreen& screen, const std::string& name, int32_t lastAction = kFrameNext) {
    auto* clip = new HookClip(name, log, lastAction);
    screen.AddClip(clip);
    return clip;
  }
  Log log;
};

TEST_F(EngineRemovalTest, FrameEventsMayRemoveTheirOwnClipOrTheOneBeforeIt) {
  HookScreen screen(&window, log);
  HookClip* before = Add(screen, "before");
  HookClip* self = Add(screen, "self", kFrameEvent);
  HookClip* other = Add(screen, "other", kFrameEvent);
  Add(screen, "after");
  self->onEvent = [&] { screen.RemoveClip(self); };
  other->onEvent = [&] { screen.RemoveClip(before); };
  screen.Tick(10);
  EXPECT_EQ(log, (Log{"before", "self", "event self", "other", "event other", "after"}));
  ASSERT_EQ(screen.clips.size(), 2u);
  EXPECT_EQ(screen.clips[0], other);
  screen.Tick(10);
  EXPECT_EQ(log.back(), "after");
}

TEST_F(EngineRemovalTest, TheDieActionsOnExpireMayRemoveItsClip) {
  HookScreen screen(&window, log);
  Add(screen, "dies", kFrameDie);
  HookClip* self = Add(screen, "self", kFrameDie);
  Add(screen, "after");
  self->onExpire = [&] { screen.RemoveClip(self); };
  screen.Tick(10);
  // A clip that dies is told twice, by its frame and before the screen removes it; one that removed itself
  // is not the screen's any more.
  EXPECT_EQ(log, (Log{"dies", "expire dies", "expired dies", "expire dies", "self", "expire self", "after"}));
  EXPECT_EQ(screen.clips.size(), 1u);
}

TEST_F(EngineRemovalTest, OnClipExpiredMayRemoveTheExpiringClipOrAnother) {
  HookScreen screen(&window, log);
  HookClip* first = Add(screen, "first");
  HookClip* expiring = Add(screen, "expiring");
  HookClip* self = Add(screen, "self");
  Add(screen, "after");
  expiring->lifetime = self->lifetime = 5;
  screen.onExpired = [&](OClip* clip) {
    screen.RemoveClip(clip == expiring ? static_cast<OClip*>(first) : clip);
  };
  screen.Tick(10);
  EXPECT_EQ(log, (Log{"first", "expiring", "expired expiring", "expire expiring", "self", "expired self", "after"}));
  EXPECT_EQ(screen.clips.size(), 1u);
}

TEST_F(EngineRemovalTest, WaypointCallbacksMayRemoveClipsBeforeOrThemselves) {
  HookScreen screen(&window, log);
  HookClip* before = Add(screen, "before");
  HookClip* moving = Add(screen, "moving");
  HookClip* ending = Add(screen, "ending");
  Add(screen, "after");
  moving->AddWaypoint(1, 0, 0, 5, false);
  moving->AddWaypoint(50, 0, 0, 5, false);
  ending->AddWaypoint(1, 0, 0, 5, false);
  moving->onWaypoint = [&] { screen.RemoveClip(before); };
  screen.onPathEnd = [&](OClip* clip) { screen.RemoveClip(clip); };
  screen.Tick(10);
  EXPECT_EQ(log, (Log{"before", "waypoint moving", "moving", "path end ending", "after"}));
  EXPECT_EQ(screen.clips.size(), 2u);
}

// A button that answers every release over it, and can run something first.
class HookButton : public OClipControl {
 public:
  HookButton() { AddFrame(SolidFrame(20, 20, 0x808080)); }
  bool OnMouseDown(int32_t px, int32_t py) override {
    pressed = px < 20 && py < 20;
    return pressed;
  }
  bool OnMouseUp(int32_t px, int32_t py) override {
    if (onRelease) onRelease();
    return px < 20 && py < 20;
  }
  void SetFocus(bool on) override {
    focused = on;
    if (onFocus) onFocus(on);
  }
  bool TakesFocus() const override { return true; }
  std::function<void()> onRelease;
  std::function<void(bool)> onFocus;
};

TEST_F(EngineRemovalTest, ControlsMayBeRemovedByTheirReleaseTheirClickOrTheirFocus) {
  HookScreen screen(&window, log);
  auto* leaving = new HookButton;
  auto* clicked = new HookButton;
  screen.AddControl(leaving);
  screen.AddControl(clicked);
  leaving->onRelease = [&] { screen.RemoveControl(leaving); };
  screen.onClick = [&](OClipControl* button) { screen.RemoveControl(button); };
  screen.OnMouseDown(5, 5);
  // The first button leaves on its release and does not click; the second clicks and is removed by the click.
  EXPECT_EQ(screen.OnMouseUp(5, 5), nullptr);
  EXPECT_EQ(log, Log{"click"});
  EXPECT_TRUE(screen.controls.empty());

  // Tab: a control that leaves when it loses the focus hands it to the one that took its place.
  HookButton* buttons[3];
  for (auto*& b : buttons) {
    b = new HookButton;
    screen.AddControl(b);
  }
  buttons[0]->focused = true;
  buttons[0]->onFocus = [&](bool on) {
    if (!on) screen.RemoveControl(buttons[0]);
  };
  screen.WalkFocus(vk::Tab, 0);  // shows the ring
  screen.WalkFocus(vk::Tab, 0);
  EXPECT_TRUE(buttons[1]->focused);
  EXPECT_FALSE(buttons[2]->focused);
  EXPECT_EQ(screen.controls.size(), 2u);
}

TEST_F(EngineRemovalTest, AScreenClosedAndShownAgainFromItsOwnTickAnimatesEveryClipOnce) {
  OEngine* current = nullptr;
  HookScreen below(&window, log), screen(&window, log);
  below.Show(&current);
  screen.Show(&current);
  // Added after showing, so not yet in depth order: showing again sorts them.
  HookClip* front = Add(screen, "front", kFrameEvent);
  HookClip* back = Add(screen, "back");
  back->depth = 5;
  front->onEvent = [&] { screen.Close(0); };
  below.onChildClosed = [&] { screen.Show(&current); };
  screen.Tick(10);
  EXPECT_EQ(log, (Log{"front", "event front", "back"}));
  EXPECT_EQ(current, &screen);
  EXPECT_EQ(screen.clips, (std::vector<OClip*>{back, front})) << "sorted once the walk was over";

  // A button whose click closes its screen, and the screen below shows it again.
  auto* button = new HookButton;
  screen.AddControl(button);
  screen.onClick = [&](OClipControl*) { screen.Close(1); };
  window.currentScreen = &screen;
  window.OnMouseDown(5, 5);
  window.OnMouseUp(5, 5);
  EXPECT_EQ(current, &screen);
  EXPECT_NE(screen.picture, nullptr);
  window.currentScreen = nullptr;
}

}  // namespace
