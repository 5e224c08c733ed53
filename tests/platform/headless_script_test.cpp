// The headless desktop's script: keys with their modifiers held, the two kinds of close, and game pads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless_platform.h"

namespace {

// What the program would see: each event with the modifier bits at the moment it is handled.
struct Seen {
  PlatformEvent event;
  int32_t modifiers;
};

// Takes events until a wait of 1000 brings none. The modifier bits are read between one wait and
// the next, because they belong to the event just taken; read after the loop, they would show only
// the final state.
std::vector<Seen> Drain(HeadlessPlatform& platform) {
  std::vector<Seen> seen;
  PlatformEvent e;
  while (platform.WaitEvent(e, 1000)) seen.push_back(Seen{e, platform.ModifierBits()});
  return seen;
}

TEST(HeadlessScript, AKeysModifiersAreHeldFromItsPressUntilItsReleaseHasBeenHandled) {
  HeadlessPlatform platform;
  platform.modifiers = ModAlt;  // held by the test itself all along
  platform.KeyAt(10, vk::Tab, vk::Tab, ModShift);
  // Same time as Tab, yet the two keys must not mix their modifiers. The -1 leaves out the Char
  // event, so the script gives 3 + 2 + 3 = 8 events.
  platform.KeyAt(10, 'A', -1, ModCtrl | ModShift);
  platform.KeyAt(20, vk::Enter, vk::Enter);
  using K = PlatformEvent::Kind;
  const struct {
    K kind;
    int32_t key, modifiers;
  } expected[] = {{K::KeyDown, vk::Tab, ModShift},      {K::Char, 0, ModShift},
                  {K::KeyUp, vk::Tab, ModShift},        {K::KeyDown, 'A', ModCtrl | ModShift},
                  {K::KeyUp, 'A', ModCtrl | ModShift},  {K::KeyDown, vk::Enter, ModAlt},
                  {K::Char, 0, ModAlt},                 {K::KeyUp, vk::Enter, ModAlt}};
  const std::vector<Seen> seen = Drain(platform);
  // Must stop the test on a mismatch, since the loop below indexes expected by the size of seen.
  ASSERT_EQ(seen.size(), std::size(expected));
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].event.kind, expected[i].kind);
    // A key of 0 in the table marks a Char event, whose key is not compared.
    if (expected[i].key != 0) {
      EXPECT_EQ(seen[i].event.key, expected[i].key);
    }
    // A scripted key's modifiers replace the test's own ModAlt rather than add to it: Tab shows
    // ModShift alone, and Enter, scripted without any, shows ModAlt again.
    EXPECT_EQ(seen[i].modifiers, expected[i].modifiers);
  }
  EXPECT_EQ(platform.ModifierBits(), ModAlt);
}

TEST(HeadlessScript, PadsAndTheTwoClosesArriveAsScripted) {
  HeadlessPlatform platform;
  platform.PadAddedAt(5, 1);
  // A press gives both down and up at time 6, while PadButtonAt with true gives the down alone, so
  // seven calls make eight events.
  platform.PadPressAt(6, 1, PadButton::Start);
  platform.PadButtonAt(7, 1, PadButton::DpadLeft, true);
  platform.PadAxisAt(8, 1, PadAxis::RightTrigger, 32767);
  platform.PadRemovedAt(9, 1);
  platform.CloseAskedAt(10);
  platform.CloseAt(11);
  using K = PlatformEvent::Kind;
  const struct {
    uint32_t time;
    K kind;
    int32_t button, axis, value;
  } expected[] = {{5, K::PadAdded, 0, 0, 0},
                  {6, K::PadButtonDown, static_cast<int32_t>(PadButton::Start), 0, 0},
                  {6, K::PadButtonUp, static_cast<int32_t>(PadButton::Start), 0, 0},
                  {7, K::PadButtonDown, static_cast<int32_t>(PadButton::DpadLeft), 0, 0},
                  {8, K::PadAxis, 0, static_cast<int32_t>(PadAxis::RightTrigger), 32767},
                  {9, K::PadRemoved, 0, 0, 0},
                  {10, K::CloseAsked, 0, 0, 0},
                  {11, K::Close, 0, 0, 0}};
  PlatformEvent e;
  for (const auto& want : expected) {
    SCOPED_TRACE(want.time);
    ASSERT_TRUE(platform.WaitEvent(e, 100));
    // The wait ends at the event's scripted time, not after the full 100.
    EXPECT_EQ(platform.clock, want.time);
    EXPECT_EQ(e.kind, want.kind);
    if (want.kind != K::Close && want.kind != K::CloseAsked) {
      EXPECT_EQ(e.pad, 1);
    }
    // Compared for every kind: e is reused, so the 32767 of the axis event must be gone by
    // PadRemoved.
    EXPECT_EQ(e.button, want.button);
    EXPECT_EQ(e.axis, want.axis);
    EXPECT_EQ(e.value, want.value);
  }
  EXPECT_FALSE(platform.WaitEvent(e, 100));
}

}  // namespace
