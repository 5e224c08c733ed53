// Fuzzes the score text reader, the writer and reader on what it loaded, the marks and times kept beside the
// table, and the merge of two tables.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "persist/config.h"
#include "persist/scores.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TScoresTable table;
  table.LoadFromText(text);
  table.AddRecord(text);
  TScoresTable again;
  again.LoadFromText(table.ToText());
  if (!table.records().empty()) {
    const std::string& key = table.records().begin()->second.list_key;
    table.Qualifies(key, table.records().rbegin()->first);
    again.RemoveList(key, 1);
    again.Merge(table);
  }
  // The same bytes as every text kept beside the table.
  OConfig settings;
  for (const char* key : {"Game.Scores.Table", "Game.Scores.Guided", "Game.Scores.Entered", "Game.Scores.Cleared"}) {
    settings.SetString(key, text);
  }
  TScoresTable read;
  read.Read(settings);
  read.Merge(again);
  read.Write(settings);
  return 0;
}
