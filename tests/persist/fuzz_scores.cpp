// Fuzzes the score text reader, and the writer and reader on what it loaded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
  return 0;
}
