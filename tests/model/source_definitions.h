// The game definitions for fuzz targets and seed writers, read from the readable source the build enciphers.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/definitions_file.h"
#include "persist/encrypted_file.h"

// Fills the definitions store once; a build without the source text cannot test anything, so it stops loudly.
inline void LoadSourceDefinitions() {
  static bool loaded = false;
  if (loaded) return;
  const std::string path = std::string(HEX_SOURCE_DIR) + "/data/definitions.txt";
  std::string text;
  if (!ReadWholeFile(path.c_str(), text, kMaxEncryptedFileSize) || gameDefinitions.Parse(text) != 0) {
    std::fprintf(stderr, "cannot read the game definitions %s\n", path.c_str());
    std::abort();
  }
  loaded = true;
}
