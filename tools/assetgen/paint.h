// Drawing helpers over Cairo shared by every picture of the game: colours, shapes, text, bevels.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pictures.h"

namespace assetgen {

struct Rgb {
  double r, g, b;
};
constexpr Rgb Hex(uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighter(Rgb c, double t);  // towards white
Rgb Darker(Rgb c, double t);   // towards black

// The game's palette: deep blue-teal surfaces, pale steel edges, warm gold accents.
namespace palette {
inline constexpr Rgb kDeep = Hex(0x06141E);
inline constexpr Rgb kBoard = Hex(0x0C2E3C);
inline constexpr Rgb kBoardLight = Hex(0x15495A);
inline constexpr Rgb kPanel = Hex(0x10303F);
inline constexpr Rgb kPanelLight = Hex(0x1C4A5C);
inline constexpr Rgb kSteel = Hex(0x6E9AAC);
inline constexpr Rgb kSteelLight = Hex(0xB9D6E0);
inline constexpr Rgb kSteelDark = Hex(0x183544);
inline constexpr Rgb kInset = Hex(0x051019);
inline constexpr Rgb kText = Hex(0xE8F3F7);
inline constexpr Rgb kTextDim = Hex(0x9DBCC8);
inline constexpr Rgb kGold = Hex(0xF2C661);
inline constexpr Rgb kGoldDark = Hex(0xA97A22);
inline constexpr Rgb kDanger = Hex(0xD9434E);
inline constexpr Rgb kAttempt = Hex(0x8FD3F4);
inline constexpr Rgb kButton = Hex(0x236A80);
inline constexpr Rgb kButtonLight = Hex(0x2F8199);
}  // namespace palette

// A Cairo image surface with its drawing context; Take() turns it into a picture.
class Canvas {
 public:
  Canvas(int32_t width, int32_t height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }

  // Soft-edged picture: transparency from the drawn coverage. Where nothing at all was drawn the
  // pixel gets keyColour (0xRRGGBB), so a colour key can tell the empty parts apart.
  Picture TakeSoft(uint32_t keyColor = 0x000000) const;
  // Opaque picture (every pixel must have been covered).
  Picture TakeOpaque() const;

 private:
  int32_t width_;
  int32_t height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// A Cairo surface of a picture (the caller destroys it).
cairo_surface_t* PictureSurface(const Picture& pic);

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Hexagon with corners at the top and bottom (pointyTop) or at the left and right.
void HexagonPath(cairo_t* cr, double cx, double cy, double radius, bool pointyTop);
void VerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom);
void RadialFill(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer);

enum class Font { kSans, kSansBold, kSerifBold, kSerifItalic, kSansCondensedBold };
struct TextBox {
  double width, height, xBearing, yBearing, advance;
};
TextBox MeasureText(cairo_t* cr, const std::string& text, Font font, double size);
// Draws text with its ink box centred on (cx, cy); a dark shadow under it when shadow > 0.
void CentredText(cairo_t* cr, const std::string& text, Font font, double size, double cx, double cy, Rgb color,
                 double shadow = 1.0);
// Draws text with its baseline starting at (x, baseline).
void TextAt(cairo_t* cr, const std::string& text, Font font, double size, double x, double baseline, Rgb color,
            double shadow = 1.0);
// The largest size (down to minSize) at which text fits maxWidth; noted as a room (below).
double FitSize(cairo_t* cr, const std::string& text, Font font, double size, double maxWidth, double minSize = 6);

// Words that must stay inside their place, in every language. Every drawing that puts words into a room notes
// how wide they came out against the room; `assetgen --check-fit` reports the words that are wider than their
// room, shrunk below kSmallestFit of their size to fit, or broken into more lines than there is room for.
inline constexpr double kSmallestFit = 0.75;
struct RoomNote {
  std::string text;
  std::string fault;  // empty when the words fit
};
std::vector<RoomNote>& RoomNotes();
// Notes words drawn at a fixed size into a room of the given width.
void CheckRoom(cairo_t* cr, const std::string& text, Font font, double size, double room);
// Notes words wrapped into lines, of which the place holds at most `most`.
void CheckLines(const std::vector<std::string>& lines, size_t most, const std::string& what);

// A raised bevelled plate: gradient face, light upper-left edge, dark lower-right edge.
// Fills the current text path with the gold of titles, lit from above, and outlines it; the path is used up.
void GoldTextFill(cairo_t* cr, double top, double baseline, double middleStop);

void RaisedPlate(cairo_t* cr, double x, double y, double w, double h, double r, Rgb face);
// A sunken dark area with an inner shadow at its top.
// `shade` darkens the top of the well; 0 gives one flat face colour.
void InsetWell(cairo_t* cr, double x, double y, double w, double h, double r, Rgb face = palette::kInset,
               double shade = 0.3);

}  // namespace assetgen
