// Small WAV files built in memory, shared by the sound tests and the fuzz target's seed writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

inline void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A canonical PCM WAV image of the given samples.
inline std::vector<uint8_t> Wav(int channels, int rate, int bits, const std::vector<uint8_t>& samples) {
  std::vector<uint8_t> out;
  const uint32_t block = static_cast<uint32_t>(channels * bits / 8);
  for (char c : std::string("RIFF")) out.push_back(static_cast<uint8_t>(c));
  PutLe(out, 36 + static_cast<uint32_t>(samples.size()), 4);
  for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<uint8_t>(c));
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);
  PutLe(out, static_cast<uint32_t>(channels), 2);
  PutLe(out, static_cast<uint32_t>(rate), 4);
  PutLe(out, static_cast<uint32_t>(rate) * block, 4);
  PutLe(out, block, 2);
  PutLe(out, static_cast<uint32_t>(bits), 2);
  for (char c : std::string("data")) out.push_back(static_cast<uint8_t>(c));
  PutLe(out, static_cast<uint32_t>(samples.size()), 4);
  out.insert(out.end(), samples.begin(), samples.end());
  return out;
}

// A 16-bit mono effect of `ms` milliseconds at 8000 samples per second: a square wave of the given level.
inline std::vector<uint8_t> Beep(int ms, int16_t level = 8000) {
  std::vector<uint8_t> samples;
  for (int i = 0; i < ms * 8; ++i) {
    const int16_t v = (i / 8) % 2 ? level : static_cast<int16_t>(-level);
    samples.push_back(static_cast<uint8_t>(v & 0xFF));
    samples.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
  }
  return Wav(1, 8000, 16, samples);
}

}  // namespace fixtures
