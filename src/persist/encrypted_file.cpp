// Enciphered, checksummed data files, and the all-or-nothing file writing they use.
#include "persist/encrypted_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <vector>

#include "persist/cipher.h"

namespace {

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// The rename lives in the folder's own entries: until they reach the disk, a power cut can bring back the old
// name, or neither. Filesystems that cannot sync a folder say EINVAL, and a folder we may write but not read
// cannot be opened to sync; their renames are as safe as they get there.
bool SyncFolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno == EACCES;
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return ok;
}

// Writes bytes to a temporary file of a name of its own beside path and syncs it; its name, or empty on failure
// (nothing left behind).
std::string WriteTemporaryBeside(const std::string& path, const std::string& bytes) {
  std::string temp = path + kTemporarySuffix + "XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return {};
  bool ok = true;
  for (size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok) return temp;
  const int error = errno;
  std::remove(temp.c_str());
  errno = error;
  return {};
}

// Gives the file temp the name path unless a file has it already (false with EEXIST then). Where the filesystem
// cannot rename without replacing, a hard link claims the name as surely, and the temporary name goes after it.
bool ClaimName(const std::string& temp, const std::string& path) {
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (::link(temp.c_str(), path.c_str()) != 0) return false;
  ::unlink(temp.c_str());
  return true;
}

// "folder/game.replay" numbered n: "folder/game-n.replay"; a name without an extension takes it at its end.
std::string Numbered(const std::string& path, int32_t n) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  const size_t at = dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1
                        ? path.size()
                        : dot;
  return path.substr(0, at) + "-" + std::to_string(n) + path.substr(at);
}

}  // namespace

bool WriteFileAtomically(const char* path, const std::string& bytes) {
  const std::string temp = WriteTemporaryBeside(path, bytes);
  if (temp.empty()) return false;
  if (std::rename(temp.c_str(), path) != 0) {
    const int error = errno;
    std::remove(temp.c_str());
    errno = error;
    return false;
  }
  return SyncFolderOf(path);
}

std::string RenameToFreeName(const std::string& from, const std::function<std::string(int32_t)>& nameNumbered) {
  // Far more than ever end in one second with one score, or are kept aside; a folder where every name is taken
  // is not one to write in.
  constexpr int32_t kMostNumbers = 10'000;
  for (int32_t n = 1; n <= kMostNumbers; ++n) {
    const std::string name = nameNumbered(n);
    if (ClaimName(from, name)) return name;
    if (errno != EEXIST) return {};
  }
  errno = EEXIST;
  return {};
}

std::string WriteNewFile(const std::string& path, const std::string& bytes) {
  const std::string temp = WriteTemporaryBeside(path, bytes);
  if (temp.empty()) return {};
  const std::string name = RenameToFreeName(temp, [&path](int32_t n) { return n == 1 ? path : Numbered(path, n); });
  if (!name.empty()) return SyncFolderOf(name) ? name : std::string();
  const int error = errno;
  std::remove(temp.c_str());
  errno = error;
  return {};
}

const char* FileRead::reason() const {
  switch (error) {
    case Error::None: return "read";
    case Error::Missing: return "no such file";
    case Error::Denied: return "permission denied";
    case Error::NotAFile: return "not a regular file";
    case Error::TooLarge: return "too large";
    case Error::Failed: return "cannot be read";
    case Error::Damaged: return "damaged";
  }
  return "cannot be read";
}

FileRead ReadWholeFile(const char* path, std::string& bytes, int32_t maxSize) {
  using Error = FileRead::Error;
  // Without O_NONBLOCK the open itself would wait for a writer on a FIFO.
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return {errno == ENOENT ? Error::Missing : errno == EACCES || errno == EPERM ? Error::Denied : Error::Failed};
  }
  struct stat info {};
  Error error = Error::None;
  if (::fstat(fd, &info) != 0) {
    error = Error::Failed;
  } else if (!S_ISREG(info.st_mode)) {
    error = Error::NotAFile;
  } else if (info.st_size > maxSize) {
    error = Error::TooLarge;
  }
  std::string data;
  char chunk[10240];
  while (error == Error::None) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = Error::Failed;
    if (n <= 0) break;
    // The file may grow while it is read.
    if (data.size() + static_cast<size_t>(n) > static_cast<size_t>(maxSize)) error = Error::TooLarge;
    data.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  if (error == Error::None) bytes.swap(data);
  return {error};
}

std::string EncodeEncryptedFile(const std::string& text, const char* key) {
  if (text.size() > static_cast<size_t>(kMaxEncryptedFileSize) - 12) return {};
  const int32_t count = static_cast<int32_t>(text.size());
  const uint32_t crc = Crc32(Bytes(text), count);
  std::string out(static_cast<size_t>(count) + 8, '\0');
  const int32_t length =
      EncipherBuffer(Bytes(text), count, reinterpret_cast<uint8_t*>(out.data()), count + 8, key);
  out.resize(static_cast<size_t>(length));
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
  return out;
}

bool DecodeEncryptedFile(const std::string& file, std::string& text, const char* key) {
  if (file.size() < 4 || file.size() > static_cast<size_t>(kMaxEncryptedFileSize)) return false;
  const int32_t body = static_cast<int32_t>(file.size()) - 4;
  std::vector<uint8_t> plain(static_cast<size_t>(body) + 8);
  const int32_t n = DecipherBuffer(Bytes(file), body, plain.data(), static_cast<int32_t>(plain.size()), key);
  // A body without a whole block deciphers to nothing; its checksum must then be that of nothing.
  const int32_t deciphered = body - body % 8;
  if (n < 0 || n > deciphered) return false;
  uint32_t stored = 0;
  for (int i = 0; i < 4; ++i) stored |= static_cast<uint32_t>(static_cast<uint8_t>(file[body + i])) << (8 * i);
  if (stored != Crc32(plain.data(), n)) return false;
  text.assign(reinterpret_cast<const char*>(plain.data()), static_cast<size_t>(n));
  return true;
}

bool WriteEncryptedFile(const char* path, const std::string& text, const char* key) {
  const std::string file = EncodeEncryptedFile(text, key);
  return !file.empty() && WriteFileAtomically(path, file);
}

FileRead ReadEncryptedFile(const char* path, std::string& text, const char* key) {
  std::string file;
  const FileRead read = ReadWholeFile(path, file, kMaxEncryptedFileSize);
  if (!read) return read;
  return {DecodeEncryptedFile(file, text, key) ? FileRead::Error::None : FileRead::Error::Damaged};
}
