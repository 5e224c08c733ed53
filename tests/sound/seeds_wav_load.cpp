// Writes the starting corpus of fuzz_wav_load: canonical WAV files of each sample layout the game accepts, and
// one with the chunks a sound editor adds.
#include <cstdio>
#include <string>
#include <vector>

#include "sound/wav_fixtures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  const std::vector<std::vector<uint8_t>> seeds = {
      fixtures::Beep(5), fixtures::Wav(2, 11025, 8, {1, 2, 3, 4, 5}), fixtures::Wav(2, 44100, 16, {1, 2, 3, 4, 5, 6, 7}),
      fixtures::Riff({{"LIST", {'I', 'N', 'F', 'O', 'I', 'S', 'F', 'T', 1, 0, 0, 0, 'x'}},
                      {"fmt ", fixtures::FormatBody(1, 22050, 16, {0, 0})},
                      {"fact", {2, 0, 0, 0}},
                      {"data", {1, 2, 3, 4}}})};
  for (size_t i = 0; i < seeds.size(); ++i) {
    const std::string path = std::string(argv[1]) + "/seed-" + std::to_string(i);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(seeds[i].data(), 1, seeds[i].size(), file) != seeds[i].size() || std::fclose(file) != 0) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
