// Writes .mo files for the tests: the entries as given, in either byte order, with a way to damage one entry.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace lang_test {

struct MoEntry {
  std::string original;  // "context\4text" for an entry with a context
  std::string translation;
};

// The bytes of a .mo file holding the entries in order; brokenOffset makes entry `broken`'s translation point
// past the end of the file.
inline std::string MoBytes(const std::vector<MoEntry>& entries, bool bigEndian = false, int broken = -1) {
  std::string out;
  const auto put = [&](uint32_t v) {
    for (int k = 0; k < 4; ++k) {
      const int shift = bigEndian ? 8 * (3 - k) : 8 * k;
      out += static_cast<char>((v >> shift) & 0xFF);
    }
  };
  const auto n = static_cast<uint32_t>(entries.size());
  const uint32_t originals = 28, translations = originals + 8 * n;
  uint32_t at = translations + 8 * n;
  std::string strings;
  std::vector<std::pair<uint32_t, uint32_t>> o, t;
  for (const MoEntry& e : entries) {
    o.emplace_back(static_cast<uint32_t>(e.original.size()), at + static_cast<uint32_t>(strings.size()));
    strings += e.original + '\0';
  }
  for (const MoEntry& e : entries) {
    t.emplace_back(static_cast<uint32_t>(e.translation.size()), at + static_cast<uint32_t>(strings.size()));
    strings += e.translation + '\0';
  }
  if (broken >= 0) t[static_cast<size_t>(broken)].second = 1u << 30;
  put(0x950412DE);
  put(0);
  put(n);
  put(originals);
  put(translations);
  put(0);
  put(at);
  for (auto [length, offset] : o) put(length), put(offset);
  for (auto [length, offset] : t) put(length), put(offset);
  return out + strings;
}

}  // namespace lang_test
