// A view of 24-bit pixels (blue, green, red bytes; top row first) that the platform can draw into or show.
#pragma once

#include <cstdint>

struct PixelView {
  uint8_t* bits = nullptr;  // first byte of the top row
  int32_t width = 0;
  int32_t height = 0;
  int32_t rowLength = 0;    // bytes from one row to the next
};
