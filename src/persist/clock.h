// The wall clock in milliseconds since 1970: when a record was entered, a list cleared or an option changed; and
// such times as the settings file writes them.
#pragma once

#include <charconv>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

inline int64_t WallClockMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// How far ahead of this computer's clock a time in the settings file may lie: another computer's clock that runs
// ahead, or this one's set back. Anything later is no time the game wrote, and would stand above every change
// made after it (a record no clear removes, a saved game no move replaces).
inline constexpr int64_t kStampLeewayMs = int64_t{366} * 24 * 60 * 60 * 1000;

// A time written in decimal, as the settings file keeps it; nothing for anything else: zero and below, and times
// beyond the clock's leeway. A time read so always has room for the times after it.
inline std::optional<int64_t> ParseStamp(std::string_view text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  if (value > WallClockMs() + kStampLeewayMs) return std::nullopt;
  return value;
}

// The time just after `stamp`, which never wraps around.
inline int64_t StampAfter(int64_t stamp) {
  return stamp < std::numeric_limits<int64_t>::max() ? stamp + 1 : stamp;
}
