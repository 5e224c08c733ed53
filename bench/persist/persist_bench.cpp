// Speed of the cipher (every clip picture is deciphered at start-up), of the configuration reader and writer, and
// of saving the settings file alone and shared with another copy of the game.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "build_keys.h"
#include "persist/cipher.h"
#include "persist/config.h"
#include "persist/ranges.h"
#include "persist/scores.h"
#include "persist/settings_file.h"
#include "persist/settings_sync.h"
#include "persist/statistics.h"

namespace {

void BM_DecipherBuffer(benchmark::State& state) {
  const int32_t size = static_cast<int32_t>(state.range(0));
  std::vector<uint8_t> plain(static_cast<size_t>(size), 0x5A);
  std::vector<uint8_t> sealed(static_cast<size_t>(size) + 8);
  std::vector<uint8_t> out(sealed.size());
  const int32_t length = EncipherBuffer(plain.data(), size, sealed.data(), size + 8, kPictureKey);
  for (auto _ : state) {
    benchmark::DoNotOptimize(DecipherBuffer(sealed.data(), length, out.data(), length, kPictureKey));
  }
  state.SetBytesProcessed(state.iterations() * length);
}
BENCHMARK(BM_DecipherBuffer)->Arg(64 * 1024)->Arg(1024 * 1024);

// A settings-sized store: options, a full score table and a saved board.
std::string SettingsText() {
  OConfig config;
  for (int i = 0; i < 20; ++i) config.SetInt("Game.Options.Value" + std::to_string(i), i);
  std::string table;
  for (int i = 0; i < 300; ++i) table += "1-2-126\tPlayer\t" + std::to_string(i % 27) + "\t" + std::to_string(i) + "\n";
  config.SetString("Game.Scores.Table", table);
  for (int row = 0; row < 23; ++row) config.SetIntArray("field.row" + std::to_string(row), std::vector<int32_t>(23, 3));
  return config.ToText();
}

void BM_ConfigParse(benchmark::State& state) {
  const std::string text = SettingsText();
  OConfig config;
  for (auto _ : state) benchmark::DoNotOptimize(config.Parse(text));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ConfigParse);

void BM_ConfigToText(benchmark::State& state) {
  OConfig config;
  config.Parse(SettingsText());
  for (auto _ : state) benchmark::DoNotOptimize(config.ToText());
}
BENCHMARK(BM_ConfigToText);

// With autosave the game writes its settings file after every completed move: the text, enciphered, written to
// a temporary file, flushed to the disk and renamed over the old one. This is the pause a move may cost.
void BM_SettingsFileSave(benchmark::State& state) {
  OConfig config;
  config.Parse(SettingsText());
  char folder[] = "/tmp/hexorbia-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    state.SkipWithError("no scratch folder");
    return;
  }
  const std::string path = std::string(folder) + "/hexorbia.dat";
  for (auto _ : state) benchmark::DoNotOptimize(WriteSettingsFile(path, config.ToText(), kSettingsKey));
  unlink(path.c_str());
  rmdir(folder);
}
BENCHMARK(BM_SettingsFileSave)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same save as two copies of the game share the file: the lock taken, the file read back, deciphered, parsed
// and merged with this copy's settings, table and statistics (a game counted at every save), then written as above. Beside the plain save it shows what
// sharing costs a move.
void BM_SharedSettingsSave(benchmark::State& state) {
  OConfig config;
  config.Parse(SettingsText());
  TScoresTable scores;
  scores.Read(config);
  // Statistics in every list a player can fill.
  TStatistics statistics;
  for (int32_t variant = 0; variant < kGameVariantCount; ++variant) {
    for (int32_t level = 0; level < kSkillLevelCount; ++level) {
      for (const Opponent o : {Opponent::None, Opponent::Person, Opponent::Computer}) {
        if ((o == Opponent::None) == (variant < kFirstTwoPlayerVariant)) {
          statistics.Count({variant, level, o}, {12345, true, 80, 9}, 1);
        }
      }
    }
  }
  statistics.Merge(nullptr, 1);
  statistics.Write(config);
  char folder[] = "/tmp/hexorbia-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    state.SkipWithError("no scratch folder");
    return;
  }
  const std::string path = std::string(folder) + "/hexorbia.dat";
  WriteSettingsFile(path, config.ToText(), kSettingsKey);
  SharedSettingsFile file(path, kSettingsKey);
  SettingsSync sync([](const std::string& key) { return key.starts_with("field."); });
  sync.Start(config, config);
  int64_t now = 1;
  const auto merge = [&](const std::string* text) {
    OConfig theirs;
    if (text) theirs.Parse(*text);
    return sync.Merge(config, scores, statistics, text ? &theirs : nullptr, ++now).ToText();
  };
  for (auto _ : state) {
    sync.GameChanged();
    statistics.Count({0, 0, Opponent::None}, {500, false, 30, 2}, now);
    benchmark::DoNotOptimize(file.Write(merge, 1000));
  }
  unlink(path.c_str());
  unlink((path + ".lock").c_str());
  rmdir(folder);
}
BENCHMARK(BM_SharedSettingsSave)->Unit(benchmark::kMillisecond)->UseRealTime();

// The ten best of every list, as the replays folder keeps their files after each game ends: a table of n records,
// each in a list of its own, the worst a settings file could once bring.
void BM_ScoresTopOfEveryList(benchmark::State& state) {
  TScoresTable table;
  for (int64_t i = 0; i < state.range(0); ++i) {
    table.AddRecord("1-2-126\tPlayer\t" + std::to_string(i) + "\t" + std::to_string(i % 1000));
  }
  for (auto _ : state) benchmark::DoNotOptimize(table.TopOfEveryList(10));
}
BENCHMARK(BM_ScoresTopOfEveryList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
