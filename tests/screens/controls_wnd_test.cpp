// The controls screen: a key or pad button pressed for a picked cell, the swaps and refusals it says in words,
// Reset, OK and Cancel, and the walk of its keys and of the pad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/controls_wnd.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

constexpr int32_t kPad = AControlsWnd::kPadColumn;

class ControlsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    controls.Init();
  }
  void ClickCell(Action action, int32_t column) {
    ClickAt(controls.x + layout::kControlsColumnX[column] + layout::kControlsColumnWidth / 2,
            controls.y + layout::ControlsRowY(static_cast<int32_t>(action)) + layout::kControlsCellHeight / 2);
  }
  void Pad(PadButton button) {
    window.OnPadButton(0, button, true);
    window.OnPadButton(0, button, false);
  }
  const Binding& Edited(Action action) const { return controls.bindings[action]; }

  AControlsWnd controls{&window, layout::kControlsFrame.x, layout::kControlsFrame.y, layout::kControlsFrame.width,
                        layout::kControlsFrame.height, game};
};

TEST_F(ControlsTest, AClickedCellTakesTheNextKeyAndOkHandsTheTableOver) {
  Open(controls);
  ClickCell(Action::Demo, 0);
  EXPECT_TRUE(controls.waiting);
  EXPECT_EQ(controls.ring->frameIndex, AControlsWnd::kWaitingRingFrame);
  EXPECT_EQ(controls.message, "Press the new key for demo, or Escape to keep the old one.");
  Key('Q');
  EXPECT_FALSE(controls.waiting);
  EXPECT_EQ(Edited(Action::Demo).keys[0], (KeyChord{'Q', 0}));
  EXPECT_EQ(controls.message, "Q now does demo.");
  // The other slot, with a modifier: Shift alone waits for the key it is held with.
  ClickCell(Action::Demo, 1);
  Key(vk::Shift, ModShift);
  EXPECT_TRUE(controls.waiting);
  Key('Q', ModShift);
  EXPECT_EQ(Edited(Action::Demo).keys[1], (KeyChord{'Q', ModShift}));
  EXPECT_EQ(controls.message, "Shift+Q now does demo.");
  EXPECT_TRUE(game.changes.empty());

  // Tab walks to Reset, then OK; Enter presses it.
  Key(vk::Tab);
  Key(vk::Tab);
  EXPECT_EQ(controls.focus, AControlsWnd::Focus::Ok);
  EXPECT_FALSE(controls.ring->visible);
  Key(vk::Enter);
  EXPECT_EQ(window.currentScreen, &below);
  EXPECT_EQ(below.answers.back().result, 0);
  EXPECT_EQ(game.changes, std::vector<std::string>{"controls"});
  EXPECT_EQ(game.bindings[Action::Demo].keys[0], (KeyChord{'Q', 0}));
  EXPECT_EQ(game.bindings[Action::Demo].keys[1], (KeyChord{'Q', ModShift}));
}

TEST_F(ControlsTest, AKeyTakenFromAnotherActionIsSaidInWords) {
  const struct {
    Action action;
    int32_t column;
    KeyChord key;
    std::string said;
    KeyChord fireKeys[2];
  } cases[] = {
      {Action::AimLeft, 0, {vk::Space, 0}, "Space now does aim left; Fire takes Left instead.",
       {{vk::Left, 0}, {vk::Enter, 0}}},
      {Action::Demo, 1, {vk::Space, 0}, "Space now does demo; Fire no longer has it.", {{}, {vk::Enter, 0}}},
      {Action::Fire, 0, {vk::Enter, 0}, "Fire's two keys change places.", {{vk::Enter, 0}, {vk::Space, 0}}},
      {Action::Fire, 0, {vk::Space, 0}, "Space already does fire.", {{vk::Space, 0}, {vk::Enter, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    Open(controls);  // every Show starts from the game's (default) controls
    ClickCell(c.action, c.column);
    Key(c.key.key, c.key.modifiers);
    EXPECT_EQ(controls.message, c.said);
    EXPECT_EQ(Edited(c.action).keys[static_cast<size_t>(c.column)], c.key);
    EXPECT_EQ(Edited(Action::Fire).keys[0], c.fireKeys[0]);
    EXPECT_EQ(Edited(Action::Fire).keys[1], c.fireKeys[1]);
    Key(vk::Escape);
  }
  EXPECT_TRUE(game.changes.empty());
  EXPECT_EQ(game.bindings, Bindings());
}

TEST_F(ControlsTest, KeysTheGameKeepsAreRefusedAndTheScreenWaitsOn) {
  const struct {
    int32_t key;
    std::string said;
  } cases[] = {
      {vk::F1 + 10, "F11 cannot be used: it switches the full screen."},
      {'3', "3 cannot be used: 1 to 6 pick the shooters."},
      {vk::F3, "F3 cannot be used: it minimises the window."},
      {255, "That key has no name the game can keep: pick another."},
  };
  Open(controls);
  ClickCell(Action::Manual, 0);
  for (const auto& c : cases) {
    Key(c.key);
    EXPECT_TRUE(controls.waiting) << c.said;
    EXPECT_EQ(controls.message, c.said + " Press another key, or Escape.");
  }
  EXPECT_EQ(controls.bindings, Bindings());
  Key('7');
  EXPECT_EQ(Edited(Action::Manual).keys[0], (KeyChord{'7', 0}));
}

TEST_F(ControlsTest, EscapeFirstGivesUpWaitingThenCancels) {
  Open(controls);
  ClickCell(Action::Help, 0);
  Key(vk::Escape);
  EXPECT_FALSE(controls.waiting);
  EXPECT_EQ(controls.message, "Nothing changed.");
  EXPECT_EQ(window.currentScreen, &controls);
  // A button clicked while the screen waits is a click on that button, never a key.
  ClickCell(Action::Help, 0);
  Click(controls, *controls.cancelButton);
  EXPECT_EQ(window.currentScreen, &below);
  EXPECT_EQ(below.answers.back().result, 1);
  EXPECT_EQ(controls.bindings, Bindings());
  EXPECT_TRUE(game.changes.empty());
}

TEST_F(ControlsTest, ResetPutsTheDefaultsBackAndCancelKeepsTheGamesControls) {
  game.bindings.BindKey(Action::Demo, 0, {'Q', 0});
  game.bindings.BindPad(Action::Fire, PadButton::X);
  const Bindings players = game.bindings;
  Open(controls);
  EXPECT_EQ(controls.bindings, players);
  Click(controls, *controls.resetButton);
  EXPECT_EQ(controls.bindings, Bindings());
  Key(vk::Escape);
  EXPECT_EQ(game.bindings, players);

  // By keys: Shift+Tab from the table is Cancel, then Reset; OK after it.
  Open(controls);
  EXPECT_EQ(controls.bindings, players);
  Key(vk::Tab, ModShift);
  EXPECT_EQ(controls.focus, AControlsWnd::Focus::Cancel);
  Key(vk::Tab, ModShift);
  Key(vk::Tab, ModShift);
  EXPECT_EQ(controls.focus, AControlsWnd::Focus::Reset);
  Key(vk::Space);
  EXPECT_EQ(controls.bindings, Bindings());
  Key(vk::Tab);
  Key(vk::Enter);
  EXPECT_EQ(window.currentScreen, &below);
  EXPECT_EQ(game.bindings, Bindings());
}

TEST_F(ControlsTest, ThePadColumnTakesPadButtonsAndTheKeysOnlyKeys) {
  Open(controls);
  // The pad walks the table as the arrows do: right twice to the pad column, down to Fire, A to pick it.
  Pad(PadButton::DpadRight);
  Pad(PadButton::DpadRight);
  for (int32_t i = 0; i < static_cast<int32_t>(Action::Fire); ++i) Pad(PadButton::DpadDown);
  EXPECT_EQ(controls.row, static_cast<int32_t>(Action::Fire));
  EXPECT_EQ(controls.column, kPad);
  Pad(PadButton::A);
  ASSERT_TRUE(controls.waiting);
  // A key is no pad button; the release of the A that picked the cell is no new press.
  Key('Q');
  EXPECT_TRUE(controls.waiting);
  EXPECT_EQ(controls.message, "This column takes a pad button: press one on the pad, or Escape.");
  window.OnPadButton(0, PadButton::X, true);
  EXPECT_FALSE(controls.waiting);
  EXPECT_EQ(Edited(Action::Fire).pad, PadButton::X);
  EXPECT_EQ(controls.message, "Pad X now does fire.");
  window.OnPadButton(0, PadButton::X, false);

  ClickCell(Action::Demo, kPad);
  Pad(PadButton::Start);
  EXPECT_EQ(Edited(Action::Demo).pad, PadButton::Start);
  EXPECT_EQ(Edited(Action::Options).pad, std::nullopt);
  EXPECT_EQ(controls.message, "Pad Start now does demo; Options has no pad button now.");
  ClickCell(Action::Fire, kPad);
  Pad(PadButton::Y);
  EXPECT_EQ(controls.message, "Pad Y now does fire; Board or panel takes pad X instead.");

  // Waiting for a key, the pad's A is not Enter, and its B gives up.
  ClickCell(Action::Manual, 0);
  Pad(PadButton::A);
  EXPECT_TRUE(controls.waiting);
  EXPECT_EQ(Edited(Action::Manual).keys[0], (KeyChord{'M', 0}));
  Pad(PadButton::B);
  EXPECT_FALSE(controls.waiting);
  EXPECT_EQ(window.currentScreen, &controls);
  Pad(PadButton::B);
  EXPECT_EQ(window.currentScreen, &below);
  EXPECT_EQ(game.bindings, Bindings());
}

}  // namespace
}  // namespace screens_test
