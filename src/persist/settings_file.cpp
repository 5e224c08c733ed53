// Reading and writing the player's settings file so that a damaged or unwritable file is never silent.
#include "persist/settings_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "persist/encrypted_file.h"

SettingsFileState ReadSettingsFile(const std::string& path, std::string& text, const char* key) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 && errno == ENOENT) return SettingsFileState::Missing;
  if (ReadEncryptedFile(path.c_str(), text, key)) return SettingsFileState::Read;
  const std::string aside = path + ".bad";
  if (std::rename(path.c_str(), aside.c_str()) == 0) {
    std::fprintf(stderr, "Hexorbia: the settings file %s is damaged; it was kept as %s and the game starts afresh\n",
                 path.c_str(), aside.c_str());
  } else {
    std::fprintf(stderr, "Hexorbia: the settings file %s cannot be read (%s); the game starts afresh\n",
                 path.c_str(), std::strerror(errno));
  }
  return SettingsFileState::Damaged;
}

bool WriteSettingsFile(const std::string& path, const std::string& text, const char* key) {
  if (WriteEncryptedFile(path.c_str(), text, key)) return true;
  std::fprintf(stderr, "Hexorbia: the settings could not be written to %s: %s\n", path.c_str(),
               errno ? std::strerror(errno) : "unknown error");
  return false;
}
