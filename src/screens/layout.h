// Where the screens place their controls and texts; the panel pictures draw their labels at the same places.
#pragma once

#include <cstdint>

#include "controls/choice_geometry.h"

namespace layout {

struct Point {
  int32_t x;
  int32_t y;
};

// Position and size of a screen in window pixels.
struct Frame {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
};

// The shared check box (button file 6): every check box, radio box and speed-bar cell has this size.
inline constexpr int32_t kCheckBoxWidth = 22;
inline constexpr int32_t kCheckBoxHeight = 22;

// A framed screen shows its panel picture this far in from its edges, with the border around it.
inline constexpr int32_t kPanelInset = 5;
constexpr int32_t PanelWidth(Frame f) { return f.width - 2 * kPanelInset; }
constexpr int32_t PanelHeight(Frame f) { return f.height - 2 * kPanelInset; }
// A point of a framed screen as a point of its panel picture.
constexpr Point InPanel(Point screenPoint) {
  return {screenPoint.x - kPanelInset, screenPoint.y - kPanelInset};
}

// Framed screens, as the main window creates them.
inline constexpr Frame kHelpFrame{175, 35, 338, 529};
inline constexpr Frame kOptionsFrame{175, 10, 339, 563};
inline constexpr Frame kTopTenFrame{175, 10, 339, 563};
inline constexpr Frame kClearTopTenFrame{175, 177, 338, 238};
inline constexpr Frame kPickGameFrame{175, 10, 339, 563};
inline constexpr Frame kRestart2Frame{175, 60, 339, 475};
inline constexpr Frame kRestartFrame{175, 177, 338, 238};
inline constexpr Frame kExitFrame{175, 177, 338, 238};
inline constexpr Frame kGameOverFrame{175, 85, 340, 423};
// The options' second page is the options screen's own frame; the controls screen is wider, to fit a table.
inline constexpr Frame kMoreOptionsFrame = kOptionsFrame;
inline constexpr Frame kControlsFrame{62, 18, 560, 564};

// Radio group boxes and stepped-bar cells of the shared check box, as the controls place them.
constexpr int32_t RadioBoxY(int32_t originY, int32_t spacing, int32_t i, int32_t boxHeight = kCheckBoxHeight) {
  return choice_geometry::RadioBoxY(originY, spacing, i, boxHeight);
}
constexpr int32_t BarCellX(int32_t originX, int32_t i, int32_t cellWidth = kCheckBoxWidth) {
  return choice_geometry::BarCellX(originX, i, cellWidth);
}

// Labelled boxes: the label starts this far right of the box, and the box answers for its whole row, from its
// left edge this wide (the panels fit their labels into it), or across its well in the game picker.
inline constexpr int32_t kBoxLabelGap = 9;
inline constexpr int32_t kBoxRowWidth = 200;
constexpr int32_t BoxLabelX(int32_t boxX) { return boxX + kCheckBoxWidth + kBoxLabelGap; }

// Options screen.
inline constexpr Point kOptionsLevelOrigin{90, 140};
inline constexpr int32_t kOptionsLevelSpacing = 17;
inline constexpr int32_t kOptionsLevelCount = 3;
inline constexpr Point kOptionsSpeedOrigin{115, 316};
inline constexpr int32_t kOptionsSpeedCells = 6;
inline constexpr Point kOptionsSoundBox{90, 380};
inline constexpr Point kOptionsAutosaveBox{90, 425};
inline constexpr Point kOptionsOkButton{50, 500};
inline constexpr Point kOptionsCancelButton{190, 500};

// Options screen, both pages: the page buttons lie at the top, either side of the heading.
inline constexpr Point kOptionsPreviousPageButton{30, 26};
inline constexpr int32_t kOptionsNextPageButtonRightMargin = 15;  // from the screen's right edge
// Options screen, second page: comfort, the effects volume and the way to the controls screen.
inline constexpr Point kOptionsAimGuideBox{90, 112};
inline constexpr Point kOptionsCalmBox{90, 190};
inline constexpr Point kOptionsVolumeOrigin{115, 290};
inline constexpr int32_t kOptionsVolumeCells = 6;
inline constexpr Point kOptionsControlsButton{90, 372};
// Each box's explanation lies this far below the box's top, under its label.
inline constexpr int32_t kOptionsHintDrop = 34;

// Controls screen: a table of every action with two keys and a pad button; the cells the player picks are
// flat wells of one colour, so the key names' edges blend into exactly what lies under them.
inline constexpr int32_t kControlsFirstRowY = 80;
inline constexpr int32_t kControlsRowStep = 22;
inline constexpr int32_t kControlsCellHeight = 20;
inline constexpr int32_t kControlsLabelX = 28;
inline constexpr int32_t kControlsLabelWidth = 156;
inline constexpr int32_t kControlsColumnCount = 3;  // key, other key, pad button
inline constexpr int32_t kControlsColumnX[kControlsColumnCount] = {190, 306, 422};
inline constexpr int32_t kControlsColumnWidth = 110;
inline constexpr int32_t kControlsTableColor = 0x081B26;  // behind the action names
inline constexpr int32_t kControlsCellColor = 0x0F2C3B;   // behind the keys and buttons
// The selected cell's ring lies this much outside the cell on every side.
inline constexpr int32_t kControlsRingMargin = 2;
// The line that says what happened or what the screen waits for.
inline constexpr Frame kControlsMessage{28, 480, 504, 34};
inline constexpr Point kControlsResetButton{28, 522};
inline constexpr Point kControlsOkButton{322, 522};
inline constexpr Point kControlsCancelButton{432, 522};
constexpr int32_t ControlsRowY(int32_t row) { return kControlsFirstRowY + row * kControlsRowStep; }

// Game picker: one radio box per variant.
inline constexpr Point kPickerOrigin{70, 82};
inline constexpr int32_t kPickerSpacing = 13;
inline constexpr Point kPickerOkButton{50, 510};
inline constexpr Point kPickerCancelButton{190, 510};
// Each variant's row is a well around its box and name, reaching as far from the right edge as it starts from
// the left one.
inline constexpr int32_t kPickerRowMarginX = 5;
inline constexpr int32_t kPickerRowMarginY = 4;
constexpr Frame PickerRow(int32_t i) {
  const int32_t left = kPickerOrigin.x - kPickerRowMarginX;
  return {left, RadioBoxY(kPickerOrigin.y, kPickerSpacing, i) - kPickerRowMarginY, kPickGameFrame.width - 2 * left,
          kCheckBoxHeight + 2 * kPickerRowMarginY};
}
// Under the rows, a flat well of one colour says what a variant is; its words keep this far from its sides.
inline constexpr Frame kPickerAbout{22, 418, kPickGameFrame.width - 44, 82};
inline constexpr int32_t kPickerAboutColor = 0x081B26;
inline constexpr int32_t kPickerAboutPadding = 8;

// Top-ten screen: ten rows of a name and a score text.
inline constexpr int32_t kTopTenRows = 10;
inline constexpr double kTopTenFirstRowY = 140.0;
inline constexpr double kTopTenRowStep = 29.5;
inline constexpr int32_t kTopTenNameX = 72;
inline constexpr int32_t kTopTenColumnWidth = 100;
inline constexpr int32_t kTopTenScoreX = kTopTenNameX + kTopTenColumnWidth + 2;
inline constexpr int32_t kTopTenRowHeight = 30;
constexpr double TopTenRowY(int32_t i) { return kTopTenFirstRowY + kTopTenRowStep * i; }
// A record played with the aim guide shows the guide's mark right of its row; the key to the mark is written
// under the list.
inline constexpr int32_t kTopTenMarkX = kTopTenScoreX + kTopTenColumnWidth + 9;
inline constexpr int32_t kTopTenMarkDrop = 6;  // from the row's top
inline constexpr int32_t kTopTenMarkSize = 15;
inline constexpr Point kTopTenMarkKey{60, 446};
// Under the heading, the variant and level of the list, in a flat well of one colour.
inline constexpr Frame kTopTenHeadline{70, 80, kTopTenFrame.width - 140, 22};
inline constexpr int32_t kTopTenHeadlineColor = 0x081B26;
// A name keeps this far from the first digit of its score.
inline constexpr int32_t kTopTenNameGap = 10;
// The play button before a row whose record has a replay, left of the row's number; its drop from centred.
inline constexpr int32_t kTopTenWatchX = 18;
inline constexpr int32_t kTopTenWatchDrop = 0;

// Statistics screen, opened over the top ten (or the game) at the top ten's place: the variant's page turned by
// arrow buttons either side of the heading, its name in a flat well, the level chosen by three boxes across, and
// a row per figure in a flat well, with the figures right-aligned in one column (one player) or in two (two
// players: against a person, against the computer). The panel has a picture for each.
inline constexpr Frame kStatsFrame = kTopTenFrame;
inline constexpr Point kStatsPreviousButton{30, 20};
inline constexpr int32_t kStatsNextButtonRightMargin = 15;  // from the screen's right edge
inline constexpr Frame kStatsHeadline{50, 66, kStatsFrame.width - 100, 22};
inline constexpr int32_t kStatsLevelY = 98;
inline constexpr int32_t kStatsLevelX[3] = {40, 138, 236};
inline constexpr int32_t kStatsLevelRowWidth = 92;
inline constexpr int32_t kStatsRows = 6;
inline constexpr int32_t kStatsFirstRowY = 168;
inline constexpr int32_t kStatsRowStep = 42;
inline constexpr int32_t kStatsRowHeight = 36;
inline constexpr int32_t kStatsRowLeft = 22;
inline constexpr int32_t kStatsRowRight = kStatsFrame.width - 22;
inline constexpr int32_t kStatsLabelX = kStatsRowLeft + 10;
// The figures' columns, each ending this far from the row's right end; their text's width.
inline constexpr int32_t kStatsValueMargin = 10;
inline constexpr int32_t kStatsValueWidth = 84;
inline constexpr int32_t kStatsPairValueWidth = 66;
inline constexpr int32_t kStatsPairGap = 8;
inline constexpr int32_t kStatsColumnTitleY = 160;  // the two-player columns' titles end above the rows
inline constexpr int32_t kStatsRowColor = 0x081B26;
constexpr int32_t StatsRowY(int32_t row) { return kStatsFirstRowY + row * kStatsRowStep; }
// The right end of figure column `column` (0 or 1) of a page with `columns` columns.
constexpr int32_t StatsValueRight(int32_t column, int32_t columns) {
  return kStatsRowRight - kStatsValueMargin - (columns - 1 - column) * (kStatsPairValueWidth + kStatsPairGap);
}
constexpr int32_t StatsValueWidth(int32_t columns) { return columns == 1 ? kStatsValueWidth : kStatsPairValueWidth; }
// The top ten's button to the statistics, right of its heading, narrower than the others to keep clear of it.
inline constexpr int32_t kTopTenStatsButtonWidth = 84;
inline constexpr int32_t kTopTenStatsButtonRightMargin = 13;
inline constexpr int32_t kTopTenStatsButtonY = 22;
// The question before a clear names the list in a flat well under the question.
inline constexpr Frame kClearStatsFrame = kClearTopTenFrame;
inline constexpr Frame kClearStatsName{40, 132, kClearStatsFrame.width - 80, 22};
inline constexpr int32_t kClearStatsQuestionY = 104;  // the question's middle, in the panel

// New two-player game: a human and a computer box per player.
inline constexpr int32_t kRestart2HumanX = 51;
inline constexpr int32_t kRestart2ComputerX = 177;
inline constexpr int32_t kRestart2Player1Y = 167;
inline constexpr int32_t kRestart2Player2Y = 318;
// The human box's row ends short of the computer box.
inline constexpr int32_t kRestart2RowWidth = kRestart2ComputerX - kRestart2HumanX - 8;

// Help screen: page buttons at the top, the text in a fixed area.
inline constexpr Point kHelpPreviousButton{30, 20};
inline constexpr int32_t kHelpNextButtonRightMargin = 15;  // from the screen's right edge
inline constexpr Point kHelpTextOrigin{50, 105};
inline constexpr int32_t kHelpTextRightMargin = 82;  // the text is the screen's width less this
inline constexpr int32_t kHelpTextWidth = kHelpFrame.width - kHelpTextRightMargin;
inline constexpr int32_t kHelpTextHeight = 282;
// The page number, in a small flat well of one colour under the text's.
inline constexpr Frame kHelpPageNumber{(kHelpFrame.width - 64) / 2, 402, 64, 20};
inline constexpr int32_t kHelpPageNumberColor = 0x081B26;

// Game screen: the right-hand panel and its pictures.
inline constexpr int32_t kGamePanelLeft = 684;
// The window is dragged by its top band, except over the game's name in it.
inline constexpr int32_t kDragBandBottom = 9;
inline constexpr int32_t kDragBandTitleLeft = 297;
inline constexpr int32_t kDragBandTitleRight = 397;
inline constexpr int32_t kBoardClickLimitX = 660;  // clicks right of this never reach the board
inline constexpr int32_t kLevelPictureY = 220;
inline constexpr int32_t kLevelColumnLeft = 685;
inline constexpr int32_t kGameKindPictureY = 250;
inline constexpr int32_t kGameKindColumnLeft = 689;
inline constexpr int32_t kPictureColumnWidth = 111;
constexpr int32_t ColumnCentredX(int32_t columnLeft, int32_t pictureWidth) {
  return (kPictureColumnWidth - pictureWidth) / 2 + columnLeft;
}

// The wells behind the level and variant pictures and behind the board number (under the attempts) are this one
// flat colour, so the board number's text blends its edges into exactly what lies under them.
inline constexpr int32_t kLevelWellColor = 0x071721;
inline constexpr int32_t kBoardNumberWellX = kGamePanelLeft + 4;
inline constexpr int32_t kBoardNumberWellWidth = 800 - kGamePanelLeft - 8;
inline constexpr int32_t kBoardNumberWellY = 404;
inline constexpr int32_t kBoardNumberWellHeight = 22;
inline constexpr int32_t kBoardNumberY = 408;
inline constexpr int32_t kBoardNumberHeight = 14;
inline constexpr int32_t kBoardNumberColor = 0x8FB4C8;

// Attempt counters: one digit in single-player games; in two-player games one per player side by side, player 1
// on the left as their half lies left of player 2's, each named by the label picture under them.
inline constexpr Point kAttemptsSingle{733, 325};
inline constexpr Point kAttemptsPlayer1{718, 318};
inline constexpr Point kAttemptsPlayer2{748, 318};
inline constexpr Point kAttemptsLabels{713, 348};
inline constexpr int32_t kAttemptsLabelsWidth = 60;
inline constexpr int32_t kAttemptsLabelsHeight = 14;

// Score counters: seven digits with leading zeros hidden. One player's lies bottom right; in two-player games
// each player's lies in the corner of their badge and name, on their side of the board.
inline constexpr Point kScore1{560, 556};
inline constexpr Point kScore1TwoPlayers{13, 558};
inline constexpr Point kScore2{565, 19};
inline constexpr int32_t kScoreDigits = 7;
inline constexpr int32_t kScoreDigitStep = 15;

// Corner decorations and the players' badges. Player 1's corner is bottom left (badge and name over the score),
// player 2's top right (score over badge and name); the other two corners are plain in two-player games, and the
// one-player game shows the bottom-right corner with its score (frame 3 of the corner pictures; frame 4 is that
// corner plain).
inline constexpr Point kCorners[4] = {{0, 1}, {521, 0}, {0, 456}, {521, 455}};
inline constexpr int32_t kPlainCornerFrame = 4;
inline constexpr Point kMarkerPlayer1Human{8, 505};
inline constexpr Point kMarkerPlayer1Computer{2, 505};
inline constexpr Point kMarkerPlayer2Human{590, 52};
inline constexpr Point kMarkerPlayer2Computer{587, 52};
// Badge pictures: player 1 and 2 as a person, then as the computer, then the same four dimmed for the player
// who waits.
inline constexpr int32_t kDimmedBadgeFrames = 4;

// Buttons of the game screen (top-left corners).
inline constexpr Point kNewGameButton{689, 103};
inline constexpr Point kDemoButton{689, 133};
inline constexpr Point kOptionsButton{689, 160};
inline constexpr Point kLogoButton{684, 192};
inline constexpr Point kTopTenButton{689, 468};
inline constexpr Point kManualButton{689, 496};
inline constexpr Point kManualButtonMultiplayer{689, 479};
inline constexpr Point kPickGameButton{689, 524};
inline constexpr Point kPickGameButtonMultiplayer{689, 514};
inline constexpr Point kHelpButton{724, 24};
inline constexpr Point kMinimiseButton{702, 55};
inline constexpr Point kExitButton{746, 55};

// Game-over screen: the board number's line, over a panel that lies close to this colour there.
inline constexpr int32_t kGameOverBoardNumberY = 325;
inline constexpr int32_t kGameOverBoardNumberHeight = 14;
inline constexpr int32_t kGameOverPanelColor = 0x102C3A;

// Game-over screen: the name entry's field is this one colour in every state, so the typed text's edges
// blend into exactly what lies under them.
inline constexpr int32_t kNameFieldColor = 0x0A1E2A;

// Start-up picture: the version line's text is drawn over this colour, which is left out when it is shown;
// the picture's bottom band lies close to it so the text's soft edges match.
inline constexpr int32_t kVersionLineBackColor = 0xB46400;
inline constexpr int32_t kVersionBandTop = 345;

// Aiming on the game screen. The mark is a small arrowhead that circles the shooter to move at kAimMarkRadius
// from its centre, just outside the shooter's bay, pointing along the aim. Its picture turns in steps of 5
// degrees: the tip lies 7 pixels from the arrow's middle, so a finer turn would move it less than a pixel. The
// normal aim step (2 degrees) shows as the arrow moving a pixel along its circle; the fine step shows on the
// guide. The guide is a line of dots from the shooter along the shot's path and a ring round the cell where the
// sphere would rest.
inline constexpr int32_t kAimMarkFrames = 72;
inline constexpr int32_t kAimMarkSize = 17;
inline constexpr int32_t kAimMarkRadius = 31;
inline constexpr int32_t kAimDotSize = 7;
inline constexpr int32_t kAimRingSize = 34;

// Points rising from where a move won them: figures of this size, set this far apart.
inline constexpr int32_t kRisingFigureWidth = 16;
inline constexpr int32_t kRisingFigureHeight = 22;
inline constexpr int32_t kRisingFigureStep = 12;

// Demo banners: centred over the board.
inline constexpr int32_t kBoardCentreX = 344;
inline constexpr int32_t kDemoBannerTopY = 22;
inline constexpr int32_t kDemoBannerBottomY = 536;
// A replay's marks, centred over the board where the demo's banners lie: whose game it is at the top, the pace and
// the keys at the bottom, gold on dark plates.
inline constexpr int32_t kReplayMarkTopY = 34;
inline constexpr int32_t kReplayMarkBottomY = 518;
inline constexpr int32_t kReplayPlateHeight = 22;
inline constexpr int32_t kReplayPlatePadX = 10;
inline constexpr int32_t kReplayMarkMaxWidth = 460;
inline constexpr int32_t kReplayMarkColor = 0xF2CD6B;
inline constexpr int32_t kReplayPlateColor = 0x0A1C26;

}  // namespace layout
