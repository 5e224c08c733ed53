// The game's sound effects, synthesised: short tones, chimes and soft noise with smooth envelopes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

inline constexpr int32_t kSampleRate = 22050;

struct Sound {
  std::string file;  // relative to the data folder, e.g. "wav/g0.wav"
  std::vector<int16_t> samples;
};

std::vector<Sound> GameSounds();

// PCM, 16-bit, mono, kSampleRate, with the canonical 44-byte header.
std::vector<uint8_t> WavFile(const std::vector<int16_t>& samples);

}  // namespace assetgen
