// The player's settings file: read with damaged copies set aside, and written by one copy of the game at a time,
// each write merged with what the file holds at that moment.
#pragma once

#include <functional>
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

enum class SettingsWrite {
  Written,
  Busy,    // another copy of the game held the lock all the time we waited; nothing was written
  Failed,  // told on standard error
};

// The settings file as several copies of the game share it. Every write holds an exclusive lock on the file
// path + ".lock" (never on the settings file itself, so reading it never waits), reads the file as it is then,
// and writes what `merge` makes of it. Stale temporary files of writes that were killed go at the same time.
class SharedSettingsFile {
 public:
  SharedSettingsFile(std::string path, const char* key) : path_(std::move(path)), key_(key) {}

  const std::string& path() const { return path_; }
  SettingsFileState Read(std::string& text) const { return ReadSettingsFile(path_, text, key_); }
  // merge gets the file's text as it is now (null when there is none that reads) and gives the text to write.
  // Waits at most patienceMs for the lock.
  SettingsWrite Write(const std::function<std::string(const std::string* now)>& merge, int patienceMs);

 private:
  std::string path_;
  const char* key_;
  bool busy_told_ = false;
};
