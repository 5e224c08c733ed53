// The contact sheet: every picture and every state of every clip on one PNG, labelled with file and index.
#include "sheet.h"

#include <algorithm>

#include "paint.h"

namespace assetgen {
namespace {

std::string ShortName(const std::string& file) {
  std::string name = file.substr(file.find('/') + 1);
  return name.substr(0, name.rfind('.'));
}

struct Cell {
  const Picture* pic;
  std::string label;
};

}  // namespace

bool WriteContactSheet(const std::vector<std::pair<std::string, Picture>>& screens, const std::vector<ClipSpec>& clips,
                       const std::string& path) {
  constexpr int kWidth = 1720, kMargin = 12, kLabel = 16, kGap = 10;
  std::vector<Cell> cells;
  for (const auto& [title, picture] : screens) cells.push_back({&picture, title});
  for (const ClipSpec& clip : clips) {
    std::string name = ShortName(clip.file);
    for (size_t s = 0; s < clip.sequences.size(); ++s) {
      for (size_t f = 0; f < clip.sequences[s].size(); ++f) {
        std::string label = name;
        if (clip.sequences.size() > 1) label += " s" + std::to_string(s);
        if (clip.sequences[s].size() > 1) label += " #" + std::to_string(f);
        cells.push_back({&clip.pictures[clip.sequences[s][f].picture], label});
      }
    }
  }
  // Shelf layout: left to right, a new row when the next picture does not fit.
  struct Place {
    int x, y;
  };
  std::vector<Place> places;
  int x = kMargin, y = kMargin + 30, rowHeight = 0;
  for (const Cell& cell : cells) {
    int w = std::max(cell.pic->width, 56), h = cell.pic->height + kLabel;
    if (x + w > kWidth - kMargin) {
      x = kMargin;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    places.push_back({x, y});
    x += w + kGap;
    rowHeight = std::max(rowHeight, h);
  }
  const int height = y + rowHeight + kMargin;

  Canvas sheet(kWidth, height);
  cairo_t* cr = sheet.cr();
  SetColor(cr, Hex(0x2E3338));
  cairo_paint(cr);
  TextAt(cr, "Hexorbia game data: every picture and state (file, sub-clip s, frame #)", Font::kSansBold, 15,
         kMargin, kMargin + 14, Hex(0xF0F0F0), 0);
  for (size_t i = 0; i < cells.size(); ++i) {
    const Picture& pic = *cells[i].pic;
    int px = places[i].x, py = places[i].y;
    // Soft-edged pictures are shown on the panel colour they are drawn for, with a thin outline of their box.
    if (!pic.Opaque()) {
      cairo_rectangle(cr, px, py, pic.width, pic.height);
      SetColor(cr, palette::kPanel);
      cairo_fill(cr);
    }
    cairo_surface_t* s = PictureSurface(pic);
    cairo_set_source_surface(cr, s, px, py);
    cairo_paint(cr);
    cairo_surface_destroy(s);
    if (!pic.Opaque()) {
      cairo_rectangle(cr, px - 0.5, py - 0.5, pic.width + 1, pic.height + 1);
      cairo_set_line_width(cr, 1);
      SetColor(cr, Hex(0x5A646E));
      cairo_stroke(cr);
    }
    TextAt(cr, cells[i].label, Font::kSans, 10.5, px, py + pic.height + 12, Hex(0xDDE3E8), 0);
  }
  return cairo_surface_write_to_png(sheet.surface(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace assetgen
