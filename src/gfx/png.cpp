// Saving a picture as a PNG file, so that tests and tools can show what they drew.
#include <png.h>

#include <cstring>

#include "gfx/bitmap.h"

bool SavePng(const OBitmap& bitmap, const std::string& path) {
  if (!bitmap.HasPixels()) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(bitmap.Width());
  image.height = static_cast<png_uint_32>(bitmap.Height());
  image.format = PNG_FORMAT_BGR;
  const int ok = png_image_write_to_file(&image, path.c_str(), 0, bitmap.pixelData->pixels.data(),
                                         bitmap.pixelData->rowLength, nullptr);
  png_image_free(&image);
  return ok != 0;
}
