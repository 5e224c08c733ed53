// Reading and writing the player's settings file so that a damaged or unwritable file is never silent, and two
// copies of the game writing it never lose each other's changes.
#include "persist/settings_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "persist/config.h"
#include "persist/encrypted_file.h"

namespace {

// An exclusive flock held for as long as this lives.
class LockFile {
 public:
  explicit LockFile(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {}
  ~LockFile() {
    if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
  }
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;

  bool opened() const { return fd_ >= 0; }
  // Tries without blocking until the lock is ours or patienceMs have passed; false only when another holds it.
  bool Take(int patienceMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
    for (;;) {
      if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
      // A filesystem without locks: the write goes on as it did before copies shared the file.
      if (errno != EWOULDBLOCK && errno != EINTR) return true;
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

 private:
  int fd_;
};

// Temporary files of writes killed before their rename. Only called under the lock, when no write is under way.
void RemoveStaleTemporaries(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + kTemporarySuffix;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() == prefix.size() + 6 && name.starts_with(prefix)) ::unlink((folder + "/" + name).c_str());
  }
  ::closedir(dir);
}

// Moves the file at path to the first of path.bad, path.bad-2, path.bad-3, ... that no file holds, never over
// another, so that a file kept aside earlier survives; the name taken, or empty (errno says why). Another copy of
// the game keeping the same file aside at the same moment takes a name of its own or finds the file gone.
std::string KeepAside(const std::string& path) {
  return RenameToFreeName(path, [&path](int32_t n) { return path + ".bad" + (n == 1 ? "" : "-" + std::to_string(n)); });
}

}  // namespace

SettingsFileState ReadSettingsFile(const std::string& path, std::string& text, const char* key) {
  std::string read;
  FileRead result = ReadEncryptedFile(path.c_str(), read, key);
  if (result.error == FileRead::Error::Missing) return SettingsFileState::Missing;
  if (result && OConfig().Parse(read) != 0) result.error = FileRead::Error::Damaged;
  if (result) {
    text.swap(read);
    return SettingsFileState::Read;
  }
  // Not ours to judge: a file we may not read may be whole, and is left for the player to mend.
  if (result.error != FileRead::Error::Damaged && result.error != FileRead::Error::TooLarge) {
    std::fprintf(stderr, "Hexorbia: the settings file %s cannot be read (%s); it is left as it is, and nothing is "
                 "saved to it this time\n", path.c_str(), result.reason());
    return SettingsFileState::Unreadable;
  }
  const std::string aside = KeepAside(path);
  if (aside.empty() && errno == ENOENT) {
    std::fprintf(stderr, "Hexorbia: the settings file %s is %s; another copy of the game has kept it aside\n",
                 path.c_str(), result.reason());
    return SettingsFileState::Damaged;
  }
  if (aside.empty()) {
    std::fprintf(stderr, "Hexorbia: the settings file %s is %s and could not be kept aside (%s); it is left as it "
                 "is, and nothing is saved to it this time\n", path.c_str(), result.reason(), std::strerror(errno));
    return SettingsFileState::Unreadable;
  }
  std::fprintf(stderr, "Hexorbia: the settings file %s is %s; it was kept as %s and the game starts afresh\n",
               path.c_str(), result.reason(), aside.c_str());
  return SettingsFileState::Damaged;
}

bool WriteSettingsFile(const std::string& path, const std::string& text, const char* key) {
  if (WriteEncryptedFile(path.c_str(), text, key)) return true;
  std::fprintf(stderr, "Hexorbia: the settings could not be written to %s: %s\n", path.c_str(),
               errno ? std::strerror(errno) : "unknown error");
  return false;
}

SettingsFileState SharedSettingsFile::Read(std::string& text) {
  if (path_.empty()) return SettingsFileState::Missing;
  const SettingsFileState state = ReadSettingsFile(path_, text, key_);
  if (state == SettingsFileState::Unreadable) unwritable_ = true;
  return state;
}

SettingsWrite SharedSettingsFile::Write(const std::function<std::string(const std::string* now)>& merge,
                                        int patienceMs) {
  if (path_.empty() || unwritable_) return SettingsWrite::Failed;
  LockFile lock(path_ + ".lock");
  if (!lock.opened()) {
    std::fprintf(stderr, "Hexorbia: the settings could not be written: %s.lock: %s\n", path_.c_str(),
                 std::strerror(errno));
    return SettingsWrite::Failed;
  }
  if (!lock.Take(patienceMs)) {
    // Said once while the other copy keeps it; the caller tries again.
    if (!busy_told_) {
      std::fprintf(stderr, "Hexorbia: another copy of the game is writing %s; the settings are written later\n",
                   path_.c_str());
    }
    busy_told_ = true;
    return SettingsWrite::Busy;
  }
  busy_told_ = false;
  RemoveStaleTemporaries(path_);
  std::string text;
  const SettingsFileState state = Read(text);
  if (state == SettingsFileState::Unreadable) return SettingsWrite::Failed;
  const bool read = state == SettingsFileState::Read;
  return WriteSettingsFile(path_, merge(read ? &text : nullptr), key_) ? SettingsWrite::Written
                                                                        : SettingsWrite::Failed;
}
