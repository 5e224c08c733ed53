// The scripted twin of the sound device: effects "sound" for their length on the virtual clock; every start is kept.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio.h"

class HeadlessAudio : public AudioDevice {
 public:
  struct Start {
    uint32_t time;      // on the virtual clock
    std::string label;  // what the player named the effect: its WAV path
    bool mixed;         // through the mixing output; false: the one-at-a-time fallback
  };
  struct Buffer {
    std::string label;
    PcmFormat format;
    std::vector<uint8_t> samples;
    uint32_t lengthMs = 0;
    uint32_t startedAt = 0;
    bool started = false;
    bool live = false;
  };

  explicit HeadlessAudio(const uint32_t& clock) : clock(clock) {}

  // What tests set and read.
  bool mixerAvailable = true;  // false: a machine whose sound cannot mix
  bool deviceAvailable = true; // false: no sound at all
  int32_t mixerUsers = 0;
  std::vector<Start> starts;
  std::vector<Buffer> buffers;  // buffer handle = index + 1; freed ones stay with live off

  // The labels started so far, in order.
  std::vector<std::string> StartedLabels() const;

  bool OpenMixer() override;
  void CloseMixer() override;
  int32_t CreateBuffer(const PcmFormat& format, const uint8_t* samples, size_t length, const char* label) override;
  void FreeBuffer(int32_t buffer) override;
  bool IsPlaying(int32_t buffer) override;
  void Play(int32_t buffer) override;
  bool PlayImage(const uint8_t* image, size_t size, const char* label) override;

 private:
  Buffer* Find(int32_t buffer);

  const uint32_t& clock;
  uint32_t imageEnds = 0;  // the fallback plays until then
};
