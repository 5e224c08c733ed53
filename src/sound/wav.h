// The canonical 44-byte PCM WAV layout: the only form of sound file the game reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio.h"

// Larger files are not sound effects: they are refused before they are read.
inline constexpr size_t kMaxWavBytes = size_t{16} << 20;
inline constexpr size_t kWavHeaderBytes = 44;

// True when the image is a canonical PCM WAV file (8-bit or 16-bit, mono or stereo) whose header lengths
// match the file exactly and whose format fields agree with one another; then format and dataLength describe
// the samples that start at byte 44.
bool ParseCanonicalWav(const std::vector<uint8_t>& image, PcmFormat& format, uint32_t& dataLength);

// The samples in whole sample frames: a frame cut short at the end is completed with silence
// (128 for 8-bit samples, 0 for 16-bit).
std::vector<uint8_t> WholeFrames(const PcmFormat& format, const uint8_t* samples, size_t length);
