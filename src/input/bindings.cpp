// The default controls, rebinding with swaps, and the readable names the settings file keeps.
#include "input/bindings.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "lang/tr.h"
#include "persist/config.h"

namespace {

constexpr int32_t kModifierMask = ModShift | ModCtrl | ModAlt;
constexpr int32_t F11 = vk::F1 + 10;

// The name ends the settings keys, so renaming an action makes its saved bindings go unread; the
// label is only marked for translation here and translated when ActionLabel is called.
struct ActionInfo {
  Action action;
  const char* name;
  const char* label;
  Binding binding;
};

Binding Keys(KeyChord first, KeyChord second = {}, std::optional<PadButton> pad = std::nullopt) {
  Binding binding;
  binding.keys = {first, second};
  binding.pad = pad;
  return binding;
}

// One row per action, in the order of the enum. The aim keys turn in three steps (see the game screen); the
// shooters are cycled with Tab as the focus is on a dialog, and Space and Enter fire as they press a button.
const std::vector<ActionInfo>& Table() {
  using P = PadButton;
  static const std::vector<ActionInfo> table = {
      {Action::PreviousShooter, "PreviousShooter", N_("Previous shooter"), Keys({vk::Tab, ModShift}, {}, P::LeftShoulder)},
      {Action::NextShooter, "NextShooter", N_("Next shooter"), Keys({vk::Tab, 0}, {}, P::RightShoulder)},
      {Action::AimLeft, "AimLeft", N_("Aim left"), Keys({vk::Left, 0}, {}, P::DpadLeft)},
      {Action::AimRight, "AimRight", N_("Aim right"), Keys({vk::Right, 0}, {}, P::DpadRight)},
      {Action::AimLeftFine, "AimLeftFine", N_("Aim left, fine"), Keys({vk::Left, ModShift})},
      {Action::AimRightFine, "AimRightFine", N_("Aim right, fine"), Keys({vk::Right, ModShift})},
      {Action::AimLeftCoarse, "AimLeftCoarse", N_("Aim left, coarse"), Keys({vk::Up, 0}, {}, P::DpadUp)},
      {Action::AimRightCoarse, "AimRightCoarse", N_("Aim right, coarse"), Keys({vk::Down, 0}, {}, P::DpadDown)},
      {Action::Fire, "Fire", N_("Fire"), Keys({vk::Space, 0}, {vk::Enter, 0}, P::A)},
      {Action::NewGame, "NewGame", N_("New game"), Keys({'N', 0})},
      {Action::Demo, "Demo", N_("Demo"), Keys({'D', 0})},
      {Action::Options, "Options", N_("Options"), Keys({'O', 0}, {}, P::Start)},
      {Action::TopTen, "TopTen", N_("Top ten"), Keys({'T', 0})},
      {Action::Statistics, "Statistics", N_("Statistics"), Keys({'S', 0})},
      {Action::PickGame, "PickGame", N_("Pick a game"), Keys({'G', 0})},
      {Action::Manual, "Manual", N_("Manual"), Keys({'M', 0})},
      {Action::Help, "Help", N_("Help"), Keys({vk::F1, 0}, {}, P::Back)},
      {Action::Panel, "Panel", N_("Board or panel"), Keys({vk::F1 + 5, 0}, {}, P::Y)},
  };
  return table;
}

// Indexes by the enum's value, so row and action must agree: Action::Fire is 8 and finds the ninth
// row. Action::Count has no row and must not be passed.
const ActionInfo& Info(Action action) { return Table()[static_cast<size_t>(action)]; }

struct NamedKey {
  int32_t key;
  const char* name;
};
// The names are the settings file's; the controls screen shows them in the player's language (ChordLabel).
constexpr NamedKey kNamedKeys[] = {
    {vk::Backspace, NC_("key", "Backspace")}, {vk::Tab, NC_("key", "Tab")},
    {vk::Enter, NC_("key", "Enter")},         {vk::Space, NC_("key", "Space")},
    {vk::PageUp, NC_("key", "PageUp")},       {vk::PageDown, NC_("key", "PageDown")},
    {vk::End, NC_("key", "End")},             {vk::Home, NC_("key", "Home")},
    {vk::Left, NC_("key", "Left")},           {vk::Up, NC_("key", "Up")},
    {vk::Right, NC_("key", "Right")},         {vk::Down, NC_("key", "Down")},
    {vk::Insert, NC_("key", "Insert")},       {vk::Delete, NC_("key", "Delete")},
    {19, NC_("key", "Pause")},                {186, ";"},
    {187, "="},                   {188, ","},         {189, "-"},               {190, "."},
    {191, "/"},                   {192, "`"},         {219, "["},               {220, "\\"},
    {221, "]"},                   {222, "'"},
};

// Indexed by the PadButton's value, and ParsePadButton turns a position back into a button. The
// settings file keeps these very words, and they are also the texts PadButtonLabel looks up, so
// changing one affects both.
constexpr const char* kPadNames[] = {"A",
                                     "B",
                                     "X",
                                     "Y",
                                     NC_("pad button", "Back"),
                                     NC_("pad button", "Guide"),
                                     NC_("pad button", "Start"),
                                     NC_("pad button", "LeftStick"),
                                     NC_("pad button", "RightStick"),
                                     NC_("pad button", "LeftShoulder"),
                                     NC_("pad button", "RightShoulder"),
                                     NC_("pad button", "DpadUp"),
                                     NC_("pad button", "DpadDown"),
                                     NC_("pad button", "DpadLeft"),
                                     NC_("pad button", "DpadRight")};
// Catches a missing or extra name but not two in the wrong order, which would swap those buttons'
// names.
static_assert(std::size(kPadNames) == static_cast<size_t>(PadButton::Count));

// This order is the one names are written in: Tab with Shift and Ctrl becomes "Ctrl+Shift+Tab".
// ParseChord takes the modifiers in any order.
constexpr struct {
  int32_t bit;
  const char* name;
} kModifierNames[] = {{ModCtrl, NC_("key", "Ctrl")}, {ModAlt, NC_("key", "Alt")}, {ModShift, NC_("key", "Shift")}};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Runs KeyName backwards by trying the 256 codes, so a key given a name there can be parsed
// without a second table. Case is ignored: "f6" gives vk::F1 + 5. An empty name matches nothing,
// as keys without a name are skipped.
std::optional<int32_t> ParseKey(std::string_view name) {
  for (int32_t key = 0; key < 256; ++key) {
    const std::string known = KeyName(key);
    if (!known.empty() && Lower(known) == Lower(name)) return key;
  }
  return std::nullopt;
}

}  // namespace

Bindings::Bindings() {
  for (const ActionInfo& info : Table()) table_[Index(info.action)] = info.binding;
}

// The modifiers must match exactly: by default Left is AimLeft and Shift+Left is AimLeftFine,
// while Ctrl+Left does nothing.
std::optional<Action> Bindings::ActionOfKey(int32_t key, int32_t modifiers) const {
  const KeyChord chord{key, modifiers & kModifierMask};
  // Key 0 with no modifiers would equal an empty slot and so give the first action that has one.
  if (!chord) return std::nullopt;
  for (int32_t i = 0; i < kActionCount; ++i) {
    for (const KeyChord& bound : table_[static_cast<size_t>(i)].keys) {
      if (bound == chord) return static_cast<Action>(i);
    }
  }
  return std::nullopt;
}

std::optional<Action> Bindings::ActionOfPad(PadButton button) const {
  for (int32_t i = 0; i < kActionCount; ++i) {
    if (table_[static_cast<size_t>(i)].pad == button) return static_cast<Action>(i);
  }
  return std::nullopt;
}

// None comes back for a refused chord, an unchanged slot and a plain binding alike; an action
// comes back only after a swap.
std::optional<Action> Bindings::BindKey(Action action, int32_t slot, KeyChord chord) {
  if (slot < 0 || slot >= Binding::kKeys || !KeyCanBeBound(chord.key)) return std::nullopt;
  // Must come before the comparisons: stored chords carry only these bits, and ActionOfKey masks
  // its own chord the same way.
  chord.modifiers &= kModifierMask;
  KeyChord& target = table_[Index(action)].keys[static_cast<size_t>(slot)];
  if (target == chord) return std::nullopt;
  // The action's own other slot is searched too. Fire has Space and Enter by default: putting
  // Enter in slot 0 turns them round and returns Fire itself.
  for (Binding& other : table_) {
    for (KeyChord& bound : other.keys) {
      if (bound == chord && &bound != &target) {
        // The old chord is handed over before the slot is overwritten. If the slot was empty, the
        // other one becomes empty: D in slot 1 of NewGame leaves Demo, by default, without a key.
        bound = target;
        target = chord;
        return static_cast<Action>(&other - table_.data());
      }
    }
  }
  target = chord;
  return std::nullopt;
}

// The same swap with one slot per action: by default, A on NextShooter gives Fire the
// RightShoulder and returns Fire, while A on NewGame, which has no button, leaves Fire with none.
std::optional<Action> Bindings::BindPad(Action action, PadButton button) {
  std::optional<PadButton>& target = table_[Index(action)].pad;
  if (target == button) return std::nullopt;
  for (Binding& other : table_) {
    if (other.pad == button) {
      other.pad = target;
      target = button;
      return static_cast<Action>(&other - table_.data());
    }
  }
  target = button;
  return std::nullopt;
}

void Bindings::Read(OConfig& settings) {
  *this = Bindings();
  // Changes gather in a copy that replaces this object only after the check for doubles at the
  // end; an early return there leaves the defaults set above.
  Bindings read;
  for (const ActionInfo& info : Table()) {
    Binding& binding = read.table_[Index(info.action)];
    const std::string keysKey = "Game.Keys." + std::string(info.name);
    if (settings.Has(keysKey)) {
      // Words separated by spaces, each a chord; "-" is a slot left empty.
      const std::string text = settings.GetString(keysKey, "");
      Binding parsed;
      bool good = !settings.error;
      size_t slot = 0, start = 0;
      while (good && start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view word(text.data() + start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        if (slot >= parsed.keys.size()) {
          good = false;
        } else if (word == "-") {
          ++slot;
        } else if (const std::optional<KeyChord> chord = ParseChord(word); chord && KeyCanBeBound(chord->key)) {
          parsed.keys[slot++] = *chord;
        } else {
          // Also reached by a chord that parses but is reserved, such as "1", so the file cannot
          // bind what BindKey refuses.
          good = false;
        }
      }
      // Write always writes both slots, "-" for an empty one: fewer words are damage too.
      if (good && slot == parsed.keys.size()) binding.keys = parsed.keys;
    }
    const std::string padKey = "Game.Pad." + std::string(info.name);
    if (settings.Has(padKey)) {
      const std::string text = settings.GetString(padKey, "");
      // "-" takes the button away, whereas a missing entry or an unknown name leaves the default.
      if (text == "-") {
        binding.pad.reset();
      } else if (const std::optional<PadButton> button = ParsePadButton(text); button && !settings.error) {
        binding.pad = button;
      }
    }
    // Cleared for each action, so that one unreadable value does not make the following ones count
    // as damaged.
    settings.error = 0;
  }
  // A file edited by hand may give one key to two actions: then the defaults hold, as for any damage.
  for (int32_t i = 0; i < kActionCount; ++i) {
    // ActionOfKey gives the first action holding a chord, so a later one sharing it finds a
    // stranger. If Demo's entry is "N -" while NewGame keeps N, the lookup for Demo gives NewGame
    // and every binding goes back to its default, also those read without trouble.
    for (const KeyChord& chord : read.table_[static_cast<size_t>(i)].keys) {
      if (chord && read.ActionOfKey(chord.key, chord.modifiers) != static_cast<Action>(i)) return;
    }
    const std::optional<PadButton>& pad = read.table_[static_cast<size_t>(i)].pad;
    if (pad && read.ActionOfPad(*pad) != static_cast<Action>(i)) return;
  }
  *this = read;
}

void Bindings::Write(OConfig& settings) const {
  for (const ActionInfo& info : Table()) {
    const Binding& binding = table_[Index(info.action)];
    std::string keys;
    for (const KeyChord& chord : binding.keys) {
      // Relies on the first chord's name not being empty, which holds because the defaults,
      // BindKey and Read put in only keys with a name.
      if (!keys.empty()) keys += ' ';
      keys += chord ? ChordName(chord) : "-";
    }
    settings.SetString("Game.Keys." + std::string(info.name), keys);
    settings.SetString("Game.Pad." + std::string(info.name), binding.pad ? PadButtonName(*binding.pad) : "-");
  }
}

std::string ActionName(Action action) { return Info(action).name; }

std::string ActionLabel(Action action) { return lang::Tr(Info(action).label); }

// An empty result marks a key as unusable throughout: ParseKey skips it, ChordName and ChordLabel
// give nothing, and KeyCanBeBound refuses it. Codes of letters and digits are their ASCII
// characters; vk::F1 + 5 gives "F6".
std::string KeyName(int32_t key) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, static_cast<char>(key));
  if (key >= vk::F1 && key < vk::F1 + 12) return "F" + std::to_string(key - vk::F1 + 1);
  if (key >= vk::Numpad0 && key <= vk::Numpad0 + 9) return "Num" + std::to_string(key - vk::Numpad0);
  for (const NamedKey& named : kNamedKeys) {
    if (named.key == key) return named.name;
  }
  return {};
}

std::string ChordName(KeyChord chord) {
  const std::string key = KeyName(chord.key);
  if (key.empty()) return {};
  std::string name;
  for (const auto& modifier : kModifierNames) {
    if (chord.modifiers & modifier.bit) name += std::string(modifier.name) + "+";
  }
  return name + key;
}

std::string ChordLabel(KeyChord chord) {
  const std::string key = KeyName(chord.key);
  if (key.empty()) return {};
  std::string label;
  for (const auto& modifier : kModifierNames) {
    if (chord.modifiers & modifier.bit) label += std::string(lang::TrC("key", modifier.name)) + "+";
  }
  // Letters, digits, function keys and signs are written as on the key; the named keys have their own words.
  for (const NamedKey& named : kNamedKeys) {
    if (named.key == chord.key) return label + lang::TrC("key", named.name);
  }
  return label + key;
}

// Strips modifiers from the front until no "+" is left, then reads the rest as a key:
// "shift+ctrl+left" sets two bits and leaves "left".
std::optional<KeyChord> ParseChord(std::string_view text) {
  KeyChord chord;
  for (;;) {
    const size_t plus = text.find('+');
    // A lone "+" or one at the end is no chord ("Shift+" names nothing).
    if (plus == std::string_view::npos || plus == 0) break;
    const std::string modifier = Lower(text.substr(0, plus));
    bool known = false;
    for (const auto& named : kModifierNames) {
      // A modifier given twice is not known the second time, so "Shift+Shift+A" is refused.
      if (modifier == Lower(named.name) && !(chord.modifiers & named.bit)) {
        chord.modifiers |= named.bit;
        known = true;
      }
    }
    if (!known) return std::nullopt;
    text.remove_prefix(plus + 1);
  }
  const std::optional<int32_t> key = ParseKey(text);
  if (!key) return std::nullopt;
  chord.key = *key;
  return chord;
}

std::string PadButtonName(PadButton button) {
  // A value outside the enum, negative ones included as they turn into huge indexes, gives an
  // empty name.
  const auto index = static_cast<size_t>(button);
  return index < std::size(kPadNames) ? kPadNames[index] : "";
}

std::string PadButtonLabel(PadButton button) {
  const auto index = static_cast<size_t>(button);
  return index < std::size(kPadNames) ? lang::TrC("pad button", kPadNames[index]) : "";
}

std::optional<PadButton> ParsePadButton(std::string_view text) {
  for (size_t i = 0; i < std::size(kPadNames); ++i) {
    if (Lower(kPadNames[i]) == Lower(text)) return static_cast<PadButton>(i);
  }
  return std::nullopt;
}

// In the order of PadAxis, as ParsePadAxis turns a position back into an axis; these words are not
// marked for translation.
constexpr const char* kPadAxisNames[] = {"LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};
static_assert(std::size(kPadAxisNames) == static_cast<size_t>(PadAxis::Count));

std::string PadAxisName(PadAxis axis) {
  const auto index = static_cast<size_t>(axis);
  return index < std::size(kPadAxisNames) ? kPadAxisNames[index] : "";
}

std::optional<PadAxis> ParsePadAxis(std::string_view text) {
  for (size_t i = 0; i < std::size(kPadAxisNames); ++i) {
    if (Lower(kPadAxisNames[i]) == Lower(text)) return static_cast<PadAxis>(i);
  }
  return std::nullopt;
}

bool KeyCanBeBound(int32_t key) {
  // A key without a name could not be written to the settings file and read back.
  if (KeyName(key).empty()) return false;
  if (key >= '1' && key <= '6') return false;  // they pick the shooters
  return key != vk::Escape && key != F11 && key != vk::F3 && key != vk::Shift && key != vk::Control &&
         key != vk::Alt;
}
