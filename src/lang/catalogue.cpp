// Reading .mo files: the header, the two tables of (length, offset) pairs, and a check of every entry.
#include "lang/catalogue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <set>

namespace lang {

namespace {

constexpr uint32_t kMagic = 0x950412DE;
constexpr uint32_t kMagicSwapped = 0xDE120495;
constexpr size_t kHeaderSize = 28;
constexpr char kContextEnd = '\4';

uint32_t Swapped(uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xFF00) | ((v << 8) & 0xFF0000) | (v << 24);
}

}  // namespace

bool IsUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    uint32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1, code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, code = c & 0x07;
    } else {
      return false;
    }
    if (i + extra >= text.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond Unicode are not UTF-8.
    static constexpr uint32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
    if (code < kLeast[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

std::string PlaceholderNames(std::string_view text) {
  std::set<std::string_view> names;
  for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
    const size_t close = text.find('}', open);
    if (close == std::string_view::npos) break;
    names.insert(text.substr(open + 1, close - open - 1));
  }
  std::string joined;
  for (std::string_view name : names) {
    joined += name;
    joined += '\n';
  }
  return joined;
}

bool Catalogue::Parse(std::string_view bytes) {
  entries_.clear();
  broken_ = 0;
  if (bytes.size() < kHeaderSize) return false;
  const auto word = [&](size_t at, bool swap) {
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + k])) << (8 * k);
    return swap ? Swapped(v) : v;
  };
  const uint32_t magic = word(0, false);
  if (magic != kMagic && magic != kMagicSwapped) return false;
  const bool swap = magic == kMagicSwapped;
  // Major revisions 0 and 1 share the tables read here.
  if ((word(4, swap) >> 16) > 1) return false;
  const uint64_t count = word(8, swap), originals = word(12, swap), translations = word(16, swap);
  if (originals + count * 8 > bytes.size() || translations + count * 8 > bytes.size()) return false;

  // The string at the table's entry i, or nothing when it lies outside the file.
  const auto text = [&](uint64_t table, uint64_t i, std::string_view& out) {
    const uint64_t length = word(static_cast<size_t>(table + i * 8), swap);
    const uint64_t offset = word(static_cast<size_t>(table + i * 8 + 4), swap);
    if (offset + length > bytes.size()) return false;
    out = bytes.substr(static_cast<size_t>(offset), static_cast<size_t>(length));
    return true;
  };
  for (uint64_t i = 0; i < count; ++i) {
    std::string_view original, translation;
    if (!text(originals, i, original) || !text(translations, i, translation)) {
      ++broken_;
      continue;
    }
    // The catalogue's own description has the empty original; plural forms follow the first after a NUL.
    if (original.empty()) continue;
    original = original.substr(0, original.find('\0'));
    translation = translation.substr(0, translation.find('\0'));
    const size_t contextEnd = original.find(kContextEnd);
    const std::string_view bare = contextEnd == std::string_view::npos ? original : original.substr(contextEnd + 1);
    if (translation.empty() || !IsUtf8(translation) || PlaceholderNames(bare) != PlaceholderNames(translation)) {
      ++broken_;
      continue;
    }
    entries_.emplace(std::string(original), std::string(translation));
  }
  return true;
}

namespace {

// The bytes of the catalogue file, or false with the reason. Opened without blocking, so that a FIFO put where a
// catalogue belongs is refused rather than waited on; read to one byte past the limit, as the file may grow.
bool ReadCatalogueFile(const std::string& path, std::string& bytes, std::string& problem) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    problem = std::strerror(errno);
    return false;
  }
  struct stat status {};
  bool ok = ::fstat(fd, &status) == 0;
  if (!ok) {
    problem = std::strerror(errno);
  } else if (!S_ISREG(status.st_mode)) {
    problem = "it is not a regular file";
    ok = false;
  } else if (static_cast<uint64_t>(status.st_size) > kMaxCatalogueBytes) {
    ok = false;
  }
  bytes.clear();
  char chunk[65536];
  while (ok && bytes.size() <= kMaxCatalogueBytes) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem = std::strerror(errno);
      ok = false;
    }
    if (n <= 0) break;
    bytes.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  if (ok && bytes.size() > kMaxCatalogueBytes) ok = false;
  if (!ok && problem.empty()) problem = "it is larger than " + std::to_string(kMaxCatalogueBytes >> 20) + " MB";
  return ok;
}

}  // namespace

bool Catalogue::Load(const std::string& path, std::string* problem) {
  std::string bytes, why;
  const bool ok = ReadCatalogueFile(path, bytes, why) && Parse(bytes);
  if (!ok) {
    entries_.clear();
    if (why.empty()) why = "it is not a catalogue";
    if (problem) *problem = why;
  }
  return ok;
}

const std::string* Catalogue::Find(std::string_view context, std::string_view text) const {
  std::string key;
  if (!context.empty()) {
    key.reserve(context.size() + 1 + text.size());
    key.append(context);
    key += kContextEnd;
  }
  key.append(text);
  const auto found = entries_.find(key);
  return found == entries_.end() ? nullptr : &found->second;
}

}  // namespace lang
