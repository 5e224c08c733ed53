// 24-bit pixels to a PNG file and back, so that tests and tools can show what was drawn and compare it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pixels.h"

bool WritePng(const PixelView& pixels, const std::string& path);

// Reads a PNG file as 24-bit pixels (blue, green, red; rows without padding). False, with nothing read, when the
// file is missing, damaged or larger than 16384 pixels on a side.
bool ReadPng(const std::string& path, std::vector<uint8_t>& pixels, int32_t& width, int32_t& height);
