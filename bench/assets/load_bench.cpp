// Loading the whole game data set as the game does at start-up: definitions, shared tables, game pictures, sounds.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "build_keys.h"
#include "gfx/clip.h"
#include "persist/config.h"
#include "persist/encrypted_file.h"

namespace {

// Times one complete load of the data set per iteration, from files on disk to objects in memory.
// Two fixed name lists, built once before timing, drive the loop: the definitions are read and
// parsed first, then the pictures, then the sounds. A failed load ends the benchmark with an
// error, so a partial set never yields a timing.
std::vector<std::string> ClipFiles() {
  std::vector<std::string> files = {"clp/i1.clp"};
  for (int i = 0; i <= 10; ++i) files.push_back("clp/bg" + std::to_string(i) + ".clp");
  for (int i = 0; i <= 20; ++i) files.push_back("clp/but" + std::to_string(i) + ".clp");
  for (int i = 0; i <= 11; ++i) files.push_back("clp/jp" + std::to_string(i) + ".clp");
  for (const char* f : {"clp/g2.clp", "clp/g3.clp", "clp/num2.clp", "clp/g1.clp", "clp/hc12.clp", "clp/num1.clp"}) {
    files.push_back(f);
  }
  return files;
}

std::vector<std::string> SoundFiles() {
  std::vector<std::string> files;
  for (int i = 0; i <= 2; ++i) files.push_back("wav/i" + std::to_string(i) + ".wav");
  for (int i = 0; i <= 9; ++i) files.push_back("wav/g" + std::to_string(i) + ".wav");
  return files;
}

void BM_LoadGameDataAtStartUp(benchmark::State& state) {
  const std::string dir = HEX_BENCH_DATA_DIR;
  const std::vector<std::string> clipFiles = ClipFiles(), soundFiles = SoundFiles();
  int64_t bytes = 0;
  // The loaded objects live inside the loop body, so freeing them is timed too.
  for (auto _ : state) {
    // Reset each pass, so the counter shows one load, not the sum over iterations.
    bytes = 0;
    std::string definitionsText;
    OConfig definitions;
    // Parsing runs only after a successful read; a nonzero result from it counts as failure.
    if (!ReadEncryptedFile((dir + "/main.dat").c_str(), definitionsText, kDefinitionsKey) ||
        definitions.Parse(definitionsText) != 0) {
      state.SkipWithError("main.dat does not load");
      return;
    }
    std::vector<std::unique_ptr<OClip>> clips;
    for (const std::string& file : clipFiles) {
      clips.push_back(std::make_unique<OClip>());
      if (!clips.back()->Load(dir + "/" + file)) {
        state.SkipWithError(("cannot load " + file).c_str());
        return;
      }
    }
    std::vector<std::string> sounds(soundFiles.size());
    for (size_t i = 0; i < soundFiles.size(); ++i) {
      if (!ReadWholeFile((dir + "/" + soundFiles[i]).c_str(), sounds[i], 1 << 24)) {
        state.SkipWithError(("cannot read " + soundFiles[i]).c_str());
        return;
      }
      bytes += static_cast<int64_t>(sounds[i].size());
    }
    for (const auto& clip : clips) {
      // Three bytes a pixel, without alpha planes: an 800 x 600 frame adds 1,440,000. Widening
      // first keeps the product in 64 bits.
      for (const OBitmap* frame : clip->frames) bytes += int64_t{frame->Width()} * frame->Height() * 3;
      // Goes one level down; clips nested deeper would not be counted.
      for (const OClip* sub : clip->subClips) {
        for (const OBitmap* frame : sub->frames) bytes += int64_t{frame->Width()} * frame->Height() * 3;
      }
    }
    benchmark::DoNotOptimize(clips.data());
    benchmark::DoNotOptimize(sounds.data());
  }
  // 51 pictures, 13 sounds and main.dat make 65, though main.dat adds nothing to the byte count.
  state.counters["files"] = static_cast<double>(clipFiles.size() + soundFiles.size() + 1);
  state.counters["decoded_MB"] = static_cast<double>(bytes) / (1 << 20);
}
BENCHMARK(BM_LoadGameDataAtStartUp)->Unit(benchmark::kMillisecond);

}  // namespace
