// Reading WAV headers: the chunks are walked to the format and the samples, and every field the device relies
// on must agree with the file around it.
#include "sound/wav.h"

#include <cmath>
#include <cstring>

namespace {

uint32_t Le(const uint8_t* b, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[i];
  return v;
}

bool Tag(const uint8_t* b, const char* tag) { return std::memcmp(b, tag, 4) == 0; }

void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// The fields of a format chunk's first 16 bytes, if they describe samples the game plays.
bool ReadFormat(const uint8_t* f, PcmFormat& format) {
  const uint32_t tag = Le(f, 2), channels = Le(f + 2, 2), rate = Le(f + 4, 4);
  const uint32_t byteRate = Le(f + 8, 4), blockAlign = Le(f + 12, 2), bits = Le(f + 14, 2);
  if (tag != 1 || channels < 1 || channels > 2 || (bits != 8 && bits != 16)) return false;
  if (rate < 4000 || rate > 192000 || blockAlign != channels * bits / 8 || byteRate != rate * blockAlign) {
    return false;
  }
  format = PcmFormat{static_cast<int32_t>(channels), static_cast<int32_t>(rate), static_cast<int32_t>(bits)};
  return true;
}

}  // namespace

bool ParseWav(const std::vector<uint8_t>& image, WavLayout& layout) {
  const size_t size = image.size();
  const uint8_t* b = image.data();
  if (size < 12 || size > kMaxWavBytes) return false;
  if (!Tag(b, "RIFF") || Le(b + 4, 4) != size - 8 || !Tag(b + 8, "WAVE")) return false;
  bool haveFormat = false;
  PcmFormat format;
  for (size_t at = 12; at + 8 <= size;) {
    const uint32_t length = Le(b + at + 4, 4);
    const size_t body = at + 8;
    if (length > size - body) return false;  // a chunk that runs past the end: truncated or damaged
    if (Tag(b + at, "fmt ")) {
      // Only the first format chunk counts; PCM needs 16 bytes, editors may add an empty extension.
      if (!haveFormat && (length < 16 || !ReadFormat(b + body, format))) return false;
      haveFormat = true;
    } else if (Tag(b + at, "data")) {
      if (!haveFormat || length == 0) return false;
      layout = WavLayout{format, body, length};
      return true;
    }
    at = body + length + (length & 1);  // an odd chunk is followed by a pad byte
  }
  return false;
}

bool IsCanonicalWav(const WavLayout& layout, size_t imageSize) {
  return layout.dataOffset == kWavHeaderBytes && kWavHeaderBytes + layout.dataLength == imageSize;
}

std::vector<uint8_t> CanonicalWav(const PcmFormat& format, const uint8_t* samples, size_t length) {
  const uint32_t block = static_cast<uint32_t>(format.channels * format.bitsPerSample / 8);
  std::vector<uint8_t> out;
  out.reserve(kWavHeaderBytes + length);
  PutTag(out, "RIFF");
  PutLe(out, static_cast<uint32_t>(kWavHeaderBytes - 8 + length), 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, static_cast<uint32_t>(format.channels), 2);
  PutLe(out, static_cast<uint32_t>(format.samplesPerSecond), 4);
  PutLe(out, static_cast<uint32_t>(format.samplesPerSecond) * block, 4);
  PutLe(out, block, 2);
  PutLe(out, static_cast<uint32_t>(format.bitsPerSample), 2);
  PutTag(out, "data");
  PutLe(out, static_cast<uint32_t>(length), 4);
  if (length > 0) out.insert(out.end(), samples, samples + length);
  return out;
}

std::vector<uint8_t> WholeFrames(const PcmFormat& format, const uint8_t* samples, size_t length) {
  const size_t frameBytes = static_cast<size_t>(format.channels) * static_cast<size_t>(format.bitsPerSample / 8);
  size_t whole = length;
  if (frameBytes > 0 && length % frameBytes != 0) whole += frameBytes - length % frameBytes;
  std::vector<uint8_t> out(whole, format.bitsPerSample == 8 ? 128 : 0);
  if (length > 0) std::memcpy(out.data(), samples, length);
  return out;
}

std::vector<uint8_t> ScaledSamples(const PcmFormat& format, const uint8_t* samples, size_t length, double gain) {
  std::vector<uint8_t> out(samples, samples + length);
  if (gain >= 1.0) return out;
  if (format.bitsPerSample == 8) {
    for (uint8_t& s : out) s = static_cast<uint8_t>(128 + std::lround((s - 128) * gain));
    return out;
  }
  // A trailing odd byte (half a sample) is left as it is; the device pads it to a whole frame anyway.
  for (size_t i = 0; i + 1 < out.size(); i += 2) {
    const auto sample = static_cast<int16_t>(static_cast<uint16_t>(out[i] | out[i + 1] << 8));
    const auto scaled = static_cast<uint16_t>(static_cast<int16_t>(std::lround(sample * gain)));
    out[i] = static_cast<uint8_t>(scaled & 0xFF);
    out[i + 1] = static_cast<uint8_t>(scaled >> 8);
  }
  return out;
}
