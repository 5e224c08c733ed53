// Hexorbia: the game's program. Finds its data beside itself, keeps the player's settings in their data folder.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "game/program_window.h"
#include "game/replays.h"
#include "gfx/clip.h"
#include "lang/tr.h"
#include "model/definitions_file.h"
#include "platform/files.h"
#include "platform/sdl_platform.h"

namespace {

constexpr const char* kUsage = "usage: hexorbia [--board N | --replay FILE]\n";

// A board number as the player types it: decimal digits only, within 32 bits.
bool ParseBoardNumber(const char* text, uint32_t& number) {
  if (text == nullptr || *text == '\0') return false;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return false;
  }
  errno = 0;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  if (errno != 0 || *end != '\0' || value > UINT32_MAX) return false;
  number = static_cast<uint32_t>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  ProgramSettings settings;
  for (int i = 1; i < argc; ++i) {
    uint32_t number = 0;
    if (std::strcmp(argv[i], "--board") == 0 && i + 1 < argc && ParseBoardNumber(argv[i + 1], number)) {
      settings.board = number;
      ++i;
    } else if (std::strcmp(argv[i], "--replay") == 0 && i + 1 < argc && settings.replay.empty()) {
      const char* file = argv[++i];
      if (*file == '\0') {
        std::fprintf(stderr, "Hexorbia: --replay needs the name of a replay file\n%s", kUsage);
        return 2;
      }
      // Made absolute before the game enters its data folder: a relative name means nothing once the working
      // folder is gone.
      std::error_code error;
      settings.replay = std::filesystem::absolute(file, error).string();
      if (error) {
        std::fprintf(stderr, "Hexorbia: %s cannot be found from the working folder: %s\n", file,
                     error.message().c_str());
        return 2;
      }
    } else {
      std::fprintf(stderr, "Hexorbia: %s is not understood; a board number is 0 to 4294967295\n%s", argv[i], kUsage);
      return 2;
    }
  }
  // A replay plays the board it was recorded on.
  if (settings.board && !settings.replay.empty()) {
    std::fprintf(stderr, "Hexorbia: --board and --replay cannot be given together\n%s", kUsage);
    return 2;
  }
  // The player's language, from the catalogues installed beside the program (English when none fits); its
  // pictures and manual follow it.
  const std::string language = lang::UseLanguageFromEnvironment(FindLocaleFolder(ProgramPath()));
  SetPictureLanguage(language);
  settings.manualAddress = ManualAddress(ProgramPath(), language);
  // The game opens its pictures, sounds and definitions relative to its data folder.
  const std::string data = FindGameDataFolder(ProgramPath());
  if (chdir(data.c_str()) != 0) std::fprintf(stderr, "Hexorbia: cannot enter the game data folder %s\n", data.c_str());
  // Without a folder of the player's own nothing is kept: the game's data folder is no place for the player's files.
  const std::string folder = PlayerDataFolder();
  settings.settingsPath = folder.empty() ? std::string() : folder + "/hexorbia.dat";
  if (folder.empty()) {
    std::fprintf(stderr, "Hexorbia: there is no folder for the player's files (XDG_DATA_HOME or HOME says where it "
                         "goes); the settings, scores and saved game are not kept this time\n");
  }
  // A replay the game cannot show is refused before any window opens.
  if (!settings.replay.empty()) {
    std::string problem;
    Replay replay;
    // Without its definitions the game cannot start at all, and says so itself.
    OConfig definitions;
    if (readGameDefinitions("main.dat", definitions) && !ReadReplayFile(settings.replay, definitions, replay, problem)) {
      std::fprintf(stderr, "Hexorbia: %s: %s\n", settings.replay.c_str(), problem.c_str());
      return 2;
    }
  }

  SdlPlatform platform;
  AProgramWindow window(platform, settings);
  if (!window.Create("Hexorbia", 800, 600)) {
    if (!window.StartError().empty()) ReportError("%s", window.StartError().c_str());
    return kGameInitErrorCode;
  }
  window.SetFrameInterval(10);
  window.ShowAndUpdate();
  return window.Run();
}
