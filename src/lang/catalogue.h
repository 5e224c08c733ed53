// A compiled message catalogue (a gettext .mo file), read by the game itself: no installed system locale is needed.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace lang {

// The largest catalogue file read. The game's own catalogues are about 25 KB, and even a language written in
// four-byte characters with every text twice as long would stay under half a megabyte; a file far beyond that is
// no catalogue of ours, and would only cost the start its time and memory (a catalogue's entries take several
// times its size once read).
inline constexpr size_t kMaxCatalogueBytes = size_t{4} << 20;

class Catalogue {
 public:
  // Takes the entries of a .mo file's bytes (either byte order). False, leaving the catalogue empty, when the bytes
  // are not a catalogue. A broken entry is left out, so that its original is shown: one that points outside the
  // file, is empty, is not UTF-8, or names other {placeholders} than its original does.
  bool Parse(std::string_view bytes);
  // Parse of a file's contents; false, with the reason in `problem` when one is given, when it cannot be read, is
  // not a regular file (a FIFO or a device would hold the game up), is larger than kMaxCatalogueBytes or is no
  // catalogue.
  bool Load(const std::string& path, std::string* problem = nullptr);

  // The translation of the text in the context ("" for none), or nullptr when the catalogue has none.
  const std::string* Find(std::string_view context, std::string_view text) const;
  size_t Size() const { return entries_.size(); }
  // Every entry, keyed by "context\4text" or "text".
  const std::unordered_map<std::string, std::string>& Entries() const { return entries_; }
  // How many entries of the file were left out as broken.
  size_t Broken() const { return broken_; }

 private:
  std::unordered_map<std::string, std::string> entries_;  // "context\4text" or "text" to its translation
  size_t broken_ = 0;
};

// The names of the {placeholders} in a text, sorted, each once: "{score} by {name}" gives "name", "score".
std::string PlaceholderNames(std::string_view text);
// Whether the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view text);

}  // namespace lang
