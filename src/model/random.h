// The game's one random generator: uniform integers 0..32767, replayable from a seed.
#pragma once

#include <cstdint>

inline constexpr int32_t kRandomMax = 32767;

void seedRandom(uint32_t seed);
int32_t randomNumber();
