// Text in a given style, drawn and measured by the platform's font rasteriser.
#include <string>

#include "gfx/bitmap.h"
#include "platform/fonts.h"

namespace {

// The request borrows the style's face name, so it lives no longer than the style.
FontRequest FontOf(const TextStyle& style) {
  FontRequest font;
  // Face names are at most 31 characters long.
  font.faceName = std::string_view(style.faceName).substr(0, 31);
  font.pointSize = style.pointSize;
  font.bold = (style.styleFlags & TextStyle::kBold) != 0;
  font.italic = (style.styleFlags & TextStyle::kItalic) != 0;
  font.underline = (style.styleFlags & TextStyle::kUnderline) != 0;
  return font;
}

}  // namespace

void OBitmap::DrawText(std::string_view text, int32_t x, int32_t y, const TextStyle& style) {
  if (!HasPixels()) return;
  DrawTextCell(PixelAccess(), x, y, FontOf(style), text, style.textColor, style.backColor);
}

bool OBitmap::MeasureText(std::string_view text, const TextStyle& style, int32_t* width, int32_t* height) {
  if (!HasPixels()) return false;
  return MeasureTextCell(FontOf(style), text, width, height);
}

bool OBitmap::FontHas(std::string_view text, const TextStyle& style) {
  return FontHasCharacters(FontOf(style), text);
}
