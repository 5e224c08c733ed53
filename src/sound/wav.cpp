// Checks of the WAV header: every field the device relies on must agree with the file around it.
#include "sound/wav.h"

#include <cstring>

namespace {

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<size_t>(i)];
  return v;
}

bool Tag(const std::vector<uint8_t>& b, size_t at, const char* tag) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

}  // namespace

bool ParseCanonicalWav(const std::vector<uint8_t>& image, PcmFormat& format, uint32_t& dataLength) {
  const size_t size = image.size();
  if (size <= kWavHeaderBytes || size > kMaxWavBytes) return false;
  if (!Tag(image, 0, "RIFF") || !Tag(image, 8, "WAVE") || !Tag(image, 12, "fmt ") || !Tag(image, 36, "data")) {
    return false;
  }
  // No other chunk before or after the samples: both lengths must end exactly at the end of the file.
  if (Le(image, 4, 4) != size - 8 || Le(image, 40, 4) != size - kWavHeaderBytes || Le(image, 16, 4) != 16) {
    return false;
  }
  const uint32_t tag = Le(image, 20, 2), channels = Le(image, 22, 2), rate = Le(image, 24, 4);
  const uint32_t byteRate = Le(image, 28, 4), blockAlign = Le(image, 32, 2), bits = Le(image, 34, 2);
  if (tag != 1 || channels < 1 || channels > 2 || (bits != 8 && bits != 16)) return false;
  if (rate < 4000 || rate > 192000 || blockAlign != channels * bits / 8 || byteRate != rate * blockAlign) {
    return false;
  }
  format = PcmFormat{static_cast<int32_t>(channels), static_cast<int32_t>(rate), static_cast<int32_t>(bits)};
  dataLength = static_cast<uint32_t>(size - kWavHeaderBytes);
  return true;
}

std::vector<uint8_t> WholeFrames(const PcmFormat& format, const uint8_t* samples, size_t length) {
  const size_t frameBytes = static_cast<size_t>(format.channels) * static_cast<size_t>(format.bitsPerSample / 8);
  size_t whole = length;
  if (frameBytes > 0 && length % frameBytes != 0) whole += frameBytes - length % frameBytes;
  std::vector<uint8_t> out(whole, format.bitsPerSample == 8 ? 128 : 0);
  if (length > 0) std::memcpy(out.data(), samples, length);
  return out;
}
