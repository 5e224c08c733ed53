// Turns the generator's clips into clip files with the project's clip writer.
#pragma once

#include <cstdint>
#include <vector>

#include "pictures.h"

namespace assetgen {

// Opaque pictures become enciphered JPEG, soft-edged ones raw pixels with their transparency plane.
std::vector<uint8_t> ClipFileBytes(const ClipSpec& clip);

}  // namespace assetgen
