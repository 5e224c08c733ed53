// The running program's window: builds every screen at start, stops the demo and saves at the end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/main_window.h"
#include "platform/files.h"

class AMyGame;

struct ProgramSettings {
  std::string settingsPath = "hexorbia.dat";
  // Tests and the script runner deal the same boards every run; the game itself draws a fresh seed.
  std::optional<uint32_t> seed;
  // What the Manual buttons open: the build's address, or the manual installed beside this program.
  std::string manualAddress = ManualAddress(ProgramPath());
};

class AProgramWindow : public AMainWindow {
 public:
  AProgramWindow(Platform& platform, ProgramSettings settings);

  // The start-up picture is shown, then every screen is made and the game set up; a missing picture or
  // definitions file ends the program here. The picture hands the window over to the game screen.
  bool OnCreate() override;
  void OnDestroy() override;

  int32_t GameVariant() override;

  AMyGame* Game() const { return game; }

 private:
  ProgramSettings programSettings;
  AMyGame* game = nullptr;  // the same screen as myGame
};

// Exit codes of a start that could not go on.
inline constexpr int32_t kGameInitErrorCode = 1;
