// Fuzzes the reading of compiled catalogues: any bytes are a catalogue or not, and every entry kept is whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "lang/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lang::Catalogue catalogue;
  catalogue.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const auto& [original, translation] : catalogue.Entries()) {
    if (translation.empty() || !lang::IsUtf8(translation)) std::abort();
    catalogue.Find("", original);
  }
  return 0;
}
