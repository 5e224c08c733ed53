// Buttons, backgrounds and dialog panels: every picture of the framed screens and the game screen's controls.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art.h"
#include "paint.h"
#include "input/bindings.h"
#include "lang/tr.h"
#include "model/definitions.h"
#include "screens/layout.h"

namespace assetgen {
namespace {

using lang::Fill;
using lang::Tr;
using lang::TrC;

// Fully transparent pixels of the round buttons hold this colour, which their frames name as key.
constexpr uint32_t kRoundButtonKey = 0xFF00FF;

// A button clip's sub-clips, in this order; the check box has its own order (see Buttons).
enum State { kNormal = 0, kPressed = 1, kHover = 2, kFocused = 3 };

// ---- Buttons ----

// The keyboard focus: a bright gold line between two dark edges, so that it reads on the light button faces and
// on the dark panels alike, and cannot be taken for the thin gold rim of the hover picture.
constexpr Rgb kFocusRing = Hex(0xFFE9A0);

// Strokes (and uses up) the current path as the focus ring.
void FocusRing(cairo_t* cr) {
  // The join, widths and colours set here stay in the context after the call. Code that strokes
  // after a focus ring therefore sets its own width and colour first, as RoundButton does for its
  // glyph and LogoButton for its emblem.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 4);
  SetColor(cr, palette::kDeep, 0.95);
  // Preserving keeps the path for the second stroke. The dark line is 4 wide and the gold one 2
  // wide along the same path, so 1 pixel of dark stays visible on each side of the gold.
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 2);
  SetColor(cr, kFocusRing);
  cairo_stroke(cr);
}

// The focused state falls to the default and gets the normal face: ButtonBody shows the focus by
// the ring alone. RoundButton picks its own face because its exit glyph has another hover colour.
Rgb ButtonFace(State s) {
  switch (s) {
    case kPressed:
      return Darker(palette::kButton, 0.35);
    case kHover:
      return palette::kButtonLight;
    default:
      return palette::kButton;
  }
}

// The shared body of every rectangular button; returns the vertical shift of its content.
double ButtonBody(cairo_t* cr, double w, double h, State s) {
  // The corner radius is capped at 7 and shrinks with the height below 22.4: a button 25 high
  // would give 7.8 and is cut to 7, one 16 high would get 5.
  const double r = std::min(7.0, h / 3.2);
  // Drop shadow under a raised button.
  if (s != kPressed) {
    // The shadow has the size of the raised plate but starts at y 2 where the plate starts at 0.
    // It must be painted first, so that the plate covers everything but the strip 2 pixels high at
    // the foot.
    RoundedRect(cr, 1, 2, w - 2, h - 2, r);
    SetColor(cr, palette::kDeep, 0.55);
    cairo_fill(cr);
  }
  Rgb face = ButtonFace(s);
  if (s == kPressed) {
    RoundedRect(cr, 1, 1, w - 2, h - 2, r);
    // The face was already darkened by ButtonFace and is darkened once more at the top, running to
    // the plain pressed face at the bottom. The light then seems to come from above into a hollow,
    // the reverse of a raised button.
    VerticalGradient(cr, 1, h - 1, Darker(face, 0.35), face);
    cairo_fill(cr);
    RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, r);
    cairo_set_line_width(cr, 1);
    SetColor(cr, Hex(0x000000), 0.6);
    cairo_stroke(cr);
  } else {
    RaisedPlate(cr, 1, 0, w - 2, h - 2, r, face);
    // A glassy sheen over the upper half.
    cairo_save(cr);
    // The clip ends the sheen at half the plate's height, y 12.5 for a button 25 high. It has to
    // stay between the save and the restore, or the hover rim, the focus ring and the label drawn
    // later would be cut off there too.
    RoundedRect(cr, 2, 1, w - 4, (h - 2) / 2, r - 1);
    cairo_clip(cr);
    // Both ends are the same white, so this merely sets a plain white source; the strength of the
    // sheen comes from the alpha of the paint call below.
    VerticalGradient(cr, 1, h / 2, Rgb{1, 1, 1}, Rgb{1, 1, 1});
    cairo_paint_with_alpha(cr, s == kHover ? 0.16 : 0.1);
    cairo_restore(cr);
  }
  if (s == kHover) {
    // The half-pixel start puts the middle of a 1 pixel line on the middle of a pixel, so the rim
    // fills whole pixels instead of spreading faintly over two.
    RoundedRect(cr, 1.5, 0.5, w - 3, h - 3, r);
    cairo_set_line_width(cr, 1);
    SetColor(cr, palette::kGold, 0.85);
    cairo_stroke(cr);
  }
  if (s == kFocused) {
    RoundedRect(cr, 2, 1, w - 4, h - 4, r - 1);
    FocusRing(cr);
  }
  // A raised plate takes up y 0 to h - 2, so its middle lies 1 above the picture's and the content
  // follows it with -1. Pressed, the content goes to +1, which makes it sink by 2 pixels in total.
  return s == kPressed ? 1.0 : -1.0;
}

// Draws the body first, because the label's height depends on the shift ButtonBody returns. The
// starting size is 15 from a height of 30 and 13 below it, and the label is fitted to the width
// less 8 pixels on either side: 84 on a button 100 wide.
Picture TextButton(int w, int h, const std::string& label, State s) {
  Canvas c(w, h);
  double dy = ButtonBody(c.cr(), w, h, s);
  double size = FitSize(c.cr(), label, Font::kSansBold, h >= 30 ? 15 : 13, w - 16);
  // For a button 32 high the label's centre lies at 16 - 1 + 0.5 = 15.5 when raised and at 17.5
  // when pressed.
  CentredText(c.cr(), label, Font::kSansBold, size, w / 2.0, h / 2.0 + dy + 0.5,
              s == kPressed ? palette::kTextDim : palette::kText, 1);
  return c.TakeSoft();
}

// The four pictures are listed by hand in the order of State; the enum's values do not place them.
// Whoever changes the enum's order has to change this list and the similar ones in
// RoundButtonClip, Buttons and the check box's clip as well.
ClipSpec StateButton(const std::string& file, int w, int h, const std::string& label) {
  return SequencesClip(file, {TextButton(w, h, label, kNormal), TextButton(w, h, label, kPressed),
                              TextButton(w, h, label, kHover), TextButton(w, h, label, kFocused)});
}

// The help, minimise and exit buttons: round steel buttons with a glyph.
Picture RoundButton(char glyph, State s) {
  // The disc of radius 13 about (14, 14) leaves a margin of 1 pixel on every side of the picture.
  // The drawing goes from the face to the rim, then the hover or focus mark, and the glyph last,
  // so that nothing covers it.
  Canvas c(28, 28);
  cairo_t* cr = c.cr();
  const double cx = 14, cy = 14, r = 13;
  // The exit glyph alone turns red under the pointer; the other glyphs get the light face and,
  // further down, a gold rim. A focused button keeps the normal face.
  Rgb face = s == kHover ? (glyph == 'x' ? Hex(0xC4414B) : palette::kButtonLight)
                         : (s == kPressed ? Darker(palette::kButton, 0.35) : palette::kButton);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  // The highlight's centre is moved up and to the left. The farthest edge of the disc is then
  // about 7.2 + 13 = 20.2 away, and the gradient's radius of 20.8 still reaches past it.
  RadialFill(cr, cx - 4, cy - 6, r * 1.6, Lighter(face, s == kPressed ? 0.05 : 0.35), Darker(face, 0.4));
  cairo_fill(cr);
  // An arc is joined by a line to the current point if there is one. That no line appears here is
  // owed to the fill above, which used up the path; keep a fill or stroke between two arcs.
  cairo_arc(cr, cx, cy, r - 0.5, 0, 2 * M_PI);
  cairo_set_line_width(cr, 1);
  // The rim's gradient runs down the whole picture: light above and dark below makes the disc
  // stand out, and the two are swapped for a pressed button to make it sink.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 28);
  if (s == kPressed) {
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.6, 0.8, 0.9, 0.5);
  } else {
    cairo_pattern_add_color_stop_rgba(p, 0, 0.85, 0.95, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.8);
  }
  cairo_set_source(cr, p);
  cairo_stroke(cr);
  // The context holds its own reference to the pattern as its source; this gives back the one from
  // the create call, which would leak otherwise.
  cairo_pattern_destroy(p);
  if (s == kHover && glyph != 'x') {
    cairo_arc(cr, cx, cy, r - 1.5, 0, 2 * M_PI);
    SetColor(cr, palette::kGold, 0.8);
    cairo_stroke(cr);
  }
  if (s == kFocused) {
    cairo_arc(cr, cx, cy, r - 1.5, 0, 2 * M_PI);
    FocusRing(cr);
  }
  const double dy = s == kPressed ? 1 : 0;
  Rgb ink = s == kPressed ? palette::kTextDim : palette::kText;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Set after the rims and the focus ring, since those leave their own widths in the context. The
  // strokes of the minus and the cross take this width.
  cairo_set_line_width(cr, 2.6);
  // The minus and the cross merely lay down a path here, which the last branch of the chain below
  // strokes. For the question mark and the triangle the path is still empty at that point, because
  // they draw themselves. An unknown glyph would end in the last branch with an empty path and
  // give a blank button.
  if (glyph == '-') {
    cairo_move_to(cr, cx - 5.5, cy + dy + 0.5);
    cairo_line_to(cr, cx + 5.5, cy + dy + 0.5);
  } else if (glyph == 'x') {
    cairo_move_to(cr, cx - 4.5, cy - 4.5 + dy);
    cairo_line_to(cr, cx + 4.5, cy + 4.5 + dy);
    cairo_move_to(cr, cx + 4.5, cy - 4.5 + dy);
    cairo_line_to(cr, cx - 4.5, cy + 4.5 + dy);
  }
  if (glyph == '?') {
    CentredText(cr, "?", Font::kSansBold, 17, cx + 0.5, cy + dy, ink, 1);
  } else if (glyph == '>') {
    // Play: a filled triangle, its weight a little right of the centre as the eye expects.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 1.6);
    // The corners lie at x 10.5 and 20.5. The triangle's extent is thus centred on 15.5, while its
    // centre of gravity, at about 13.8, stays close to the disc's centre at 14.
    cairo_move_to(cr, cx - 3.5, cy - 6 + dy);
    cairo_line_to(cr, cx + 6.5, cy + dy);
    cairo_line_to(cr, cx - 3.5, cy + 6 + dy);
    cairo_close_path(cr);
    SetColor(cr, palette::kDeep, 0.8);
    cairo_save(cr);
    cairo_translate(cr, 0.8, 1);
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    SetColor(cr, s == kHover ? palette::kGold : ink);
    // The same path is filled and then stroked, 1.6 wide with round joins, which softens the
    // triangle's sharp corners and makes it a little larger.
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
  } else {
    SetColor(cr, palette::kDeep, 0.8);
    cairo_save(cr);
    cairo_translate(cr, 0.8, 1);
    cairo_stroke_preserve(cr);
    cairo_restore(cr);
    SetColor(cr, ink);
    cairo_stroke(cr);
  }
  return c.TakeSoft(kRoundButtonKey);
}

// The key handed to the clip has to be the very colour with which RoundButton took its pictures,
// hence the shared constant. A change to one side alone would make the frames name a key their
// pixels do not hold.
ClipSpec RoundButtonClip(const std::string& file, char glyph) {
  return SequencesClip(file,
                       {RoundButton(glyph, kNormal), RoundButton(glyph, kPressed), RoundButton(glyph, kHover),
                        RoundButton(glyph, kFocused)},
                       static_cast<int32_t>(kRoundButtonKey));
}

// The shared check box: a small square well; checked shows a gold check mark.
Picture CheckBox(bool checked, State s) {
  Canvas c(layout::kCheckBoxWidth, layout::kCheckBoxHeight);
  cairo_t* cr = c.cr();
  const double inset = 3, w = layout::kCheckBoxWidth - 2 * inset, h = layout::kCheckBoxHeight - 2 * inset;
  // The rim is a filled plate that the well then covers up to its edge. What remains is 1 pixel at
  // the left and right, half a pixel above and one and a half below, so the lower edge looks the
  // stronger.
  RoundedRect(cr, inset - 1, inset - 0.5, w + 2, h + 2, 4);
  SetColor(cr, palette::kSteel, s == kHover ? 0.75 : 0.45);
  cairo_fill(cr);
  InsetWell(cr, inset, inset, w, h, 3, s == kPressed ? Hex(0x020608) : Hex(0x081A24));
  if (s == kHover) {
    RoundedRect(cr, inset - 0.5, inset - 0.5, w + 1, h + 1, 3.5);
    cairo_set_line_width(cr, 1);
    SetColor(cr, palette::kGold, 0.9);
    cairo_stroke(cr);
  }
  if (s == kFocused) {
    // The ring's 4 pixels reach from the picture's edge to 4 pixels inside, and the gem starts at
    // 5. The gem can therefore be drawn after the ring without touching it.
    RoundedRect(cr, 2, 2, layout::kCheckBoxWidth - 4, layout::kCheckBoxHeight - 4, 4);
    FocusRing(cr);
  }
  if (checked) {
    // A gold gem rather than a tick: a row of checked speed-bar cells then reads as one level meter.
    const double x0 = inset + 2, y0 = inset + 2, side = w - 4;
    // The gem's side comes from the well's width and serves for the height as well. It sits in the
    // middle of the well as long as the check box is as high as it is wide.
    RoundedRect(cr, x0, y0, side, side, 2);
    RadialFill(cr, x0 + side * 0.3, y0 + side * 0.25, side * 1.1, s == kPressed ? palette::kGold : Hex(0xFFE9A8),
               s == kPressed ? Darker(palette::kGoldDark, 0.3) : palette::kGoldDark);
    cairo_fill(cr);
    RoundedRect(cr, x0 + 0.5, y0 + 0.5, side - 1, side - 1, 1.5);
    cairo_set_line_width(cr, 1);
    SetColor(cr, Hex(0x3D2A06), 0.6);
    cairo_stroke(cr);
    cairo_rectangle(cr, x0 + 2, y0 + 1.5, side - 4, 2);
    SetColor(cr, Rgb{1, 1, 1}, s == kPressed ? 0.25 : 0.5);
    cairo_fill(cr);
  } else if (s == kPressed) {
    // An unchecked box that is held down shows a faint gold square where the gem would go. A
    // checked one keeps its gem in duller colours instead.
    RoundedRect(cr, inset + 3, inset + 3, w - 6, h - 6, 2);
    SetColor(cr, palette::kGold, 0.3);
    cairo_fill(cr);
  }
  return c.TakeSoft();
}

// The emblem and the name are drawn in each state, while the plate and the outline depend on it.
// The name is not passed through Tr, so it reads the same in every language.
Picture LogoButton(State s) {
  Canvas c(110, 26);
  cairo_t* cr = c.cr();
  const double dy = s == kPressed ? 1 : 0;
  RoundedRect(cr, 0.5, 0.5, 109, 25, 6);
  // In the normal and the focused state the alpha is 0 and the fill leaves no trace, so that the
  // emblem and the name stand directly on whatever lies behind the button. Hover and pressed bring
  // up a nearly opaque plate.
  SetColor(cr, s == kHover ? palette::kPanelLight : palette::kPanel, s == kNormal || s == kFocused ? 0.0 : 0.9);
  cairo_fill(cr);
  if (s == kFocused) {
    RoundedRect(cr, 2, 2, 106, 22, 6);
    FocusRing(cr);
  } else if (s != kNormal) {
    RoundedRect(cr, 0.5, 0.5, 109, 25, 6);
    SetColor(cr, s == kHover ? palette::kGold : palette::kSteel, 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  HexagonPath(cr, 14, 13 + dy, 9, true);
  RadialFill(cr, 11, 9 + dy, 12, Hex(0xFFE7A3), palette::kGoldDark);
  cairo_fill(cr);
  HexagonPath(cr, 14, 13 + dy, 4.5, true);
  SetColor(cr, Hex(0x3D2A06), 0.7);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  TextAt(cr, "Hexorbia", Font::kSansBold, 15, 28, 18.5 + dy, s == kHover ? Hex(0xFFE7A3) : palette::kGold, 1);
  return c.TakeSoft();
}

// The name entry: a dark inset field of one flat colour (the text blends into it); the rim lights up under the
// pointer and glows gold while the entry has the focus.
Picture NameField(State s) {
  Canvas c(220, 36);
  cairo_t* cr = c.cr();
  RoundedRect(cr, 0, 0, 220, 36, 7);
  // The steel plate fills the whole picture and the well then covers all but 2 pixels around it,
  // which are the rim. A stronger alpha in the other states is what lights it up.
  SetColor(cr, palette::kSteel, s == kNormal ? 0.5 : 0.8);
  cairo_fill(cr);
  InsetWell(cr, 2, 2, 216, 32, 6, Hex(layout::kNameFieldColor), 0.0);
  if (s == kFocused) {
    RoundedRect(cr, 2, 2, 216, 32, 6);
    FocusRing(cr);
  } else if (s != kNormal) {
    RoundedRect(cr, 1.5, 1.5, 217, 33, 6.5);
    SetColor(cr, palette::kGold, s == kPressed ? 0.95 : 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  return c.TakeSoft();
}

// The two arrows are mirror images about x 20. For the next button the centre is 21, with the tip
// at 25 and the tails at 17; for the previous one it is 19, with the tip at 15 and the tails at
// 23. The height follows ButtonBody's shift, so the arrow sinks with the plate.
Picture ArrowButton(bool next, State s) {
  Canvas c(40, 30);
  cairo_t* cr = c.cr();
  double dy = ButtonBody(cr, 40, 30, s);
  const double cx = 20 + (next ? 1 : -1), cy = 14 + dy + 0.5;
  const double d = next ? 1 : -1;
  cairo_move_to(cr, cx - 4 * d, cy - 7);
  cairo_line_to(cr, cx + 4 * d, cy);
  cairo_line_to(cr, cx - 4 * d, cy + 7);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 3);
  cairo_save(cr);
  cairo_translate(cr, 0.8, 1);
  SetColor(cr, palette::kDeep, 0.8);
  cairo_stroke_preserve(cr);
  cairo_restore(cr);
  SetColor(cr, s == kPressed ? palette::kTextDim : palette::kText);
  cairo_stroke(cr);
  return c.TakeSoft();
}

// Each clip's sub-clips follow the order of State, apart from the check box, which pairs unchecked
// and checked within each state. Its index is twice the state plus one if checked: a checked box
// under the pointer is 2 * 2 + 1 = 5. The labels are looked up here and end up as pixels in the
// pictures.
std::vector<ClipSpec> Buttons() {
  std::vector<ClipSpec> b;
  b.push_back(StateButton("clp/but0.clp", 100, 25, Tr("New Game")));
  b.push_back(StateButton("clp/but1.clp", 100, 25, Tr("Options")));
  b.push_back(StateButton("clp/but2.clp", 100, 25, Tr("Top Ten")));
  b.push_back(StateButton("clp/but3.clp", 100, 25, Tr("Manual")));
  b.push_back(StateButton("clp/but4.clp", 100, 32, Tr("Cancel")));
  b.push_back(StateButton("clp/but5.clp", 100, 32, Tr("OK")));
  // Unchecked and checked: normal, pressed, hover, focused.
  b.push_back(SequencesClip("clp/but6.clp", {CheckBox(false, kNormal), CheckBox(true, kNormal),
                                             CheckBox(false, kPressed), CheckBox(true, kPressed),
                                             CheckBox(false, kHover), CheckBox(true, kHover),
                                             CheckBox(false, kFocused), CheckBox(true, kFocused)}));
  b.push_back(SequencesClip("clp/but7.clp",
                            {LogoButton(kNormal), LogoButton(kPressed), LogoButton(kHover), LogoButton(kFocused)}));
  b.push_back(RoundButtonClip("clp/but8.clp", '-'));
  b.push_back(RoundButtonClip("clp/but9.clp", '?'));
  b.push_back(RoundButtonClip("clp/but10.clp", 'x'));
  b.push_back(StateButton("clp/but11.clp", 100, 32, Tr("Controls")));
  b.push_back(StateButton("clp/but12.clp", 100, 32, Tr("OK")));
  b.push_back(StateButton("clp/but13.clp", 100, 32, Tr("Reset")));
  b.push_back(SequencesClip("clp/but14.clp",
                            {NameField(kNormal), NameField(kPressed), NameField(kHover), NameField(kFocused)}));
  b.push_back(StateButton("clp/but15.clp", 100, 32, Tr("Clear")));
  // The empty label gives the bare button body in its four states.
  b.push_back(StateButton("clp/but16.clp", 100, 32, ""));
  b.push_back(StateButton("clp/but17.clp", 100, 25, Tr("Demo")));
  b.push_back(StateButton("clp/but18.clp", 100, 25, Tr("Pick Game")));
  // False comes first, so that the previous arrow goes to but19 and the next arrow to but20.
  for (const bool next : {false, true}) {
    b.push_back(SequencesClip(next ? "clp/but20.clp" : "clp/but19.clp",
                              {ArrowButton(next, kNormal), ArrowButton(next, kPressed), ArrowButton(next, kHover),
                               ArrowButton(next, kFocused)}));
  }
  // The top ten's way to the statistics.
  b.push_back(StateButton("clp/but21.clp", layout::kTopTenStatsButtonWidth, 25, Tr("Statistics")));
  return b;
}

// ---- Backgrounds ----

Picture LevelBadge(int level) {
  // The level has to be 0, 1 or 2, as it indexes the names without a check. It also sets how many
  // of the three hexagons are gold: level 1 lights the first two.
  const char* const kNames[3] = {Tr("Novice"), Tr("Expert"), Tr("Master")};
  Canvas c(100, 26);
  cairo_t* cr = c.cr();
  RaisedPlate(cr, 0.5, 0.5, 99, 25, 12.5, palette::kPanelLight);
  for (int i = 0; i < 3; ++i) {
    HexagonPath(cr, 15 + i * 9, 13, 4.2, true);
    if (i <= level) {
      RadialFill(cr, 14 + i * 9, 11, 5, Hex(0xFFE7A3), palette::kGoldDark);
    } else {
      SetColor(cr, palette::kDeep, 0.7);
    }
    cairo_fill(cr);
  }
  CentredText(cr, kNames[level], Font::kSansBold, 13, 64, 13, palette::kText, 1);
  // The name is centred on x 64, which leaves 36 pixels to the right edge. Less a margin of 4 and
  // taken on both sides, that gives a room of 64.
  CheckRoom(cr, kNames[level], Font::kSansBold, 13, 2 * (100 - 64 - 4));
  return c.TakeSoft();
}

// Layers from back to front: a shadow that shows 1.5 pixels below the plate, the steel plate, a
// thin rim just inside its edge, and the dark well with 9 pixels of plate left on either side.
Picture ScoreFrame() {
  Canvas c(207, 42);
  cairo_t* cr = c.cr();
  RoundedRect(cr, 0.5, 1.5, 206, 40.5, 8);
  SetColor(cr, palette::kDeep, 0.6);
  cairo_fill(cr);
  RaisedPlate(cr, 0.5, 0.5, 206, 40, 8, palette::kSteelDark);
  RoundedRect(cr, 1.5, 1.5, 204, 38, 7);
  SetColor(cr, palette::kSteel, 0.6);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  InsetWell(cr, 9, 5, 189, 32, 4, Hex(0x030B11));
  return c.TakeSoft();
}

// The radius is half the height of the shape, so the ends are full half circles: at a height of 40
// the fill is 38 high with a radius of 19, the outline 37 high with 18.5. The fill is not quite
// opaque and lets the scene behind it show through.
void BannerBody(cairo_t* cr, double w, double h) {
  RoundedRect(cr, 1, 1, w - 2, h - 2, h / 2 - 1);
  SetColor(cr, Hex(0x041019), 0.78);
  cairo_fill(cr);
  RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, h / 2 - 1.5);
  cairo_set_line_width(cr, 1);
  SetColor(cr, palette::kGold, 0.75);
  cairo_stroke(cr);
}

Picture DemoBanner(bool withHint) {
  Canvas c(300, 40);
  cairo_t* cr = c.cr();
  BannerBody(cr, 300, 40);
  if (withHint) {
    TextAt(cr, Tr("DEMO"), Font::kSansBold, 20, 26, 27, palette::kGold, 1);
    // The word starts at 26 and the dividing line stands at 96; with a gap of 6 before the line,
    // 64 pixels remain. The hint after the line starts at 108 and keeps 14 free at the right,
    // which leaves it 178.
    CheckRoom(cr, Tr("DEMO"), Font::kSansBold, 20, 96 - 26 - 6);
    cairo_rectangle(cr, 96, 10, 1, 20);
    SetColor(cr, palette::kGold, 0.5);
    cairo_fill(cr);
    TextAt(cr, Tr("Click or press a key to play"), Font::kSans, 13, 108, 25, palette::kText, 1);
    CheckRoom(cr, Tr("Click or press a key to play"), Font::kSans, 13, 300 - 108 - 14);
  } else {
    CentredText(cr, Tr("DEMO"), Font::kSansBold, 20, 150, 20, palette::kGold, 1);
    // The innermost hexagons are centred 52 away from the middle. Keeping 6 clear of that on both
    // sides gives the word 92 pixels.
    CheckRoom(cr, Tr("DEMO"), Font::kSansBold, 20, 2 * (52 - 6));
    for (int side = -1; side <= 1; side += 2) {
      for (int i = 0; i < 3; ++i) {
        // The hexagons lie 52, 66 and 80 pixels from the middle on each side, and shrink from 3.5
        // to 2.8 and 2.1 while they fade from 0.8 to 0.4.
        HexagonPath(cr, 150 + side * (52 + i * 14), 20, 3.5 - i * 0.7, true);
        SetColor(cr, palette::kGold, 0.8 - 0.2 * i);
        cairo_fill(cr);
      }
    }
  }
  return c.TakeSoft();
}

Picture GameOverHeading() {
  Canvas c(260, 50);
  cairo_t* cr = c.cr();
  const std::string text = Tr("Game Over");
  double size = FitSize(cr, text, Font::kSerifBold, 38, 252);
  TextBox box = MeasureText(cr, text, Font::kSerifBold, size);
  // Taking off the bearing centres the visible ink rather than the pen position. With ink 200 wide
  // and a bearing of 2, x is 130 - 100 - 2 = 28 and the ink runs from 30 to 230. Rounding keeps
  // the start on a whole pixel.
  double x = std::round(130 - box.width / 2 - box.xBearing), base = 37;
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, x + (pass == 0 ? 1.5 : 0), base + (pass == 0 ? 2.5 : 0));
    // The outline is made with the font the context holds at this moment, and none is chosen here.
    // It relies on the measuring calls above having left the right face and size behind, so no
    // other text may be measured or drawn in between.
    cairo_text_path(cr, text.c_str());
    if (pass == 0) {
      SetColor(cr, Hex(0x000000), 0.6);
      cairo_fill(cr);
      continue;
    }
    // The gold is spread from the top of the measured ink to the baseline, so its gradient keeps
    // in step with the letters when the text is fitted to a smaller size.
    GoldTextFill(cr, base - box.height, base, 0.6);
  }
  return c.TakeSoft();
}

// The end of a two-player game: who won, in the gold of the game-over heading, and why, in the players' own
// colour beneath it.
Picture OutcomeHeading(const std::string& text) {
  // Built as in GameOverHeading, with the shadow and the gold written out one after the other. The
  // text is fitted to 292 of the 300 pixels, which keeps 4 free on either side, partly for the
  // shadow that lies 1.5 further right.
  Canvas c(300, 42);
  cairo_t* cr = c.cr();
  const double size = FitSize(cr, text, Font::kSerifBold, 31, 292);
  TextBox box = MeasureText(cr, text, Font::kSerifBold, size);
  const double x = std::round(150 - box.width / 2 - box.xBearing), base = 31;
  cairo_move_to(cr, x + 1.5, base + 2.5);
  cairo_text_path(cr, text.c_str());
  SetColor(cr, Hex(0x000000), 0.6);
  cairo_fill(cr);
  cairo_move_to(cr, x, base);
  cairo_text_path(cr, text.c_str());
  GoldTextFill(cr, base - box.height, base, 0.6);
  return c.TakeSoft();
}

// Player 0 stands for no single player, as with a draw, and gets the neutral text colour;
// PlayerFace is asked only for numbers above 0.
Picture OutcomeReason(const std::string& text, int player) {
  Canvas c(300, 22);
  const double size = FitSize(c.cr(), text, Font::kSansBold, 14, 292);
  CentredText(c.cr(), text, Font::kSansBold, size, 150, 11, player > 0 ? PlayerFace(player) : palette::kText, 1);
  return c.TakeSoft();
}

Picture Label(int w, int h, const std::string& text, double size) {
  Canvas c(w, h);
  CentredText(c.cr(), text, Font::kSansBold, FitSize(c.cr(), text, Font::kSansBold, size, w - 4), w / 2.0, h / 2.0,
              palette::kText, 1);
  return c.TakeSoft();
}

Picture PlayerPicture(int player, bool computer) {
  Canvas c(220, 48);
  cairo_t* cr = c.cr();
  PlayerBadge(cr, 30, 24, 19, player, computer, false);
  // The number goes into a placeholder of the translated phrase instead of being appended, so a
  // translation can put it where its grammar needs it.
  const std::string name = Fill(Tr("Player {number}"), {{"number", std::to_string(player)}});
  TextAt(cr, name, Font::kSansBold, FitSize(cr, name, Font::kSansBold, 21, 220 - 62), 60, 25, palette::kText, 1);
  const std::string kind = computer ? Tr("Computer") : Tr("Human");
  // This line starts 1 pixel further right than the name and gets 1 pixel less room, so both may
  // reach x 218 and leave 2 pixels at the edge.
  TextAt(cr, kind, Font::kSans, FitSize(cr, kind, Font::kSans, 12, 220 - 63), 61, 41, PlayerFace(player), 1);
  return c.TakeSoft();
}

Picture Ornament(bool right) {
  Canvas c(22, 32);
  cairo_t* cr = c.cr();
  // The right ornament is the left one mirrored: x becomes 22 - x, so the bracket's open side
  // moves from 21 to 1 and its point from 2 to 20. The transformation has to come before the path,
  // since cairo applies it to points as they are added.
  if (right) {
    cairo_translate(cr, 22, 0);
    cairo_scale(cr, -1, 1);
  }
  // A steel bracket that holds a gold gem, its open side towards the frame it flanks.
  cairo_move_to(cr, 21, 3);
  cairo_line_to(cr, 10, 3);
  cairo_line_to(cr, 2, 16);
  cairo_line_to(cr, 10, 29);
  cairo_line_to(cr, 21, 29);
  cairo_line_to(cr, 21, 24);
  cairo_line_to(cr, 13, 24);
  cairo_line_to(cr, 8, 16);
  cairo_line_to(cr, 13, 8);
  cairo_line_to(cr, 21, 8);
  cairo_close_path(cr);
  cairo_save(cr);
  cairo_translate(cr, 0.5, 1.5);
  SetColor(cr, palette::kDeep, 0.6);
  cairo_fill_preserve(cr);
  cairo_restore(cr);
  VerticalGradient(cr, 3, 29, palette::kSteelLight, palette::kSteelDark);
  cairo_fill(cr);
  HexagonPath(cr, 15, 16, 5, true);
  RadialFill(cr, 13.5, 14, 6, Hex(0xFFE7A3), palette::kGoldDark);
  cairo_fill(cr);
  return c.TakeSoft();
}

// Fills lines greedily: a word joins the line while the line's advance stays within the width, and
// otherwise starts the next one. Runs of spaces count as one, and an empty text gives no lines. It
// splits at spaces alone, so a line break or tab stays part of a word.
std::vector<std::string> WrapWords(cairo_t* cr, const std::string& text, Font font, double size, double width) {
  std::vector<std::string> lines, words;
  std::string word;
  // The added space ends the last word, which would otherwise never be stored.
  for (char ch : text + " ") {
    if (ch == ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += ch;
    }
  }
  std::string line;
  for (const std::string& w : words) {
    std::string trial = line.empty() ? w : line + " " + w;
    // An empty line takes its first word whatever its width. A single word wider than the limit
    // therefore stands uncut on a line of its own, and callers have to fit or check such lines
    // themselves.
    if (!line.empty() && MeasureText(cr, trial, font, size).advance > width) {
      lines.push_back(line);
      line = w;
    } else {
      line = trial;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

Picture GameKindPicture(const std::string& name, int variant) {
  const int w = 111, h = 52;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  double size = 14;
  std::vector<std::string> lines = WrapWords(cr, name, Font::kSansBold, size, w - 6);
  while (lines.size() > 2 && size > 9) lines = WrapWords(cr, name, Font::kSansBold, size -= 0.5, w - 6);
  // The name above, the player count below; the text ends a few pixels above the picture's foot so that
  // it stays inside the panel's well.
  double lineHeight = size + 2;
  // The block of lines is centred on y 17. At size 14 a line takes 16, so one line is centred at
  // 17 and two lines at 9 and 25, above the player count at 36.
  double top = 17 - lineHeight * lines.size() / 2;
  for (size_t i = 0; i < lines.size(); ++i) {
    CentredText(cr, lines[i], Font::kSansBold, FitSize(cr, lines[i], Font::kSansBold, size, w - 4), w / 2.0,
                top + lineHeight * (i + 0.5), palette::kGold, 1);
  }
  const bool two = variant >= kFirstTwoPlayerVariant;
  const std::string players = two ? Tr("2 players") : Tr("1 player");
  CentredText(cr, players, Font::kSans, 11, w / 2.0, 36, palette::kTextDim, 1);
  CheckRoom(cr, players, Font::kSans, 11, w - 4);
  // The loop above lowers the size by half points and gives up at 9, so a long name can still come
  // out with more than two lines; that case is what this check is for.
  CheckLines(lines, 2, "a variant's name");
  return c.TakeSoft();
}

// The frames within a clip are told apart by their position alone. The badges go by level from 0,
// the player pictures have the human before the computer, and the last clip has one frame per
// entry of names.
std::vector<ClipSpec> Backgrounds(const std::vector<std::string>& names) {
  std::vector<ClipSpec> b;
  b.push_back(FramesClip("clp/bg0.clp", {LevelBadge(0), LevelBadge(1), LevelBadge(2)}));
  b.push_back(FramesClip("clp/bg1.clp", {ScoreFrame()}));
  b.push_back(FramesClip("clp/bg2.clp", {DemoBanner(true)}));
  b.push_back(FramesClip("clp/bg3.clp", {GameOverHeading()}));
  b.push_back(FramesClip("clp/bg4.clp", {Label(220, 24, Tr("Enter your name:"), 15)}));
  b.push_back(FramesClip("clp/bg5.clp", {DemoBanner(false)}));
  b.push_back(FramesClip("clp/bg6.clp", {PlayerPicture(1, false), PlayerPicture(1, true)}));
  b.push_back(FramesClip("clp/bg7.clp", {PlayerPicture(2, false), PlayerPicture(2, true)}));
  // Frames 0 to 2 are the headings, 300 by 42, and frames 3 to 7 the reasons, 300 by 22. A new
  // heading placed among the first would move every reason's index.
  b.push_back(FramesClip("clp/over2.clp",
                         {OutcomeHeading(Tr("Player 1 wins")), OutcomeHeading(Tr("Player 2 wins")), OutcomeHeading(Tr("A draw")),
                          OutcomeReason(Tr("Player 1 cleared their half"), 1),
                          OutcomeReason(Tr("Player 2 cleared their half"), 2),
                          OutcomeReason(Tr("Player 1's half overflowed"), 1),
                          OutcomeReason(Tr("Player 2's half overflowed"), 2),
                          OutcomeReason(Tr("Both halves cleared at once"), 0)}));
  b.push_back(FramesClip("clp/bg8.clp", {Ornament(false)}));
  b.push_back(FramesClip("clp/bg9.clp", {Ornament(true)}));
  std::vector<Picture> kinds;
  // The names are the untranslated lookup keys, put into the current language here. The position
  // in the list counts as the variant's number and decides between one and two players, so the
  // list has to keep the order of the variants.
  for (size_t i = 0; i < names.size(); ++i) kinds.push_back(GameKindPicture(Tr(names[i].c_str()), static_cast<int>(i)));
  b.push_back(FramesClip("clp/bg10.clp", std::move(kinds)));
  return b;
}

// ---- Panels ----

void HexMeshFaint(cairo_t* cr, double w, double h) {
  // Hexagons of radius 10 standing on a corner are 17.3 wide and mesh when their rows lie 15 apart
  // and every other row is moved by half a width, 8.7. The loops run past the right and lower
  // edges so that no gap is left there.
  const double r = 10, hw = r * std::sqrt(3.0);
  int row = 0;
  for (double y = 0; y < h + 2 * r; y += r * 1.5, ++row) {
    for (double x = (row & 1) ? hw / 2 : 0; x < w + hw; x += hw) HexagonPath(cr, x, y, r, true);
  }
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.025);
  // The whole mesh is stroked as a single path. With a stroke per hexagon, the edges shared by
  // neighbours would be blended twice and show up brighter at this low alpha.
  cairo_stroke(cr);
}

// The gradient covers the full rectangle with opaque colour before anything else is drawn, which
// the panels count on when they are taken as opaque pictures. The frame lines follow from the
// outside in, each on half pixels so that they stay sharp.
void PanelBase(cairo_t* cr, int w, int h) {
  cairo_rectangle(cr, 0, 0, w, h);
  VerticalGradient(cr, 0, h, Hex(0x1A4556), Hex(0x0B2330));
  cairo_fill(cr);
  HexMeshFaint(cr, w, h);
  // Bevelled outer edge.
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
  SetColor(cr, Hex(0x02080C));
  cairo_stroke(cr);
  cairo_rectangle(cr, 1.5, 1.5, w - 3, h - 3);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.75, 0.88, 0.93, 0.8);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.2, 0.35, 0.42, 0.8);
  cairo_set_source(cr, p);
  cairo_stroke(cr);
  cairo_pattern_destroy(p);
  // A fine gold line inside, with small hexagons at its corners.
  RoundedRect(cr, 6.5, 6.5, w - 13, h - 13, 6);
  SetColor(cr, palette::kGold, 0.22);
  cairo_stroke(cr);
  // The .0 is needed: w and h are integers, and braces do not allow a computed int to become a
  // double, whereas the constant 9 is allowed.
  const double corners[4][2] = {{9, 9}, {w - 9.0, 9}, {9, h - 9.0}, {w - 9.0, h - 9.0}};
  for (auto& k : corners) {
    HexagonPath(cr, k[0], k[1], 3, true);
    SetColor(cr, palette::kGold, 0.5);
    cairo_fill(cr);
  }
}

// The line is a filled rectangle 1 high, not a stroke, with gold that fades to nothing at both
// ends. Its y is rounded so that it covers exactly one row of pixels, and the hexagon is centred
// half a pixel lower, on the middle of that row.
void Divider(cairo_t* cr, double x0, double x1, double y) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, palette::kGold.r, palette::kGold.g, palette::kGold.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.5, palette::kGold.r, palette::kGold.g, palette::kGold.b, 0.7);
  cairo_pattern_add_color_stop_rgba(p, 1, palette::kGold.r, palette::kGold.g, palette::kGold.b, 0);
  cairo_rectangle(cr, x0, std::round(y), x1 - x0, 1);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  HexagonPath(cr, (x0 + x1) / 2, std::round(y) + 0.5, 4, true);
  SetColor(cr, palette::kGold);
  cairo_fill(cr);
}

// The text is fitted to the width less 50 on either side, which is meant for the panels with page
// buttons beside the heading as well. cy is the text's middle, and the divider hangs 20 below it.
void Heading(cairo_t* cr, const std::string& text, double w, double cy) {
  CentredText(cr, text, Font::kSansBold, FitSize(cr, text, Font::kSansBold, 21, w - 100), w / 2, cy, palette::kGold, 1.5);
  Divider(cr, 40, w - 40, cy + 20);
}

void SectionLabel(cairo_t* cr, const std::string& text, double x, double baseline) {
  // The size is fixed, so that the section labels of a panel match. In a panel 329 wide, a label
  // at x 50 has 329 - 50 - 24 = 255 pixels to stay within.
  TextAt(cr, text, Font::kSansBold, 13, x, baseline, palette::kGold, 1);
  // Every panel with sections is a tall dialog's, 329 wide.
  CheckRoom(cr, text, Font::kSansBold, 13, layout::PanelWidth(layout::kOptionsFrame) - x - 24);
}

// A label right of a box whose top-left corner (in screen coordinates) is given, kept inside the row the box
// answers for (rowWidth from the box's left edge).
void BoxLabel(cairo_t* cr, layout::Point box, const std::string& text, int32_t rowWidth = layout::kBoxRowWidth) {
  const layout::Point p = layout::InPanel(box);
  const layout::Point label = layout::InPanel({layout::BoxLabelX(box.x), box.y});
  // The row is counted from the box's left edge but the text starts further right, so the box and
  // the gap are taken off what the words may use.
  const double size = FitSize(cr, text, Font::kSans, 15, p.x + rowWidth - label.x);
  // The height of a capital H places the baseline, not that of the text itself. Labels with
  // accents or descenders then sit at the same height beside their boxes. With capitals 11 high,
  // the baseline lies 5.5 below the box's middle before rounding.
  TextBox caps = MeasureText(cr, "H", Font::kSans, size);
  TextAt(cr, text, Font::kSans, size, label.x, std::round(p.y + layout::kCheckBoxHeight / 2.0 + caps.height / 2),
         palette::kText, 1);
}

Picture PlainPanel(layout::Frame f) {
  Canvas c(layout::PanelWidth(f), layout::PanelHeight(f));
  PanelBase(c.cr(), c.width(), c.height());
  return c.TakeOpaque();
}

// The gold hexagon with a question mark that heads every question panel of width w.
void QuestionMark(cairo_t* cr, int w) {
  // The dark hexagon is 1 larger and 2 lower than the gold one, so it shows as a shadow 3 pixels
  // deep below and a thin edge elsewhere.
  HexagonPath(cr, w / 2.0, 48, 23, true);
  SetColor(cr, palette::kDeep, 0.5);
  cairo_fill(cr);
  HexagonPath(cr, w / 2.0, 46, 22, true);
  RadialFill(cr, w / 2.0 - 6, 38, 30, Hex(0xFFE7A3), palette::kGoldDark);
  cairo_fill(cr);
  CentredText(cr, "?", Font::kSansBold, 26, w / 2.0 + 0.5, 46, Hex(0x3A2705), 0);
}

Picture QuestionPanel(layout::Frame f, const std::string& question) {
  const int w = layout::PanelWidth(f), h = layout::PanelHeight(f);
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  PanelBase(cr, w, h);
  QuestionMark(cr, w);
  std::vector<std::string> lines = WrapWords(cr, question, Font::kSansBold, 19, w - 60);
  CheckLines(lines, 2, "a question");
  // The lines were wrapped at w - 60, but a single long word may exceed that, because WrapWords
  // does not cut it. The check allows it up to w - 30.
  for (const std::string& line : lines) CheckRoom(cr, line, Font::kSansBold, 19, w - 30);
  const double lineHeight = 25, mid = 117;
  for (size_t i = 0; i < lines.size(); ++i) {
    // The lines are spread evenly about y 117: a single one sits there, two lie at 104.5 and
    // 129.5. The division by 2.0 turns the sum into doubles; with unsigned whole numbers the first
    // line's negative offset would wrap around.
    CentredText(cr, lines[i], Font::kSansBold, 19, w / 2.0, mid + (i - (lines.size() - 1) / 2.0) * lineHeight,
                palette::kText, 1.5);
  }
  Divider(cr, 40, w - 40, 160);
  return c.TakeOpaque();
}

Picture HelpPanel() {
  const layout::Frame f = layout::kHelpFrame;
  const int w = layout::PanelWidth(f), h = layout::PanelHeight(f);
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  PanelBase(cr, w, h);
  // The heading sits between the page buttons, which are 30 high.
  const layout::Point prev = layout::InPanel(layout::kHelpPreviousButton);
  Heading(cr, Tr("How to Play"), w, prev.y + 15);
  for (int color = 1; color <= kSphereColors; ++color) {
    // 3.5 is the middle of the numbers 1 to 6, so six colours form a row from 65 left to 65 right
    // of the centre. With another number of colours the row would no longer be centred.
    DrawSphere(cr, w / 2.0 + (color - 3.5) * 26, 72, 9, color);
  }
  const layout::Point text = layout::InPanel(layout::kHelpTextOrigin);
  // The well reaches beyond the text's area by 8 at the sides and 6 above and below, so the text
  // keeps a margin while its origin and size stay those in the layout.
  InsetWell(cr, text.x - 8, text.y - 6, layout::kHelpTextWidth + 16, layout::kHelpTextHeight + 12, 8,
            Hex(0x061620));
  // The page number's well: flat, so that the number's edges blend into exactly what lies under them.
  const layout::Frame number = layout::kHelpPageNumber;
  const layout::Point at = layout::InPanel({number.x, number.y});
  InsetWell(cr, at.x, at.y, number.width, number.height, number.height / 2.0, Hex(layout::kHelpPageNumberColor), 0.0);
  return c.TakeOpaque();
}

// A stepped bar's well with its heading above and the words for its two ends beside it, from the bar's layout.
void SteppedBar(cairo_t* cr, layout::Point origin, int cells, const char* heading, const char* low,
                const char* high, int sectionX) {
  // Draws what does not change about the bar. Its cells are check boxes, for which just the well
  // and the words are prepared here, at positions from the same BarCellX. At least one cell is
  // needed, since the right end is taken from the last.
  const layout::Point bar = layout::InPanel(origin);
  const int barLeft = layout::BarCellX(bar.x, 0);
  const int barRight = layout::BarCellX(bar.x, cells - 1) + layout::kCheckBoxWidth;
  SectionLabel(cr, heading, sectionX, bar.y - 12);
  InsetWell(cr, barLeft - 4, bar.y - 3, barRight - barLeft + 8, layout::kCheckBoxHeight + 6, 5, Hex(0x061620));
  const TextBox lowBox = MeasureText(cr, low, Font::kSans, 13);
  // Each word gets the space between the bar and the panel's edge, less 12 towards the bar and 16
  // towards the edge. The width is that of the first options page, so another panel with a bar has
  // to be as wide.
  CheckRoom(cr, low, Font::kSans, 13, barLeft - 12 - 16);
  CheckRoom(cr, high, Font::kSans, 13, layout::PanelWidth(layout::kOptionsFrame) - barRight - 12 - 16);
  // The first word is moved left by its own advance, so that it ends 12 pixels before the bar
  // whatever its length in a translation.
  TextAt(cr, low, Font::kSans, 13, barLeft - 12 - lowBox.advance, bar.y + 15, palette::kTextDim, 1);
  TextAt(cr, high, Font::kSans, 13, barRight + 12, bar.y + 15, palette::kTextDim, 1);
}
// Draws the fixed parts: headings, labels and wells, while the boxes and buttons themselves are
// separate clips. The layout gives positions on the screen and InPanel turns them into positions
// in this picture, so moving a control in the layout moves its label along with it.
Picture OptionsPanel() {
  const layout::Frame f = layout::kOptionsFrame;
  const int w = layout::PanelWidth(f), h = layout::PanelHeight(f);
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  PanelBase(cr, w, h);
  Heading(cr, Tr("Options"), w, 36);
  // The second page is easy to miss behind its arrow: the first says what lies there.
  const std::vector<std::string> pointer =
      WrapWords(cr, Tr("Aim guide, calm effects, effects volume and the controls: on the next page"), Font::kSans, 12,
                w - 70);
  for (size_t i = 0; i < pointer.size(); ++i) {
    CentredText(cr, pointer[i], Font::kSans, 12, w / 2.0, 78 + 16.0 * static_cast<double>(i), palette::kTextDim, 1);
  }
  CheckLines(pointer, 2, "the options' pointer to the next page");

  // The array's length comes from the layout and its three names from here. With a larger count
  // the remaining entries would be null, and BoxLabel would build a string from a null pointer;
  // add a name together with the count.
  const char* const kLevels[layout::kOptionsLevelCount] = {Tr("Novice"), Tr("Expert"), Tr("Master")};
  const int firstBoxY = layout::RadioBoxY(layout::kOptionsLevelOrigin.y, layout::kOptionsLevelSpacing, 0);
  const int sectionX = layout::InPanel(layout::kOptionsLevelOrigin).x - 30;
  // Just the y is of interest, so the x handed to InPanel is a filler. The same is done in the
  // other panels wherever a single coordinate is converted.
  SectionLabel(cr, Tr("Skill level"), sectionX, layout::InPanel({0, firstBoxY}).y - 12);
  for (int i = 0; i < layout::kOptionsLevelCount; ++i) {
    BoxLabel(cr, {layout::kOptionsLevelOrigin.x,
                  layout::RadioBoxY(layout::kOptionsLevelOrigin.y, layout::kOptionsLevelSpacing, i)},
             kLevels[i]);
  }

  SteppedBar(cr, layout::kOptionsSpeedOrigin, layout::kOptionsSpeedCells, Tr("Game speed"), Tr("slow"), Tr("fast"), sectionX);

  const layout::Point sound = layout::InPanel(layout::kOptionsSoundBox);
  SectionLabel(cr, Tr("Game"), sectionX, sound.y - 12);
  BoxLabel(cr, layout::kOptionsSoundBox, Tr("Sound"));
  BoxLabel(cr, layout::kOptionsAutosaveBox, Tr("Keep the game on exit"));
  Divider(cr, 40, w - 40, layout::InPanel(layout::kOptionsOkButton).y - 16);
  return c.TakeOpaque();
}

// ---- Comfort options, the controls screen and the aim guide's mark ----

// An explanation in small dim text from (x, top line's baseline), wrapped to the panel's right margin.
void DimLines(cairo_t* cr, const std::string& text, double x, double baseline, int panelWidth) {
  // x is where the text starts, so the wrapping width is what remains from there to 24 before the
  // panel's right edge: from x 60 in a panel 329 wide, 245 pixels.
  const std::vector<std::string> lines = WrapWords(cr, text, Font::kSans, 12, panelWidth - 24 - x);
  CheckLines(lines, 2, "an explanation");
  for (size_t i = 0; i < lines.size(); ++i) {
    TextAt(cr, lines[i], Font::kSans, 12, x, baseline + 15.0 * static_cast<double>(i), palette::kTextDim, 1);
  }
}

// An explanation under a box's label.
void BoxHint(cairo_t* cr, layout::Point box, const std::string& text, int panelWidth) {
  const layout::Point p = layout::InPanel(box);
  DimLines(cr, text, p.x + layout::kCheckBoxWidth + 9, p.y + layout::kOptionsHintDrop, panelWidth);
}

// The options' second page: the aim guide, calm effects, the effects volume and the way to the controls.
Picture MoreOptionsPanel() {
  // This page leans on the first one's geometry: SectionLabel and SteppedBar measure against the
  // first page's width, and the closing divider hangs 16 above the first page's OK button. A frame
  // of another size would need those adapted.
  const layout::Frame f = layout::kMoreOptionsFrame;
  const int w = layout::PanelWidth(f), h = layout::PanelHeight(f);
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  PanelBase(cr, w, h);
  Heading(cr, Tr("More Options"), w, 36);
  const int sectionX = layout::InPanel(layout::kOptionsAimGuideBox).x - 30;

  SectionLabel(cr, Tr("Comfort"), sectionX, layout::InPanel(layout::kOptionsAimGuideBox).y - 12);
  BoxLabel(cr, layout::kOptionsAimGuideBox, Tr("Aim guide"));
  BoxHint(cr, layout::kOptionsAimGuideBox, Tr("The shot's path, dotted, from the shooter to where it will rest"), w);
  BoxLabel(cr, layout::kOptionsCalmBox, Tr("Calm effects"));
  BoxHint(cr, layout::kOptionsCalmBox, Tr("No sparkles, twinkles or flashes; shorter fades"), w);

  SteppedBar(cr, layout::kOptionsVolumeOrigin, layout::kOptionsVolumeCells, Tr("Effects volume"), Tr("quiet"), Tr("loud"),
             sectionX);

  const layout::Point controls = layout::InPanel(layout::kOptionsControlsButton);
  SectionLabel(cr, Tr("Keys and pad"), sectionX, controls.y - 12);
  DimLines(cr, Tr("Every action's keys and pad button, each changed by pressing the new one"), controls.x,
           controls.y + 52, w);
  Divider(cr, 40, w - 40, layout::InPanel(layout::kOptionsOkButton).y - 16);
  return c.TakeOpaque();
}

// The controls screen: a table of actions with a well per key and pad cell, and the message line.
Picture ControlsPanel() {
  const layout::Frame f = layout::kControlsFrame;
  const int w = layout::PanelWidth(f), h = layout::PanelHeight(f);
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  PanelBase(cr, w, h);
  Heading(cr, Tr("Controls"), w, 30);
  const int rows = kActionCount;
  const int left = layout::InPanel({layout::kControlsLabelX, 0}).x;
  // The table's edges are derived from the outermost cells: the right one from the last column's
  // start plus its width, the lower one from the last row's top plus a cell's height. A new action
  // or column makes the well grow with it.
  const int right =
      layout::InPanel({layout::kControlsColumnX[layout::kControlsColumnCount - 1] + layout::kControlsColumnWidth, 0}).x;
  const int top = layout::InPanel({0, layout::ControlsRowY(0)}).y;
  const int bottom = layout::InPanel({0, layout::ControlsRowY(rows - 1) + layout::kControlsCellHeight}).y;
  const char* const kTitles[layout::kControlsColumnCount] = {Tr("Key"), Tr("Other key"), Tr("Pad button")};
  TextAt(cr, Tr("Action"), Font::kSansBold, 13, left + 2, top - 9, palette::kGold, 1);
  CheckRoom(cr, Tr("Action"), Font::kSansBold, 13, layout::kControlsLabelWidth);
  for (int col = 0; col < layout::kControlsColumnCount; ++col) {
    const int x = layout::InPanel({layout::kControlsColumnX[col], 0}).x;
    TextBox t = MeasureText(cr, kTitles[col], Font::kSansBold, 13);
    CheckRoom(cr, kTitles[col], Font::kSansBold, 13, layout::kControlsColumnWidth);
    TextAt(cr, kTitles[col], Font::kSansBold, 13, x + (layout::kControlsColumnWidth - t.advance) / 2, top - 9,
           palette::kGold, 1);
  }
  // The well has to come before the cells, which are painted onto it. It reaches 6 pixels past
  // them at the sides and 4 above and below.
  InsetWell(cr, left - 6, top - 4, right - left + 12, bottom - top + 8, 6, Hex(layout::kControlsTableColor), 0.0);
  for (int row = 0; row < rows; ++row) {
    const int y = layout::InPanel({0, layout::ControlsRowY(row)}).y;
    for (int col = 0; col < layout::kControlsColumnCount; ++col) {
      const int x = layout::InPanel({layout::kControlsColumnX[col], 0}).x;
      RoundedRect(cr, x, y, layout::kControlsColumnWidth, layout::kControlsCellHeight, 4);
      SetColor(cr, Hex(layout::kControlsCellColor));
      cairo_fill(cr);
    }
  }
  const layout::Point message = layout::InPanel({layout::kControlsMessage.x, layout::kControlsMessage.y});
  InsetWell(cr, message.x - 6, message.y - 3, layout::kControlsMessage.width + 12, layout::kControlsMessage.height + 6,
            6, Hex(layout::kControlsTableColor), 0.0);
  return c.TakeOpaque();
}

// The ring around the controls screen's selected cell: gold while picked, a double bright ring while the
// screen waits for the new key or button.
Picture ControlsRing(bool waiting) {
  // The picture is larger than a cell by the margin on each side, so it belongs that margin up and
  // to the left of the cell. The middle is left unpainted so that the cell stays readable through
  // it.
  const int m = layout::kControlsRingMargin;
  const int w = layout::kControlsColumnWidth + 2 * m, h = layout::kControlsCellHeight + 2 * m;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  cairo_set_line_width(cr, 2);
  RoundedRect(cr, 1, 1, w - 2, h - 2, 5);
  SetColor(cr, waiting ? Hex(0xFFF1C4) : palette::kGold, 1.0);
  cairo_stroke(cr);
  if (waiting) {
    cairo_set_line_width(cr, 1);
    // The first ring fills pixels 0 to 2 from the edge, and this line, 1 wide about 2.5, fills 2
    // to 3. The two meet without a gap or an overlap.
    RoundedRect(cr, 2.5, 2.5, w - 5, h - 5, 3.5);
    SetColor(cr, palette::kGold, 0.8);
    cairo_stroke(cr);
  }
  return c.TakeSoft();
}

// The mark of a top-ten record played with the aim guide: the guide's dotted path ending in the sphere it aims.
void AimGuideMark(cairo_t* cr, double x, double y, double size) {
  // The mark is laid out on a square of 15 units and scaled to the wanted size. The dots climb at
  // (1.8, 13.2), (4.5, 10.5) and (7.2, 7.8), and the sphere about (10.8, 4.2) with radius 3.7 ends
  // half a unit short of the top and right edges.
  const double s = size / 15.0;
  for (int i = 0; i < 3; ++i) {
    cairo_arc(cr, x + (1.8 + 2.7 * i) * s, y + (13.2 - 2.7 * i) * s, 1.15 * s, 0, 2 * M_PI);
    SetColor(cr, palette::kGold);
    cairo_fill(cr);
  }
  const double cx = x + 10.8 * s, cy = y + 4.2 * s, r = 3.7 * s;
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  RadialFill(cr, cx - r * 0.35, cy - r * 0.4, r * 1.3, Hex(0xFFE7A3), palette::kGoldDark);
  cairo_fill(cr);
}

Picture AimGuideMarkPicture() {
  Canvas c(layout::kTopTenMarkSize, layout::kTopTenMarkSize);
  AimGuideMark(c.cr(), 0, 0, layout::kTopTenMarkSize);
  return c.TakeSoft();
}

// The key to the mark, shown under a list that holds a marked record.
Picture AimGuideMarkKey() {
  const std::string words = Tr("played with the aim guide");
  // Twice the key's left position is taken off the panel's width, so the picture has equal margins
  // on both sides when it is placed there.
  Canvas c(layout::PanelWidth(layout::kTopTenFrame) - 2 * layout::InPanel(layout::kTopTenMarkKey).x, 18);
  cairo_t* cr = c.cr();
  TextBox t = MeasureText(cr, words, Font::kSans, 12);
  CheckRoom(cr, words, Font::kSans, 12, c.width() - layout::kTopTenMarkSize - 6 - 4);
  // Mark, gap and words are centred as one group. If they came to 160 in a picture 260 wide, the
  // mark would start at 50.
  const double total = layout::kTopTenMarkSize + 6 + t.advance;
  const double x = std::round((c.width() - total) / 2);
  AimGuideMark(cr, x, 1, layout::kTopTenMarkSize);
  TextAt(cr, words, Font::kSans, 12, x + layout::kTopTenMarkSize + 6, 13, palette::kTextDim, 1);
  return c.TakeSoft();
}

Picture TopTenPanel() {
  const layout::Frame f = layout::kTopTenFrame;
  const int w = layout::PanelWidth(f), h = layout::PanelHeight(f);
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  PanelBase(cr, w, h);
  Heading(cr, Tr("Top Ten"), w, 36);
  // The variant and level of the list are written here by the screen, over one flat colour.
  const layout::Frame headline = layout::kTopTenHeadline;
  const layout::Point headlineAt = layout::InPanel({headline.x, headline.y});
  InsetWell(cr, headlineAt.x, headlineAt.y, headline.width, headline.height, headline.height / 2.0,
            Hex(layout::kTopTenHeadlineColor), 0.0);
  const int nameX = layout::InPanel({layout::kTopTenNameX, 0}).x;
  const int scoreRight = layout::InPanel({layout::kTopTenScoreX + layout::kTopTenColumnWidth, 0}).x;
  // The panel's inset is taken off by hand here, as in the loop below, where the result is rounded
  // as well so that the wells start on whole pixels.
  const double firstRow = layout::TopTenRowY(0) - layout::kPanelInset;
  TextAt(cr, Tr("Name"), Font::kSansBold, 13, nameX + 4, firstRow - 10, palette::kGold, 1);
  TextBox score = MeasureText(cr, Tr("Score"), Font::kSansBold, 13);
  // The two column headings share one line, one aligned left and the other right. Each may use
  // half of the width less 8, so that they cannot run into each other even in a long translation.
  CheckRoom(cr, Tr("Name"), Font::kSansBold, 13, (scoreRight - nameX) / 2.0 - 8);
  CheckRoom(cr, Tr("Score"), Font::kSansBold, 13, (scoreRight - nameX) / 2.0 - 8);
  TextAt(cr, Tr("Score"), Font::kSansBold, 13, scoreRight - 6 - score.advance, firstRow - 10, palette::kGold, 1);
  for (int i = 0; i < layout::kTopTenRows; ++i) {
    double y = std::round(layout::TopTenRowY(i) - layout::kPanelInset);
    // The well is 3 lower than the row's height, which leaves a gap between neighbouring rows. The
    // first three ranks get a lighter well and a gold number.
    InsetWell(cr, nameX - 2, y - 1, scoreRight - nameX + 4, layout::kTopTenRowHeight - 3, 5,
              i < 3 ? Hex(0x0B1F2A) : Hex(0x061620));
    std::string rank = std::to_string(i + 1);
    TextBox r = MeasureText(cr, rank, Font::kSansBold, 13);
    // The number is aligned right, ending 10 pixels before the name column, so that the 10 lines
    // up with the single digits above it.
    TextAt(cr, rank, Font::kSansBold, 13, nameX - 10 - r.advance, y + 18, i < 3 ? palette::kGold : palette::kTextDim,
           1);
  }
  return c.TakeOpaque();
}

// The statistics: the heading between the page buttons, the variant's well, the level boxes' labels, a flat well
// per figure with its name, and under them when a game counts. Two players get a column per opponent.
Picture StatsPanel(bool twoPlayers) {
  const layout::Frame f = layout::kStatsFrame;
  const int w = layout::PanelWidth(f), h = layout::PanelHeight(f);
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  PanelBase(cr, w, h);
  const layout::Point prev = layout::InPanel(layout::kStatsPreviousButton);
  Heading(cr, Tr("Statistics"), w, prev.y + 15);
  const layout::Frame headline = layout::kStatsHeadline;
  const layout::Point headlineAt = layout::InPanel({headline.x, headline.y});
  InsetWell(cr, headlineAt.x, headlineAt.y, headline.width, headline.height, headline.height / 2.0,
            Hex(layout::kStatsRowColor), 0.0);
  const char* const kLevels[3] = {Tr("Novice"), Tr("Expert"), Tr("Master")};
  for (int i = 0; i < 3; ++i) {
    BoxLabel(cr, {layout::kStatsLevelX[i], layout::kStatsLevelY}, kLevels[i], layout::kStatsLevelRowWidth);
  }
  const int columns = twoPlayers ? 2 : 1;
  if (twoPlayers) {
    const char* const kTitles[2] = {Tr("Against a person"), Tr("Against the computer")};
    for (int col = 0; col < 2; ++col) {
      const int right = layout::InPanel({layout::StatsValueRight(col, columns), 0}).x;
      const double centre = right - layout::kStatsPairValueWidth / 2.0;
      const std::vector<std::string> lines =
          WrapWords(cr, kTitles[col], Font::kSansBold, 11, layout::kStatsPairValueWidth + layout::kStatsPairGap);
      const double bottom = layout::InPanel({0, layout::kStatsColumnTitleY}).y;
      CheckLines(lines, 2, "a statistics column's title");
      for (size_t i = 0; i < lines.size(); ++i) {
        const TextBox t = MeasureText(cr, lines[i], Font::kSansBold, 11);
        // The titles are aligned at the foot: the last line always stands on the same baseline and
        // earlier ones go 13 higher each. A title of one line thus sits level with the second line
        // of its neighbour.
        TextAt(cr, lines[i], Font::kSansBold, 11, centre - t.advance / 2,
               bottom - 13.0 * static_cast<double>(lines.size() - 1 - i), palette::kGold, 1);
      }
    }
  }
  // The null entry marks the row whose name depends on the number of players; the loop below fills
  // it in. If the layout's row count grew without a new name here, the extra row would be null too
  // and silently take that same name.
  const char* const kRows[layout::kStatsRows] = {Tr("Games played"), nullptr, Tr("Best score"), Tr("Average score"),
                                                 Tr("Shots fired"), Tr("Most spheres brought down by one shot")};
  const int left = layout::InPanel({layout::kStatsRowLeft, 0}).x;
  const int right = layout::InPanel({layout::kStatsRowRight, 0}).x;
  const int labelX = layout::InPanel({layout::kStatsLabelX, 0}).x;
  // The names have to end 6 pixels before the first value column. Two columns begin further left
  // or right than one, so the wrapping width differs between the two panels and a name may break
  // in just one of them.
  const int labelRight =
      layout::InPanel({layout::StatsValueRight(0, columns) - layout::StatsValueWidth(columns) - 6, 0}).x;
  for (int row = 0; row < layout::kStatsRows; ++row) {
    const int y = layout::InPanel({0, layout::StatsRowY(row)}).y;
    InsetWell(cr, left, y, right - left, layout::kStatsRowHeight, 6, Hex(layout::kStatsRowColor), 0.0);
    const std::string name = kRows[row] ? kRows[row] : (twoPlayers ? Tr("Games won") : Tr("Boards cleared"));
    const std::vector<std::string> lines = WrapWords(cr, name, Font::kSans, 13, labelRight - labelX);
    CheckLines(lines, 2, "a statistics row's name");
    const double mid = y + layout::kStatsRowHeight / 2.0;
    for (size_t i = 0; i < lines.size(); ++i) {
      // The lines are centred on the row's middle, 15 apart: one line at the middle, two at 7.5
      // above and below. The 4.5 added afterwards leads from a line's centre to its baseline.
      const double cy = mid + (static_cast<double>(i) - (lines.size() - 1) / 2.0) * 15;
      TextAt(cr, lines[i], Font::kSans, 13, labelX, std::round(cy + 4.5), palette::kText, 1);
    }
  }
  // Asks for the row after the last one, which does not exist; its position is where the space
  // under the table begins.
  const int noteY = layout::InPanel({0, layout::StatsRowY(layout::kStatsRows)}).y;
  const std::vector<std::string> note = WrapWords(
      cr, Tr("A game counts when it ends, or when a new game is begun over it after a shot."), Font::kSans, 12, w - 60);
  CheckLines(note, 2, "the statistics' note");
  for (size_t i = 0; i < note.size(); ++i) {
    CentredText(cr, note[i], Font::kSans, 12, w / 2.0, noteY + 8 + 15.0 * static_cast<double>(i), palette::kTextDim,
                1);
  }
  return c.TakeOpaque();
}

// The question before the statistics are cleared; the list it names is written into the well under it.
Picture ClearStatsPanel() {
  const layout::Frame f = layout::kClearStatsFrame;
  const int w = layout::PanelWidth(f), h = layout::PanelHeight(f);
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  PanelBase(cr, w, h);
  QuestionMark(cr, w);
  const std::string question = Tr("Clear these statistics?");
  // The question is fitted to a single line here, whereas QuestionPanel wraps it, because the
  // name's well follows below. Its y is used as it stands, without InPanel, so the constant counts
  // from the panel's top and not the screen's.
  CentredText(cr, question, Font::kSansBold, FitSize(cr, question, Font::kSansBold, 19, w - 30), w / 2.0,
              layout::kClearStatsQuestionY, palette::kText, 1.5);
  const layout::Frame name = layout::kClearStatsName;
  const layout::Point at = layout::InPanel({name.x, name.y});
  InsetWell(cr, at.x, at.y, name.width, name.height, name.height / 2.0, Hex(layout::kStatsRowColor), 0.0);
  Divider(cr, 40, w - 40, 166);
  return c.TakeOpaque();
}

// Draws a row for each name, in the order of the variants, because the index gives both the row's
// place and the tag. The radio boxes are not drawn, just the wells, the labels and the tags that
// surround them.
Picture PickerPanel(const std::vector<std::string>& names) {
  const layout::Frame f = layout::kPickGameFrame;
  const int w = layout::PanelWidth(f), h = layout::PanelHeight(f);
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  PanelBase(cr, w, h);
  Heading(cr, Tr("Pick a Game"), w, 36);
  for (size_t i = 0; i < names.size(); ++i) {
    layout::Point box{layout::kPickerOrigin.x,
                      layout::RadioBoxY(layout::kPickerOrigin.y, layout::kPickerSpacing, static_cast<int32_t>(i))};
    const layout::Point p = layout::InPanel(box);
    // The well is the row a click picks the variant on.
    const layout::Frame row = layout::PickerRow(static_cast<int32_t>(i));
    const layout::Point well = layout::InPanel({row.x, row.y});
    InsetWell(cr, well.x, well.y, row.width, row.height, 6, Hex(0x081B26));
    const bool two = static_cast<int>(i) >= kFirstTwoPlayerVariant;
    // TRANSLATORS: the tags of the game picker's rows: a game for one player, a game for two.
    const std::string tag = two ? TrC("picker tag", "2P") : TrC("picker tag", "1P");
    // The tag is 26 wide and starts 34 before the well's right end, which leaves 8 after it. In a
    // well from 20 to 309 it would run from 275 to 301.
    const double tx = well.x + row.width - 34, ty = p.y + 3;
    // The label's row ends 6 pixels before the tag instead of at the usual width, so a long name
    // is fitted beside the tag. BoxLabel counts from the box's left edge, hence the subtraction of
    // p.x: with a tag at 275 and a box at 30, the row is 239 wide.
    BoxLabel(cr, box, Tr(names[i].c_str()), static_cast<int32_t>(tx) - 6 - p.x);
    RoundedRect(cr, tx, ty, 26, 16, 8);
    SetColor(cr, two ? palette::kGold : palette::kSteelDark, two ? 0.95 : 1.0);
    cairo_fill(cr);
    CentredText(cr, tag, Font::kSansBold, 10, tx + 13, ty + 8, two ? Hex(0x2E1F02) : palette::kTextDim, 0);
    CheckRoom(cr, tag, Font::kSansBold, 10, 22);
  }
  // The screen writes what the variant is here, over one flat colour.
  const layout::Frame about = layout::kPickerAbout;
  const layout::Point aboutAt = layout::InPanel({about.x, about.y});
  InsetWell(cr, aboutAt.x, aboutAt.y, about.width, about.height, 8, Hex(layout::kPickerAboutColor), 0.0);
  return c.TakeOpaque();
}

Picture Restart2Panel() {
  const layout::Frame f = layout::kRestart2Frame;
  const int w = layout::PanelWidth(f), h = layout::PanelHeight(f);
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  PanelBase(cr, w, h);
  Heading(cr, Tr("Start a new game?"), w, 36);
  const int rows[2] = {layout::kRestart2Player1Y, layout::kRestart2Player2Y};
  for (int player = 0; player < 2; ++player) {
    layout::Point human = layout::InPanel({layout::kRestart2HumanX, rows[player]});
    // The well starts 14 left of the first box and keeps the same distance to the right edge: with
    // the box at 34 it has 20 free on both sides. Its extra height of 60 is split into 44 above
    // the box, for the player's heading, and 16 below.
    InsetWell(cr, human.x - 14, human.y - 44, w - 2 * (human.x - 14), layout::kCheckBoxHeight + 60, 8,
              Hex(0x081B26));
    SectionLabel(cr, Fill(Tr("Player {number}"), {{"number", std::to_string(player + 1)}}), human.x - 2, human.y - 16);
    BoxLabel(cr, {layout::kRestart2HumanX, rows[player]}, Tr("Human"), layout::kRestart2RowWidth);
    BoxLabel(cr, {layout::kRestart2ComputerX, rows[player]}, Tr("Computer"), layout::kRestart2RowWidth);
  }
  return c.TakeOpaque();
}

// Where a clip holds several pictures, a frame's position is its meaning, so new ones belong at
// the end. The large panels are opaque and the small marks and rings have soft edges; both kinds
// can share a clip.
std::vector<ClipSpec> Panels(const std::vector<std::string>& names) {
  std::vector<ClipSpec> p;
  p.push_back(FramesClip("clp/jp0.clp", {HelpPanel()}));
  p.push_back(FramesClip("clp/jp1.clp", {OptionsPanel()}));
  // The top ten's panel, then the aim guide's mark and its key.
  p.push_back(FramesClip("clp/jp2.clp", {TopTenPanel(), AimGuideMarkPicture(), AimGuideMarkKey()}));
  p.push_back(FramesClip("clp/jp3.clp", {MoreOptionsPanel()}));
  p.push_back(FramesClip("clp/jp4.clp", {QuestionPanel(layout::kClearTopTenFrame, Tr("Clear this list of best scores?"))}));
  p.push_back(FramesClip("clp/jp5.clp", {PickerPanel(names)}));
  p.push_back(FramesClip("clp/jp6.clp", {Restart2Panel()}));
  p.push_back(FramesClip("clp/jp7.clp", {QuestionPanel(layout::kRestartFrame, Tr("Start a new game?"))}));
  // The controls screen's panel, then the rings of its selected cell.
  p.push_back(FramesClip("clp/jp8.clp", {ControlsPanel(), ControlsRing(false), ControlsRing(true)}));
  p.push_back(FramesClip("clp/jp9.clp", {QuestionPanel(layout::kExitFrame, Tr("Quit the game?"))}));
  // jp10, the game screen's background, is drawn with the board.
  p.push_back(FramesClip("clp/jp11.clp", {PlainPanel(layout::kGameOverFrame)}));
  // The statistics of a one-player and of a two-player variant, and the question before a clear.
  p.push_back(FramesClip("clp/jp12.clp", {StatsPanel(false), StatsPanel(true)}));
  p.push_back(FramesClip("clp/jp13.clp", {ClearStatsPanel()}));
  return p;
}

}  // namespace

// Gathers the clips of the three groups and adds the replay button. The names have to be in the
// order of the variants and untranslated, as both the backgrounds and the picker use the index as
// the variant's number and look the words up themselves. Since the words become pixels, another
// language needs the clips drawn again.
std::vector<ClipSpec> InterfaceClips(const std::vector<std::string>& variantNames) {
  std::vector<ClipSpec> clips = Buttons();
  // The returned list lives until the loop ends, so its clips can be moved out one by one without
  // copying their pictures.
  for (auto& c : Backgrounds(variantNames)) clips.push_back(std::move(c));
  for (auto& c : Panels(variantNames)) clips.push_back(std::move(c));
  // The top ten's button that plays a record's replay; the screen loads it itself.
  clips.push_back(RoundButtonClip("clp/watch.clp", '>'));
  return clips;
}

}  // namespace assetgen
