// hexscale: writes a PNG of the game's picture as the game's window shows it on a screen of another size (the
// picture fitted and centred, black bars around it, scaled by the game's own scaler), so that a screenshot of the
// real window can be compared with a headless picture pixel for pixel; and finds where a picture lies in a
// screenshot, for windows whose place the test cannot ask for (a Wayland compositor places them itself).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/png_file.h"
#include "platform/scaler.h"

namespace {

// Prints the left and top of the first place (row by row) where PICTURE lies in SCREEN exactly; 1 when nowhere.
int Find(const char* picturePath, const char* screenPath) {
  std::vector<uint8_t> picture, screen;
  int32_t width = 0, height = 0, screenWidth = 0, screenHeight = 0;
  if (!ReadPng(picturePath, picture, width, height) || !ReadPng(screenPath, screen, screenWidth, screenHeight)) {
    std::fprintf(stderr, "hexscale: %s or %s is not a PNG picture that can be read\n", picturePath, screenPath);
    return 2;
  }
  const size_t row = 3 * static_cast<size_t>(width), screenRow = 3 * static_cast<size_t>(screenWidth);
  for (int32_t top = 0; top + height <= screenHeight; ++top) {
    for (int32_t left = 0; left + width <= screenWidth; ++left) {
      int32_t y = 0;
      while (y < height && std::memcmp(&screen[(top + y) * screenRow + 3 * static_cast<size_t>(left)],
                                       &picture[y * row], row) == 0) {
        ++y;
      }
      if (y == height) {
        std::printf("%d %d\n", left, top);
        return 0;
      }
    }
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--find") == 0) return Find(argv[2], argv[3]);
  if (argc != 5) {
    std::fprintf(stderr, "usage: hexscale PICTURE.png WIDTH HEIGHT OUT.png\n"
                         "       hexscale --find PICTURE.png SCREEN.png\n"
                         "Shows PICTURE on a WIDTH x HEIGHT screen as the game's window does, into OUT; or prints\n"
                         "where PICTURE lies in SCREEN, pixel for pixel (exit status 1 when it is nowhere).\n");
    return 2;
  }
  std::vector<uint8_t> picture;
  int32_t width = 0, height = 0;
  if (!ReadPng(argv[1], picture, width, height)) {
    std::fprintf(stderr, "hexscale: %s is not a PNG picture that can be read\n", argv[1]);
    return 1;
  }
  const long screenWidth = std::strtol(argv[2], nullptr, 10), screenHeight = std::strtol(argv[3], nullptr, 10);
  if (screenWidth < 1 || screenHeight < 1 || screenWidth > 16384 || screenHeight > 16384) {
    std::fprintf(stderr, "hexscale: a screen of %s x %s pixels cannot be shown\n", argv[2], argv[3]);
    return 1;
  }
  // Blue, green, red bytes into 32-bit pixels and back: the window's own format.
  std::vector<uint8_t> source(4 * static_cast<size_t>(width) * height);
  for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
    source[4 * i] = picture[3 * i];
    source[4 * i + 1] = picture[3 * i + 1];
    source[4 * i + 2] = picture[3 * i + 2];
    source[4 * i + 3] = 0xFF;
  }
  const auto w = static_cast<int32_t>(screenWidth), h = static_cast<int32_t>(screenHeight);
  std::vector<uint8_t> screen(4 * static_cast<size_t>(w) * h);
  for (size_t i = 3; i < screen.size(); i += 4) screen[i] = 0xFF;
  const ScaleRect shown = FitPicture(width, height, w, h);
  Scaler scaler(width, height, shown.width, shown.height);
  scaler.Scale(PixelView32{source.data(), width, height, 4 * width}, ScaleRect{0, 0, width, height},
               PixelView32{screen.data() + 4 * (static_cast<size_t>(shown.y) * w + shown.x), shown.width, shown.height,
                           4 * w});
  std::vector<uint8_t> out(3 * static_cast<size_t>(w) * h);
  for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) {
    out[3 * i] = screen[4 * i];
    out[3 * i + 1] = screen[4 * i + 1];
    out[3 * i + 2] = screen[4 * i + 2];
  }
  if (!WritePng(PixelView{out.data(), w, h, 3 * w}, argv[4])) {
    std::fprintf(stderr, "hexscale: %s cannot be written\n", argv[4]);
    return 1;
  }
  return 0;
}
