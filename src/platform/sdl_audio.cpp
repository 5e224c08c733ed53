// Effects through SDL2_mixer, converted once to the device's format; whole WAV images through SDL's audio queue.
#include "platform/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

#include "platform/sdl_platform.h"

SdlAudio& SdlAudio::Instance() {
  static SdlAudio* device = new SdlAudio;
  return *device;
}

AudioDevice& SdlPlatform::Audio() {
  return SdlAudio::Instance();
}

bool SdlAudio::StartSubsystem() {
  // A machine without sound is normal: the game is silent and says nothing about it.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  ++subsystemUsers;
  return true;
}

void SdlAudio::StopSubsystem() {
  if (subsystemUsers > 0 && --subsystemUsers == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::OpenMixer() {
  if (mixerUsers > 0) {
    ++mixerUsers;
    return true;
  }
  if (!StartSubsystem()) return false;
  // About 23 ms of latency at 44.1 kHz: short enough for a click to sound with the press.
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    StopSubsystem();
    return false;
  }
  Mix_AllocateChannels(0);
  mixerUsers = 1;
  return true;
}

void SdlAudio::CloseMixer() {
  if (mixerUsers == 0 || --mixerUsers > 0) return;
  Mix_HaltChannel(-1);
  for (Slot& slot : slots) {
    if (slot.chunk) Mix_FreeChunk(slot.chunk);
  }
  slots.clear();
  Mix_CloseAudio();
  StopSubsystem();
}

int32_t SdlAudio::CreateBuffer(const PcmFormat& format, const uint8_t* samples, size_t length, const char*) {
  if (mixerUsers == 0 || length == 0 || length > static_cast<size_t>(INT32_MAX / 16)) return 0;
  int rate = 0, channels = 0;
  Uint16 deviceFormat = 0;
  if (!Mix_QuerySpec(&rate, &deviceFormat, &channels)) return 0;
  SDL_AudioCVT cvt;
  const SDL_AudioFormat source = format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  if (SDL_BuildAudioCVT(&cvt, source, static_cast<Uint8>(format.channels), format.samplesPerSecond, deviceFormat,
                        static_cast<Uint8>(channels), rate) < 0) {
    return 0;
  }
  Slot slot;
  cvt.len = static_cast<int>(length);
  slot.samples.resize(length * static_cast<size_t>(cvt.len_mult));
  std::memcpy(slot.samples.data(), samples, length);
  if (cvt.needed) {
    cvt.buf = slot.samples.data();
    if (SDL_ConvertAudio(&cvt) != 0) return 0;
    slot.samples.resize(static_cast<size_t>(cvt.len_cvt));
  }
  slot.chunk = Mix_QuickLoad_RAW(slot.samples.data(), static_cast<Uint32>(slot.samples.size()));
  if (!slot.chunk) return 0;
  size_t index = 0;
  while (index < slots.size() && slots[index].chunk) ++index;
  if (index == slots.size()) slots.emplace_back();
  slots[index] = std::move(slot);  // the vector's storage moves with it, so the chunk still points into it
  // Channel i belongs to buffer i + 1 alone, so whether it is playing says whether the effect still sounds.
  const int needed = static_cast<int>(slots.size());
  if (Mix_AllocateChannels(-1) < needed) Mix_AllocateChannels(needed);
  Mix_ReserveChannels(needed);
  return static_cast<int32_t>(index) + 1;
}

void SdlAudio::FreeBuffer(int32_t buffer) {
  if (buffer < 1 || buffer > static_cast<int32_t>(slots.size()) || !slots[buffer - 1].chunk) return;
  Mix_HaltChannel(buffer - 1);
  Mix_FreeChunk(slots[buffer - 1].chunk);
  slots[buffer - 1] = Slot{};
}

bool SdlAudio::IsPlaying(int32_t buffer) {
  if (buffer < 1 || buffer > static_cast<int32_t>(slots.size()) || !slots[buffer - 1].chunk) return false;
  return Mix_Playing(buffer - 1) != 0;
}

void SdlAudio::Play(int32_t buffer) {
  if (buffer < 1 || buffer > static_cast<int32_t>(slots.size()) || !slots[buffer - 1].chunk) return;
  Mix_PlayChannel(buffer - 1, slots[buffer - 1].chunk, 0);
}

bool SdlAudio::PlayImage(const uint8_t* image, size_t size, const char*) {
  if (imageDevice != 0 && SDL_GetQueuedAudioSize(imageDevice) > 0) return false;
  if (size > static_cast<size_t>(INT32_MAX)) return false;
  // On a machine without sound every effect would search all sound cards again: after a search that found
  // none, effects stay silent for a while, so a device plugged in later is still taken up.
  constexpr uint32_t kSearchPauseMs = 5000;
  if (imageDevice == 0 && imageSearchFailed && SDL_GetTicks() - imageSearchFailedAt < kSearchPauseMs) return false;
  auto searchFailed = [this] {
    imageSearchFailed = true;
    imageSearchFailedAt = SDL_GetTicks();
    if (imageHoldsSubsystem) StopSubsystem();
    imageHoldsSubsystem = false;
    return false;
  };
  if (!imageHoldsSubsystem || SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    imageDevice = 0;  // a device does not outlive the audio subsystem
    if (!StartSubsystem()) return searchFailed();
    imageHoldsSubsystem = true;
  }
  SDL_AudioSpec spec;
  Uint8* samples = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(image, static_cast<int>(size)), 1, &spec, &samples, &length)) return false;
  if (imageDevice != 0 && (spec.format != imageFormat || spec.channels != imageChannels || spec.freq != imageRate)) {
    SDL_CloseAudioDevice(imageDevice);
    imageDevice = 0;
  }
  if (imageDevice == 0) {
    spec.callback = nullptr;
    imageDevice = SDL_OpenAudioDevice(nullptr, 0, &spec, nullptr, 0);
    imageFormat = spec.format;
    imageChannels = spec.channels;
    imageRate = spec.freq;
  }
  const bool queued = imageDevice != 0 && SDL_QueueAudio(imageDevice, samples, length) == 0;
  SDL_FreeWAV(samples);
  if (imageDevice == 0) return searchFailed();
  if (queued) SDL_PauseAudioDevice(imageDevice, 0);
  return queued;
}
