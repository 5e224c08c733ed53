// The generated sound effects: every file present, canonical 44-byte PCM header, comfortable length and level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string DataDir() {
  const char* dir = std::getenv("HEX_DATA_DIR");
  return dir ? dir : "data";
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + i];
  return v;
}

std::vector<std::string> SoundFiles() {
  std::vector<std::string> files;
  for (int i = 0; i < 10; ++i) files.push_back("wav/g" + std::to_string(i) + ".wav");
  for (int i = 0; i < 3; ++i) files.push_back("wav/i" + std::to_string(i) + ".wav");
  return files;
}

TEST(GeneratedSounds, CanonicalHeaderShortAndNotClipped) {
  for (const std::string& file : SoundFiles()) {
    SCOPED_TRACE(file);
    std::vector<uint8_t> wav = ReadFile(DataDir() + "/" + file);
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(0, std::memcmp(wav.data(), "RIFF", 4));
    EXPECT_EQ(0, std::memcmp(wav.data() + 8, "WAVEfmt ", 8));
    EXPECT_EQ(0, std::memcmp(wav.data() + 36, "data", 4));
    const uint32_t dataLength = Le(wav, 40, 4);
    EXPECT_EQ(wav.size(), 44u + dataLength);
    EXPECT_EQ(Le(wav, 4, 4), 36u + dataLength);
    EXPECT_EQ(Le(wav, 16, 4), 16u);     // format block length
    EXPECT_EQ(Le(wav, 20, 2), 1u);      // PCM
    EXPECT_EQ(Le(wav, 22, 2), 1u);      // mono
    EXPECT_EQ(Le(wav, 24, 4), 22050u);  // samples per second
    EXPECT_EQ(Le(wav, 28, 4), 44100u);  // bytes per second
    EXPECT_EQ(Le(wav, 32, 2), 2u);      // block alignment
    EXPECT_EQ(Le(wav, 34, 2), 16u);     // bits per sample

    const double ms = dataLength / 2 * 1000.0 / 22050;
    EXPECT_GE(ms, 50.0);
    EXPECT_LE(ms, 900.0);
    int peak = 0;
    for (size_t at = 44; at + 1 < wav.size(); at += 2) {
      peak = std::max(peak, std::abs(static_cast<int>(static_cast<int16_t>(Le(wav, at, 2)))));
    }
    // Audible, but well clear of full scale.
    EXPECT_GT(peak, 32767 / 8);
    EXPECT_LT(peak, 32767 * 6 / 10);
    // Starts and ends in silence, so no click.
    EXPECT_LT(std::abs(static_cast<int16_t>(Le(wav, 44, 2))), 64);
    EXPECT_LT(std::abs(static_cast<int16_t>(Le(wav, wav.size() - 2, 2))), 64);
  }
}

}  // namespace
