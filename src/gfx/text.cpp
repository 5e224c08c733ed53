// Text in the process-wide style, drawn and measured by the platform's font rasteriser.
#include <string>

#include "gfx/bitmap.h"
#include "platform/fonts.h"

namespace {

FontRequest CurrentFont() {
  FontRequest font;
  // Face names are at most 31 characters long.
  font.faceName = std::string_view(currentTextStyle.faceName).substr(0, 31);
  font.pointSize = currentTextStyle.pointSize;
  font.bold = (currentTextStyle.styleFlags & TextStyle::kBold) != 0;
  font.italic = (currentTextStyle.styleFlags & TextStyle::kItalic) != 0;
  font.underline = (currentTextStyle.styleFlags & TextStyle::kUnderline) != 0;
  return font;
}

}  // namespace

void OBitmap::DrawText(std::string_view text, int32_t x, int32_t y) {
  if (!HasPixels()) return;
  DrawTextCell(PixelAccess(), x, y, CurrentFont(), text, currentTextStyle.textColour, currentTextStyle.backColour);
}

bool OBitmap::MeasureText(std::string_view text, int32_t* width, int32_t* height) {
  if (!HasPixels()) return false;
  return MeasureTextCell(CurrentFont(), text, width, height);
}
