// The wall clock in milliseconds since 1970: when a record was entered, a list cleared or an option changed; and
// such times as the settings file writes them.
#pragma once

#include <charconv>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

inline int64_t WallClockMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A time written in decimal, as the settings file keeps it; nothing for anything else, zero and below included.
inline std::optional<int64_t> ParseStamp(std::string_view text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}
