// Fuzzes the configuration text reader with every getter on every key found, and the writer on the result.
#include <cstddef>
#include <cstdint>
#include <string>

#include "persist/config.h"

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
  return 0;
}
