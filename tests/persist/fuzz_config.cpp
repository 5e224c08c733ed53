// Fuzzes the configuration text reader with every getter on every key found, the writer on the result, and the
// merge of a settings file found on disk with this copy's own (the file is outside input: another program, or
// damage, may have written anything that deciphers).
#include <cstddef>
#include <cstdint>
#include <string>

#include "persist/config.h"
#include "persist/scores.h"
#include "persist/settings_sync.h"
#include "persist/statistics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OConfig config;
  config.Parse(std::string(reinterpret_cast<const char*>(data), size));
  for (const auto& entry : config.Values()) {
    config.GetInt(entry.first, 0);
    config.GetIntArray(entry.first);
    config.GetString(entry.first);
  }
  const std::string text = config.ToText();
  OConfig again;
  again.Parse(text);

  // This copy started on the text and changed a little; the file now holds the text again.
  SettingsSync sync([](const std::string& key) { return key.starts_with("field."); });
  OConfig mine = config;
  sync.Start(config, mine);
  TScoresTable scores;
  scores.Read(mine);
  scores.AddRecord("1-1-126\tFuzz\t0\t100", false, 5);
  mine.SetInt("Game.Options.Level", 1);
  TStatistics statistics;
  statistics.Read(mine);
  statistics.Count({0, 1, Opponent::None}, {100, true, 5, 2}, 1);
  statistics.ClearList({6, 0, Opponent::Computer});
  sync.GameChanged();
  OConfig merged = sync.Merge(mine, scores, statistics, &config, 1);
  merged.ToText();
  return 0;
}
