// The player's settings file: read with damaged copies kept aside, and written by one copy of the game at a time,
// each write merged with what the file holds at that moment.
#pragma once

#include <functional>
#include <string>

enum class SettingsFileState {
  Missing,     // no file yet: the first run
  Read,        // deciphered, its checksum matches and its text reads to its end
  Damaged,     // a file is there that is not a whole settings text of ours; it has been kept aside
  Unreadable,  // a file is there that cannot be read (permission denied, not a regular file, ...); left alone
};

// Reads the enciphered settings text. A file that does not decipher, fails its checksum, holds a text that does
// not read to its end or is too large for one of ours is kept aside under a name no other file has
// (path + ".bad", then ".bad-2", ".bad-3", ...), so the next write does not cost the player the only copy of their
// score table. A file that cannot be read at all is left where it is, and must not be written over. Either is told
// in one line on standard error. text is changed only when the result is Read.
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
  // A file that cannot be read is never written over: this copy then keeps nothing in it (said once, when read).
  SettingsFileState Read(std::string& text);
  // merge gets the file's text as it is now (null when there is none that reads) and gives the text to write.
  // Waits at most patienceMs for the lock. Writes nothing (Failed) without a path, or once the file could not be
  // read.
  SettingsWrite Write(const std::function<std::string(const std::string* now)>& merge, int patienceMs);

 private:
  std::string path_;
  const char* key_;
  bool busy_told_ = false;
  bool unwritable_ = false;
};
