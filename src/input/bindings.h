// The game's actions and the keys and pad buttons that do them: the defaults, the player's changes, and how the
// settings file keeps them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

class OConfig;

// Everything the player can do on the game screen with one key or pad button. Picking a shooter by its number
// (1 to 6) is not listed: those keys are fixed.
enum class Action : int32_t {
  PreviousShooter, NextShooter,
  AimLeft, AimRight,              // the normal step
  AimLeftFine, AimRightFine,      // the fine step
  AimLeftCoarse, AimRightCoarse,  // the coarse step
  Fire,
  NewGame, Demo, Options, TopTen, Statistics, PickGame, Manual, Help,
  Panel,                          // the focus moves between the board and the panel's buttons
  Count
};
inline constexpr int32_t kActionCount = static_cast<int32_t>(Action::Count);

// A key with the modifiers held with it (ModShift, ModCtrl, ModAlt); key 0 is no key.
struct KeyChord {
  int32_t key = 0;
  int32_t modifiers = 0;
  bool operator==(const KeyChord&) const = default;
  explicit operator bool() const { return key != 0; }
};

// What one action is bound to: up to two keys and one pad button.
struct Binding {
  static constexpr int32_t kKeys = 2;
  std::array<KeyChord, kKeys> keys{};
  std::optional<PadButton> pad;
  bool operator==(const Binding&) const = default;
};

class Bindings {
 public:
  // The defaults.
  Bindings();

  const Binding& operator[](Action action) const { return table_[Index(action)]; }
  bool operator==(const Bindings&) const = default;

  // The action a key with these modifiers does (only Shift, Ctrl and Alt count), or a pad button; none if unbound.
  std::optional<Action> ActionOfKey(int32_t key, int32_t modifiers) const;
  std::optional<Action> ActionOfPad(PadButton button) const;

  // Binds the key (or pad button) to the action's slot. A key can do one action only: when another action
  // held it, that action gets the key this slot held before (a swap, so nothing is left without a key) and
  // is returned, so the screen can say what moved. Binding a key an action already holds changes nothing.
  std::optional<Action> BindKey(Action action, int32_t slot, KeyChord chord);
  std::optional<Action> BindPad(Action action, PadButton button);
  void Reset() { *this = Bindings(); }

  // The settings file's keys "Game.Keys.<action>" (keys, as "Shift+Tab Space") and "Game.Pad.<action>"
  // (a button name). A missing or damaged value keeps that action's default; Write writes every action.
  void Read(OConfig& settings);
  void Write(OConfig& settings) const;

 private:
  static size_t Index(Action action) { return static_cast<size_t>(action); }
  std::array<Binding, kActionCount> table_;
};

// Names as the settings file keeps them and the screens show them ("Shift+Left", "Space", "F1", "A" for the
// pad's A button...). Parsing takes back exactly what the names give; anything else is none.
std::string ActionName(Action action);        // "AimLeftFine": the settings key's last part
std::string ActionLabel(Action action);       // "Aim left, fine": what the controls screen shows, translated
std::string KeyName(int32_t key);             // empty for a key without a name
std::string ChordName(KeyChord chord);
std::optional<KeyChord> ParseChord(std::string_view text);
std::string PadButtonName(PadButton button);
std::optional<PadButton> ParsePadButton(std::string_view text);
// The same names as the player reads them, in their language ("Umschalt+Links"); never parsed back.
std::string ChordLabel(KeyChord chord);
std::string PadButtonLabel(PadButton button);
// "LeftX", "LeftTrigger"...: the names the scripts that drive the game give the pad's sticks and triggers.
std::string PadAxisName(PadAxis axis);
std::optional<PadAxis> ParsePadAxis(std::string_view text);
// Keys that can never be bound: the modifiers alone, Escape (it always cancels or goes back) and the keys the
// desktop window keeps for itself (F11).
bool KeyCanBeBound(int32_t key);
