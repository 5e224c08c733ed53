// Hexorbia: the game's program. Finds its data beside itself, keeps the player's settings in their data folder.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "game/program_window.h"
#include "platform/files.h"
#include "platform/sdl_platform.h"

int main() {
  // The game opens its pictures, sounds and definitions relative to its data folder.
  const std::string data = FindGameDataFolder(ProgramPath());
  if (chdir(data.c_str()) != 0) std::fprintf(stderr, "Hexorbia: cannot enter the game data folder %s\n", data.c_str());
  ProgramSettings settings;
  const std::string folder = PlayerDataFolder();
  if (!folder.empty()) settings.settingsPath = folder + "/hexorbia.dat";

  SdlPlatform platform;
  AProgramWindow window(platform, settings);
  if (!window.Create("Hexorbia", 800, 600)) return 0;
  window.SetFrameInterval(10);
  window.ShowAndUpdate();
  return window.Run();
}
