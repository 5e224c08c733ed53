// File locations of a Linux desktop: the data beside the program, the player's folder under XDG_DATA_HOME.
#include "platform/files.h"

#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "build_settings.h"

namespace fs = std::filesystem;

namespace {

bool HoldsGameData(const fs::path& folder) {
  std::error_code error;
  return fs::is_regular_file(folder / "main.dat", error);
}

// Makes each missing folder of the path in turn, private to the user; true once the whole path is a folder.
bool MakePrivateFolders(const fs::path& folder) {
  fs::path partial;
  for (const fs::path& part : folder) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      std::fprintf(stderr, "Hexorbia: cannot create the folder %s: %s\n", partial.c_str(), std::strerror(errno));
      return false;
    }
  }
  std::error_code error;
  return fs::is_directory(folder, error);
}

}  // namespace

std::string ProgramPath() {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.string();
}

std::string FindGameDataFolder(const std::string& programPath) {
  if (!programPath.empty()) {
    const fs::path bin = fs::path(programPath).parent_path();
    const fs::path prefix = bin.parent_path();
    for (const fs::path& candidate :
         {prefix / "data", prefix / "share" / "games" / "hexorbia", prefix / "share" / "hexorbia"}) {
      if (HoldsGameData(candidate)) return candidate.string();
    }
  }
  return ".";
}

std::string ManualAddress(const std::string& programPath) {
  if (kManualAddress[0] != 0) return kManualAddress;
  if (programPath.empty()) return std::string();
  std::error_code error;
  const fs::path manual = fs::weakly_canonical(fs::path(programPath).parent_path() / kManualFromProgram, error);
  if (error || !fs::is_regular_file(manual, error)) return std::string();
  return FileAddress(manual.string());
}

std::string FileAddress(const std::string& absolutePath) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string address = "file://";
  for (const unsigned char c : absolutePath) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      address += static_cast<char>(c);
    } else {
      address += '%';
      address += kHex[c >> 4];
      address += kHex[c & 15];
    }
  }
  return address;
}

std::string PlayerDataFolder() {
  fs::path base;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (dataHome && dataHome[0] == '/') {
    base = dataHome;
  } else if (home && home[0] == '/') {
    base = fs::path(home) / ".local" / "share";
  } else {
    return std::string();
  }
  const fs::path folder = base / "hexorbia";
  return MakePrivateFolders(folder) ? folder.string() : std::string();
}

uint32_t EntropySeed() {
  uint32_t seed = 0;
  if (getrandom(&seed, sizeof seed, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof seed)) return seed;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
  return static_cast<uint32_t>(micros) ^ static_cast<uint32_t>(micros >> 32) ^ static_cast<uint32_t>(getpid());
}
