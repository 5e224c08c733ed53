// The game screen's pictures: the board background, spheres, sparkles, counters, corner pieces,
// turn markers, the aim mark and guide, and the start-up picture.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art.h"
#include "model/geometry.h"
#include "lang/tr.h"
#include "paint.h"
#include "screens/layout.h"

namespace assetgen {
namespace {

// The board's middle in window pixels, and its overflow ring (the last row of every sector).
const PointD kCentre = cellCentre(kCentreCol, kCentreRow);
const double kCentreX = kCentre.x, kCentreY = kCentre.y;
constexpr int kDangerRing = 3 + kSectorRows - 1;

// The board's hexagon has horizontal top and bottom sides; sideDistance is measured from the centre.
void BoardHexagon(cairo_t* cr, double sideDistance) {
  HexagonPath(cr, kCentreX, kCentreY, sideDistance / std::cos(M_PI / 6), false);
}

// Side distances of the board's bands: the walls run through ring 10, ring 11 lies beyond them.
constexpr double kPlayfieldEdge = 272;
constexpr double kFrameInner = 270, kFrameOuter = 277;
constexpr double kDangerEdge = 303;

const Rgb kSphereRgb[kSphereColors] = {Hex(0xE5393B), Hex(0xF6C321), Hex(0x34B24C),
                                            Hex(0x2F6BE8), Hex(0x9C4CDC), Hex(0xE9EEF2)};

void ShapePath(cairo_t* cr, int color, double cx, double cy, double s) {
  cairo_new_path(cr);
  switch (color) {
    case 1:  // dot
      cairo_arc(cr, cx, cy, s * 0.55, 0, 2 * M_PI);
      break;
    case 2:  // triangle
      cairo_move_to(cr, cx, cy - s * 0.78);
      cairo_line_to(cr, cx + s * 0.8, cy + s * 0.58);
      cairo_line_to(cr, cx - s * 0.8, cy + s * 0.58);
      cairo_close_path(cr);
      break;
    case 3:  // square
      cairo_rectangle(cr, cx - s * 0.55, cy - s * 0.55, s * 1.1, s * 1.1);
      break;
    case 4:  // diamond
      cairo_move_to(cr, cx, cy - s * 0.85);
      cairo_line_to(cr, cx + s * 0.7, cy);
      cairo_line_to(cr, cx, cy + s * 0.85);
      cairo_line_to(cr, cx - s * 0.7, cy);
      cairo_close_path(cr);
      break;
    case 5:  // star
      for (int i = 0; i < 10; ++i) {
        double a = -M_PI / 2 + i * M_PI / 5, r = (i % 2 == 0) ? s * 0.9 : s * 0.38;
        if (i == 0) {
          cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        } else {
          cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
      }
      cairo_close_path(cr);
      break;
    default: {  // cross
      double a = s * 0.8, b = s * 0.26;
      cairo_move_to(cr, cx - b, cy - a);
      cairo_line_to(cr, cx + b, cy - a);
      cairo_line_to(cr, cx + b, cy - b);
      cairo_line_to(cr, cx + a, cy - b);
      cairo_line_to(cr, cx + a, cy + b);
      cairo_line_to(cr, cx + b, cy + b);
      cairo_line_to(cr, cx + b, cy + a);
      cairo_line_to(cr, cx - b, cy + a);
      cairo_line_to(cr, cx - b, cy + b);
      cairo_line_to(cr, cx - a, cy + b);
      cairo_line_to(cr, cx - a, cy - b);
      cairo_line_to(cr, cx - b, cy - b);
      cairo_close_path(cr);
      break;
    }
  }
}

}  // namespace

void DrawSphere(cairo_t* cr, double cx, double cy, double radius, int color) {
  Rgb base = kSphereRgb[(color - 1) % kSphereColors];
  bool light = color == 2 || color == 6;
  // Body: lit from the upper left.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - radius * 0.35, cy - radius * 0.4, radius * 0.1, cx, cy, radius);
  Rgb hi = Lighter(base, 0.45), lo = Darker(base, light ? 0.45 : 0.55);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 0.55, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Light bounced back from below.
  p = cairo_pattern_create_radial(cx + radius * 0.2, cy + radius * 0.75, 0, cx + radius * 0.2, cy + radius * 0.75,
                                  radius * 0.7);
  Rgb bounce = Lighter(base, 0.3);
  cairo_pattern_add_color_stop_rgba(p, 0, bounce.r, bounce.g, bounce.b, 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, bounce.r, bounce.g, bounce.b, 0);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // The colour's shape, engraved: dark on the light colours, light on the dark ones.
  double s = radius * 0.5;
  double sy = cy + radius * 0.08;
  ShapePath(cr, color, cx + 0.6, sy + 0.8, s);
  SetColor(cr, light ? Lighter(base, 0.5) : Darker(base, 0.6), light ? 0.6 : 0.55);
  cairo_fill(cr);
  ShapePath(cr, color, cx, sy, s);
  SetColor(cr, light ? Darker(base, 0.62) : Lighter(base, 0.82), light ? 0.85 : 0.9);
  cairo_fill(cr);
  // Specular highlight.
  cairo_save(cr);
  cairo_translate(cr, cx - radius * 0.34, cy - radius * 0.48);
  cairo_scale(cr, 1.0, 0.68);
  p = cairo_pattern_create_radial(0, 0, 0, 0, 0, radius * 0.5);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.95);
  cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 1, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_arc(cr, 0, 0, radius * 0.5, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
  // A fine dark rim keeps neighbouring spheres apart.
  cairo_arc(cr, cx, cy, radius - 0.5, 0, 2 * M_PI);
  SetColor(cr, Darker(base, 0.7), 0.45);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

Rgb PlayerFace(int player) { return player == 1 ? palette::kGold : Hex(0x9FDBF0); }

void PlayerBadge(cairo_t* cr, double cx, double cy, double r, int player, bool computer, bool marker) {
  const Rgb face = PlayerFace(player);
  cairo_arc(cr, cx, cy + 1.5, r + 1, 0, 2 * M_PI);
  SetColor(cr, palette::kDeep, 0.6);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  RadialFill(cr, cx - 5, cy - 7, r * 1.5, Lighter(face, 0.5), Darker(face, 0.35));
  cairo_fill(cr);
  if (marker) {
    cairo_arc(cr, cx, cy, r - 0.5, 0, 2 * M_PI);
    SetColor(cr, Darker(face, 0.6), 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  const Rgb ink = Darker(face, 0.78);
  SetColor(cr, ink);
  if (computer) {
    // A monitor on its stand; the marker's is a little narrower and lower to sit inside the smaller disc.
    const double w = marker ? 18 : 20, h = marker ? 12.5 : 14;
    RoundedRect(cr, cx - w / 2, cy - 9, w, h, 2);
    cairo_fill(cr);
    RoundedRect(cr, cx - w / 2 + 2.5, cy - 6.5, w - 5, h - 5, 1);
    SetColor(cr, Lighter(face, 0.55));
    cairo_fill(cr);
    SetColor(cr, ink);
    cairo_rectangle(cr, cx - 2, cy - 9 + h, 4, 3);
    cairo_rectangle(cr, cx - 7, cy - 6 + h, 14, 2.5);
    cairo_fill(cr);
  } else {
    cairo_arc(cr, cx, cy - 5, 5, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_move_to(cr, cx - 10, cy + 10);
    cairo_curve_to(cr, cx - 10, cy + 1, cx - 5, cy + 1, cx, cy + 1);
    cairo_curve_to(cr, cx + 5, cy + 1, cx + 10, cy + 1, cx + 10, cy + 10);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  if (!marker) return;
  // Highlight across the top of the badge.
  cairo_save(cr);
  cairo_arc(cr, cx, cy, r - 1, 0, 2 * M_PI);
  cairo_clip(cr);
  cairo_arc(cr, cx, cy - r * 1.25, r * 1.05, 0, 2 * M_PI);
  SetColor(cr, Rgb{1, 1, 1}, 0.18);
  cairo_fill(cr);
  cairo_restore(cr);
}

namespace {

Picture SpherePicture(int size, int color) {
  Canvas c(size, size);
  DrawSphere(c.cr(), size / 2.0, size / 2.0, size / 2.0 - 0.8, color);
  return c.TakeSoft();
}

// A four-pointed glint with a soft glow.
Picture SparklePicture(int variant) {
  Canvas c(30, 30);
  cairo_t* cr = c.cr();
  double cx = 15, cy = 15;
  double len = 9 + 2.5 * variant, width = 1.7 + 0.3 * variant;
  double rot = variant == 1 ? M_PI / 4 : 0;
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, len * 0.75);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.75, 0.7);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.9, 0.6, 0);
  cairo_arc(cr, cx, cy, len * 0.75, 0, 2 * M_PI);
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  for (int arm = 0; arm < (variant == 2 ? 8 : 4); ++arm) {
    double a = rot + arm * M_PI / (variant == 2 ? 4 : 2);
    double l = (variant == 2 && arm % 2) ? len * 0.55 : len;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    cairo_move_to(cr, 0, -width);
    cairo_line_to(cr, l, 0);
    cairo_line_to(cr, 0, width);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, l, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.92, 0.6, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
  }
  cairo_arc(cr, cx, cy, 1.8, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  return c.TakeSoft();
}

void HexMesh(cairo_t* cr, double x0, double y0, double x1, double y1, double r, double alpha) {
  double w = r * std::sqrt(3.0);
  cairo_set_line_width(cr, 1);
  int row = 0;
  for (double y = y0; y < y1 + r * 2; y += r * 1.5, ++row) {
    for (double x = x0 + ((row & 1) ? w / 2 : 0); x < x1 + w; x += w) HexagonPath(cr, x, y, r, true);
  }
  cairo_set_source_rgba(cr, 1, 1, 1, alpha);
  cairo_stroke(cr);
}

// A round recess with a steel rim, for a shooter or a control that sits in it.
void Socket(cairo_t* cr, double cx, double cy, double r, Rgb rim = palette::kSteel) {
  cairo_arc(cr, cx, cy, r + 1.5, 0, 2 * M_PI);
  SetColor(cr, palette::kDeep, 0.6);
  cairo_fill(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(cx, cy - r, cx, cy + r);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.01, 0.04, 0.06);
  Rgb mid = Darker(palette::kBoard, 0.2);
  cairo_pattern_add_color_stop_rgb(p, 1, mid.r, mid.g, mid.b);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 1.5);
  p = cairo_pattern_create_linear(cx, cy - r, cx, cy + r);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.7);
  cairo_pattern_add_color_stop_rgba(p, 1, rim.r, rim.g, rim.b, 0.9);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_stroke(cr);
  cairo_pattern_destroy(p);
}

void EngravedLine(cairo_t* cr, double x0, double x1, double y) {
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, x0, y + 0.5);
  cairo_line_to(cr, x1, y + 0.5);
  SetColor(cr, palette::kDeep, 0.8);
  cairo_stroke(cr);
  cairo_move_to(cr, x0, y + 1.5);
  cairo_line_to(cr, x1, y + 1.5);
  SetColor(cr, palette::kSteel, 0.35);
  cairo_stroke(cr);
}

// The game's name as a small letter-spaced wordmark.
void Wordmark(cairo_t* cr, double cx, double baseline, double size, Rgb color, double spacing) {
  const std::string name = "HEXORBIA";
  double total = 0;
  for (char ch : name) total += MeasureText(cr, std::string(1, ch), Font::kSansBold, size).advance + spacing;
  total -= spacing;
  double x = std::round(cx - total / 2);
  for (char ch : name) {
    std::string s(1, ch);
    TextAt(cr, s, Font::kSansBold, size, x, baseline, color, 1);
    x += MeasureText(cr, s, Font::kSansBold, size).advance + spacing;
  }
}

void DrawRightPanel(cairo_t* cr) {
  const double left = layout::kGamePanelLeft;
  cairo_rectangle(cr, left, 0, 800 - left, 600);
  VerticalGradient(cr, 0, 600, Hex(0x163D4E), Hex(0x0B2330));
  cairo_fill(cr);
  HexMesh(cr, left, 0, 800, 600, 9, 0.025);
  // Bevelled left edge against the board.
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, left + 1, 0);
  cairo_line_to(cr, left + 1, 600);
  SetColor(cr, Hex(0x030B10));
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, left + 2.5, 0);
  cairo_line_to(cr, left + 2.5, 600);
  SetColor(cr, palette::kSteel, 0.55);
  cairo_stroke(cr);

  Wordmark(cr, 742, 17, 13, palette::kGold, 2.2);
  // Sockets behind the three round buttons.
  const layout::Point round[3] = {layout::kHelpButton, layout::kMinimiseButton, layout::kExitButton};
  for (auto b : round) Socket(cr, b.x + 14, b.y + 14, 16);
  EngravedLine(cr, left + 8, 794, 93);
  // A well behind the level and game-kind pictures.
  InsetWell(cr, left + 4, layout::kLevelPictureY - 4, 800 - left - 8, 80, 6, Hex(layout::kLevelWellColor));
  // The light-blue hexagon of the attempt digits.
  const double hx = 743, hy = 339;
  HexagonPath(cr, hx, hy + 2, 38, true);
  SetColor(cr, palette::kDeep, 0.6);
  cairo_fill(cr);
  HexagonPath(cr, hx, hy, 37, true);
  VerticalGradient(cr, hy - 37, hy + 37, Hex(0xC4EEFF), Hex(0x5AAFD9));
  cairo_fill(cr);
  HexagonPath(cr, hx, hy, 36.2, true);
  cairo_set_line_width(cr, 1.5);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, hy - 37, 0, hy + 37);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.3, 0.45, 0.9);
  cairo_set_source(cr, p);
  cairo_stroke(cr);
  cairo_pattern_destroy(p);
  HexagonPath(cr, hx, hy, 30, true);
  SetColor(cr, Hex(0x2A7FA8), 0.35);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  CentredText(cr, lang::Tr("ATTEMPTS"), Font::kSansBold, 9, hx, 392, palette::kTextDim, 1);
  CheckRoom(cr, lang::Tr("ATTEMPTS"), Font::kSansBold, 9, 100);
  // The board number's well: the game writes the number of the board in play into it.
  InsetWell(cr, layout::kBoardNumberWellX, layout::kBoardNumberWellY, layout::kBoardNumberWellWidth,
            layout::kBoardNumberWellHeight, 6,
            Hex(layout::kLevelWellColor), 0.0);
  EngravedLine(cr, left + 8, 794, 458);
}

void DrawBoard(cairo_t* cr) {
  // Outside the board: the dark casing with a faint honeycomb.
  cairo_rectangle(cr, 0, 0, layout::kGamePanelLeft, 600);
  VerticalGradient(cr, 0, 600, Hex(0x0A1E2A), Hex(0x06131C));
  cairo_fill(cr);
  HexMesh(cr, 0, 0, layout::kGamePanelLeft, 600, 12, 0.03);

  // The danger band of the overflow ring, beyond the walls.
  BoardHexagon(cr, kDangerEdge);
  RadialFill(cr, kCentreX, kCentreY, 350, Hex(0x3A1119), Hex(0x230910));
  cairo_fill(cr);
  cairo_save(cr);
  BoardHexagon(cr, kDangerEdge);
  cairo_clip(cr);
  cairo_set_line_width(cr, 5);
  for (double d = -800; d < 800; d += 14) {
    cairo_move_to(cr, kCentreX + d, 0);
    cairo_line_to(cr, kCentreX + d + 600, 600);
  }
  SetColor(cr, palette::kDanger, 0.06);
  cairo_stroke(cr);
  cairo_restore(cr);
  BoardHexagon(cr, kDangerEdge - 0.5);
  cairo_set_line_width(cr, 1);
  SetColor(cr, palette::kDanger, 0.55);
  cairo_stroke(cr);

  // The playfield.
  BoardHexagon(cr, kPlayfieldEdge);
  RadialFill(cr, kCentreX, kCentreY - 20, 320, Hex(0x17566A), Hex(0x0A2633));
  cairo_fill(cr);

  // Cell sockets: faint on the playfield, red in the danger ring. Sector row j is ring j + 3.
  for (int sector = 0; sector < kSectorCount; ++sector) {
    for (int j = 0; j < kSectorRows; ++j) {
      for (int k = 0; k < j + 3; ++k) {
        const CellPos cell = sectorCells[sector][j][k];
        const PointD p = cellCentre(cell.col, cell.row);
        const double x = p.x, y = p.y;
        if (j + 3 == kDangerRing) {
          cairo_arc(cr, x, y, 11.5, 0, 2 * M_PI);
          SetColor(cr, Hex(0x12030A), 0.55);
          cairo_fill_preserve(cr);
          SetColor(cr, palette::kDanger, 0.5);
          cairo_set_line_width(cr, 1.2);
          cairo_stroke(cr);
          continue;
        }
        cairo_arc(cr, x, y, 12.5, 0, 2 * M_PI);
        SetColor(cr, Hex(0x000000), 0.16);
        cairo_fill(cr);
        cairo_arc(cr, x, y, 12.5, M_PI * 0.1, M_PI * 0.9);
        SetColor(cr, palette::kSteelLight, 0.07);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_arc(cr, x, y, 12.5, M_PI * 1.1, M_PI * 1.9);
        SetColor(cr, Hex(0x000000), 0.22);
        cairo_stroke(cr);
      }
    }
  }

  // The bevelled frame along the walls.
  BoardHexagon(cr, (kFrameInner + kFrameOuter) / 2);
  cairo_set_line_width(cr, kFrameOuter - kFrameInner);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  SetColor(cr, Hex(0x2B5566));
  cairo_stroke(cr);
  BoardHexagon(cr, kFrameInner + 0.8);
  cairo_set_line_width(cr, 1.5);
  SetColor(cr, palette::kSteelLight, 0.7);
  cairo_stroke(cr);
  BoardHexagon(cr, kFrameOuter - 0.5);
  cairo_set_line_width(cr, 1);
  SetColor(cr, Hex(0x020609), 0.9);
  cairo_stroke(cr);
  BoardHexagon(cr, kFrameInner - 1);
  SetColor(cr, Hex(0x000000), 0.35);
  cairo_stroke(cr);
  // Rivets on the frame's corners.
  for (int i = 0; i < 6; ++i) {
    double a = i * M_PI / 3, r = (kFrameInner + kFrameOuter) / 2 / std::cos(M_PI / 6);
    double x = kCentreX + r * std::cos(a), y = kCentreY + r * std::sin(a);
    cairo_arc(cr, x, y, 3, 0, 2 * M_PI);
    RadialFill(cr, x - 1, y - 1, 3.5, palette::kSteelLight, palette::kSteelDark);
    cairo_fill(cr);
  }

  // Shooter bays cut into the frame.
  for (PointI b : shooterPositions) {
    cairo_arc(cr, b.x, b.y, 21, 0, 2 * M_PI);
    SetColor(cr, Hex(0x2B5566));
    cairo_fill(cr);
    Socket(cr, b.x, b.y, 18, palette::kSteelLight);
  }

  // The raised centre hexagon with its six next-colour places.
  const double centreRadius = 78;
  HexagonPath(cr, kCentreX + 1, kCentreY + 4, centreRadius, false);
  SetColor(cr, Hex(0x000000), 0.45);
  cairo_fill(cr);
  HexagonPath(cr, kCentreX, kCentreY, centreRadius, false);
  VerticalGradient(cr, kCentreY - 70, kCentreY + 70, Hex(0x3C7489), Hex(0x173A48));
  cairo_fill(cr);
  HexagonPath(cr, kCentreX, kCentreY, centreRadius - 1, false);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, kCentreY - 70, 0, kCentreY + 70);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.85, 0.95, 1, 0.8);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 0.6, 0.8, 0.9, 0.2);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.7);
  cairo_set_source(cr, p);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_pattern_destroy(p);
  HexagonPath(cr, kCentreX, kCentreY, centreRadius - 9, false);
  VerticalGradient(cr, kCentreY - 60, kCentreY + 60, Hex(0x1F4C5E), Hex(0x2B6073));
  cairo_fill(cr);
  HexagonPath(cr, kCentreX, kCentreY, centreRadius - 9, false);
  cairo_set_line_width(cr, 1);
  SetColor(cr, Hex(0x000000), 0.4);
  cairo_stroke(cr);
  for (PointI n : nextColorPositions) Socket(cr, n.x, n.y, 12.5);
  // The core: a small gold hexagon.
  HexagonPath(cr, kCentreX, kCentreY, 15, true);
  RadialFill(cr, kCentreX - 4, kCentreY - 5, 18, Hex(0xFFE7A3), palette::kGoldDark);
  cairo_fill(cr);
  HexagonPath(cr, kCentreX, kCentreY, 15, true);
  SetColor(cr, Hex(0x3D2A06), 0.8);
  cairo_stroke(cr);
  HexagonPath(cr, kCentreX, kCentreY, 8, true);
  SetColor(cr, Hex(0xFFF6DA), 0.5);
  cairo_stroke(cr);
}

Picture BoardBackground() {
  Canvas c(800, 600);
  DrawBoard(c.cr());
  DrawRightPanel(c.cr());
  return c.TakeOpaque();
}

// Clips a box to the side of one board edge that lies away from the centre.
std::vector<std::pair<double, double>> CornerRegion(double x0, double y0, double x1, double y1, double nx, double ny,
                                                    double distance) {
  std::vector<std::pair<double, double>> box = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, out;
  auto side = [&](std::pair<double, double> p) { return (p.first - kCentreX) * nx + (p.second - kCentreY) * ny - distance; };
  for (size_t i = 0; i < box.size(); ++i) {
    auto a = box[i], b = box[(i + 1) % box.size()];
    double sa = side(a), sb = side(b);
    if (sa >= 0) out.push_back(a);
    if ((sa >= 0) != (sb >= 0)) {
      double t = sa / (sa - sb);
      out.push_back({a.first + t * (b.first - a.first), a.second + t * (b.second - a.second)});
    }
  }
  return out;
}

// A corner piece; a plain one carries no score, badge or name.
Picture CornerPiece(int index, bool plain) {
  const int w = 163, h = 145;
  const layout::Point o = layout::kCorners[index];
  const double nx = (index == 0 || index == 2) ? -std::cos(M_PI / 6) : std::cos(M_PI / 6);
  const double ny = index < 2 ? -0.5 : 0.5;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  cairo_translate(cr, -o.x, -o.y);
  // Keep a gap to the danger band, and stay inside the window where the box reaches past it.
  auto region = CornerRegion(o.x, o.y, o.x + w, std::min(o.y + h, 600), nx, ny, kDangerEdge + 6);
  auto trace = [&] {
    cairo_new_path(cr);
    for (size_t i = 0; i < region.size(); ++i) {
      if (i == 0) {
        cairo_move_to(cr, region[i].first, region[i].second);
      } else {
        cairo_line_to(cr, region[i].first, region[i].second);
      }
    }
    cairo_close_path(cr);
  };
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  trace();
  cairo_set_line_width(cr, 6);
  SetColor(cr, palette::kDeep, 0.35);
  cairo_stroke_preserve(cr);
  VerticalGradient(cr, o.y, o.y + h, Hex(0x1B4253), Hex(0x0F2733));
  cairo_fill(cr);
  cairo_save(cr);
  trace();
  cairo_clip(cr);
  HexMesh(cr, o.x, o.y, o.x + w, o.y + h, 7, 0.04);
  trace();
  cairo_set_line_width(cr, 3);
  SetColor(cr, palette::kSteel, 0.75);
  cairo_stroke(cr);
  trace();
  cairo_set_line_width(cr, 1);
  SetColor(cr, palette::kGold, 0.35);
  cairo_stroke(cr);
  cairo_restore(cr);

  auto plate = [&](layout::Point digits, bool captionAbove) {
    double x = digits.x - 5, y = digits.y - 5;
    double pw = (layout::kScoreDigits - 1) * layout::kScoreDigitStep + 14 + 10;
    InsetWell(cr, x, y, pw, 30, 5);
    const char* caption = lang::Tr("SCORE");
    CheckRoom(cr, caption, Font::kSansBold, 9, pw);
    if (captionAbove) {
      TextAt(cr, caption, Font::kSansBold, 9, x + pw - MeasureText(cr, caption, Font::kSansBold, 9).advance, y - 4,
             palette::kTextDim, 1);
    } else {
      TextAt(cr, caption, Font::kSansBold, 9, x + 2, y + 42, palette::kTextDim, 1);
    }
  };
  // A two-player score's plate beside its player's badge and name: the name says whose it is.
  auto playerPlate = [&](layout::Point digits) {
    InsetWell(cr, digits.x - 5, digits.y - 5, (layout::kScoreDigits - 1) * layout::kScoreDigitStep + 14 + 10, 30, 5);
  };
  auto markerSocket = [&](layout::Point marker, const char* label, double labelX, int player) {
    double cx = marker.x + 20, cy = marker.y + 20;
    Socket(cr, cx, cy, 20);
    // The label runs from beside the marker up to the right-hand panel (player 2's is the nearer to it).
    const double room = layout::kGamePanelLeft - (layout::kMarkerPlayer2Human.x + 45) - 3;
    TextAt(cr, label, Font::kSansBold, FitSize(cr, label, Font::kSansBold, 9, room), labelX, cy + 3.5,
           PlayerFace(player), 1);
  };
  if (plain) return c.TakeSoft();
  switch (index) {
    case 1:
      playerPlate(layout::kScore2);
      markerSocket(layout::kMarkerPlayer2Human, lang::Tr("PLAYER 2"), layout::kMarkerPlayer2Human.x + 45, 2);
      break;
    case 2:
      playerPlate(layout::kScore1TwoPlayers);
      markerSocket(layout::kMarkerPlayer1Human, lang::Tr("PLAYER 1"), layout::kMarkerPlayer1Human.x + 45, 1);
      break;
    case 3:
      plate(layout::kScore1, true);
      break;
    default:
      break;
  }
  return c.TakeSoft();
}

// Turn markers: the small badge of each player, with a person or a computer; the waiting player's is dimmed, a
// darker disc with the figure faint, so the one to move stands out while both say who plays.
Picture TurnMarker(int player, bool computer, bool dimmed) {
  // A computer marker is placed further left than the human one; widening it keeps both centred alike.
  const int shift = computer ? (player == 1 ? layout::kMarkerPlayer1Human.x - layout::kMarkerPlayer1Computer.x
                                            : layout::kMarkerPlayer2Human.x - layout::kMarkerPlayer2Computer.x)
                             : 0;
  Canvas c(40 + shift, 40);
  cairo_t* cr = c.cr();
  if (!dimmed) {
    PlayerBadge(cr, 20 + shift, 20, 17, player, computer, true);
    return c.TakeSoft();
  }
  cairo_push_group(cr);
  PlayerBadge(cr, 20 + shift, 20, 17, player, computer, true);
  cairo_arc(cr, 20 + shift, 20, 17, 0, 2 * M_PI);
  SetColor(cr, palette::kDeep, 0.55);
  cairo_fill(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.8);
  return c.TakeSoft();
}

// The names under the two players' attempt counters, in the players' colours, dark to read on the light hexagon.
Picture AttemptLabels() {
  Canvas c(layout::kAttemptsLabelsWidth, layout::kAttemptsLabelsHeight);
  cairo_t* cr = c.cr();
  const double middle = layout::kAttemptsLabelsHeight / 2.0;
  const double p1 = layout::kAttemptsPlayer1.x + 10 - layout::kAttemptsLabels.x;
  const double p2 = layout::kAttemptsPlayer2.x + 10 - layout::kAttemptsLabels.x;
  CentredText(cr, lang::TrC("player tag", "P1"), Font::kSansBold, 10, p1, middle, Darker(PlayerFace(1), 0.55), 0);
  CentredText(cr, lang::TrC("player tag", "P2"), Font::kSansBold, 10, p2, middle, Darker(PlayerFace(2), 0.6), 0);
  CheckRoom(cr, lang::TrC("player tag", "P1"), Font::kSansBold, 10, 20);
  CheckRoom(cr, lang::TrC("player tag", "P2"), Font::kSansBold, 10, 20);
  return c.TakeSoft();
}

// Score digits: gold figures on the dark score plates.
Picture ScoreDigit(int d) {
  Canvas c(14, 20);
  CentredText(c.cr(), std::to_string(d), Font::kSansBold, 17, 7, 10, palette::kGold, 1);
  return c.TakeSoft();
}

// Attempt and game-over digits: a small dark tile with a bright figure, readable on any ground.
Picture TileDigit(int d) {
  Canvas c(20, 28);
  cairo_t* cr = c.cr();
  RoundedRect(cr, 0.5, 0.5, 19, 27, 4);
  VerticalGradient(cr, 0, 28, Hex(0x1C3E4E), Hex(0x06141D));
  cairo_fill(cr);
  // The hinge line of a flip counter.
  cairo_rectangle(cr, 1, 13.5, 18, 1);
  SetColor(cr, Hex(0x000000), 0.45);
  cairo_fill(cr);
  CentredText(c.cr(), std::to_string(d), Font::kSansBold, 19, 10, 14, palette::kText, 1);
  RoundedRect(cr, 0.5, 0.5, 19, 27, 4);
  cairo_set_line_width(cr, 1);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 28);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.7, 0.85, 0.9, 0.7);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.8);
  cairo_set_source(cr, p);
  cairo_stroke(cr);
  cairo_pattern_destroy(p);
  return c.TakeSoft();
}

// The figures of points rising from the board: the score digits' gold, ringed in the dark so they read over
// spheres of every colour. Frames 0..9 the digits, 10 a plus, 11 a times sign.
Picture RisingFigure(const std::string& figure) {
  Canvas c(layout::kRisingFigureWidth, layout::kRisingFigureHeight);
  cairo_t* cr = c.cr();
  const double cx = layout::kRisingFigureWidth / 2.0, cy = layout::kRisingFigureHeight / 2.0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (dx != 0 || dy != 0) CentredText(cr, figure, Font::kSansBold, 17, cx + dx, cy + dy, palette::kDeep, 0);
    }
  }
  CentredText(cr, figure, Font::kSansBold, 17, cx, cy, Lighter(palette::kGold, 0.35), 0);
  return c.TakeSoft();
}

Picture SplashPicture() {
  Canvas c(400, 400);
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, 400, 400);
  RadialFill(cr, 200, 150, 330, Hex(0x1A5770), Hex(0x050F17));
  cairo_fill(cr);
  HexMesh(cr, 0, 0, 400, 400, 14, 0.035);
  // A small board: a raised centre and three rings of spheres, a few places left open.
  const double cx = 200, cy = 150, step = 29;
  const int pattern[] = {3, 1, 1, 4, 2, 2, 5, 3, 6, 6, 4, 1, 2, 5, 5, 3, 1, 6, 4, 4, 2, 6, 3, 5, 1, 2, 3, 4, 5, 6};
  int n = 0;
  for (int q = -3; q <= 3; ++q) {
    for (int r = -3; r <= 3; ++r) {
      int s = -q - r;
      int ring = std::max({std::abs(q), std::abs(r), std::abs(s)});
      if (ring == 0 || ring > 3) continue;
      double x = cx + step * (q + r / 2.0), y = cy + step * 0.866 * r;
      if (ring == 1) continue;
      if ((q == 3 && r == -1) || (q == -2 && r == 3) || (q == 0 && r == -3)) continue;
      cairo_arc(cr, x + 1, y + 2.5, 13.5, 0, 2 * M_PI);
      SetColor(cr, Hex(0x000000), 0.35);
      cairo_fill(cr);
      DrawSphere(cr, x, y, 13.5, pattern[n++ % 30]);
    }
  }
  HexagonPath(cr, cx, cy + 2, 36, true);
  SetColor(cr, Hex(0x000000), 0.45);
  cairo_fill(cr);
  HexagonPath(cr, cx, cy, 35, true);
  VerticalGradient(cr, cy - 35, cy + 35, Hex(0x4C8BA0), Hex(0x163746));
  cairo_fill(cr);
  HexagonPath(cr, cx, cy, 16, true);
  RadialFill(cr, cx - 4, cy - 5, 20, Hex(0xFFE7A3), palette::kGoldDark);
  cairo_fill(cr);
  // A glint flying in from the lower right.
  DrawSphere(cr, 318, 228, 13.5, 2);
  cairo_set_line_width(cr, 2);
  for (int i = 1; i <= 4; ++i) {
    cairo_arc(cr, 318 + 10 * i, 228 + 8 * i, 13.5 - 2.5 * i, 0, 2 * M_PI);
    SetColor(cr, palette::kGold, 0.16 - 0.03 * i);
    cairo_fill(cr);
  }

  // The name.
  const double titleY = 298;
  double size = 50;
  TextBox box = MeasureText(cr, "HEXORBIA", Font::kSansBold, size);
  double tx = std::round(200 - box.width / 2 - box.xBearing);
  cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, tx, titleY + 3);
  cairo_text_path(cr, "HEXORBIA");
  SetColor(cr, Hex(0x000000), 0.55);
  cairo_fill(cr);
  cairo_move_to(cr, tx, titleY);
  cairo_text_path(cr, "HEXORBIA");
  GoldTextFill(cr, titleY - box.height, titleY, 0.55);
  const char* tagline = lang::Tr("a puzzle of spheres and hexagons");
  CentredText(cr, tagline, Font::kSerifItalic, FitSize(cr, tagline, Font::kSerifItalic, 15, 380), 200, 322,
              palette::kTextDim, 1);

  // A calm band for the version line, close to the colour its text is drawn over.
  const double band = layout::kVersionBandTop;
  const Rgb versionBack = Hex(layout::kVersionLineBackColor);
  cairo_rectangle(cr, 0, band, 400, 400 - band);
  VerticalGradient(cr, band, 400, Lighter(versionBack, 0.04), Darker(versionBack, 0.08));
  cairo_fill(cr);
  EngravedLine(cr, 0, 400, band - 1);
  return c.TakeOpaque();
}

// Aiming: the mark that circles the shooter to move, turned to point `turn` radians clockwise from straight up,
// and the aim guide's dot and the ring round the cell where the shot would rest. Gold and white with dark rims,
// to be seen over the dark board and over spheres of every colour alike.
Picture AimMark(double turn) {
  const int size = layout::kAimMarkSize;
  Canvas c(size, size);
  cairo_t* cr = c.cr();
  cairo_translate(cr, size / 2.0, size / 2.0);
  cairo_rotate(cr, turn);
  // A notched arrowhead pointing up, its middle on the picture's centre.
  auto arrow = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -7.2);
    cairo_line_to(cr, 6.0, 5.3);
    cairo_line_to(cr, 0, 2.4);
    cairo_line_to(cr, -6.0, 5.3);
    cairo_close_path(cr);
  };
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  arrow();
  cairo_set_line_width(cr, 2.4);
  SetColor(cr, palette::kDeep, 0.85);
  cairo_stroke(cr);
  arrow();
  cairo_pattern_t* p = cairo_pattern_create_linear(0, -7, 0, 5);
  const Rgb light = Lighter(palette::kGold, 0.6), dark = palette::kGold;
  cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  return c.TakeSoft();
}

Picture GuideDot() {
  const int size = layout::kAimDotSize;
  Canvas c(size, size);
  cairo_t* cr = c.cr();
  cairo_arc(cr, size / 2.0, size / 2.0, size / 2.0 - 0.3, 0, 2 * M_PI);
  SetColor(cr, palette::kDeep, 0.7);
  cairo_fill(cr);
  cairo_arc(cr, size / 2.0, size / 2.0, size / 2.0 - 1.4, 0, 2 * M_PI);
  SetColor(cr, palette::kText, 0.95);
  cairo_fill(cr);
  return c.TakeSoft();
}

Picture RestRing() {
  const int size = layout::kAimRingSize;
  Canvas c(size, size);
  cairo_t* cr = c.cr();
  const double middle = size / 2.0, radius = size / 2.0 - 2.5;
  cairo_arc(cr, middle, middle, radius, 0, 2 * M_PI);
  cairo_set_line_width(cr, 3.6);
  SetColor(cr, palette::kDeep, 0.7);
  cairo_stroke(cr);
  // Twelve dashes, as the guide's line is dotted.
  const double dash = 2 * M_PI * radius / 24;
  cairo_set_dash(cr, &dash, 1, dash / 2);
  cairo_arc(cr, middle, middle, radius, 0, 2 * M_PI);
  cairo_set_line_width(cr, 1.8);
  SetColor(cr, palette::kText, 0.95);
  cairo_stroke(cr);
  return c.TakeSoft();
}

}  // namespace

std::vector<ClipSpec> GameClips() {
  std::vector<ClipSpec> clips;
  std::vector<Picture> spheres, nextSpheres;
  for (int color = 1; color <= kSphereColors; ++color) {
    spheres.push_back(SpherePicture(30, color));
    nextSpheres.push_back(SpherePicture(22, color));
  }
  for (int k = 0; k < 3; ++k) spheres.push_back(SparklePicture(k));
  clips.push_back(FramesClip("clp/g2.clp", std::move(spheres)));
  clips.push_back(FramesClip("clp/g3.clp", std::move(nextSpheres)));

  std::vector<Picture> corners;
  for (int k = 0; k < 4; ++k) corners.push_back(CornerPiece(k, k == 0));
  corners.push_back(CornerPiece(3, true));
  clips.push_back(FramesClip("clp/g1.clp", std::move(corners)));

  std::vector<Picture> markers;
  for (const bool dimmed : {false, true}) {
    for (const bool computer : {false, true}) {
      for (int player = 1; player <= 2; ++player) markers.push_back(TurnMarker(player, computer, dimmed));
    }
  }
  clips.push_back(FramesClip("clp/hc12.clp", std::move(markers)));
  clips.push_back(FramesClip("clp/g8.clp", {AttemptLabels()}));

  std::vector<Picture> scoreDigits, tileDigits;
  for (int d = 0; d < 10; ++d) {
    scoreDigits.push_back(ScoreDigit(d));
    tileDigits.push_back(TileDigit(d));
  }
  clips.push_back(FramesClip("clp/num2.clp", std::move(scoreDigits)));
  clips.push_back(SequencesClip("clp/num1.clp", std::move(tileDigits)));
  std::vector<Picture> marks;
  for (int k = 0; k < layout::kAimMarkFrames; ++k) marks.push_back(AimMark(2 * M_PI * k / layout::kAimMarkFrames));
  clips.push_back(FramesClip("clp/g4.clp", std::move(marks)));
  clips.push_back(FramesClip("clp/g5.clp", {GuideDot()}));
  clips.push_back(FramesClip("clp/g6.clp", {RestRing()}));
  std::vector<Picture> figures;
  for (int d = 0; d < 10; ++d) figures.push_back(RisingFigure(std::to_string(d)));
  figures.push_back(RisingFigure("+"));
  figures.push_back(RisingFigure("\u00D7"));
  clips.push_back(FramesClip("clp/g7.clp", std::move(figures)));
  clips.push_back(FramesClip("clp/i1.clp", {SplashPicture()}));
  clips.push_back(FramesClip("clp/jp10.clp", {BoardBackground()}));
  return clips;
}

}  // namespace assetgen
