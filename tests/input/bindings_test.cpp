// The player's controls: defaults, rebinding with swaps, and what the settings file keeps of them.
#include "input/bindings.h"

#include <gtest/gtest.h>

#include "persist/config.h"

namespace {

// Checks how key chords and pad buttons map to actions: looking an action up, rebinding it, and
// carrying the table through a settings store and back. A default-constructed Bindings is both the
// starting point and the expected value after a reset or a refused setting. An action has two key
// slots, 0 and 1, besides its pad button. The last test covers the names the settings text is
// built from, so that what is written can be parsed again.
TEST(BindingsTest, DefaultsAnswerTheKeysAndButtonsTheHelpNames) {
  const Bindings bindings;
  EXPECT_EQ(bindings.ActionOfKey(vk::Tab, 0), Action::NextShooter);
  EXPECT_EQ(bindings.ActionOfKey(vk::Tab, ModShift), Action::PreviousShooter);
  EXPECT_EQ(bindings.ActionOfKey(vk::Left, ModShift), Action::AimLeftFine);
  EXPECT_EQ(bindings.ActionOfKey(vk::Enter, 0), Action::Fire);
  EXPECT_EQ(bindings.ActionOfKey(vk::Space, 0), Action::Fire);
  // Ctrl+Left is not bound: only an exact set of modifiers matches.
  EXPECT_EQ(bindings.ActionOfKey(vk::Left, ModCtrl), std::nullopt);
  EXPECT_EQ(bindings.ActionOfPad(PadButton::A), Action::Fire);
  EXPECT_EQ(bindings.ActionOfPad(PadButton::Start), Action::Options);
  EXPECT_EQ(bindings.ActionOfPad(PadButton::Guide), std::nullopt);
}

TEST(BindingsTest, AKeyTakenFromAnotherActionSwapsSoNoActionLosesItsKey) {
  Bindings bindings;
  // Fire's Space moves to New game; Fire gets New game's N.
  EXPECT_EQ(bindings.BindKey(Action::NewGame, 0, {vk::Space, 0}), Action::Fire);
  EXPECT_EQ(bindings.ActionOfKey(vk::Space, 0), Action::NewGame);
  EXPECT_EQ(bindings.ActionOfKey('N', 0), Action::Fire);
  // A free key is simply taken; the old one is then unbound.
  EXPECT_EQ(bindings.BindKey(Action::Demo, 0, {'K', 0}), std::nullopt);
  EXPECT_EQ(bindings.ActionOfKey('D', 0), std::nullopt);
  EXPECT_EQ(bindings.BindPad(Action::Help, PadButton::A), Action::Fire);
  // Pad buttons swap as keys do: Fire lost A to Help and holds Back in exchange.
  EXPECT_EQ(bindings[Action::Fire].pad, PadButton::Back);
  // Keys that are never bound are refused and change nothing.
  const Bindings before = bindings;
  for (const int32_t key : {static_cast<int32_t>(vk::Escape), static_cast<int32_t>(vk::Shift), static_cast<int32_t>('3')}) {
    EXPECT_EQ(bindings.BindKey(Action::Fire, 1, {key, 0}), std::nullopt) << key;
  }
  // A refused key returns nullopt just as a free key does, so only comparing the whole table shows
  // that nothing was bound.
  EXPECT_EQ(bindings, before);
  bindings.Reset();
  EXPECT_EQ(bindings, Bindings());
}

TEST(BindingsTest, TheSettingsFileKeepsChangesAndDamageFallsBackToTheDefault) {
  Bindings changed;
  changed.BindKey(Action::Fire, 1, {'F', ModCtrl | ModShift});
  changed.BindPad(Action::Manual, PadButton::RightStick);
  OConfig store;
  changed.Write(store);
  // Binding slot 1 leaves Space in slot 0. The text lists the slots in order, parted by a space,
  // with Ctrl written before Shift.
  EXPECT_EQ(store.GetString("Game.Keys.Fire"), "Space Ctrl+Shift+F");
  Bindings read;
  read.Read(store);
  EXPECT_EQ(read, changed);

  const struct {
    const char* key;
    const char* value;
  } damaged[] = {{"Game.Keys.Fire", "Space Warp"}, {"Game.Keys.Fire", "Space Enter Tab"}, {"Game.Keys.Fire", "Space"},
                 {"Game.Keys.Fire", "Shift+"},     {"Game.Pad.Fire", "Z"},
                 {"Game.Keys.Fire", "Escape"},     {"Game.Keys.Fire", "Hyper+Space"}};
  // Each row gets a store of its own holding one setting, so a fallback can come only from that
  // row's value.
  for (const auto& damage : damaged) {
    OConfig file;
    file.SetString(damage.key, damage.value);
    Bindings bindings;
    bindings.Read(file);
    EXPECT_EQ(bindings[Action::Fire], Bindings()[Action::Fire]) << damage.value;
  }
  // One key given to two actions by hand: the defaults hold.
  OConfig twice;
  // The value parses by itself, but Space is already Fire's default. The clash is between two
  // actions, so the whole table is compared and not only Demo.
  twice.SetString("Game.Keys.Demo", "Space -");
  Bindings bindings;
  bindings.Read(twice);
  EXPECT_EQ(bindings, Bindings());
  // Not a text at all.
  OConfig number;
  number.SetInt("Game.Keys.Fire", 5);
  bindings.Read(number);
  EXPECT_EQ(bindings, Bindings());
}

TEST(BindingsTest, EveryNamedKeyAndButtonParsesBack) {
  for (int32_t key = 0; key < 256; ++key) {
    // Codes without a name have no text form to parse back.
    if (KeyName(key).empty()) continue;
    for (const int32_t modifiers : {0, ModShift, ModCtrl | ModAlt}) {
      const KeyChord chord{key, modifiers};
      EXPECT_EQ(ParseChord(ChordName(chord)), chord) << ChordName(chord);
    }
  }
  for (int32_t i = 0; i < static_cast<int32_t>(PadButton::Count); ++i) {
    EXPECT_EQ(ParsePadButton(PadButtonName(static_cast<PadButton>(i))), static_cast<PadButton>(i));
  }
  for (int32_t i = 0; i < static_cast<int32_t>(PadAxis::Count); ++i) {
    EXPECT_EQ(ParsePadAxis(PadAxisName(static_cast<PadAxis>(i))), static_cast<PadAxis>(i));
  }
  EXPECT_EQ(ParsePadAxis("lefttrigger"), PadAxis::LeftTrigger);
  // Left names a key, not an axis.
  EXPECT_EQ(ParsePadAxis("Left"), std::nullopt);
  EXPECT_EQ(ParseChord("shift+left"), (KeyChord{vk::Left, ModShift}));
  // A modifier may be given once only; a repeated one refuses the whole chord.
  EXPECT_EQ(ParseChord("Shift+Shift+Left"), std::nullopt);
  EXPECT_EQ(ParseChord("+"), std::nullopt);
}

}  // namespace
