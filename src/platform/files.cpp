// File locations of a Linux desktop: the data beside the program, the player's folder under XDG_DATA_HOME.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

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
    // Folders that exist already, such as the root and the home folder, report EEXIST and keep
    // their permissions; only new ones get 0700.
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      std::fprintf(stderr, "Hexorbia: cannot create the folder %s: %s\n", partial.c_str(), std::strerror(errno));
      return false;
    }
  }
  std::error_code error;
  // A plain file in the way also reports EEXIST, so the finished path is checked once more.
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
    // For /opt/game/bin/hexorbia the prefix is /opt/game, and /opt/game/data is tried first; the
    // first folder with a main.dat wins.
    for (const fs::path& candidate :
         {prefix / "data", prefix / "share" / "games" / "hexorbia", prefix / "share" / "hexorbia"}) {
      if (HoldsGameData(candidate)) return candidate.string();
    }
  }
  return ".";
}

std::string ManualAddress(const std::string& programPath, const std::string& language) {
  if (kManualAddress[0] != 0) return kManualAddress;
  if (programPath.empty()) return std::string();
  std::error_code error;
  // The weak form resolves links and ".." but accepts a path that does not exist, which leaves the
  // next test to decide.
  const fs::path manual = fs::weakly_canonical(fs::path(programPath).parent_path() / kManualFromProgram, error);
  if (error || !fs::is_regular_file(manual, error)) return std::string();
  // A slash in the language would lead into another folder, so such a value gets the untranslated
  // manual.
  if (!language.empty() && language.find('/') == std::string::npos) {
    fs::path translated = manual;
    // With language "de", manual.html becomes manual.de.html: the old extension is replaced by the
    // language and itself.
    translated.replace_extension("." + language + manual.extension().string());
    if (fs::is_regular_file(translated, error)) return FileAddress(translated.string());
  }
  return FileAddress(manual.string());
}

std::string FindLocaleFolder(const std::string& programPath) {
  if (programPath.empty()) return std::string();
  const fs::path folder = fs::path(programPath).parent_path().parent_path() / "share" / "locale";
  std::error_code error;
  return fs::is_directory(folder, error) ? folder.string() : std::string();
}

std::string FileAddress(const std::string& absolutePath) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string address = "file://";
  // The bytes are taken as unsigned because a negative char would index outside kHex; the UTF-8
  // bytes C3 A9 come out as %C3%A9.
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

std::string PathOfFileAddress(const std::string& address) {
  static constexpr std::string_view kScheme = "file://";
  if (address.compare(0, kScheme.size(), kScheme) != 0) return std::string();
  // The value of the hex digit at `at`, -1 for anything else.
  const auto digit = [&](size_t at) -> int {
    // Reading past the end yields a NUL, which is no digit, so a cut-off "%4" at the end is kept
    // as written.
    const char c = at < address.size() ? address[at] : '\0';
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string path;
  for (size_t i = kScheme.size(); i < address.size(); ++i) {
    if (address[i] == '%' && digit(i + 1) >= 0 && digit(i + 2) >= 0) {
      path += static_cast<char>(digit(i + 1) * 16 + digit(i + 2));
      // The loop's own increment passes the third character of the escape.
      i += 2;
    } else {
      path += address[i];
    }
  }
  // Only a path on this computer ("file:///...", "file://localhost/...") is a path here.
  if (path.compare(0, 9, "localhost") == 0) path.erase(0, 9);
  return !path.empty() && path[0] == '/' ? path : std::string();
}

namespace {

// $XDG_DATA_HOME, by default ~/.local/share; empty when neither is an absolute path.
fs::path DataHome() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (dataHome && dataHome[0] == '/') return dataHome;
  if (home && home[0] == '/') return fs::path(home) / ".local" / "share";
  return fs::path();
}

}  // namespace

std::string PlayerDataFolder() {
  const fs::path base = DataHome();
  if (base.empty()) return std::string();
  // Unlike PadMappingFiles, which only looks in this folder, this call creates it.
  const fs::path folder = base / "hexorbia";
  return MakePrivateFolders(folder) ? folder.string() : std::string();
}

std::vector<std::string> PadMappingFiles() {
  // $XDG_DATA_DIRS lists the most important folder first; it is loaded last, so that its lines win.
  const char* listed = std::getenv("XDG_DATA_DIRS");
  std::string dirs = listed && listed[0] ? listed : "/usr/local/share:/usr/share";
  std::vector<fs::path> candidates;
  // An empty entry, as after a trailing colon, is not absolute and is skipped. The loop ends
  // because start moves one past the end found.
  for (size_t start = 0; start <= dirs.size();) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const fs::path dir = dirs.substr(start, end - start);
    // Inserting at the front reverses the list: "/a:/b" gives the file under /b, then the one
    // under /a.
    if (dir.is_absolute()) candidates.insert(candidates.begin(), dir / "SDL_GameControllerDB" / "gamecontrollerdb.txt");
    start = end + 1;
  }
  const fs::path home = DataHome();
  if (!home.empty()) candidates.push_back(home / "hexorbia" / "gamecontrollerdb.txt");
  std::vector<std::string> found;
  for (const fs::path& file : candidates) {
    std::error_code error;
    if (fs::is_regular_file(file, error)) found.push_back(file.string());
  }
  return found;
}

bool ReadWholeSmallFile(const std::string& path, size_t maxBytes, std::string& bytes, std::string& problem) {
  problem.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    problem = std::strerror(errno);
    return false;
  }
  struct stat status {};
  // Asking the descriptor and not the path ensures that the file examined is the very one read.
  if (::fstat(fd, &status) != 0) {
    problem = std::strerror(errno);
  } else if (!S_ISREG(status.st_mode)) {
    problem = "it is not a regular file";
  }
  // Read to a byte past the limit: the file may have grown since fstat.
  std::string data;
  char chunk[65536];
  // A file already too large is not read at all, and one that grows is abandoned at most one chunk
  // past the limit.
  while (problem.empty() && static_cast<uint64_t>(status.st_size) <= maxBytes && data.size() <= maxBytes) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    // A signal interrupted the read before any data arrived, so it is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) problem = std::strerror(errno);
    if (n <= 0) break;
    data.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  if (problem.empty() && (static_cast<uint64_t>(status.st_size) > maxBytes || data.size() > maxBytes)) {
    // In whole megabytes where the limit is some, as the game's limits are.
    constexpr size_t kMegabyte = size_t{1} << 20;
    // A limit of 2097152 is reported as "2 MB", one of 1500000 as "1500000 bytes".
    const bool megabytes = maxBytes >= kMegabyte && maxBytes % kMegabyte == 0;
    problem = "it is larger than " + (megabytes ? std::to_string(maxBytes / kMegabyte) + " MB"
                                                : std::to_string(maxBytes) + " bytes");
  }
  if (!problem.empty()) return false;
  // The caller's bytes change only on success; every failure leaves them as they were.
  bytes.swap(data);
  return true;
}

uint32_t EntropySeed() {
  uint32_t seed = 0;
  // Without blocking, the call fails while the kernel's source is not ready, and the clock takes
  // over.
  if (getrandom(&seed, sizeof seed, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof seed)) return seed;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
  // Both halves of the microsecond count are folded in, and the process id separates programs
  // started in the same microsecond.
  return static_cast<uint32_t>(micros) ^ static_cast<uint32_t>(micros >> 32) ^ static_cast<uint32_t>(getpid());
}
