// The game's sound effects, synthesised: short tones, chimes and soft noise with smooth envelopes.
#include "sounds.h"

#include <algorithm>
#include <cmath>

#include "sound/wav.h"

namespace assetgen {
namespace {

// Builds each effect from tones and filtered noise and packs samples as a WAV file. A Synth holds
// one buffer of doubles whose length is fixed at construction; Tone and Noise add into it, so
// layers may overlap, and Finish, called last, scales the sum to a peak and turns it into 16-bit
// samples. Each effect function makes its own Synth, and GameSounds pairs the results with file
// names. Since Finish divides by the loudest sample, the amplitudes given to Tone and Noise set
// the balance between layers, not the final volume.
class Synth {
 public:
  explicit Synth(double seconds) : buf_(static_cast<size_t>(seconds * kSampleRate), 0.0) {}

  // A tone gliding from f0 to f1 with a quick attack and an exponential decay; harmonics add brightness.
  void Tone(double start, double length, double f0, double f1, double amp, double decay, double attack = 0.004,
            double harmonic2 = 0.0, double harmonic3 = 0.0) {
    // The phase is summed sample by sample because the frequency moves; sin(2*pi*f*t) with the
    // current f would bend the pitch away from the glide.
    double phase = 0;
    size_t first = static_cast<size_t>(start * kSampleRate);
    size_t count = static_cast<size_t>(length * kSampleRate);
    // Whatever part of a layer runs past the end of the buffer is dropped.
    for (size_t i = 0; i < count && first + i < buf_.size(); ++i) {
      double t = static_cast<double>(i) / kSampleRate;
      // Equal times give equal pitch ratios: in Fire, 420 to 150 Hz passes about 251 Hz halfway,
      // not 285. Both frequencies must be above zero.
      double f = f0 * std::pow(f1 / f0, t / length);
      phase += 2 * M_PI * f / kSampleRate;
      // The level falls by a factor of e every 1/decay seconds, so a decay of 25 means about 40
      // ms.
      double env = std::min(1.0, t / attack) * std::exp(-t * decay);
      double tail = std::min(1.0, (length - t) / 0.01);  // no click at the end
      buf_[first + i] += amp * env * tail *
                         (std::sin(phase) + harmonic2 * std::sin(2 * phase) + harmonic3 * std::sin(3 * phase));
    }
  }

  // Noise through a one-pole low-pass whose cut-off glides from c0 to c1 (0..1).
  void Noise(double start, double length, double c0, double c1, double amp, double decay, double attack = 0.003) {
    double y = 0;
    size_t first = static_cast<size_t>(start * kSampleRate);
    size_t count = static_cast<size_t>(length * kSampleRate);
    for (size_t i = 0; i < count && first + i < buf_.size(); ++i) {
      double t = static_cast<double>(i) / kSampleRate;
      double c = c0 + (c1 - c0) * t / length;
      // y moves the fraction c of the way to each new noise value: 1 would pass the noise
      // unchanged, 0.05 keeps mainly its low frequencies.
      y += c * (NextNoise() - y);
      double env = std::min(1.0, t / attack) * std::exp(-t * decay);
      double tail = std::min(1.0, (length - t) / 0.01);
      buf_[first + i] += amp * env * tail * y;
    }
  }

  // Scales to the given peak (0..1 of full scale) and fades the very ends.
  std::vector<int16_t> Finish(double peak) {
    // The tiny floor keeps a silent buffer from causing a division by zero.
    double top = 1e-9;
    for (double v : buf_) top = std::max(top, std::abs(v));
    std::vector<int16_t> out(buf_.size());
    const size_t fade = kSampleRate / 500;  // 2 ms
    for (size_t i = 0; i < buf_.size(); ++i) {
      double v = buf_[i] / top * peak;
      if (i < fade) v *= static_cast<double>(i) / fade;
      // Mirrors the fade-in: with 44 fade samples the factor runs from 43/44 down to 0 on the last
      // sample.
      if (buf_.size() - i <= fade) v *= static_cast<double>(buf_.size() - 1 - i) / fade;
      out[i] = static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
    }
    return out;
  }

 private:
  // A fixed linear congruential generator: the same noise on every build.
  double NextNoise() {
    seed_ = seed_ * 1103515245u + 12345u;
    // The low eight bits are left out because they repeat after short periods; the 16 bits above
    // them map to -1 up to just below 1.
    return static_cast<double>((seed_ >> 8) & 0xFFFF) / 32768.0 - 1.0;
  }

  std::vector<double> buf_;
  // Each Synth starts from this seed, so an effect's noise does not depend on which effects were
  // made before it.
  uint32_t seed_ = 0x5EED1234u;
};

// Twelve semitones double the frequency: 3 gives about 523 Hz, -9 about 262 Hz.
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

std::vector<int16_t> Fire() {
  Synth s(0.16);
  s.Noise(0, 0.16, 0.35, 0.05, 0.8, 22);
  s.Tone(0, 0.14, 420, 150, 0.7, 25);
  return s.Finish(0.45);
}

std::vector<int16_t> Bounce() {
  Synth s(0.07);
  s.Tone(0, 0.07, 1250, 1100, 0.6, 70, 0.001, 0.2);
  s.Noise(0, 0.02, 0.5, 0.3, 0.3, 200, 0.0005);
  return s.Finish(0.3);
}

std::vector<int16_t> Land() {
  Synth s(0.11);
  s.Tone(0, 0.11, 260, 180, 0.8, 38, 0.002);
  s.Tone(0, 0.06, 780, 700, 0.25, 80, 0.001);
  s.Noise(0, 0.03, 0.25, 0.1, 0.3, 120, 0.0008);
  return s.Finish(0.42);
}

std::vector<int16_t> LostVanish() {
  Synth s(0.42);
  s.Tone(0, 0.42, 620, 180, 0.6, 5, 0.01, 0.15);
  s.Tone(0.03, 0.39, 930, 270, 0.2, 7, 0.01);
  return s.Finish(0.32);
}

std::vector<int16_t> GroupVanish() {
  Synth s(0.26);
  s.Tone(0, 0.12, Note(3), Note(3), 0.5, 25, 0.002, 0.3);
  s.Tone(0.05, 0.2, Note(10), Note(10), 0.45, 18, 0.002, 0.25);
  s.Noise(0, 0.05, 0.6, 0.2, 0.15, 90, 0.001);
  return s.Finish(0.38);
}

std::vector<int16_t> ColorCleared() {
  Synth s(0.8);
  const int notes[] = {3, 7, 10, 15};  // a major arpeggio
  // Each note rings to the end of the buffer: the fourth starts at 0.27 s and lasts 0.53 s.
  for (int i = 0; i < 4; ++i) s.Tone(0.09 * i, 0.8 - 0.09 * i, Note(notes[i]), Note(notes[i]), 0.45, 5, 0.003, 0.25, 0.1);
  return s.Finish(0.4);
}

std::vector<int16_t> LineSlide() {
  Synth s(0.24);
  s.Noise(0, 0.24, 0.04, 0.12, 0.9, 6, 0.03);
  s.Tone(0, 0.24, 110, 160, 0.35, 8, 0.03);
  return s.Finish(0.3);
}

std::vector<int16_t> LastLine() {
  Synth s(0.18);
  s.Tone(0, 0.18, 140, 90, 0.9, 20, 0.002, 0.3);
  s.Noise(0, 0.04, 0.3, 0.1, 0.25, 90, 0.001);
  return s.Finish(0.42);
}

std::vector<int16_t> Falling() {
  Synth s(0.42);
  for (int i = 0; i < 6; ++i) {
    // Steps of three semitones, from 880 Hz down to about 370 Hz; each 90 ms note overlaps the
    // next by 30 ms.
    double f = Note(12 - 3 * i);
    s.Tone(0.06 * i, 0.09, f, f * 0.85, 0.5, 35, 0.002, 0.2);
  }
  return s.Finish(0.34);
}

std::vector<int16_t> ShooterPicked() {
  Synth s(0.08);
  s.Tone(0, 0.08, 700, 1050, 0.6, 40, 0.002, 0.15);
  return s.Finish(0.3);
}

std::vector<int16_t> Click() {
  Synth s(0.055);
  s.Tone(0, 0.055, 1800, 1500, 0.5, 110, 0.0008);
  s.Noise(0, 0.015, 0.7, 0.4, 0.25, 300, 0.0004);
  return s.Finish(0.25);
}

std::vector<int16_t> Overflow() {
  Synth s(0.85);
  const int notes[] = {0, -4, -9};  // falling, minor
  for (int i = 0; i < 3; ++i) {
    // The shift by -5 gives about 330, 262 and 196 Hz; the last note also sags by 6% and decays
    // half as fast.
    double f = Note(notes[i] - 5);
    s.Tone(0.22 * i, 0.85 - 0.22 * i, f, f * (i == 2 ? 0.94 : 1.0), 0.5, i == 2 ? 3.5 : 7, 0.01, 0.35, 0.1);
  }
  return s.Finish(0.4);
}

std::vector<int16_t> BoardCleared() {
  Synth s(0.9);
  const int notes[] = {3, 7, 10, 15, 19};
  for (int i = 0; i < 5; ++i) {
    double f = Note(notes[i]);
    s.Tone(0.08 * i, 0.9 - 0.08 * i, f, f, 0.4, i == 4 ? 3 : 6, 0.003, 0.3, 0.12);
  }
  // A low note enters together with the fifth one, at 0.32 s, and lasts to the end.
  s.Tone(0.32, 0.58, Note(-9), Note(-9), 0.3, 3.5, 0.01, 0.2);
  return s.Finish(0.42);
}


}  // namespace

std::vector<Sound> GameSounds() {
  return {
      {"wav/g0.wav", Fire()},          {"wav/g1.wav", Bounce()},        {"wav/g2.wav", Land()},
      {"wav/g3.wav", LostVanish()},    {"wav/g4.wav", GroupVanish()},   {"wav/g5.wav", ColorCleared()},
      {"wav/g6.wav", LineSlide()},     {"wav/g7.wav", LastLine()},      {"wav/g8.wav", Falling()},
      {"wav/g9.wav", ShooterPicked()}, {"wav/i0.wav", Click()},         {"wav/i1.wav", Overflow()},
      {"wav/i2.wav", BoardCleared()},
  };
}

std::vector<uint8_t> WavFile(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> bytes;
  bytes.reserve(samples.size() * 2);
  for (int16_t s : samples) {
    // Going through unsigned and shifting gives low byte first on any host: -2 becomes FE FF.
    const auto v = static_cast<uint16_t>(s);
    bytes.push_back(static_cast<uint8_t>(v));
    bytes.push_back(static_cast<uint8_t>(v >> 8));
  }
  return CanonicalWav(PcmFormat{1, kSampleRate, 16}, bytes.data(), bytes.size());
}

}  // namespace assetgen
