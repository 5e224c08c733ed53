// Where the game finds its data and keeps the player's settings on a Linux desktop, and its random seed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The running program's own file (empty if the system does not say).
std::string ProgramPath();

// The folder holding main.dat, clp/ and wav/ for the program at programPath: the build's data folder beside
// bin/, or the installed ../share/games/hexorbia (Debian's games layout) or ../share/hexorbia; otherwise the working directory ("."), so the game starts from
// any folder it was built or installed into.
std::string FindGameDataFolder(const std::string& programPath);

// The player's manual for the program at programPath: the address the build was given (HEX_MANUAL_ADDRESS),
// or else the manual installed with the game, found from the program's place as its data is (in the build,
// share/doc/hexorbia beside bin/), as a file:// address. Empty when the build gave none and the file is not there.
// With a language, its own translation of the manual (manual.<language>.html beside it) when there is one.
std::string ManualAddress(const std::string& programPath, const std::string& language = std::string());

// The folder of the game's catalogues for the program at programPath, share/locale under the folder above the
// program's (the build's and the installed layout alike); empty when there is none.
std::string FindLocaleFolder(const std::string& programPath);

// The path as a file:// address: the characters an address cannot hold are written %XX.
std::string FileAddress(const std::string& absolutePath);
// The path a file:// address (of this computer) stands for, the %XX written as the characters again; empty for
// any other address.
std::string PathOfFileAddress(const std::string& address);

// The player's own folder for the settings file: $XDG_DATA_HOME/hexorbia, by default
// ~/.local/share/hexorbia, made private to the user when missing. Empty when no such folder can be had (the
// game then keeps no settings).
std::string PlayerDataFolder();

// The game pad mapping files to load, in that order, of those that exist: the community's database
// (gamecontrollerdb.txt) where the system has one installed as SDL_GameControllerDB/ in a folder of
// $XDG_DATA_DIRS (by default /usr/local/share and /usr/share), then the player's own gamecontrollerdb.txt in
// their data folder. A later file's line for a pad wins over an earlier one's; SDL_GAMECONTROLLERCONFIG and
// SDL_GAMECONTROLLERCONFIG_FILE, which SDL reads itself, win over all of them.
std::vector<std::string> PadMappingFiles();

// The largest pad mapping file read. The community's whole database, lines for every system, is under 700 KB, and
// a player's own file holds a line or two for their pads. SDL compares each line it takes with all it took
// before, so that a file of tens of thousands of lines would cost the game many seconds.
inline constexpr size_t kMaxPadMappingBytes = size_t{2} << 20;

// The whole of a file the game reads at once, of at most maxBytes. Opened without blocking and refused unless it is
// a regular file: a FIFO or a device put in its place would hold the game up. False, with the reason in `problem`
// ("it is larger than 2 MB", "it is not a regular file", or the system's), when it cannot be had.
bool ReadWholeSmallFile(const std::string& path, size_t maxBytes, std::string& bytes, std::string& problem);

// A seed for the game's random generator that differs from launch to launch: the kernel's entropy
// source, or the wall clock when it is not available.
uint32_t EntropySeed();
