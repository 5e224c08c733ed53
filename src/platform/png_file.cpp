// PNG writing and reading through libpng's simplified interface.
#include "platform/png_file.h"

#include <png.h>

#include <cstring>

// Passes blue, green, red pixels to and from PNG files, each call with its own zeroed png_image
// that carries the version libpng checks.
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

bool ReadPng(const std::string& path, std::vector<uint8_t>& pixels, int32_t& width, int32_t& height) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Checked before allocating, which caps the buffer at 16384 x 16384 x 3 bytes.
  if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
    png_image_free(&image);
    return false;
  }
  // Set before PNG_IMAGE_SIZE, which depends on it; libpng converts whatever the file holds to
  // this format.
  image.format = PNG_FORMAT_BGR;
  std::vector<uint8_t> read(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, read.data(), 0, nullptr)) return false;
  // Swapped in only after the whole read succeeded, so a failure leaves the caller's pixels and
  // sizes untouched.
  pixels.swap(read);
  width = static_cast<int32_t>(image.width);
  height = static_cast<int32_t>(image.height);
  return true;
}
