// The game screen as the dialogs see it, for tests: plain values and a log of what the dialogs changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screens/game_values.h"
#include "screens/shared_resources.h"

namespace screens_test {

// Keeps the dialogs' values in plain public fields, which a test can set directly without leaving
// a trace in the log. Most setters store the value and then append a name to the log, so a test
// can check the order of changes as well as the result.
class FakeGame : public GameScreenValues {
 public:
  int32_t GameKind() const override { return kind; }
  // Assignment binds tighter than the comma, so the value is stored before the name is logged.
  void SetGameKind(int32_t v) override { kind = v, changes.push_back("kind"); }
  int32_t Level() const override { return level; }
  void SetLevel(int32_t v) override { level = v, changes.push_back("level"); }
  int32_t GameSpeed() const override { return speed; }
  void SetGameSpeed(int32_t v) override { speed = v, changes.push_back("speed"); }
  bool SoundOn() const override { return sound; }
  // As the game screen does: the interface sounds follow.
  void SetSoundOn(bool v) override { sound = InterfaceSounds.enabled = v, changes.push_back("sound"); }
  bool Autosave() const override { return autosave; }
  void SetAutosave(bool v) override { autosave = v, changes.push_back("autosave"); }
  // Any number other than 1 means the second player.
  bool PlayerIsComputer(int32_t player) const override { return player == 1 ? computer1 : computer2; }
  void SetPlayerIsComputer(int32_t player, bool v) override {
    (player == 1 ? computer1 : computer2) = v;
    changes.push_back("player" + std::to_string(player));
  }
  bool AimGuide() const override { return aimGuide; }
  void SetAimGuide(bool v) override { aimGuide = v, changes.push_back("aim guide"); }
  bool CalmEffects() const override { return calm; }
  void SetCalmEffects(bool v) override { calm = v, changes.push_back("calm"); }
  int32_t EffectsVolume() const override { return volume; }
  void SetEffectsVolume(int32_t v) override { volume = v, changes.push_back("volume"); }
  // Returns a reference to the live table, so a later SetControls shows through it.
  const Bindings& Controls() const override { return bindings; }
  void SetControls(const Bindings& v) override { bindings = v, changes.push_back("controls"); }
  bool NewGameNeeded() const override { return newGame; }
  // Not logged: the log can be empty while this flag is set.
  void SetNewGameNeeded(bool v) override { newGame = v; }
  void SaveSettings() override { changes.push_back("save"); }
  // Only logged; newGame keeps its value.
  void StartNewGame() override { changes.push_back("new game"); }

  int32_t kind = 0, level = 0, speed = 3;
  // Setting sound directly leaves InterfaceSounds.enabled alone; SetSoundOn changes both.
  bool sound = true, autosave = false, computer1 = false, computer2 = true, newGame = false;
  bool aimGuide = false, calm = false;
  int32_t volume = kLoudestVolume;
  Bindings bindings;
  // Never cleared here, so it holds every logged call since construction.
  std::vector<std::string> changes;
};

}  // namespace screens_test
