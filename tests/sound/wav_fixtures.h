// Small WAV files built in memory, shared by the sound tests and the fuzz target's seed writer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "sound/wav.h"

namespace fixtures {

inline void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A canonical PCM WAV image of the given samples.
inline std::vector<uint8_t> Wav(int channels, int rate, int bits, const std::vector<uint8_t>& samples) {
  return CanonicalWav(PcmFormat{channels, rate, bits}, samples.data(), samples.size());
}

// A RIFF WAVE file of the given chunks, each odd one followed by its pad byte.
struct Chunk {
  std::string tag;
  std::vector<uint8_t> body;
};
inline std::vector<uint8_t> Riff(const std::vector<Chunk>& chunks) {
  std::vector<uint8_t> out{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  for (const Chunk& c : chunks) {
    out.insert(out.end(), c.tag.begin(), c.tag.end());
    PutLe(out, static_cast<uint32_t>(c.body.size()), 4);
    out.insert(out.end(), c.body.begin(), c.body.end());
    if (c.body.size() % 2) out.push_back(0);
  }
  const uint32_t length = static_cast<uint32_t>(out.size() - 8);
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(length >> (8 * i));
  return out;
}

// The body of a PCM format chunk; extension bytes as an editor may add them.
inline std::vector<uint8_t> FormatBody(int channels, int rate, int bits, std::vector<uint8_t> extension = {}) {
  std::vector<uint8_t> w = Wav(channels, rate, bits, {1, 2});
  std::vector<uint8_t> body(16 + extension.size());
  std::copy(w.begin() + 20, w.begin() + 36, body.begin());
  std::copy(extension.begin(), extension.end(), body.begin() + 16);
  return body;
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
