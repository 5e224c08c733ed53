// The font rasteriser over fontconfig (face names to font files) and FreeType (glyphs).
#include "platform/fonts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include "platform/utf8.h"

namespace {

constexpr int kDotsPerInch = 96;

struct LoadedFont {
  FT_Face face = nullptr;
  std::string family;
  bool emboldenGlyphs = false;  // bold asked for, only a lighter face installed
  bool slantGlyphs = false;     // italic asked for, only an upright face installed
  // Each character's advance in whole pixels, by the em size in pixels and the character: text is measured far
  // more often than drawn (every word of a wrapped layout, every trial of a page break), and a glyph load costs.
  mutable std::unordered_map<uint64_t, int32_t> advances;
};

// Fonts are opened once per face name and style and kept for the life of the program.
class FontCache {
 public:
  ~FontCache() {
    for (auto& [key, font] : fonts_) {
      if (font.face) FT_Done_Face(font.face);
    }
    if (library_) FT_Done_FreeType(library_);
    if (fontconfigReady_) FcFini();
  }

  // Null when fontconfig or FreeType cannot give a font.
  const LoadedFont* Get(std::string_view faceName, bool bold, bool italic) {
    auto key = std::make_tuple(std::string(faceName), bold, italic);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second.face ? &found->second : nullptr;
    LoadedFont& font = fonts_[key];
    Open(std::get<0>(key), bold, italic, &font);
    return font.face ? &font : nullptr;
  }

 private:
  void Open(const std::string& faceName, bool bold, bool italic, LoadedFont* font) {
    if (!fontconfigReady_) fontconfigReady_ = FcInit();
    if (!library_ && FT_Init_FreeType(&library_) != 0) library_ = nullptr;
    if (!fontconfigReady_ || !library_) return;

    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(faceName.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return;

    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FT_New_Face(library_, reinterpret_cast<const char*>(file), index, &font->face) != 0) {
      font->face = nullptr;
    }
    if (font->face && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
      font->family = reinterpret_cast<const char*>(family);
    }
    font->emboldenGlyphs = bold && weight < FC_WEIGHT_DEMIBOLD;
    font->slantGlyphs = italic && slant == FC_SLANT_ROMAN;
    FcPatternDestroy(match);
  }

  FT_Library library_ = nullptr;
  bool fontconfigReady_ = false;
  std::map<std::tuple<std::string, bool, bool>, LoadedFont> fonts_;
};

FontCache& Fonts() {
  static FontCache cache;
  return cache;
}

// A font set to the request's size; null when none can be loaded.
const LoadedFont* Prepare(const FontRequest& request) {
  const LoadedFont* font = Fonts().Get(request.faceName, request.bold, request.italic);
  if (!font) return nullptr;
  // Point size to the em height in pixels, rounded as the desktop's MulDiv does.
  const int64_t points = std::clamp<int64_t>(std::llabs(request.pointSize), 1, 1000);
  const auto pixels = static_cast<FT_UInt>((points * kDotsPerInch + 36) / 72);
  if (FT_Set_Pixel_Sizes(font->face, 0, pixels) != 0) return nullptr;
  if (font->slantGlyphs) {
    FT_Matrix shear = {0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees
    FT_Set_Transform(font->face, &shear, nullptr);
  } else {
    FT_Set_Transform(font->face, nullptr, nullptr);
  }
  return font;
}

int32_t Ascent(FT_Face face) { return static_cast<int32_t>((face->size->metrics.ascender + 63) >> 6); }
int32_t Descent(FT_Face face) { return static_cast<int32_t>((-face->size->metrics.descender + 63) >> 6); }

// Loads a glyph (rendered when asked); false for characters the cell skips.
bool LoadGlyph(const LoadedFont& font, char32_t c, bool render) {
  if (c < 0x20 || c == 0x7F) return false;  // control characters take no room
  if (FT_Load_Char(font.face, c, FT_LOAD_DEFAULT) != 0) return false;
  if (font.emboldenGlyphs) FT_GlyphSlot_Embolden(font.face->glyph);
  if (render && FT_Render_Glyph(font.face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
  return true;
}

int32_t CellWidth(const LoadedFont& font, std::string_view text) {
  int64_t width = 0;
  const uint64_t size = static_cast<uint64_t>(font.face->size->metrics.x_ppem) << 32;
  for (size_t at = 0; at < text.size();) {
    const char32_t c = NextUtf8Character(text, &at);
    auto [known, added] = font.advances.try_emplace(size | c, 0);
    if (added && LoadGlyph(font, c, false)) known->second = static_cast<int32_t>((font.face->glyph->advance.x + 32) >> 6);
    width += known->second;
  }
  return static_cast<int32_t>(std::min<int64_t>(width, INT32_MAX));
}

// Where drawing may go: the cell, within the view.
struct Clip {
  int64_t left, top, right, bottom;  // right and bottom exclusive
};

void BlendSpan(const PixelView& target, const Clip& clip, int64_t x0, int64_t x1, int64_t y,
               const uint8_t* coverage, const uint8_t color[3]) {
  if (y < clip.top || y >= clip.bottom) return;
  for (int64_t x = std::max(x0, clip.left); x < std::min(x1, clip.right); ++x) {
    const int a = coverage ? coverage[x - x0] : 255;
    if (a == 0) continue;
    uint8_t* p = target.bits + y * target.rowLength + x * 3;
    for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>((p[k] * (255 - a) + color[k] * a + 127) / 255);
  }
}

}  // namespace

std::string ResolveFontFamily(std::string_view faceName, bool bold, bool italic) {
  const LoadedFont* font = Fonts().Get(faceName, bold, italic);
  return font ? font->family : std::string();
}

bool MeasureTextCell(const FontRequest& request, std::string_view text, int32_t* width, int32_t* height) {
  const LoadedFont* font = Prepare(request);
  if (!font) return false;
  *width = CellWidth(*font, text);
  *height = Ascent(font->face) + Descent(font->face);
  return true;
}

bool FontHasCharacters(const FontRequest& request, std::string_view text) {
  const LoadedFont* font = Fonts().Get(request.faceName, request.bold, request.italic);
  if (!font) return false;
  for (size_t at = 0; at < text.size();) {
    if (FT_Get_Char_Index(font->face, NextUtf8Character(text, &at)) == 0) return false;
  }
  return true;
}

bool DrawTextCell(const PixelView& target, int32_t x, int32_t y, const FontRequest& request, std::string_view text,
                  int32_t textColor, int32_t backColor) {
  const LoadedFont* font = Prepare(request);
  if (!font) return false;
  if (!target.bits) return true;
  FT_Face face = font->face;
  const int32_t ascent = Ascent(face);
  const int64_t width = CellWidth(*font, text);
  const int64_t height = ascent + Descent(face);
  const uint8_t back[3] = {static_cast<uint8_t>(backColor), static_cast<uint8_t>(backColor >> 8),
                           static_cast<uint8_t>(backColor >> 16)};
  const uint8_t ink[3] = {static_cast<uint8_t>(textColor), static_cast<uint8_t>(textColor >> 8),
                          static_cast<uint8_t>(textColor >> 16)};
  // Glyphs that reach beyond their advance are cut at the cell, so the cell is all the text ever covers.
  const Clip clip{std::max<int64_t>(x, 0), std::max<int64_t>(y, 0), std::min<int64_t>(x + width, target.width),
                  std::min<int64_t>(y + height, target.height)};
  for (int64_t row = y; row < y + height; ++row) BlendSpan(target, clip, x, x + width, row, nullptr, back);

  const int64_t baseline = int64_t{y} + ascent;
  int64_t pen = x;
  for (size_t at = 0; at < text.size();) {
    if (!LoadGlyph(*font, NextUtf8Character(text, &at), true)) continue;
    const FT_GlyphSlot glyph = face->glyph;
    const FT_Bitmap& bitmap = glyph->bitmap;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
      const int64_t left = pen + glyph->bitmap_left;
      for (unsigned row = 0; row < bitmap.rows; ++row) {
        BlendSpan(target, clip, left, left + bitmap.width, baseline - glyph->bitmap_top + row,
                  bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch, ink);
      }
    }
    pen += (glyph->advance.x + 32) >> 6;
  }

  if (request.underline) {
    const FT_Fixed scale = face->size->metrics.y_scale;
    const int64_t thickness = std::max<int64_t>(1, (FT_MulFix(face->underline_thickness, scale) + 32) >> 6);
    const int64_t top = baseline - ((FT_MulFix(face->underline_position, scale) + 32) >> 6);
    for (int64_t row = top; row < top + thickness; ++row) BlendSpan(target, clip, x, x + width, row, nullptr, ink);
  }
  return true;
}
