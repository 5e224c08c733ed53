// Loading and playing effects: mixed on their own channels when the device mixes, else one whole file at a time.
#include "sound/sound.h"

#include <algorithm>
#include <fstream>

#include "platform/platform.h"
#include "sound/wav.h"

OSoundData::OSoundData(AudioDevice& device, const PcmFormat& sampleFormat, const uint8_t* samples, uint32_t length,
                       const std::string& label)
    : format(sampleFormat), dataLength(length), buffer(0), mixer(&device) {
  // The device plays whole sample frames; a frame cut short by the file's end is padded with silence.
  const std::vector<uint8_t> frames = WholeFrames(format, samples, length);
  buffer = mixer->CreateBuffer(format, frames.data(), frames.size(), label.c_str());
}

OSoundData::~OSoundData() {
  if (buffer != 0) mixer->FreeBuffer(buffer);
}

OSound::~OSound() { Release(); }

void OSound::Release() {
  // The buffers go back to the device before the mixer closes.
  effects.clear();
  mixer_ = MixerUse();
  output = nullptr;
}

bool OSound::OpenOutput(AudioDevice& device) {
  if (MixerActive()) return true;
  output = &device;
  mixer_ = MixerUse(device);
  if (!MixerActive()) return false;
  for (auto& [number, effect] : effects) Prepare(effect);
  return true;
}

void OSound::Prepare(WavInfoStruct& effect) {
  // The old buffer goes back to the device first (a buffer made at another volume).
  effect.sound.reset();
  const std::vector<uint8_t>& image = effect.quieter.empty() ? effect.data : effect.quieter;
  WavLayout wav;
  if (!ParseWav(image, wav)) return;
  auto sound =
      std::make_unique<OSoundData>(*Mixer(), wav.format, image.data() + wav.dataOffset, wav.dataLength, effect.name);
  if (sound->buffer != 0) effect.sound = std::move(sound);
}

double OSound::VolumeGain(int32_t level) {
  const double share = static_cast<double>(std::clamp(level, 1, kVolumeLevelCount)) / kVolumeLevelCount;
  return share * share;
}

void OSound::Quieten(WavInfoStruct& effect) const {
  effect.quieter.clear();
  const double gain = VolumeGain(volume);
  WavLayout wav;
  if (gain >= 1.0 || !ParseWav(effect.data, wav)) return;
  const std::vector<uint8_t> samples =
      ScaledSamples(wav.format, effect.data.data() + wav.dataOffset, wav.dataLength, gain);
  effect.quieter = CanonicalWav(wav.format, samples.data(), samples.size());
}

void OSound::SetVolume(int32_t level) {
  level = std::clamp(level, 1, kVolumeLevelCount);
  if (level == volume) return;
  volume = level;
  for (auto& [number, effect] : effects) {
    Quieten(effect);
    if (MixerActive()) Prepare(effect);
  }
}

bool OSound::LoadEffect(int32_t number, const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size <= 0 || static_cast<uint64_t>(size) > kMaxWavBytes) return false;
  WavInfoStruct effect;
  effect.name = path;
  effect.data.resize(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(effect.data.data()), size)) return false;
  // Sound files are outside input: only samples the game plays get as far as the device, and always in the
  // canonical layout, which the one-at-a-time output takes whole. A canonical file is kept as it was read.
  WavLayout wav;
  if (!ParseWav(effect.data, wav)) return false;
  if (!IsCanonicalWav(wav, effect.data.size())) {
    effect.data = CanonicalWav(wav.format, effect.data.data() + wav.dataOffset, wav.dataLength);
  }
  Quieten(effect);
  if (MixerActive()) Prepare(effect);
  effects[number] = std::move(effect);
  return true;
}

void OSound::PlayEffect(int32_t number) {
  auto it = effects.find(number);
  if (it == effects.end() || !enabled) return;
  WavInfoStruct& effect = it->second;
  if (AudioDevice* mixer = Mixer()) {
    // A sounding effect goes on undisturbed; it is not started a second time on top of itself.
    if (effect.sound && !mixer->IsPlaying(effect.sound->buffer)) mixer->Play(effect.sound->buffer);
    return;
  }
  AudioDevice* device = output;
  if (!device && ActivePlatform()) device = &ActivePlatform()->Audio();
  const std::vector<uint8_t>& image = effect.quieter.empty() ? effect.data : effect.quieter;
  if (device) device->PlayImage(image.data(), image.size(), effect.name.c_str());
}
