// The game's key/value store with dotted keys, and its nested text form used by every data file.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class OConfig {
 public:
  // 1 when the last reading operation or Parse failed (a missing key, a text that does not parse). Reading
  // sets it too, so a store shared read-only still tells its reader.
  mutable int error = 0;

  // Decimal, or hexadecimal after a "0x"; a missing key gives def.
  int32_t GetInt(const std::string& key, int32_t def) const;
  // The numbers of a list value such as [1 0 3]; a missing key gives an empty list.
  std::vector<int32_t> GetIntArray(const std::string& key, char separator = ' ') const;
  // The text of a quoted value with its escapes undone; a missing key gives def (or an empty text).
  std::string GetString(const std::string& key, const char* def = nullptr) const;

  void SetInt(const std::string& key, int32_t value);
  void SetIntArray(const std::string& key, const int32_t* values, int32_t count, char separator = ' ');
  void SetIntArray(const std::string& key, const std::vector<int32_t>& values, char separator = ' ') {
    SetIntArray(key, values.data(), static_cast<int32_t>(values.size()), separator);
  }
  void SetString(const std::string& key, std::string_view value);
  // Stores a value text exactly as given, as Values() shows it: how a value moves from one store to another.
  void SetValueText(const std::string& key, std::string text) { values_[key] = std::move(text); }
  bool Has(const std::string& key) const { return values_.count(key) != 0; }
  void Remove(const std::string& key) { values_.erase(key); }

  // Replaces the whole content by the keys of a configuration text; 0 on success, 1 on failure (the keys
  // read before the failure stay). A text that does not read to its end, or holds a NUL, fails.
  int Parse(std::string_view text);
  // The nested text of every key, in key order.
  std::string ToText();

  // Every key with its value text exactly as stored (quotes, brackets and escapes included).
  const std::map<std::string, std::string>& Values() const { return values_; }

 private:
  std::map<std::string, std::string> values_;
};

// The C library's atol on a text, kept within 32 bits: leading white space, a sign, digits up to the first
// other character, 0 when there are none. Values beyond the 32-bit range stop at its ends.
int32_t TextToInt(std::string_view text);

// The pieces of a text between its separators: one more than there are separators, empty ones included. The
// pieces look into the text, which must outlive them.
std::vector<std::string_view> SplitText(std::string_view text, char separator);
