// Reading and writing the player's settings file so that a damaged or unwritable file is never silent, and two
// copies of the game writing it never lose each other's changes.
#include "persist/settings_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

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

}  // namespace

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

SettingsWrite SharedSettingsFile::Write(const std::function<std::string(const std::string* now)>& merge,
                                        int patienceMs) {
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
  const bool read = Read(text) == SettingsFileState::Read;
  return WriteSettingsFile(path_, merge(read ? &text : nullptr), key_) ? SettingsWrite::Written
                                                                        : SettingsWrite::Failed;
}
