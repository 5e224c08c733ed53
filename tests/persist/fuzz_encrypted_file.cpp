// Fuzzes the reading of enciphered data files and, when one reads, the configuration text inside.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "build_keys.h"
#include "persist/cipher.h"
#include "persist/config.h"
#include "persist/encrypted_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  for (const char* key : {kSettingsKey, kDefinitionsKey}) {
    std::string text;
    if (DecodeEncryptedFile(file, text, key)) {
      OConfig config;
      config.Parse(text);
    }
  }
  // The clip reader's use: a block count and a capacity that may not match.
  const int32_t count = static_cast<int32_t>(size);
  std::vector<uint8_t> plain(size / 2 + 1);
  DecipherBuffer(data, count, plain.data(), static_cast<int32_t>(plain.size()), kPictureKey);
  return 0;
}
