// The game's icon: a hexagonal board holding a ring of six spheres around a seventh, in the game's colours.
#include "icons.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "art.h"
#include "output.h"
#include "paint.h"

namespace assetgen {
namespace {

// Draws the icon into a size x size square; the same drawing serves every bitmap size and the SVG.
void DrawIcon(cairo_t* cr, double size) {
  const double c = size / 2;
  HexagonPath(cr, c, c, size * 0.49, true);
  RadialFill(cr, c, c, size * 0.49, palette::kBoardLight, palette::kDeep);
  cairo_fill(cr);
  HexagonPath(cr, c, c, size * 0.49 - size * 0.02, true);
  SetColor(cr, palette::kSteel);
  cairo_set_line_width(cr, size * 0.04);
  cairo_stroke(cr);
  // Seven spheres touching, the centre one among the six colours of the ring.
  const double radius = size * 0.135;
  DrawSphere(cr, c, c, radius, 4);
  for (int i = 0; i < 6; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 3;
    DrawSphere(cr, c + 2 * radius * std::cos(a), c + 2 * radius * std::sin(a), radius, 1 + i);
  }
}

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

std::vector<uint8_t> PngIcon(int size) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  DrawIcon(cr, size);
  cairo_destroy(cr);
  std::vector<uint8_t> bytes;
  if (cairo_surface_write_to_png_stream(surface, Append, &bytes) != CAIRO_STATUS_SUCCESS) bytes.clear();
  cairo_surface_destroy(surface);
  return bytes;
}

std::vector<uint8_t> SvgIcon() {
  std::vector<uint8_t> bytes;
  const double size = 128;
  cairo_surface_t* surface = cairo_svg_surface_create_for_stream(Append, &bytes, size, size);
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
  cairo_t* cr = cairo_create(surface);
  DrawIcon(cr, size);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!ok) bytes.clear();
  return bytes;
}

}  // namespace

bool WriteIcons(const std::string& dataFolder) {
  bool ok = true;
  for (int size : kIconSizes) {
    std::vector<uint8_t> png = PngIcon(size);
    ok = !png.empty() && WriteIfChanged(dataFolder + "/icons/hexorbia-" + std::to_string(size) + ".png", png) && ok;
  }
  std::vector<uint8_t> svg = SvgIcon();
  return !svg.empty() && WriteIfChanged(dataFolder + "/icons/hexorbia.svg", svg) && ok;
}

}  // namespace assetgen
