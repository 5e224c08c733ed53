// Saving a picture as a PNG file, so that tests and tools can show what they drew.
#include "gfx/bitmap.h"
#include "platform/png_file.h"

bool SavePng(const OBitmap& bitmap, const std::string& path) {
  if (!bitmap.HasPixels()) return false;
  return WritePng(const_cast<OBitmap&>(bitmap).PixelAccess(), path);
}
