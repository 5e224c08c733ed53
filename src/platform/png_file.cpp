// PNG writing through libpng's simplified interface.
#include "platform/png_file.h"

#include <png.h>

#include <cstring>

bool WritePng(const PixelView& pixels, const std::string& path) {
  if (!pixels.bits || pixels.width <= 0 || pixels.height <= 0) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(pixels.width);
  image.height = static_cast<png_uint_32>(pixels.height);
  image.format = PNG_FORMAT_BGR;
  const int ok = png_image_write_to_file(&image, path.c_str(), 0, pixels.bits, pixels.rowLength, nullptr);
  png_image_free(&image);
  return ok != 0;
}
