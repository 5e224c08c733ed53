// The running program's window: builds every screen at start, stops the demo and saves at the end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/main_window.h"
#include "platform/files.h"

class AGameScreen;

struct ProgramSettings {
  std::string settingsPath = "hexorbia.dat";
  // Tests and the script runner number their boards from this seed, the same every run; the game itself draws
  // each board's number from the system's entropy.
  std::optional<uint32_t> seed;
  // The first new game is dealt from this board number (the command line's --board).
  std::optional<uint32_t> board;
  // The replay file to show, after which the program ends (the command line's --replay); absolute.
  std::string replay;
  // What the Manual buttons open: the build's address, or the manual installed beside this program.
  std::string manualAddress = ManualAddress(ProgramPath());
};

class AProgramWindow : public AMainWindow {
 public:
  AProgramWindow(Platform& platform, ProgramSettings settings);

  // The start-up picture is shown, then every screen is made and the game set up. False when the game's
  // pictures or definitions are missing: the program then ends, showing StartError when the part that failed
  // has not told the player already.
  bool OnCreate() override;
  void OnDestroy() override;

  int32_t GameVariant() override;
  bool IsTwoPlayerGame(int32_t variant) const override;

  AGameScreen* Game() const { return game; }
  const std::string& StartError() const { return start_error; }

 private:
  ProgramSettings programSettings;
  AGameScreen* game = nullptr;  // the screen in myGame
  // Ends OnCreate: false, with the message main is to show (none when the player has been told).
  bool Fail(std::string message = {});

  std::string start_error;
  // Every screen made and the settings file read: only then is there anything to save at the end.
  bool set_up = false;
};

// The exit status of a start that could not go on.
inline constexpr int32_t kGameInitErrorCode = 1;
