// Effects on the virtual clock: a start is recorded, and the effect counts as sounding for its length.
#include "platform/headless_audio.h"

namespace {

// Imitates a sound device by comparing start times and lengths with a clock it only reads.
// CreateBuffer needs an open mixer and stores each effect's length, rounded up to a whole
// millisecond; Play notes the clock and IsPlaying compares the two. PlayImage bypasses the buffers
// and keeps a single end time, so a second image is refused while one sounds. Both ways of playing
// add to the same list of starts.
uint32_t LengthMs(const PcmFormat& format, size_t bytes) {
  const uint64_t frameBytes = static_cast<uint64_t>(format.channels) * (format.bitsPerSample / 8);
  if (frameBytes == 0 || format.samplesPerSecond <= 0) return 0;
  const uint64_t frames = bytes / frameBytes;
  return static_cast<uint32_t>((frames * 1000 + format.samplesPerSecond - 1) / format.samplesPerSecond);
}

uint32_t Le(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  // Starting from the last byte makes the first the lowest: 44 AC reads as 0xAC44, or 44100.
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

}  // namespace

std::vector<std::string> HeadlessAudio::StartedLabels() const {
  std::vector<std::string> labels;
  for (const Start& s : starts) labels.push_back(s.label);
  return labels;
}

bool HeadlessAudio::OpenMixer() {
  if (!mixerAvailable || !deviceAvailable) return false;
  ++mixerUsers;
  return true;
}

void HeadlessAudio::CloseMixer() {
  if (mixerUsers > 0) --mixerUsers;
}

int32_t HeadlessAudio::CreateBuffer(const PcmFormat& format, const uint8_t* samples, size_t length,
                                    const char* label) {
  if (mixerUsers == 0 || length == 0) return 0;
  Buffer b;
  b.label = label ? label : "";
  b.format = format;
  b.samples.assign(samples, samples + length);
  b.lengthMs = LengthMs(format, length);
  b.live = true;
  buffers.push_back(std::move(b));
  return static_cast<int32_t>(buffers.size());
}

HeadlessAudio::Buffer* HeadlessAudio::Find(int32_t buffer) {
  if (buffer < 1 || buffer > static_cast<int32_t>(buffers.size()) || !buffers[buffer - 1].live) return nullptr;
  return &buffers[buffer - 1];
}

void HeadlessAudio::FreeBuffer(int32_t buffer) {
  if (Buffer* b = Find(buffer)) {
    // The entry itself stays, since erasing it would shift the handles of later buffers.
    b->live = false;
    b->samples.clear();
  }
}

bool HeadlessAudio::IsPlaying(int32_t buffer) {
  Buffer* b = Find(buffer);
  // Unsigned subtraction survives the clock's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
  return b && b->started && clock - b->startedAt < b->lengthMs;
}

void HeadlessAudio::Play(int32_t buffer) {
  Buffer* b = Find(buffer);
  if (!b) return;
  b->started = true;
  b->startedAt = clock;
  starts.push_back(Start{clock, b->label, true});
}

bool HeadlessAudio::PlayImage(const uint8_t* image, size_t size, const char* label) {
  // The signed difference also holds across a wrap, and the minimum of 44 bytes keeps the header
  // reads below inside the image.
  if (!deviceAvailable || static_cast<int32_t>(imageEnds - clock) > 0 || size < 44) return false;
  // Only the canonical layout reaches here; its header says how long the image plays.
  PcmFormat format{static_cast<int32_t>(Le(image + 22, 2)), static_cast<int32_t>(Le(image + 24, 4)),
                   static_cast<int32_t>(Le(image + 34, 2))};
  imageEnds = clock + LengthMs(format, size - 44);
  starts.push_back(Start{clock, label ? label : "", false});
  return true;
}
