// Writes the starting corpus of fuzz_clip_load: the test fixtures' clip files and a bare JPEG stream.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "clip_fixtures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  std::vector<std::vector<uint8_t>> seeds = fixtures::AllClips();
  std::unique_ptr<OBitmap> picture(fixtures::TwoColors(24, 16, 0x3050F0, 0xF0A030));
  // The stream starts with FF D8, which sends it down the fuzz target's JPEG branch; the three
  // clip files take the other.
  seeds.push_back(clipwriter::EncodeJpeg(*picture, 75));
  for (size_t i = 0; i < seeds.size(); ++i) {
    const std::string path = std::string(argv[1]) + "/seed-" + std::to_string(i);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // The fclose result counts too, since buffered bytes may fail to reach the disk only then. A
    // short write stops the program with 1.
    if (!file || std::fwrite(seeds[i].data(), 1, seeds[i].size(), file) != seeds[i].size() || std::fclose(file) != 0) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
