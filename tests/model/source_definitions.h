// The game definitions for fuzz targets and seed writers, read from the readable source the build enciphers.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/definitions_file.h"
#include "persist/encrypted_file.h"

// The definitions, read once; a build without the source text cannot test anything, so it stops loudly.
inline const OConfig& SourceDefinitions() {
  static const OConfig definitions = [] {
    const std::string path = std::string(HEX_SOURCE_DIR) + "/data/definitions.txt";
    std::string text;
    OConfig read;
    if (!ReadWholeFile(path.c_str(), text, kMaxEncryptedFileSize) || read.Parse(text) != 0) {
      std::fprintf(stderr, "cannot read the game definitions %s\n", path.c_str());
      std::abort();
    }
    return read;
  }();
  return definitions;
}
