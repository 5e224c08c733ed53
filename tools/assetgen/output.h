// Writing generated files: only when their bytes change, so the build and the game see stable files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Writes bytes to path (creating its folder) through a temporary file, unless the file already
// holds exactly these bytes. False with a message on stderr when the file cannot be written.
bool WriteIfChanged(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace assetgen
