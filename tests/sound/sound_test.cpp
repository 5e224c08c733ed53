// Sound effects: which files load, when effects start on the headless device, and real output through SDL.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>
#include <type_traits>

#include "scratch_dir.h"
#include "platform/headless_platform.h"
#include "platform/sdl_platform.h"
#include "sound/sound.h"
#include "sound/wav.h"
#include "wav_fixtures.h"

namespace {

// An effect owns its device buffer: it moves between slots but a copy, which would free it twice, cannot be made.
static_assert(!std::is_copy_constructible_v<OSound::WavInfoStruct> && std::is_move_assignable_v<OSound::WavInfoStruct>);

// Gives each test a fresh headless device and a scratch folder. The tests drive players through
// files written here, move time on with the platform's clock and read the outcome from the
// device's records of starts and buffers. Players are locals of the test bodies, so they are gone
// before the platform they hold buffers on.
class SoundTest : public ScratchDir {
 protected:
  // The name matters beyond the disk: the device labels a start with the path, and Started()
  // compares its last part.
  std::string File(const std::string& name, const std::vector<uint8_t>& bytes) {
    Spit(Path(name), std::string(bytes.begin(), bytes.end()));
    return Path(name);
  }
  // Loads beeps of the given lengths as effects 0, 1, ... (labels "e0", "e1", ...).
  void LoadBeeps(OSound& sound, std::initializer_list<int> lengths) {
    // Effect numbers follow the order of the lengths, so {100, 50} makes "e0" last 100 ms and "e1"
    // 50 ms. A failed ASSERT ends only this helper, not the test that called it.
    int32_t n = 0;
    for (int ms : lengths) {
      ASSERT_TRUE(sound.LoadEffect(n, File("e" + std::to_string(n), fixtures::Beep(ms))));
      ++n;
    }
  }
  // The effects that really started, oldest first, for all players on the device; a request that
  // was muted or dropped leaves no entry.
  std::vector<std::string> Started() const {
    std::vector<std::string> names;
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole label is kept.
    for (const auto& s : platform.audio.starts) names.push_back(s.label.substr(s.label.rfind('/') + 1));
    return names;
  }

  HeadlessPlatform platform;
};

TEST_F(SoundTest, OnlyPcmSamplesTheGamePlaysLoad) {
  const std::vector<uint8_t> good = fixtures::Beep(20);
  // Overwrites bytes in place, so the file keeps its length and only the patched header field is
  // wrong. The patch must lie within the good file.
  auto changed = [&](size_t at, std::vector<uint8_t> bytes) {
    std::vector<uint8_t> w = good;
    std::copy(bytes.begin(), bytes.end(), w.begin() + static_cast<std::ptrdiff_t>(at));
    return w;
  };
  // The two length faults: here the header promises three bytes more than the file has, below the
  // file has eight bytes more than the RIFF length covers.
  std::vector<uint8_t> truncated(good.begin(), good.end() - 3);
  std::vector<uint8_t> trailing = good;
  trailing.insert(trailing.end(), {'L', 'I', 'S', 'T', 0, 0, 0, 0});
  // The offsets patched below are those of a 44-byte header, with numbers stored low byte first,
  // so a single byte is enough for small values. For example, a format length of 18 instead of 16
  // at offset 16 makes the next chunk start at 20 + 18 = 38, two bytes past the real "data" tag at
  // 36.
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool loads;
  } cases[] = {
      {"16-bit mono", good, true},
      {"8-bit stereo", fixtures::Wav(2, 11025, 8, {1, 2, 3, 4}), true},
      {"truncated", truncated, false},
      {"a chunk the RIFF length leaves out", trailing, false},
      {"header only", fixtures::Wav(1, 8000, 16, {}), false},
      {"shorter than a header", std::vector<uint8_t>(good.begin(), good.begin() + 40), false},
      {"not RIFF", changed(0, {'R', 'I', 'F', 'X'}), false},
      {"RIFF length", changed(4, {0xFF, 0xFF, 0xFF, 0x7F}), false},
      {"not WAVE", changed(8, {'A', 'V', 'I', ' '}), false},
      {"a format length that misplaces the next chunk", changed(16, {18}), false},
      {"floating-point samples", changed(20, {3}), false},
      {"no channels", changed(22, {0}), false},
      {"three channels", changed(22, {3}), false},
      {"no sample rate", changed(24, {0, 0, 0, 0}), false},
      {"bytes per second", changed(28, {0x01}), false},
      {"block alignment", changed(32, {4}), false},
      {"24-bit samples", changed(34, {24}), false},
      {"no data tag", changed(36, {'L', 'I', 'S', 'T'}), false},
      {"data length past the end", changed(40, {0xFF, 0xFF, 0, 0}), false},
      {"missing file", {}, false},
  };
  OSound sound;
  ASSERT_TRUE(sound.OpenOutput(platform.Audio()));
  for (const Case& c : cases) {
    // Empty bytes stand for the case in which no file exists at the path.
    const std::string path = c.bytes.empty() ? Path("nothing-here.wav") : File("case.wav", c.bytes);
    EXPECT_EQ(sound.LoadEffect(7, path), c.loads) << c.name;
    EXPECT_EQ(sound.effects.count(7), c.loads ? 1u : 0u) << c.name;
    if (!c.loads) {
      // A file that does not load leaves the effect loaded before it in place.
      ASSERT_TRUE(sound.LoadEffect(3, File("good.wav", good)));
      EXPECT_FALSE(sound.LoadEffect(3, path)) << c.name;
      EXPECT_EQ(sound.effects.at(3).data, good) << c.name;
    }
    if (c.loads) {
      sound.PlayEffect(7);
      // Empties slot 7 again, for the count above must be 0 when the next case is refused.
      sound.effects.erase(7);
    }
  }
  // None of the refusals above, the missing file included, may put a message box in front of the
  // player.
  EXPECT_TRUE(platform.boxes.empty());
}

// Files as sound editors write them: the samples are found among other chunks, and what reaches the devices
// is the canonical layout of the same samples.
TEST_F(SoundTest, ChunksAroundTheSamplesAreSteppedOver) {
  using fixtures::Chunk;
  const std::vector<uint8_t> samples = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const std::vector<uint8_t> odd = {1, 2, 3, 4, 5};
  const std::vector<uint8_t> fmt = fixtures::FormatBody(1, 8000, 16);
  const Chunk list{"LIST", {'I', 'N', 'F', 'O', 'I', 'S', 'F', 'T', 3, 0, 0, 0, 'e', 'd', 0}};  // odd: padded
  const Chunk fact{"fact", {5, 0, 0, 0}};
  // Builds the file, then overwrites bytes from the given offset; with the default empty patch
  // nothing changes. After the 12-byte RIFF header and a 24-byte format chunk the next chunk
  // starts at 36, so a patch at 40 hits its length and one at 20 hits the format tag.
  auto riff = [](std::vector<Chunk> chunks, size_t at = 0, std::vector<uint8_t> patch = {}) {
    std::vector<uint8_t> w = fixtures::Riff(chunks);
    std::copy(patch.begin(), patch.end(), w.begin() + static_cast<std::ptrdiff_t>(at));
    return w;
  };
  // Ten sample bytes make a file of 12 + 24 + 8 + 10 = 54 bytes with a RIFF length of 46. Dropping
  // one byte and lowering the length to 45 leaves a single fault: the data chunk claims ten bytes
  // and has nine.
  std::vector<uint8_t> cut = riff({{"fmt ", fmt}, {"data", samples}});
  cut.pop_back();
  cut[4] -= 1;  // the RIFF length still matches the file
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    // Read only for files that load; refused cases carry a filler value.
    int bits;
    std::vector<uint8_t> plays;  // the samples; empty: refused
  } cases[] = {
      {"a LIST before the samples", riff({{"fmt ", fmt}, list, {"data", samples}}), 16, samples},
      {"a LIST first", riff({list, {"fmt ", fmt}, {"data", samples}}), 16, samples},
      {"fact, and a format with an empty extension",
       riff({{"fmt ", fixtures::FormatBody(1, 8000, 16, {0, 0})}, fact, {"data", samples}}), 16, samples},
      {"a chunk after the samples", riff({{"fmt ", fmt}, {"data", samples}, list}), 16, samples},
      {"odd samples with their pad byte", riff({{"fmt ", fixtures::FormatBody(1, 8000, 8)}, {"data", odd}, fact}), 8,
       odd},
      {"the samples cut short", cut, 16, {}},
      {"a chunk before the samples runs past the end", riff({{"fmt ", fmt}, list, {"data", samples}}, 40, {0xFF, 0xFF}),
       16, {}},
      {"samples before the format", riff({{"data", samples}, {"fmt ", fmt}}), 16, {}},
      {"no format", riff({list, {"data", samples}}), 16, {}},
      {"no samples", riff({{"fmt ", fmt}, list}), 16, {}},
      {"no sample bytes", riff({{"fmt ", fmt}, {"data", {}}, {"data", samples}}), 16, {}},
      {"a format chunk of 14 bytes", riff({{"fmt ", {fmt.begin(), fmt.begin() + 14}}, {"data", samples}}), 16, {}},
      {"the extensible format", riff({{"fmt ", fixtures::FormatBody(1, 8000, 16, {22, 0})}, {"data", samples}}, 20,
                                     {0xFE, 0xFF}), 16, {}},
  };
  OSound sound;
  ASSERT_TRUE(sound.OpenOutput(platform.Audio()));
  for (const Case& c : cases) {
    const bool loads = !c.plays.empty();
    ASSERT_EQ(sound.LoadEffect(7, File("chunks.wav", c.bytes)), loads) << c.name;
    if (!loads) continue;
    // Whatever surrounded the samples is gone: the kept image equals a plain mono 8000 Hz file
    // built from the samples alone. For the odd case that means five bytes, without the pad byte.
    EXPECT_EQ(sound.effects.at(7).data, fixtures::Wav(1, 8000, c.bits, c.plays)) << c.name;
    const OSoundData* data = sound.effects.at(7).sound.get();
    ASSERT_NE(data, nullptr) << c.name;
    EXPECT_EQ(data->dataLength, c.plays.size()) << c.name;
    EXPECT_EQ(data->format.bitsPerSample, c.bits) << c.name;
    // Buffer numbers on the device start at 1, its list at 0.
    EXPECT_EQ(platform.audio.buffers[static_cast<size_t>(data->buffer - 1)].samples, c.plays) << c.name;
  }
  // The game's own files are taken exactly as they are.
  const std::vector<uint8_t> canonical = fixtures::Wav(1, 8000, 8, odd);
  ASSERT_TRUE(sound.LoadEffect(7, File("canonical.wav", canonical)));
  EXPECT_EQ(sound.effects.at(7).data, canonical);
}

TEST_F(SoundTest, MixedEffectsOverlapButNeverRestartWhileSounding) {
  OSound sound;
  LoadBeeps(sound, {100, 50});  // loaded before the output opens: prepared when it does
  ASSERT_TRUE(sound.OpenOutput(platform.Audio()));
  ASSERT_TRUE(sound.MixerActive());
  sound.PlayEffect(0);
  platform.AdvanceClock(10);
  sound.PlayEffect(0);  // still sounding: not started again
  sound.PlayEffect(1);  // a different effect sounds at the same time
  EXPECT_EQ(Started(), (std::vector<std::string>{"e0", "e1"}));
  EXPECT_TRUE(platform.audio.IsPlaying(sound.effects.at(0).sound->buffer));
  // The clock now stands at 10 + 90 = 100 ms, exactly the length of effect 0, which already counts
  // as finished.
  platform.AdvanceClock(90);
  sound.PlayEffect(0);  // finished: sounds again from its start
  EXPECT_EQ(Started(), (std::vector<std::string>{"e0", "e1", "e0"}));
  EXPECT_EQ(platform.audio.starts.back().time, 100u);
  sound.PlayEffect(5);  // never loaded: nothing, and nothing reported
  EXPECT_EQ(platform.audio.starts.size(), 3u);
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(SoundTest, EnabledFlagMutesWithoutReloading) {
  OSound sound;
  ASSERT_TRUE(sound.OpenOutput(platform.Audio()));
  LoadBeeps(sound, {10});
  // The flag is looked at when an effect is played. The loaded effect stays in its slot and sounds
  // as soon as the flag is set again.
  sound.enabled = false;
  sound.PlayEffect(0);
  EXPECT_TRUE(platform.audio.starts.empty());
  sound.enabled = true;
  sound.PlayEffect(0);
  EXPECT_EQ(Started(), std::vector<std::string>{"e0"});
}

TEST_F(SoundTest, WithoutMixingEffectsPlayOneAtATime) {
  platform.audio.mixerAvailable = false;
  OSound sound;
  LoadBeeps(sound, {100, 30});
  // False means only that there is no mixing; the effects loaded before still play below, one at a
  // time.
  EXPECT_FALSE(sound.OpenOutput(platform.Audio()));
  sound.PlayEffect(0);
  platform.AdvanceClock(50);
  sound.PlayEffect(1);  // effect 0 still sounds: dropped
  // Effect 0 ends at 50 + 50 = 100 ms, so the repeated request for effect 1 is accepted at that
  // moment.
  platform.AdvanceClock(50);
  sound.PlayEffect(1);
  EXPECT_EQ(Started(), (std::vector<std::string>{"e0", "e1"}));
  EXPECT_FALSE(platform.audio.starts[0].mixed);
  EXPECT_EQ(platform.audio.starts[1].time, 100u);
}

TEST_F(SoundTest, NoDeviceIsSilentAndQuiet) {
  platform.audio.deviceAvailable = false;
  OSound sound;
  EXPECT_FALSE(sound.OpenOutput(platform.Audio()));
  // Loading must succeed even with no device, since the helper asserts it.
  LoadBeeps(sound, {10});
  sound.PlayEffect(0);
  EXPECT_TRUE(platform.audio.starts.empty());
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(SoundTest, FrameCutShortIsPaddedWithSilence) {
  // A frame is one sample for every channel, so channels * bits / 8 bytes. Three bytes of 8-bit
  // stereo are one and a half frames and get one byte more; five bytes of 16-bit stereo grow to
  // eight. Silence is 128 for 8-bit samples and 0 for 16-bit ones. A mono 8-bit frame is one byte
  // and needs no padding.
  struct Case {
    int channels, bits;
    std::vector<uint8_t> samples, buffer;
  } cases[] = {
      {2, 8, {10, 20, 30}, {10, 20, 30, 128}},
      {1, 16, {10, 20, 30}, {10, 20, 30, 0}},
      {2, 16, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 0, 0, 0}},
      {1, 8, {1, 2, 3}, {1, 2, 3}},
  };
  OSound sound;
  ASSERT_TRUE(sound.OpenOutput(platform.Audio()));
  for (const Case& c : cases) {
    ASSERT_TRUE(sound.LoadEffect(0, File("pad.wav", fixtures::Wav(c.channels, 8000, c.bits, c.samples))));
    const OSoundData* data = sound.effects.at(0).sound.get();
    ASSERT_NE(data, nullptr);
    // The recorded length stays that of the file; only the device's buffer is rounded up to whole
    // frames.
    EXPECT_EQ(data->dataLength, c.samples.size());
    EXPECT_EQ(platform.audio.buffers[static_cast<size_t>(data->buffer - 1)].samples, c.buffer)
        << c.channels << " channels of " << c.bits << " bits";
  }
}

// The largest amplitude among 16-bit samples.
int32_t Peak16(const std::vector<uint8_t>& samples) {
  int32_t peak = 0;
  // A last odd byte is no whole sample and is left out.
  for (size_t i = 0; i + 1 < samples.size(); i += 2) {
    // Joins the low and high byte, then reads the result as signed: C0 E0 becomes 0xE0C0, which is
    // -8000 and counts as 8000. The absolute value is taken as an int, so -32768 does not
    // overflow.
    peak = std::max(peak, std::abs(static_cast<int16_t>(samples[i] | samples[i + 1] << 8)));
  }
  return peak;
}

TEST(SoundVolume, TheGainIsTheSquareOfTheLevelsShare) {
  // The gain is (level / 6) squared, so level 5 gives 25/36. The extreme integers check that a
  // level is brought into range before it is used in the sum.
  const struct {
    int32_t level;
    double gain;
  } cases[] = {{6, 1.0}, {5, 25.0 / 36}, {3, 0.25}, {1, 1.0 / 36},
               // Out of range (a damaged file): the nearest level.
               {0, 1.0 / 36}, {INT32_MIN, 1.0 / 36}, {7, 1.0}, {INT32_MAX, 1.0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(OSound::VolumeGain(c.level), c.gain) << c.level;
  // Every step is louder than the one below by at least 1.5 dB, the quietest still about 31 dB under the loudest.
  for (int32_t level = 2; level <= kVolumeLevelCount; ++level) {
    // The steps shrink towards the top; the smallest, from 5 to 6, is 20 * log10(36 / 25), about
    // 3.2 dB.
    EXPECT_GT(20 * std::log10(OSound::VolumeGain(level) / OSound::VolumeGain(level - 1)), 1.5) << level;
  }
  EXPECT_NEAR(20 * std::log10(OSound::VolumeGain(1)), -31.1, 0.1);
}

TEST_F(SoundTest, TheVolumeScalesWhatEveryOutputPlaysAndSoundOffStillSilencesAll) {
  OSound sound;
  ASSERT_TRUE(sound.OpenOutput(platform.Audio()));
  LoadBeeps(sound, {20});
  // Looks up the buffer anew on each call, as a change of volume may give the effect another one.
  // Without a buffer it returns no samples, so a comparison fails instead of following a null
  // pointer.
  auto mixed = [&](int32_t number) {
    const OSoundData* data = sound.effects.at(number).sound.get();
    return data ? platform.audio.buffers[static_cast<size_t>(data->buffer - 1)].samples : std::vector<uint8_t>{};
  };
  const std::vector<uint8_t> loudest = mixed(0);
  EXPECT_EQ(Peak16(loudest), 8000);
  sound.SetVolume(3);
  // Level 3 of 6 has a gain of 0.25, and 8000 * 0.25 = 2000.
  EXPECT_EQ(Peak16(mixed(0)), 2000);
  // An effect loaded at a lower volume plays at it too; 8-bit samples scale around their silence.
  ASSERT_TRUE(sound.LoadEffect(1, File("e1", fixtures::Wav(1, 8000, 8, {228, 28, 128, 129}))));
  // Distances from the silent 128 are scaled, not the raw bytes: +100, -100, 0 and +1 become +25,
  // -25, 0 and 0.
  EXPECT_EQ(mixed(1), (std::vector<uint8_t>{153, 103, 128, 128}));
  sound.SetVolume(kLoudestVolume);
  // Getting the first samples back exactly shows that each volume is worked out from the loaded
  // file, not from the quieter copy, which would lose precision at every change.
  EXPECT_EQ(mixed(0), loudest);
  EXPECT_TRUE(sound.effects.at(0).quieter.empty());

  // The one-at-a-time output plays the quieter image.
  sound.SetVolume(1);
  // The quieter image is a whole WAV file, so its samples have to be found behind the header
  // before they can be measured.
  WavLayout wav;
  ASSERT_TRUE(ParseWav(sound.effects.at(0).quieter, wav));
  EXPECT_EQ(Peak16(std::vector<uint8_t>(sound.effects.at(0).quieter.begin() + static_cast<std::ptrdiff_t>(wav.dataOffset),
                                        sound.effects.at(0).quieter.end())),
            222);  // 8000 / 36

  sound.enabled = false;
  // Changing the volume must neither undo the mute nor start anything.
  sound.SetVolume(kLoudestVolume);
  sound.PlayEffect(0);
  sound.PlayEffect(1);
  EXPECT_TRUE(platform.audio.starts.empty());
}

TEST_F(SoundTest, TwoPlayersShareTheDeviceAndLetGoOfTheirBuffers) {
  // Held by pointer so that this player can be destroyed halfway while the other goes on.
  auto interfaceSounds = std::make_unique<OSound>();
  OSound gameSounds;
  ASSERT_TRUE(interfaceSounds->OpenOutput(platform.Audio()));
  ASSERT_TRUE(gameSounds.OpenOutput(platform.Audio()));
  LoadBeeps(*interfaceSounds, {100});
  ASSERT_TRUE(gameSounds.LoadEffect(0, File("g0", fixtures::Beep(100))));
  interfaceSounds->PlayEffect(0);
  gameSounds.PlayEffect(0);
  // Both are effect 0, yet both start: whether an effect still sounds is judged for each player's
  // own buffer, not by its number.
  EXPECT_EQ(Started(), (std::vector<std::string>{"e0", "g0"}));
  interfaceSounds.reset();
  // The device counts its users: the player left keeps the output open, while buffer 0, loaded by
  // the destroyed one, is freed.
  EXPECT_EQ(platform.audio.mixerUsers, 1);
  EXPECT_FALSE(platform.audio.buffers[0].live);
  platform.AdvanceClock(100);
  gameSounds.PlayEffect(0);
  EXPECT_EQ(platform.audio.starts.size(), 3u);

  // A hold on the output handed on is let go of once; one the device could not give lets go of nothing; a player
  // let go of twice closes the output once.
  {
    MixerUse held(platform.audio);
    // One use belongs to gameSounds, the other to this hold. Moving it passes the use on without
    // counting it again, and the emptied hold gives nothing back when the block ends.
    EXPECT_EQ(platform.audio.mixerUsers, 2);
    MixerUse moved = std::move(held);
    EXPECT_FALSE(held);
    EXPECT_TRUE(moved);
    EXPECT_EQ(platform.audio.mixerUsers, 2);
  }
  EXPECT_EQ(platform.audio.mixerUsers, 1);
  gameSounds.Release();
  gameSounds.Release();
  EXPECT_EQ(platform.audio.mixerUsers, 0);
  platform.audio.mixerAvailable = false;
  {
    const MixerUse none(platform.audio);
    EXPECT_FALSE(none);
  }
  EXPECT_EQ(platform.audio.mixerUsers, 0);
}

std::string DataPath(const std::string& name) {
  const char* dir = std::getenv("HEX_DATA_DIR");
  return std::string(dir ? dir : "data") + "/" + name;
}

TEST_F(SoundTest, GeneratedEffectsLoadAndPlay) {
  OSound interfaceSounds, gameSounds;
  ASSERT_TRUE(interfaceSounds.OpenOutput(platform.Audio()));
  ASSERT_TRUE(gameSounds.OpenOutput(platform.Audio()));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(interfaceSounds.LoadEffect(i, DataPath("wav/i" + std::to_string(i) + ".wav")));
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(gameSounds.LoadEffect(i, DataPath("wav/g" + std::to_string(i) + ".wav")));
  gameSounds.PlayEffect(0);
  gameSounds.PlayEffect(1);
  interfaceSounds.PlayEffect(0);
  EXPECT_EQ(Started(), (std::vector<std::string>{"g0.wav", "g1.wav", "i0.wav"}));
  // Covers the buffers of both players, so every generated effect is held to a length of 50 to 900
  // ms.
  for (const auto& b : platform.audio.buffers) {
    EXPECT_GE(b.lengthMs, 50u) << b.label;
    EXPECT_LE(b.lengthMs, 900u) << b.label;
  }
}

// The real device, with SDL's driver that writes the mixed output to a file instead of a sound card.
TEST_F(SoundTest, RealDeviceMixesTwoEffectsIntoItsOutput) {
  const std::string output = Path("output.raw");
  // SDL reads these variables when it opens its audio, so they must be set before the platform
  // below is used. The enclosing block then closes player and device before the output file is
  // read.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
  {
    SdlPlatform sdl;
    OSound sound;
    if (!sound.OpenOutput(sdl.Audio())) GTEST_SKIP() << "SDL has no disk audio driver here";
    // Two square waves in step: sounding together, their levels add up.
    ASSERT_TRUE(sound.LoadEffect(0, File("a.wav", fixtures::Beep(150, 8000))));
    ASSERT_TRUE(sound.LoadEffect(1, File("b.wav", fixtures::Beep(150, 6000))));
    sound.PlayEffect(0);
    // Must be ignored, as the effect still sounds; a second copy would raise the peak to 8000 +
    // 8000 + 6000 = 22000, over the limit checked at the end.
    sound.PlayEffect(0);
    sound.PlayEffect(1);
    const int32_t a = sound.effects.at(0).sound->buffer, b = sound.effects.at(1).sound->buffer;
    EXPECT_TRUE(sound.Mixer()->IsPlaying(a));
    EXPECT_TRUE(sound.Mixer()->IsPlaying(b));
    // This device runs in real time, so the wait is by sleeping, for at most 300 * 10 ms = 3
    // seconds. The checks after the loop fail if an effect still sounds then.
    for (int i = 0; i < 300 && (sound.Mixer()->IsPlaying(a) || sound.Mixer()->IsPlaying(b)); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(sound.Mixer()->IsPlaying(a));
    EXPECT_FALSE(sound.Mixer()->IsPlaying(b));
  }
  const std::string raw = Slurp(output);
  ASSERT_GT(raw.size(), 4000u);
  // The device's 16-bit samples: the two levels together, for most of the effects' length.
  int peak = 0;
  size_t loud = 0;
  for (size_t i = 0; i + 1 < raw.size(); i += 2) {
    // The bytes go through uint8_t first, because a negative char would spread its sign over the
    // upper bits of the joined sample.
    const int v = std::abs(static_cast<int16_t>(static_cast<uint8_t>(raw[i]) | (static_cast<uint8_t>(raw[i + 1]) << 8)));
    peak = std::max(peak, v);
    // Neither effect reaches 11000 alone, with levels of 8000 and 6000, so only samples where both
    // sound are counted.
    if (v > 11000) ++loud;
  }
  EXPECT_GT(peak, 14000 * 8 / 10);
  EXPECT_LT(peak, 21000);  // not 8000 twice on top of 6000
  EXPECT_GT(loud, 44100u * 2 / 20);  // at least 50 ms of both channels at 44.1 kHz
}

}  // namespace
