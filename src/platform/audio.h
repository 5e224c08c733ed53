// The sound device: a mixing output of prepared effects, and a one-at-a-time fallback for whole WAV images.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

// Linear PCM as the game's WAV files hold it.
struct PcmFormat {
  int32_t channels = 1;
  int32_t samplesPerSecond = 22050;
  int32_t bitsPerSample = 16;  // 8 (unsigned) or 16 (signed)
};

// Every player of the program shares the platform's one device. All calls come from the main loop's thread;
// playback runs on the device's own.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // The mixing output, opened by its first user and closed after its last. False when there is no device
  // that mixes (a machine without sound, a server); the game then stays silent or uses PlayImage.
  virtual bool OpenMixer() = 0;
  virtual void CloseMixer() = 0;

  // Copies the samples (whole sample frames in the format) into a buffer of their own in the mixing output,
  // with a channel reserved for it. 0 when it cannot be made; the label names it in records and messages.
  virtual int32_t CreateBuffer(const PcmFormat& format, const uint8_t* samples, size_t length,
                               const char* label) = 0;
  virtual void FreeBuffer(int32_t buffer) = 0;
  // Still sounding since its last start.
  virtual bool IsPlaying(int32_t buffer) = 0;
  // Once from its start, without looping.
  virtual void Play(int32_t buffer) = 0;

  // The fallback: plays a whole WAV file image, which the device parses itself, unless an image is still
  // playing (then the new one is dropped). False when dropped or when there is no device at all.
  virtual bool PlayImage(const uint8_t* image, size_t size, const char* label) = 0;
};

// One user's hold on a device's mixing output: taken when it is made (where the device mixes), let go when it goes,
// so that no user can leave the output open or close it twice. Moving it hands the hold on.
class MixerUse {
 public:
  MixerUse() = default;
  explicit MixerUse(AudioDevice& device) : device_(device.OpenMixer() ? &device : nullptr) {}
  ~MixerUse() { Drop(); }
  MixerUse(MixerUse&& other) noexcept : device_(std::exchange(other.device_, nullptr)) {}
  MixerUse& operator=(MixerUse&& other) noexcept {
    if (this != &other) {
      Drop();
      device_ = std::exchange(other.device_, nullptr);
    }
    return *this;
  }
  MixerUse(const MixerUse&) = delete;
  MixerUse& operator=(const MixerUse&) = delete;

  // The device whose output is held; null when none is.
  AudioDevice* device() const { return device_; }
  explicit operator bool() const { return device_ != nullptr; }

 private:
  void Drop() {
    if (device_ != nullptr) device_->CloseMixer();
    device_ = nullptr;
  }
  AudioDevice* device_ = nullptr;
};

// No device at all: nothing opens and nothing sounds.
class SilentAudio : public AudioDevice {
 public:
  bool OpenMixer() override { return false; }
  void CloseMixer() override {}
  int32_t CreateBuffer(const PcmFormat&, const uint8_t*, size_t, const char*) override { return 0; }
  void FreeBuffer(int32_t) override {}
  bool IsPlaying(int32_t) override { return false; }
  void Play(int32_t) override {}
  bool PlayImage(const uint8_t*, size_t, const char*) override { return false; }
};
