// What the dialog screens may read and change of the game screen, and nothing more.
#pragma once

#include <cstdint>

#include "input/bindings.h"
#include "persist/ranges.h"

// The game screen implements this; every dialog that shows or changes a setting of the game is given it.
// Getters report the game screen's current values as they are (a damaged settings file may have left them out
// of range: the dialogs clamp before they show them). Setters take effect at once, as the game screen would
// apply them itself.
class GameScreenValues {
 public:
  virtual ~GameScreenValues() = default;

  // The variant being played (the game screen's game_kind). Setting it rearranges the screen for the new kind
  // of game; the new game itself starts only through SetNewGameNeeded.
  virtual int32_t GameKind() const = 0;
  virtual void SetGameKind(int32_t variant) = 0;
  virtual int32_t Level() const = 0;
  virtual void SetLevel(int32_t level) = 0;
  // 1 (slowest) to 6; setting it applies the new speed to play.
  virtual int32_t GameSpeed() const = 0;
  virtual void SetGameSpeed(int32_t speed) = 0;
  // Setting it switches the shared interface sounds on or off with the game's own.
  virtual bool SoundOn() const = 0;
  virtual void SetSoundOn(bool on) = 0;
  // Keep the game in progress when the program ends.
  virtual bool Autosave() const = 0;
  virtual void SetAutosave(bool on) = 0;
  // Who plays each side of a two-player game: player 1 or 2, true for the computer.
  virtual bool PlayerIsComputer(int32_t player) const = 0;
  virtual void SetPlayerIsComputer(int32_t player, bool computer) = 0;
  // Comfort options: the aim guide, calm effects and the effects volume (1..kVolumeLevelCount); each takes
  // effect at once.
  virtual bool AimGuide() const = 0;
  virtual void SetAimGuide(bool on) = 0;
  virtual bool CalmEffects() const = 0;
  virtual void SetCalmEffects(bool on) = 0;
  virtual int32_t EffectsVolume() const = 0;
  virtual void SetEffectsVolume(int32_t level) = 0;
  // The keys and pad buttons of the game's actions.
  virtual const Bindings& Controls() const = 0;
  virtual void SetControls(const Bindings& bindings) = 0;
  // The program-wide request for a new game of the current variant, taken up on the game screen's next tick.
  virtual bool NewGameNeeded() const = 0;
  virtual void SetNewGameNeeded(bool needed) = 0;
  // Writes the settings file now (settings, scores and, with autosave, the game in progress).
  virtual void SaveSettings() = 0;
  // Deals a new game of the current variant at once.
  virtual void StartNewGame() = 0;
};
