// A linear congruential generator: small, fast, and the same sequence on every machine for a given seed.
#include "model/random.h"

namespace {
uint32_t state = 1;
}

void seedRandom(uint32_t seed) { state = seed; }

int32_t randomNumber() {
  state = state * 214013u + 2531011u;
  return static_cast<int32_t>((state >> 16) & 0x7fff);
}
