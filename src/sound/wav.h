// PCM WAV files: finding the format and the samples among the file's chunks, and the canonical 44-byte layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio.h"

// Larger files are not sound effects: they are refused before they are read.
inline constexpr size_t kMaxWavBytes = size_t{16} << 20;
inline constexpr size_t kWavHeaderBytes = 44;

// Where a WAV file's samples are and what they are.
struct WavLayout {
  PcmFormat format;
  size_t dataOffset = 0;    // first byte of the samples in the file
  uint32_t dataLength = 0;  // bytes of samples
};

// True when the image is a RIFF WAVE file of PCM samples the game plays (8-bit or 16-bit, mono or stereo):
// the RIFF length matches the file, the chunks before the samples lie whole inside it, the format chunk comes
// before the samples and its fields agree with one another, and the samples are there in full. Other chunks
// (a LIST of names, fact, cue points) are stepped over with their pad bytes; nothing after the samples is read.
bool ParseWav(const std::vector<uint8_t>& image, WavLayout& layout);

// The 44-byte layout every device takes: a 16-byte format chunk, then the samples to the end of the file.
bool IsCanonicalWav(const WavLayout& layout, size_t imageSize);
std::vector<uint8_t> CanonicalWav(const PcmFormat& format, const uint8_t* samples, size_t length);

// The samples in whole sample frames: a frame cut short at the end is completed with silence
// (128 for 8-bit samples, 0 for 16-bit).
std::vector<uint8_t> WholeFrames(const PcmFormat& format, const uint8_t* samples, size_t length);

// The samples with every amplitude multiplied by gain (0..1) and rounded to the nearest step: 16-bit samples
// around 0, 8-bit ones around their silence at 128. A gain of 1 gives the samples back unchanged.
std::vector<uint8_t> ScaledSamples(const PcmFormat& format, const uint8_t* samples, size_t length, double gain);
