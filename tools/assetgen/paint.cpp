// Drawing helpers over Cairo shared by every picture of the game.
#include "paint.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace assetgen {

// Wraps Cairo for the picture code: a Canvas owns a surface and its context, the free functions
// draw into whatever context they are handed, and TakeSoft or TakeOpaque copies the pixels out as
// a Picture, with PictureSurface going the other way. The path and gradient helpers only leave a
// path or a source in the context, for the caller to fill or stroke. The functions that fit or
// check text also append a note to one list shared by the whole program, which grows until a
// reader clears it.
Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Lighter(Rgb c, double t) { return Mix(c, Rgb{1, 1, 1}, t); }
Rgb Darker(Rgb c, double t) { return Mix(c, Rgb{0, 0, 0}, t); }

// Members are initialised in the order of their declaration in the class, and cr_ is created from
// surface_, so surface_ must stay declared before it.
Canvas::Canvas(int32_t width, int32_t height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  // Grey antialiasing with light hinting: crisp small text without colour fringes.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_set_font_options(cr_, options);
  cairo_font_options_destroy(options);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

namespace {

// Reads one premultiplied ARGB pixel as straight colour and coverage.
void ReadPixel(const unsigned char* row, int32_t x, uint8_t& b, uint8_t& g, uint8_t& r, uint8_t& a) {
  uint32_t p;
  // Cairo stores ARGB32 as whole 32-bit words in the machine's byte order. Copying the bytes into
  // an integer and shifting works on either order and asks no alignment of row.
  std::copy(row + 4 * x, row + 4 * x + 4, reinterpret_cast<unsigned char*>(&p));
  a = static_cast<uint8_t>(p >> 24);
  // Undoes the premultiplication, rounded to nearest: a stored 64 at coverage 128 gives (64 * 255
  // + 64) / 128 = 128. Zero coverage would divide by zero and has no colour to recover, so it
  // gives 0.
  auto straight = [a](uint32_t c) -> uint8_t {
    if (a == 0) return 0;
    return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a));
  };
  r = straight((p >> 16) & 0xFF);
  g = straight((p >> 8) & 0xFF);
  b = straight(p & 0xFF);
}

}  // namespace

Picture Canvas::TakeSoft(uint32_t keyColor) const {
  // Cairo must finish pending drawing before the pixel memory is read directly.
  cairo_surface_flush(surface_);
  Picture pic;
  pic.width = width_;
  pic.height = height_;
  pic.bgr.resize(static_cast<size_t>(width_) * height_ * 3);
  pic.transparency.resize(static_cast<size_t>(width_) * height_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  for (int32_t y = 0; y < height_; ++y) {
    for (int32_t x = 0; x < width_; ++x) {
      uint8_t b, g, r, a;
      ReadPixel(data + static_cast<size_t>(y) * stride, x, b, g, r, a);
      size_t i = static_cast<size_t>(y) * width_ + x;
      if (a == 0) {
        b = keyColor & 0xFF;
        g = (keyColor >> 8) & 0xFF;
        r = (keyColor >> 16) & 0xFF;
      } else if (b == (keyColor & 0xFF) && g == ((keyColor >> 8) & 0xFF) && r == ((keyColor >> 16) & 0xFF)) {
        // One step of blue is the smallest change that avoids the key: with the default key
        // 0x000000, drawn black is stored as blue 1.
        b ^= 1;  // a drawn pixel never carries the key colour
      }
      pic.bgr[3 * i] = b;
      pic.bgr[3 * i + 1] = g;
      pic.bgr[3 * i + 2] = r;
      pic.transparency[i] = static_cast<uint8_t>(255 - a);
    }
  }
  return pic;
}

Picture Canvas::TakeOpaque() const {
  // The default black key applies here as well, so pure black comes out with blue 1. Dropping the
  // plane is what makes Opaque() true.
  Picture pic = TakeSoft();
  pic.transparency.clear();
  return pic;
}

cairo_surface_t* PictureSurface(const Picture& pic) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pic.width, pic.height);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int32_t y = 0; y < pic.height; ++y) {
    for (int32_t x = 0; x < pic.width; ++x) {
      size_t i = static_cast<size_t>(y) * pic.width + x;
      uint32_t a = pic.Opaque() ? 255 : 255 - pic.transparency[i];
      // Cairo expects colours multiplied by coverage: blue 200 with transparency 155 has a = 100
      // and is stored as 200 * 100 / 255 = 78.
      uint32_t b = pic.bgr[3 * i] * a / 255, g = pic.bgr[3 * i + 1] * a / 255, r = pic.bgr[3 * i + 2] * a / 255;
      uint32_t p = a << 24 | r << 16 | g << 8 | b;
      std::memcpy(data + static_cast<size_t>(y) * stride + 4 * x, &p, 4);
    }
  }
  // Tells Cairo that the pixels were changed outside its own drawing calls, so it does not go on
  // with an older copy.
  cairo_surface_mark_dirty(s);
  return s;
}

void SetColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Corners larger than half the shorter side would overlap: a 40 by 10 plate asked for r = 8 gets
  // 5.
  r = std::min({r, w / 2, h / 2});
  // Drops the current point; without this cairo_arc would draw a line from it to the start of the
  // first corner.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void HexagonPath(cairo_t* cr, double cx, double cy, double radius, bool pointyTop) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 6; ++i) {
    // Corners lie 60 degrees apart at the distance radius from the centre. Cairo's y axis points
    // down, so -M_PI / 2 is the top corner, while 0 starts at the right.
    double a = (pointyTop ? -M_PI / 2 : 0) + i * M_PI / 3;
    double x = cx + radius * std::cos(a), y = cy + radius * std::sin(a);
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  cairo_close_path(cr);
}

void VerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, p);
  // The context holds its own reference, so the pattern stays the current source after this
  // release.
  cairo_pattern_destroy(p);
}

// Sets the source and draws nothing; the caller still has to fill. Beyond r the outer colour
// continues, as Cairo pads gradients by default.
void RadialFill(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(p, 0, inner.r, inner.g, inner.b);
  cairo_pattern_add_color_stop_rgb(p, 1, outer.r, outer.g, outer.b);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

namespace {

void SelectFont(cairo_t* cr, Font font, double size) {
  switch (font) {
    case Font::kSans:
      cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
      break;
    case Font::kSansBold:
      cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
      break;
    case Font::kSerifBold:
      cairo_select_font_face(cr, "Liberation Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
      break;
    case Font::kSerifItalic:
      cairo_select_font_face(cr, "Liberation Serif", CAIRO_FONT_SLANT_ITALIC, CAIRO_FONT_WEIGHT_NORMAL);
      break;
    case Font::kSansCondensedBold:
      cairo_select_font_face(cr, "Liberation Sans Narrow", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
      break;
  }
  cairo_set_font_size(cr, size);
}

}  // namespace

// Leaves the font and size selected in the context. The width is that of the ink, while advance is
// how far the pen moves, which also counts blanks at the ends.
TextBox MeasureText(cairo_t* cr, const std::string& text, Font font, double size) {
  SelectFont(cr, font, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return {e.width, e.height, e.x_bearing, e.y_bearing, e.x_advance};
}

// Goes down in steps of 0.5 until the ink fits or minSize stops it. Text that is still too wide is
// not refused: the size is returned and the fault noted. A note is added on success too, with an
// empty fault.
double FitSize(cairo_t* cr, const std::string& text, Font font, double size, double maxWidth, double minSize) {
  const double wanted = size;
  while (size > minSize && MeasureText(cr, text, font, size).width > maxWidth) size -= 0.5;
  const double width = MeasureText(cr, text, font, size).width;
  std::string fault;
  // Half a pixel over is tolerated: 100.4 in a room of 100 passes, 100.6 is reported as needing
  // 101 px of 100.
  if (width > maxWidth + 0.5) {
    fault = "needs " + std::to_string(static_cast<int>(std::ceil(width))) + " px of " +
            std::to_string(static_cast<int>(maxWidth));
  } else if (size < wanted * kSmallestFit) {
    // A fit gained by shrinking too far is a fault as well: from 16 to 12 is exactly 75 % and
    // passes, 11.5 is reported as 72 %.
    fault = "shrunk to " + std::to_string(static_cast<int>(std::round(100 * size / wanted))) + " % of its size";
  }
  RoomNotes().push_back({text, fault});
  return size;
}

std::vector<RoomNote>& RoomNotes() {
  // A local static gives all callers the same list, made on first use.
  static std::vector<RoomNote> notes;
  return notes;
}

void CheckRoom(cairo_t* cr, const std::string& text, Font font, double size, double room) {
  const double width = MeasureText(cr, text, font, size).width;
  RoomNotes().push_back({text, width > room + 0.5 ? "needs " + std::to_string(static_cast<int>(std::ceil(width))) +
                                                        " px of " + std::to_string(static_cast<int>(room))
                                                  : std::string()});
}

void CheckLines(const std::vector<std::string>& lines, size_t most, const std::string& what) {
  std::string text;
  // The joined text shows in the report where the lines were broken.
  for (const std::string& line : lines) text += (text.empty() ? "" : " / ") + line;
  RoomNotes().push_back({text, lines.size() > most ? what + ": " + std::to_string(lines.size()) + " lines of " +
                                                         std::to_string(most)
                                                   : std::string()});
}

void TextAt(cairo_t* cr, const std::string& text, Font font, double size, double x, double baseline, Rgb color,
            double shadow) {
  SelectFont(cr, font, size);
  // Drawn first so that the words cover it. The value is the offset to the right and down in
  // pixels, not a strength.
  if (shadow > 0) {
    cairo_move_to(cr, x + shadow, baseline + shadow);
    SetColor(cr, palette::kDeep, 0.85);
    cairo_show_text(cr, text.c_str());
  }
  // Showing the shadow moved the current point to its end, so the start is set again.
  cairo_move_to(cr, x, baseline);
  SetColor(cr, color);
  cairo_show_text(cr, text.c_str());
}

void CentredText(cairo_t* cr, const std::string& text, Font font, double size, double cx, double cy, Rgb color,
                 double shadow) {
  TextBox box = MeasureText(cr, text, font, size);
  // Whole pixels keep stems sharp; the font's cap height centres better than the ink box of one word.
  TextBox caps = MeasureText(cr, "H", font, size);
  // Ink starts xBearing to the right of the pen: with cx 100, width 40 and bearing 2 the pen goes
  // to 78 and the ink covers 80 to 120.
  double x = std::round(cx - box.width / 2 - box.xBearing);
  double baseline = std::round(cy + caps.height / 2);
  TextAt(cr, text, font, size, x, baseline, color, shadow);
}

void RaisedPlate(cairo_t* cr, double x, double y, double w, double h, double r, Rgb face) {
  RoundedRect(cr, x, y, w, h, r);
  VerticalGradient(cr, y, y + h, Lighter(face, 0.18), Darker(face, 0.25));
  cairo_fill(cr);
  // Light upper edge, dark lower edge.
  cairo_set_line_width(cr, 1);
  // The half-pixel inset puts the centre of the one-pixel line on pixel centres; on whole
  // coordinates a straight edge would smear over two rows.
  RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, r);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  Rgb hi = Lighter(face, 0.55), lo = Darker(face, 0.6);
  cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 0.5, hi.r, hi.g, hi.b, 0.15);
  cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, 0.9);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  cairo_stroke(cr);
}

void InsetWell(cairo_t* cr, double x, double y, double w, double h, double r, Rgb face, double shade) {
  RoundedRect(cr, x, y, w, h, r);
  VerticalGradient(cr, y, y + h, Darker(face, shade), face);
  cairo_fill(cr);
  cairo_set_line_width(cr, 1);
  RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, r);
  // The edge runs the opposite way to RaisedPlate, dark above and light below, which is what makes
  // the area look sunken.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.8);
  cairo_pattern_add_color_stop_rgba(p, 0.6, 0, 0, 0, 0.2);
  Rgb lo = palette::kSteel;
  cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, 0.55);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  cairo_stroke(cr);
}

void GoldTextFill(cairo_t* cr, double top, double baseline, double middleStop) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, baseline);
  cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.93, 0.7);
  cairo_pattern_add_color_stop_rgb(p, middleStop, palette::kGold.r, palette::kGold.g, palette::kGold.b);
  cairo_pattern_add_color_stop_rgb(p, 1, palette::kGoldDark.r, palette::kGoldDark.g, palette::kGoldDark.b);
  cairo_set_source(cr, p);
  // The path is kept because the outline below strokes the same one; that stroke then uses it up.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 1);
  SetColor(cr, Hex(0x3A2705), 0.9);
  cairo_stroke(cr);
}

}  // namespace assetgen
