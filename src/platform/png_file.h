// Writing 24-bit pixels to a PNG file, so that tests and tools can show what was drawn.
#pragma once

#include <string>

#include "platform/pixels.h"

bool WritePng(const PixelView& pixels, const std::string& path);
