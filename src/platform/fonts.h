// The font rasteriser: text of a face name, point size and style drawn into 24-bit pixels, at 96 dots per inch.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pixels.h"

struct FontRequest {
  std::string_view faceName;  // resolved through fontconfig, e.g. "Arial" to a metric-compatible family
  int32_t pointSize = 10;
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

// The family fontconfig picks for a face name ("Liberation Sans" for "Arial" on Debian); empty if none.
std::string ResolveFontFamily(std::string_view faceName, bool bold, bool italic);

// The size of the text's cell: the sum of the advances by the font's ascent plus descent.
// False when no font can be loaded; the outputs are then untouched.
bool MeasureTextCell(const FontRequest& font, std::string_view text, int32_t* width, int32_t* height);

// Whether the font has a glyph of its own for every character of the text (UTF-8), so that none of them would be
// drawn as the font's box for a missing character. False when no font can be loaded.
bool FontHasCharacters(const FontRequest& font, std::string_view text);

// Fills the cell with its top-left corner at (x, y) in backColour and blends the antialiased glyphs from it
// to textColour (both 0xRRGGBB); everything is clipped to the cell and the view. Text is UTF-8; bytes that are not are
// taken as Latin-1. False when no font can be loaded.
bool DrawTextCell(const PixelView& target, int32_t x, int32_t y, const FontRequest& font, std::string_view text,
                  int32_t textColor, int32_t backColor);
