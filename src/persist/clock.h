// The wall clock in milliseconds since 1970: when a record was entered, a list cleared or an option changed.
#pragma once

#include <chrono>
#include <cstdint>

inline int64_t WallClockMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}
