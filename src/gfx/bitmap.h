// The off-screen 24-bit picture: shared pixels, transparency, blits, text and JPEG decoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/rect.h"
#include "platform/pixels.h"

// What the blits found in a picture's rows, once: the runs of pixels to copy, to mix and (left out) to skip.
// A picture with a transparency plane has runs of opaque and of blended pixels; a keyed picture has runs of
// pixels other than its key. Blended pixels carry their mix ready made, per colour byte: the new byte is
// (base + weight * old byte) >> 8, with base = (256 - t) * source byte and weight = t (an opaque pixel has
// weight 0, a transparent one base 0 and weight 256). A run to mix takes in gaps of up to two pixels between
// blended pixels, and its bytes go on past its end, as far as the row allows, to a multiple of eight, so that
// it is mixed eight bytes at a time without a tail; the pixels it reaches into come out right either way.
struct BlitRuns {
  struct Run {
    uint16_t start, end;  // pixels of the row, end exclusive
    int32_t mix;          // -1: copied; otherwise the run's first colour byte in base and weight
    int32_t mixBytes;     // the bytes of base and weight from there, the run's own and those past its end
  };
  int32_t key = -1;                  // the colour key the runs of a keyed picture were found for
  std::vector<uint32_t> rowRuns;     // the runs of row r are runs[rowRuns[r]] .. runs[rowRuns[r + 1] - 1]
  std::vector<Run> runs;
  std::vector<uint16_t> base, weight;
};

// Pixels shared by every bitmap made from one another by copying.
struct PixelData {
  std::vector<uint8_t> pixels;     // rows top first, blue/green/red, rowLength apart, one spare row
  std::vector<uint8_t> alphaPlane; // empty = none; width*height bytes then width+1 spare 255s
  int32_t width = 0;
  int32_t height = 0;
  int32_t rowLength = 0;
  // Found at the first blit and kept while the pixels stay as they are: every OBitmap operation that may
  // change them (PixelAccess and AlphaAccess included) lets them go.
  std::unique_ptr<BlitRuns> alphaRuns, keyRuns;
};

// How DrawText and MeasureText set a text: face, size, style flags and the colours of the glyphs and their cell.
struct TextStyle {
  static constexpr int32_t kBold = 1;
  static constexpr int32_t kItalic = 2;
  static constexpr int32_t kUnderline = 4;

  int32_t textColor = 0x000000;
  int32_t backColor = 0xFFFFFF;
  int32_t styleFlags = 0;
  int32_t pointSize = 10;
  std::string faceName = "Arial";  // only the first 31 characters count
};

class OBitmap {
 public:
  // The largest picture the program makes; anything bigger is damaged input.
  static constexpr int32_t kMaxSide = 16384;
  static constexpr int64_t kMaxPixels = int64_t{1} << 24;

  OBitmap();
  OBitmap(int32_t width, int32_t height);
  // Shares the other's pixels and copies its offsets, colour key and blend level;
  // the frame action and the fill colour keep their defaults.
  OBitmap(const OBitmap& other);
  OBitmap& operator=(const OBitmap&) = delete;

  // A fresh, unshared picture filled with fillColour (fill -1 keeps the current fillColour).
  bool Create(int32_t width, int32_t height, int32_t fill = -1);
  void Fill();
  void Fill(const Rect& rect);
  // -1 takes the top-left pixel's colour; any other value is stored as it is.
  void SetColorKey(int32_t color);

  void Blit(const OBitmap* source, int32_t x, int32_t y, const Rect* sourceRect = nullptr);
  // The same blit tested pixel by pixel, without the source's runs: what Blit must match byte for byte.
  void BlitPlain(const OBitmap* source, int32_t x, int32_t y, const Rect* sourceRect = nullptr);
  void BlitFiltered(const OBitmap* source, double x, double y, const Rect* sourceRect = nullptr);

  // Text in the style, its cell's top-left corner at (x, y), the cell opaque in the style's backColour.
  void DrawText(std::string_view text, int32_t x, int32_t y, const TextStyle& style);
  // The cell's size; false (outputs untouched) when the text cannot be measured.
  bool MeasureText(std::string_view text, const TextStyle& style, int32_t* width, int32_t* height);
  // Whether the style's font draws every character of the text with a glyph of its own.
  static bool FontHas(std::string_view text, const TextStyle& style);

  // The pixel rows; empty view when there are no pixels.
  PixelView PixelAccess();
  // Replaces the pixels with the decoded image; a damaged stream keeps the rows decoded so far, and one that
  // is no picture at all leaves the bitmap as it was. False only for an image too big to be one of ours
  // (more than pixelLimit pixels, or a side beyond kMaxSide): it is refused before anything is allocated and
  // the bitmap is left as it was.
  bool DecodeJpeg(const uint8_t* data, size_t length, int64_t pixelLimit = kMaxPixels);

  // The transparency plane, all 255 (transparent), for the clip file reader to fill.
  bool CreateAlphaPlane();
  // The transparency plane's bytes to write into, row by row without padding; null when there is none.
  uint8_t* AlphaAccess();

  bool HasPixels() const { return !pixelData->pixels.empty(); }
  int32_t Width() const { return pixelData->width; }
  int32_t Height() const { return pixelData->height; }
  // The colour 0xRRGGBB at (x, y), or -1 outside the picture.
  int32_t Pixel(int32_t x, int32_t y) const;

  int32_t offsetX = 0;
  int32_t offsetY = 0;
  int32_t fillColor = 0xFFFFFF;
  int32_t blendLevel = 0;
  std::shared_ptr<PixelData> pixelData;
  int32_t frameAction = 0;
  int32_t actionArg1 = 0;
  int32_t actionArg2 = 0;
  int32_t colorKey = -1;

 private:
  // The pixels are about to change: the runs found in them no longer hold.
  void Changing();
  void BlitPixels(const OBitmap* source, int32_t x, int32_t y, const Rect* sourceRect, bool useRuns);
};

// Writes the picture as a 24-bit PNG file; false when there are no pixels or the file cannot be written.
bool SavePng(const OBitmap& bitmap, const std::string& path);
