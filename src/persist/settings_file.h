// The player's settings file: read with damaged copies set aside, written with failures told on stderr.
#pragma once

#include <string>

enum class SettingsFileState {
  Missing,  // no file yet: the first run
  Read,     // deciphered and its checksum matches
  Damaged,  // a file is there but cannot be read or deciphered; it has been moved aside
};

// Reads the enciphered settings text. A file that exists but cannot be deciphered or fails its checksum
// is renamed to path + ".bad" (one line on standard error says so), so the next write does not cost the
// player the only copy of their score table. text is changed only when the result is Read.
SettingsFileState ReadSettingsFile(const std::string& path, std::string& text, const char* key);

// Writes the text enciphered, replacing the file all at once; a failure is told on standard error.
bool WriteSettingsFile(const std::string& path, const std::string& text, const char* key);
