// JPEG encoding of the opaque pictures, with libjpeg-turbo.
#pragma once

#include <cstdint>
#include <vector>

#include "clipspec.h"

namespace assetgen {

// Baseline JPEG of an opaque picture, full colour resolution so small text stays crisp.
std::vector<uint8_t> EncodeJpeg(const Picture& pic, int quality = 92);

}  // namespace assetgen
