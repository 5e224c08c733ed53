// The generators of the game: uniform integers 0..32767, the same sequence on every machine for a given seed.
#pragma once

#include <cstdint>

inline constexpr int32_t kRandomMax = 32767;

// A linear congruential generator: small, fast and replayable. Each board owns one for its rules, so what a
// player is dealt depends only on the board's number and the shots; the drawn board keeps another for its
// sparkles, so nothing cosmetic can change a game.
class RRandom {
 public:
  explicit RRandom(uint32_t seed = 1) : state_(seed) {}

  int32_t next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int32_t>((state_ >> 16) & 0x7fff);
  }
  // The whole state: a generator set to it draws what this one would draw next.
  uint32_t state() const { return state_; }
  void setState(uint32_t state) { state_ = state; }

 private:
  uint32_t state_;
};
