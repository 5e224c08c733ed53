// The real sound device through SDL2_mixer: one reserved mixer channel per effect, SDL's queue as the fallback.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio.h"

struct Mix_Chunk;

// One per process and never destroyed, so that players which outlive the window can still let go of their
// buffers. Opens SDL's audio subsystem on first use.
class SdlAudio : public AudioDevice {
 public:
  static SdlAudio& Instance();

  bool OpenMixer() override;
  void CloseMixer() override;
  int32_t CreateBuffer(const PcmFormat& format, const uint8_t* samples, size_t length, const char* label) override;
  void FreeBuffer(int32_t buffer) override;
  bool IsPlaying(int32_t buffer) override;
  void Play(int32_t buffer) override;
  bool PlayImage(const uint8_t* image, size_t size, const char* label) override;

 private:
  SdlAudio() = default;
  bool StartSubsystem();
  void StopSubsystem();

  struct Slot {
    Mix_Chunk* chunk = nullptr;       // the buffer of handle index + 1, playing on channel index
    std::vector<uint8_t> samples;     // in the device's format; the chunk points into it
  };
  int32_t subsystemUsers = 0;
  int32_t mixerUsers = 0;
  std::vector<Slot> slots;
  uint32_t imageDevice = 0;  // the fallback's device, opened in the format of the last image played
  int32_t imageFormat = 0, imageChannels = 0, imageRate = 0;
  bool imageHoldsSubsystem = false;  // the fallback keeps SDL's audio open while its device is
  bool imageSearchFailed = false;
  uint32_t imageSearchFailedAt = 0;  // SDL ticks of the last search for a device that found none
};
