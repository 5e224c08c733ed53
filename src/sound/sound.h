// A player of numbered sound effects: each WAV file loaded once, then started by its number from any screen.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "persist/ranges.h"
#include "platform/audio.h"

// An effect's prepared buffer in the mixing output.
struct OSoundData {
  OSoundData(AudioDevice& device, const PcmFormat& sampleFormat, const uint8_t* samples, uint32_t length,
             const std::string& label);
  ~OSoundData();
  OSoundData(const OSoundData&) = delete;
  OSoundData& operator=(const OSoundData&) = delete;

  PcmFormat format;
  uint32_t dataLength;
  int32_t buffer;       // 0: the device could not make it
  AudioDevice* mixer;
};

class OSound {
 public:
  // Owns its buffer in the mixing output, so it can be moved but never copied (a copy would free it twice).
  struct WavInfoStruct {
    std::string name;                   // the path it was loaded from
    std::vector<uint8_t> data;          // the whole file in the canonical layout, header included
    std::vector<uint8_t> quieter;       // the same at the player's volume; empty at the loudest, which plays data
    std::unique_ptr<OSoundData> sound;  // null without the mixing output or when the buffer could not be made
  };

  OSound() = default;
  ~OSound();
  OSound(const OSound&) = delete;
  OSound& operator=(const OSound&) = delete;

  // Opens the mixing output of the platform's sound device (the main window's GetPlatform().Audio()) and
  // prepares every effect loaded so far. False when the device cannot mix: effects then play one at a time,
  // or not at all where there is no sound.
  bool OpenOutput(AudioDevice& device);
  // Reads a PCM WAV file whole; false (and nothing stored) when it is missing, unreadable or holds no samples the
  // game plays. A file with chunks besides the format and the samples is kept in the canonical layout. An effect
  // of the same number is replaced.
  bool LoadEffect(int32_t number, const std::string& path);
  // Starts the effect unless the player is muted, the number was never loaded, or the effect still sounds.
  void PlayEffect(int32_t number);
  // How loud every effect plays, 1 (quietest) .. kVolumeLevelCount (as the file was made); a level out of range
  // is taken as the nearest. Effects sounding at the change stop; the next start has the new volume.
  void SetVolume(int32_t level);
  // The share of the files' amplitude an effect plays at: (level / kVolumeLevelCount)^2. Loudness grows
  // about as the amplitude to the power 0.6, so this makes it grow nearly in proportion to the level
  // (level^1.2): every step up adds about the same loudness. A straight share would leave the top steps
  // hard to tell apart (5 to 6 is only 1.6 dB) and crowd everything quiet into the first step.
  static double VolumeGain(int32_t level);
  // Forgets every effect and lets go of the device, so that a player that outlives its window (one kept for
  // the whole program) never touches a device that is gone. Effects may be loaded again afterwards.
  void Release();

  // The device whose mixing output plays the effects; null while they play one at a time, or not at all.
  AudioDevice* Mixer() const { return mixer_.device(); }
  bool MixerActive() const { return static_cast<bool>(mixer_); }

  bool enabled = true;
  int32_t volume = kLoudestVolume;
  std::map<int32_t, WavInfoStruct> effects;

 private:
  void Prepare(WavInfoStruct& effect);
  // Makes the effect's quieter image for the current volume.
  void Quieten(WavInfoStruct& effect) const;
  AudioDevice* output = nullptr;  // the device of the fallback, known once OpenOutput was asked
  MixerUse mixer_;
};
