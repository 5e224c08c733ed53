// Screens composed from the generated pictures at the places the game puts them, for the contact sheet:
// they show at a glance whether the pictures fit together and line up with the layout.
#include "preview.h"

#include <map>
#include <string>

#include "model/geometry.h"
#include "paint.h"
#include "screens/layout.h"

namespace assetgen {
namespace {

// Lays the generated pictures onto a canvas mostly at the coordinates the layout header gives, one
// function per kind of screen. ComposedScreens calls these functions in turn; each builds a
// Composer, which indexes the clips by file name, puts the background or panel first and the parts
// after it, since later pictures cover earlier ones, and takes the result as an opaque picture. A
// Composer keeps pointers into the caller's clip list, so that list must stay alive and unchanged
// while it is in use. Scores, names and ticked boxes are fixed samples.
class Composer {
 public:
  Composer(const std::vector<ClipSpec>& clips, int w, int h) : canvas_(w, h) {
    // Stores addresses, not copies, so setting up a screen copies no pixels. If two clips had the
    // same file name, the later one would be used.
    for (const ClipSpec& clip : clips) byFile_[clip.file] = &clip;
    SetColor(canvas_.cr(), Hex(0x202428));
    // Covers the whole canvas before anything else, because Take needs every pixel covered.
    cairo_paint(canvas_.cr());
  }

  const Picture& Pic(const std::string& file, int sequence, int frame) const {
    // A file that is not among the clips throws std::out_of_range here. The sequence and frame
    // numbers are not checked, so callers must pass ones that exist.
    const ClipSpec& clip = *byFile_.at(file);
    return clip.pictures[clip.sequences[sequence][frame].picture];
  }
  int Width(const std::string& file, int sequence = 0, int frame = 0) const { return Pic(file, sequence, frame).width; }
  int Height(const std::string& file, int sequence = 0, int frame = 0) const {
    return Pic(file, sequence, frame).height;
  }

  void Put(const std::string& file, int sequence, int frame, double x, double y) {
    cairo_surface_t* s = PictureSurface(Pic(file, sequence, frame));
    // Cutting to whole pixels keeps the picture's pixels on those of the canvas; a fraction would
    // make Cairo blend neighbours and blur it.
    cairo_set_source_surface(canvas_.cr(), s, static_cast<int>(x), static_cast<int>(y));
    cairo_paint(canvas_.cr());
    cairo_surface_destroy(s);
  }
  // A framed screen: its panel 5 pixels in, the darkened screen below showing through the border.
  void Panel(const std::string& file) { Put(file, 0, 0, layout::kPanelInset, layout::kPanelInset); }

  cairo_t* cr() const { return canvas_.cr(); }
  Picture Take() const { return canvas_.TakeOpaque(); }

 private:
  Canvas canvas_;
  std::map<std::string, const ClipSpec*> byFile_;
};

// A fixed pseudo-random sequence, so the preview is the same on every build.
int NextColor(uint32_t& seed) {
  // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same on every
  // platform. The upper half is used because the low bits of such a generator repeat quickly. The
  // result is 1 to 6, and callers subtract 1 to get a frame number.
  seed = seed * 1103515245u + 12345u;
  return static_cast<int>((seed >> 16) % 6) + 1;
}

Picture GameScreen(const std::vector<ClipSpec>& clips, bool twoPlayers) {
  Composer c(clips, 800, 600);
  c.Put("clp/jp10.clp", 0, 0, 0, 0);
  // Two fixed seeds give the two game screens different colours that stay the same from run to
  // run. Adding or removing a NextColor call shifts all colours after it.
  uint32_t seed = twoPlayers ? 7 : 3;
  // Spheres dealt on rings 3..6, a few more further out; one sector overflowing into the danger ring.
  for (int sector = 0; sector < kSectorCount; ++sector) {
    const int rows = twoPlayers ? 6 : (sector == 4 ? 9 : 4);
    for (int j = 0; j < rows; ++j) {
      // Row j has j + 3 cells in each sector, so rows 0 to 3 are the full rings 3 to 6.
      for (int k = 0; k < j + 3; ++k) {
        // From row 4 outwards each third cell stays empty: in sector 0, row 4, those are k = 2 and
        // k = 5 of seven. A skipped cell takes no colour from the sequence.
        if (j >= 4 && (k + j + sector) % 3 == 0) continue;
        const CellPos cell = sectorCells[sector][j][k];
        const PointD p = cellCentre(cell.col, cell.row);
        // The cell gives a centre while Put wants the top left corner, hence the 15 taken off both
        // ways.
        c.Put("clp/g2.clp", 0, NextColor(seed) - 1, p.x - 15, p.y - 15);
      }
    }
  }
  for (int i = 0; i < kSectorCount; ++i) {
    const PointI s = shooterPositions[i];
    c.Put("clp/g2.clp", 0, NextColor(seed) - 1, s.x - 15, s.y - 15);
    const PointI n = nextColorPositions[i];
    // Centred by the measured size of the picture, so a change of its size needs no change here.
    c.Put("clp/g3.clp", 0, NextColor(seed) - 1, n.x - c.Width("clp/g3.clp") / 2, n.y - c.Height("clp/g3.clp") / 2);
  }
  // The armed shooter's sparkles.
  const PointI armed = shooterPositions[0];
  // Each entry holds an x and y offset from the shooter's centre and a sparkle number. Sparkles
  // are frames 6 to 8 of the clip whose frames 0 to 5 are the sphere colours.
  const int sparkles[6][3] = {{-22, -18, 0}, {20, -20, 1}, {24, 6, 2}, {-24, 8, 1}, {-6, -26, 2}, {10, 22, 0}};
  for (auto& s : sparkles) c.Put("clp/g2.clp", 0, 6 + s[2], armed.x + s[0] - 15, armed.y + s[1] - 15);

  auto score = [&](layout::Point at, int value) {
    // Fills from the right and stops once the value is used up, so 48250 takes the last five
    // places without leading zeros. A value of 0 would draw no digit at all.
    for (int i = layout::kScoreDigits - 1; i >= 0 && value > 0; --i, value /= 10) {
      c.Put("clp/num2.clp", 0, value % 10, at.x + i * layout::kScoreDigitStep, at.y);
    }
  };
  if (twoPlayers) {
    // With two players the first three corners take frames 0 to 2 and the fourth the plain one;
    // the one-player branch puts only the fourth corner, with frame 3.
    for (int k = 0; k < 3; ++k) c.Put("clp/g1.clp", 0, k, layout::kCorners[k].x, layout::kCorners[k].y);
    c.Put("clp/g1.clp", 0, layout::kPlainCornerFrame, layout::kCorners[3].x, layout::kCorners[3].y);
    score(layout::kScore1TwoPlayers, 48250);
    score(layout::kScore2, 1730);
    // Player 2, the computer, to move; player 1, a person, waits.
    c.Put("clp/hc12.clp", 0, 3, layout::kMarkerPlayer2Computer.x, layout::kMarkerPlayer2Computer.y);
    c.Put("clp/hc12.clp", 0, layout::kDimmedBadgeFrames, layout::kMarkerPlayer1Human.x, layout::kMarkerPlayer1Human.y);
    // This clip holds one digit per sequence, so the digit is the sequence argument; in num2
    // above, the digits are frames of a single sequence.
    c.Put("clp/num1.clp", 2, 0, layout::kAttemptsPlayer2.x, layout::kAttemptsPlayer2.y);
    c.Put("clp/num1.clp", 4, 0, layout::kAttemptsPlayer1.x, layout::kAttemptsPlayer1.y);
    c.Put("clp/g8.clp", 0, 0, layout::kAttemptsLabels.x, layout::kAttemptsLabels.y);
  } else {
    c.Put("clp/g1.clp", 0, 3, layout::kCorners[3].x, layout::kCorners[3].y);
    score(layout::kScore1, 48250);
    c.Put("clp/num1.clp", 5, 0, layout::kAttemptsSingle.x, layout::kAttemptsSingle.y);
  }
  // Buttons are shown with sub-clip 0 except Options, and Exit with two players, so the sheet
  // shows the hover look too.
  const int hover = 2;
  c.Put("clp/but0.clp", 0, 0, layout::kNewGameButton.x, layout::kNewGameButton.y);
  c.Put("clp/but17.clp", 0, 0, layout::kDemoButton.x, layout::kDemoButton.y);
  c.Put("clp/but1.clp", hover, 0, layout::kOptionsButton.x, layout::kOptionsButton.y);
  c.Put("clp/but7.clp", 0, 0, layout::kLogoButton.x, layout::kLogoButton.y);
  if (twoPlayers) {
    c.Put("clp/but3.clp", 0, 0, layout::kManualButtonMultiplayer.x, layout::kManualButtonMultiplayer.y);
    c.Put("clp/but18.clp", 0, 0, layout::kPickGameButtonMultiplayer.x, layout::kPickGameButtonMultiplayer.y);
  } else {
    c.Put("clp/but2.clp", 0, 0, layout::kTopTenButton.x, layout::kTopTenButton.y);
    c.Put("clp/but3.clp", 0, 0, layout::kManualButton.x, layout::kManualButton.y);
    c.Put("clp/but18.clp", 0, 0, layout::kPickGameButton.x, layout::kPickGameButton.y);
  }
  c.Put("clp/but9.clp", 0, 0, layout::kHelpButton.x, layout::kHelpButton.y);
  c.Put("clp/but8.clp", 0, 0, layout::kMinimiseButton.x, layout::kMinimiseButton.y);
  c.Put("clp/but10.clp", twoPlayers ? hover : 0, 0, layout::kExitButton.x, layout::kExitButton.y);
  const int level = twoPlayers ? 2 : 1, kind = twoPlayers ? 7 : 0;
  // The width is asked for the very frame being drawn, since the level pictures need not be
  // equally wide.
  c.Put("clp/bg0.clp", 0, level, layout::ColumnCentredX(layout::kLevelColumnLeft, c.Width("clp/bg0.clp", 0, level)),
        layout::kLevelPictureY);
  c.Put("clp/bg10.clp", 0, kind,
        layout::ColumnCentredX(layout::kGameKindColumnLeft, c.Width("clp/bg10.clp", 0, kind)),
        layout::kGameKindPictureY);
  if (twoPlayers) {
    // The demo banners belong to the two-player sample only. Taking off half the measured width
    // centres them on the board, whatever the language makes of their length.
    const int w = c.Width("clp/bg2.clp");
    c.Put("clp/bg2.clp", 0, 0, layout::kBoardCentreX - w / 2, layout::kDemoBannerTopY);
    c.Put("clp/bg5.clp", 0, 0, layout::kBoardCentreX - c.Width("clp/bg5.clp") / 2, layout::kDemoBannerBottomY);
  }
  return c.Take();
}

Picture OptionsScreen(const std::vector<ClipSpec>& clips) {
  const layout::Frame f = layout::kOptionsFrame;
  Composer c(clips, f.width, f.height);
  c.Panel("clp/jp1.clp");
  for (int i = 0; i < layout::kOptionsLevelCount; ++i) {
    // Sub-clip 1 stands for the chosen box, so the second level is shown as picked.
    c.Put("clp/but6.clp", i == 1 ? 1 : 0, 0, layout::kOptionsLevelOrigin.x,
          layout::RadioBoxY(layout::kOptionsLevelOrigin.y, layout::kOptionsLevelSpacing, i));
  }
  for (int i = 0; i < layout::kOptionsSpeedCells; ++i) {
    // The first four cells of the bar are filled, the fifth takes sub-clip 4 and the rest stay
    // empty, so one bar shows three looks of the box.
    c.Put("clp/but6.clp", i < 4 ? 1 : (i == 4 ? 4 : 0), 0, layout::BarCellX(layout::kOptionsSpeedOrigin.x, i),
          layout::kOptionsSpeedOrigin.y);
  }
  c.Put("clp/but6.clp", 1, 0, layout::kOptionsSoundBox.x, layout::kOptionsSoundBox.y);
  c.Put("clp/but6.clp", 4, 0, layout::kOptionsAutosaveBox.x, layout::kOptionsAutosaveBox.y);
  c.Put("clp/but5.clp", 0, 0, layout::kOptionsOkButton.x, layout::kOptionsOkButton.y);
  c.Put("clp/but4.clp", 0, 0, layout::kOptionsCancelButton.x, layout::kOptionsCancelButton.y);
  return c.Take();
}

// The options' second page and the controls screen with one cell picked.
Picture MoreOptionsScreen(const std::vector<ClipSpec>& clips) {
  const layout::Frame f = layout::kMoreOptionsFrame;
  Composer c(clips, f.width, f.height);
  c.Panel("clp/jp3.clp");
  c.Put("clp/but19.clp", 0, 0, layout::kOptionsPreviousPageButton.x, layout::kOptionsPreviousPageButton.y);
  c.Put("clp/but6.clp", 1, 0, layout::kOptionsAimGuideBox.x, layout::kOptionsAimGuideBox.y);
  c.Put("clp/but6.clp", 0, 0, layout::kOptionsCalmBox.x, layout::kOptionsCalmBox.y);
  for (int i = 0; i < layout::kOptionsVolumeCells; ++i) {
    // Three cells are filled here, in the same way as the speed bar on the first page.
    c.Put("clp/but6.clp", i < 3 ? 1 : 0, 0, layout::BarCellX(layout::kOptionsVolumeOrigin.x, i),
          layout::kOptionsVolumeOrigin.y);
  }
  c.Put("clp/but11.clp", 2, 0, layout::kOptionsControlsButton.x, layout::kOptionsControlsButton.y);
  c.Put("clp/but5.clp", 0, 0, layout::kOptionsOkButton.x, layout::kOptionsOkButton.y);
  c.Put("clp/but4.clp", 0, 0, layout::kOptionsCancelButton.x, layout::kOptionsCancelButton.y);
  return c.Take();
}

Picture ControlsScreen(const std::vector<ClipSpec>& clips) {
  const layout::Frame f = layout::kControlsFrame;
  Composer c(clips, f.width, f.height);
  c.Panel("clp/jp8.clp");
  // Frame 2 of the panel's own clip is the ring around a picked cell. It reaches beyond the cell
  // by the margin, which is therefore taken off both coordinates, and it must follow the panel to
  // lie on top of it.
  c.Put("clp/jp8.clp", 0, 2, layout::kControlsColumnX[1] - layout::kControlsRingMargin,
        layout::ControlsRowY(3) - layout::kControlsRingMargin);
  c.Put("clp/but13.clp", 0, 0, layout::kControlsResetButton.x, layout::kControlsResetButton.y);
  c.Put("clp/but5.clp", 0, 0, layout::kControlsOkButton.x, layout::kControlsOkButton.y);
  c.Put("clp/but4.clp", 0, 0, layout::kControlsCancelButton.x, layout::kControlsCancelButton.y);
  return c.Take();
}

Picture PickerScreen(const std::vector<ClipSpec>& clips) {
  const layout::Frame f = layout::kPickGameFrame;
  Composer c(clips, f.width, f.height);
  c.Panel("clp/jp5.clp");
  for (int i = 0; i < 9; ++i) {
    // Exactly one of the nine variants is picked, the seventh, as in a group of radio boxes.
    c.Put("clp/but6.clp", i == 6 ? 1 : 0, 0, layout::kPickerOrigin.x,
          layout::RadioBoxY(layout::kPickerOrigin.y, layout::kPickerSpacing, i));
  }
  c.Put("clp/but5.clp", 0, 0, layout::kPickerOkButton.x, layout::kPickerOkButton.y);
  c.Put("clp/but4.clp", 2, 0, layout::kPickerCancelButton.x, layout::kPickerCancelButton.y);
  return c.Take();
}

Picture TopTenScreen(const std::vector<ClipSpec>& clips) {
  const layout::Frame f = layout::kTopTenFrame;
  Composer c(clips, f.width, f.height);
  c.Panel("clp/jp2.clp");
  const char* names[3] = {"Anna", "Bartholomew", "NOBODY"};
  const int scores[3] = {52840, 31200, 0};
  for (int i = 0; i < layout::kTopTenRows; ++i) {
    // Rows after the second repeat the third sample, so the table is filled whatever number of
    // rows the layout has.
    const int r = i < 2 ? i : 2;
    const double y = layout::TopTenRowY(i);
    // The game draws these rows in its own font; this only shows where they land.
    TextAt(c.cr(), names[r], Font::kSerifItalic, 17, layout::kTopTenNameX, y + 19, Hex(0xFFFF00), 0);
    const std::string score = std::to_string(scores[r]);
    const double right = layout::kTopTenScoreX + layout::kTopTenColumnWidth - 4;
    // Aligns the scores at their right ends, 4 pixels inside the column. The advance must be
    // measured with the same font and size as the drawing, or the last digits would not line up.
    TextAt(c.cr(), score, Font::kSerifItalic, 17, right - MeasureText(c.cr(), score, Font::kSerifItalic, 17).advance,
           y + 19, Hex(0xFFFF00), 0);
  }
  const int bw = c.Width("clp/but12.clp"), bh = c.Height("clp/but12.clp");
  c.Put("clp/but12.clp", 0, 0, 60, f.height - bh - 25);
  // The width and height of but12 serve for but15 too, so the margins of 55 and 25 hold only while
  // both buttons have the same size.
  c.Put("clp/but15.clp", 0, 0, f.width - bw - 55, f.height - bh - 25);
  return c.Take();
}

Picture Restart2Screen(const std::vector<ClipSpec>& clips) {
  const layout::Frame f = layout::kRestart2Frame;
  Composer c(clips, f.width, f.height);
  c.Panel("clp/jp6.clp");
  // Each row needs exactly one box with sub-clip 1: here player 1 is a person and player 2 the
  // computer.
  c.Put("clp/but6.clp", 1, 0, layout::kRestart2HumanX, layout::kRestart2Player1Y);
  c.Put("clp/but6.clp", 0, 0, layout::kRestart2ComputerX, layout::kRestart2Player1Y);
  c.Put("clp/but6.clp", 0, 0, layout::kRestart2HumanX, layout::kRestart2Player2Y);
  c.Put("clp/but6.clp", 1, 0, layout::kRestart2ComputerX, layout::kRestart2Player2Y);
  const int bw = c.Width("clp/but5.clp"), bh = c.Height("clp/but5.clp");
  c.Put("clp/but5.clp", 0, 0, 55, f.height - bh - 40);
  // Placed with the size of but5, so the two buttons must be equally large for the right margin to
  // be 55.
  c.Put("clp/but4.clp", 0, 0, f.width - bw - 55, f.height - bh - 40);
  return c.Take();
}

Picture QuestionScreen(const std::vector<ClipSpec>& clips) {
  const layout::Frame f = layout::kExitFrame;
  Composer c(clips, f.width, f.height);
  c.Panel("clp/jp9.clp");
  const int bw = c.Width("clp/but5.clp"), bh = c.Height("clp/but5.clp");
  // The first button is shown in its hover look. As on the other small screens, both positions are
  // counted from the bottom edge and use the size of but5.
  c.Put("clp/but5.clp", 2, 0, 55, f.height - bh - 20);
  c.Put("clp/but4.clp", 0, 0, f.width - bw - 50, f.height - bh - 20);
  return c.Take();
}

Picture HelpScreen(const std::vector<ClipSpec>& clips) {
  const layout::Frame f = layout::kHelpFrame;
  Composer c(clips, f.width, f.height);
  c.Panel("clp/jp0.clp");
  c.Put("clp/but19.clp", 0, 0, layout::kHelpPreviousButton.x, layout::kHelpPreviousButton.y);
  // Placed from the right edge by its own width, and at the height of the previous-page button so
  // that the two stay level.
  c.Put("clp/but20.clp", 0, 0, f.width - c.Width("clp/but20.clp") - layout::kHelpNextButtonRightMargin,
        layout::kHelpPreviousButton.y);
  // TextAt does not wrap, so the sample is broken into lines by hand, and leading blanks make the
  // paragraph indents.
  const char* lines[] = {"    The shooters are the spheres in the",  "middle of the board's sides.  Click one",
                         "to make it active, then click on the",     "board to fire it in that direction.",
                         "",                                         "    A shot sphere that joins a group of",
                         "two or more spheres of its colour makes",  "the whole group disappear."};
  // TextAt takes a baseline, so the first line starts 14 pixels below the text's origin; the
  // following ones are 17 apart.
  double y = layout::kHelpTextOrigin.y + 14;
  for (const char* line : lines) {
    TextAt(c.cr(), line, Font::kSerifItalic, 13, layout::kHelpTextOrigin.x, y, Hex(0xFFFF00), 1.5);
    y += 17;
  }
  const int bw = c.Width("clp/but12.clp"), bh = c.Height("clp/but12.clp");
  c.Put("clp/but12.clp", 0, 0, (f.width - bw) / 2, f.height - bh - 50);
  return c.Take();
}

Picture GameOverScreen(const std::vector<ClipSpec>& clips, bool twoPlayers) {
  const layout::Frame f = layout::kGameOverFrame;
  Composer c(clips, f.width, f.height);
  c.Panel("clp/jp11.clp");
  const int w = f.width, h = f.height;
  const int fw = c.Width("clp/bg1.clp"), ow = c.Width("clp/bg8.clp");
  auto digits = [&](int x, int y, int value, int gap) {
    // Unlike the score on the game screen, all eight places are drawn, so 1730 appears as
    // 00001730. Places are 20 pixels plus gap apart.
    for (int i = 7; i >= 0; --i, value /= 10) c.Put("clp/num1.clp", value % 10, 0, x + i * (20 + gap), y);
  };
  auto framed = [&](int x, int y, int value, int gap) {
    c.Put("clp/bg1.clp", 0, 0, x, y);
    digits(x + 13, y + 7, value, gap);
    // The end pieces come after the frame because each overlaps it by 7 pixels: the left one ends
    // at x + 7 and the right one starts 7 before the frame's right edge.
    c.Put("clp/bg8.clp", 0, 0, x - ow + 7, y + 5);
    c.Put("clp/bg9.clp", 0, 0, x + fw - 7, y + 5);
  };
  if (twoPlayers) {
    const int x = (w - fw) / 2;
    framed(x, 155, 48250, 2);
    framed(x, 257, 1730, 2);
    const int kw = c.Width("clp/bg6.clp"), kh = c.Height("clp/bg6.clp");
    // The heading's lower edge lies 10 pixels above its counter, at 145 for the one at 155. The
    // second heading is placed with the size of the first, so both start at the same x.
    c.Put("clp/bg6.clp", 0, 0, (w - kw) / 2 + 5, 155 - kh - 10);
    c.Put("clp/bg7.clp", 0, 1, (w - kw) / 2 + 5, 257 - kh - 10);
  } else {
    const int x = (w - fw) / 2, y = 155;
    framed(x, y, 48250, 3);
    const int hw = c.Width("clp/bg3.clp"), hh = c.Height("clp/bg3.clp");
    c.Put("clp/bg3.clp", 0, 0, (w - hw - 5) / 2, y - hh - 5);
    const int lw = c.Width("clp/bg4.clp"), lh = c.Height("clp/bg4.clp");
    // Placed by its lower edge at 250, which leaves 10 pixels above the name field at 260 however
    // tall the picture is.
    c.Put("clp/bg4.clp", 0, 0, (w - lw) / 2, 250 - lh);
    const int ew = c.Width("clp/but14.clp");
    const int ex = (w - ew) / 2;
    c.Put("clp/but14.clp", 0, 0, ex, 260);
    TextAt(c.cr(), "Anonymous", Font::kSerifItalic, 16, ex + 12, 260 + 24, Hex(0xFFFF00), 0);
    // The same end pieces as on the counter, here overlapping the name field by only 3 pixels.
    c.Put("clp/bg8.clp", 0, 0, ex - ow + 3, 265);
    c.Put("clp/bg9.clp", 0, 0, ex + ew - 3, 265);
  }
  const int bw = c.Width("clp/but5.clp"), bh = c.Height("clp/but5.clp");
  c.Put("clp/but5.clp", 0, 0, (w - bw) / 2, h - bh - (twoPlayers ? 30 : 20));
  return c.Take();
}

}  // namespace

// Each screen is drawn anew from the clips given, so translated clips give translated screens;
// words drawn here directly, such as the help lines and sample names, stay as they are. The list
// must hold all the clip files named above, or the lookup throws.
std::vector<std::pair<std::string, Picture>> ComposedScreens(const std::vector<ClipSpec>& clips) {
  return {
      {"preview: game screen, one player", GameScreen(clips, false)},
      {"preview: game screen, two players, demo", GameScreen(clips, true)},
      {"preview: options", OptionsScreen(clips)},
      {"preview: more options", MoreOptionsScreen(clips)},
      {"preview: controls", ControlsScreen(clips)},
      {"preview: pick a game", PickerScreen(clips)},
      {"preview: top ten", TopTenScreen(clips)},
      {"preview: new two-player game", Restart2Screen(clips)},
      {"preview: help", HelpScreen(clips)},
      {"preview: game over", GameOverScreen(clips, false)},
      {"preview: game over, two players", GameOverScreen(clips, true)},
      {"preview: exit question", QuestionScreen(clips)},
  };
}

}  // namespace assetgen
