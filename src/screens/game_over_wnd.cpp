// Game-over screens: the score and the qualifying test, the name entry and its record, the next game.
#include "screens/game_over_wnd.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/window.h"
#include "lang/tr.h"
#include "persist/clock.h"
#include "screens/layout.h"
#include "screens/board_number.h"
#include "screens/shared_resources.h"
#include "text/clip_text.h"

namespace {

// Shared background pictures of these screens.
constexpr int32_t kScoreFramePicture = 1;
constexpr int32_t kHeadingPicture = 3;
constexpr int32_t kNameLabelPicture = 4;
constexpr int32_t kPlayer1Picture = 6;
constexpr int32_t kPlayer2Picture = 7;
constexpr int32_t kLeftOrnamentPicture = 8;
constexpr int32_t kRightOrnamentPicture = 9;
constexpr int32_t kGameOverPanel = 11;
// Who won a two-player game, and why: frames 0..2 the headline (player 1, player 2, a draw), 3..7 the reason
// (player 1 or 2 cleared their half, player 1's or 2's half overflowed, both cleared at once).
constexpr const char* kOutcomeFile = "clp/over2.clp";
constexpr int32_t kWinnerLineY = 22;
// Measured from the winner line, so the reason stands at y 62.
constexpr int32_t kReasonDrop = 40;
// The digits sit this far inside their frame.
constexpr int32_t kDigitsInsetX = 13;
constexpr int32_t kDigitsInsetY = 7;
constexpr int32_t kOrnamentDrop = 5;
// Interface effects.
constexpr int32_t kOverflowSound = 1;
constexpr int32_t kClearedSound = 2;

}  // namespace

AGameOverBase::AGameOverBase(OWindow* mainWindow, int32_t screenX, int32_t screenY, int32_t screenWidth,
                             int32_t screenHeight, GameScreenValues& gameValues, GameResults& gameResults,
                             std::string digits)
    : AFramedWnd(mainWindow, screenX, screenY, screenWidth, screenHeight),
      game(gameValues),
      results(gameResults),
      digitFile(std::move(digits)) {
  redrawMode = kRedrawAll;
}

// Derived screens call this first in their Init, since it makes the button and label that their
// Show uses. There is no Cancel button, so OnCancel is reached by Escape alone.
void AGameOverBase::InitFrame() {
  InitPanel(PanelClip(kGameOverPanel), CopyOf<OClipButton>(ButtonClip(shared_button::kOk)));
  // The same object as okButton, which is how a click on it reaches OnOk through
  // AFramedWnd::OnButtonClick.
  yesButton = okButton;
  PlaceClip(yesButton, CentredX(yesButton), height - yesButton->height - 30, kOkDepth);
  boardLabel = Adopt(std::make_unique<AClipText>(BoardNumberStyle(layout::kGameOverPanelColor), 0,
                                                layout::kGameOverBoardNumberY, width,
                                                layout::kGameOverBoardNumberHeight));
  boardLabel->depth = kOrnamentDepth;
  // Stays hidden until ShowBoardNumber knows whether the game has a number.
  boardLabel->visible = false;
}

void AGameOverBase::ShowBoardNumber() {
  const std::optional<uint32_t> number = results.BoardNumber();
  boardLabel->ClearText();
  boardLabel->width = width;
  boardLabel->height = layout::kGameOverBoardNumberHeight;
  // Tests whether there is a number, not its value, so a board numbered 0 would still be shown.
  if (number) boardLabel->SetText(BoardNumberText(*number), AClipText::kCentre, 0);
  boardLabel->visible = number.has_value();
}

std::unique_ptr<OClip> AGameOverBase::Background(int32_t index) {
  return std::make_unique<OClip>(BackgroundClip(static_cast<size_t>(index)));
}

void AGameOverBase::PlaceClip(OClip* clip, double clipX, double clipY, double clipDepth) const {
  clip->x = clipX;
  clip->y = clipY;
  clip->depth = clipDepth;
}

// The frame must already be in its final place. With a frame at x 100 and 200 wide, a left
// ornament 30 wide and an inset of 7, the left one goes to 77 and the right one to 293, each
// covering 7 pixels of the frame.
void AGameOverBase::PlaceOrnaments(OClip* left, OClip* right, const OClip* frame, int32_t inset) const {
  PlaceClip(left, frame->x - left->width + inset, frame->y + kOrnamentDrop, kOrnamentDepth);
  PlaceClip(right, frame->x + frame->width - inset, frame->y + kOrnamentDrop, kOrnamentDepth);
}

// The position is taken from the frame once, at this call, so the frame has to be placed first and
// digits do not follow it if it moves later.
std::unique_ptr<AClipNum> AGameOverBase::MakeDigits(const OClip* frame, int32_t value, int32_t spacing,
                                                     double depth) {
  auto digits = std::make_unique<AClipNum>(this, digitFile, value, kScoreDigits, frame->x + kDigitsInsetX,
                                           frame->y + kDigitsInsetY, spacing, depth);
  if (!digits->Loaded()) digitsLoaded = false;
  return digits;
}

void AGameOverBase::GoOnToNextGame() {
  Close(0);
  game.SetNewGameNeeded(true);
  results.SetGameOverShown(false);
}

void AGameOverBase::StartNextGameNow() {
  // The screen closes with the cancel result before the new game starts, so the deal does not
  // happen underneath an open game-over screen.
  Close(1);
  game.StartNewGame();
}

AGameOverWnd::AGameOverWnd(OWindow* mainWindow, int32_t screenX, int32_t screenY, int32_t screenWidth,
                           int32_t screenHeight, GameScreenValues& gameValues, GameResults& gameResults,
                           DialogOpener& opener, std::string digits)
    : AGameOverBase(mainWindow, screenX, screenY, screenWidth, screenHeight, gameValues, gameResults,
                    std::move(digits)),
      dialogs(opener) {}

// The places given to heading and score frame are provisional: Show moves both for one of its two
// layouts. The name's ornaments are made here and merely hidden when not needed, while the label
// and the entry are made and removed by AddNameEntry and RemoveNameEntry.
void AGameOverWnd::Init() {
  InitFrame();
  heading = Adopt(Background(kHeadingPicture));
  PlaceClip(heading, CentredX(heading), 180, 0);
  scoreFrame = Adopt(Background(kScoreFramePicture));
  PlaceClip(scoreFrame, CentredX(scoreFrame), 200, 10);
  frameLeftOrnament = Adopt(Background(kLeftOrnamentPicture));
  frameRightOrnament = Adopt(Background(kRightOrnamentPicture));
  nameLeftOrnament = Adopt(Background(kLeftOrnamentPicture));
  nameRightOrnament = Adopt(Background(kRightOrnamentPicture));
  SortClips();
}

// Dropping unprintable characters also keeps tabs out, which matters because OnOk separates the
// fields of a record with them. A name made of spaces alone passes; AddNameEntry deals with that
// case before proposing it.
std::string AGameOverWnd::StorableName(const std::string& typed) {
  std::string name;
  for (char c : typed) {
    // The cast keeps letters above 127 positive where char is signed. Characters past the limit
    // are dropped, not refused.
    if (name.size() < kNameLength && OClipEdit::Printable(static_cast<uint8_t>(c))) name += c;
  }
  return name.empty() ? AnonymousName() : name;
}

std::string AGameOverWnd::AnonymousName() {
  // TRANSLATORS: the name offered for the top ten; letters beyond Latin-1 cannot be part of a player's name.
  std::string name;
  for (char c : lang::Latin1(lang::Tr("Anonymous"))) {
    if (name.size() < kNameLength && OClipEdit::Printable(static_cast<uint8_t>(c))) name += c;
  }
  // Also true for an empty string, so a translation that loses all its letters on the way to
  // Latin-1 falls back to the English word.
  return name.find_first_not_of(' ') == std::string::npos ? "Anonymous" : name;
}

// Can be called with no entry present. The pointers must become null, because nameEdit also serves
// as the sign that the score qualified: Show, InitialFocus and OnOk all test it.
void AGameOverWnd::RemoveNameEntry() {
  if (nameEdit) RemoveControl(nameEdit);
  if (nameLabel) RemoveClip(nameLabel);
  nameEdit = nullptr;
  nameLabel = nullptr;
}

void AGameOverWnd::AddNameEntry() {
  // Showing the screen again would otherwise put a second label and entry over the first.
  RemoveNameEntry();
  nameLabel = Adopt(Background(kNameLabelPicture));
  // The label's bottom edge is at y 250 whatever its height, 10 pixels above the entry.
  PlaceClip(nameLabel, CentredX(nameLabel), 250 - nameLabel->height, -2);

  auto edit = CopyOf<OClipEdit>(ButtonClip(shared_button::kNameEntry));
  nameEdit = edit.get();
  PlaceClip(nameEdit, CentredX(nameEdit), 260, -20);
  nameEdit->style.textColor = 0xFFFF00;
  // The field is one flat colour: the text's edges blend into it and the caret's dark phase matches it.
  nameEdit->style.backColor = layout::kNameFieldColor;
  nameEdit->textBitmap->fillColor = layout::kNameFieldColor;
  nameEdit->style.styleFlags = TextStyle::kItalic;
  nameEdit->style.pointSize = 12;
  nameEdit->style.faceName = "Times New Roman";
  nameEdit->maxLength = kNameLength;
  nameEdit->leftMargin = 12;
  nameEdit->topMargin = 7;
  nameEdit->areaWidth = nameEdit->width - 15;
  nameEdit->areaHeight = nameEdit->height - 5;
  AdoptControl(std::move(edit));

  // A name kept from before may come from a damaged settings file: only what could be typed is shown.
  std::string name = StorableName(results.PlayerName());
  if (name.find_first_not_of(' ') == std::string::npos) name = AnonymousName();
  // Writes the cleaned name back only when it differs from the stored one.
  if (name != results.PlayerName()) results.SetPlayerName(name);
  nameEdit->text = name;
  nameEdit->maxLength = kNameLength;
  nameEdit->RenderText();

  PlaceOrnaments(nameLeftOrnament, nameRightOrnament, nameEdit, 3);
  SetClipVisible(nameLeftOrnament, true);
  SetClipVisible(nameRightOrnament, true);
}

void AGameOverWnd::Show(OEngine** slot) {
  game.SetNewGameNeeded(true);
  game.SaveSettings();
  // Every result other than an overflow gets the cleared sound.
  InterfaceSounds.PlayEffect(results.GameResult() == GameResults::kOverflowed ? kOverflowSound : kClearedSound);

  const int32_t score = results.Score(1);
  // The same list key is built again in OnOk, so the record goes into the list it was measured
  // against.
  const bool qualifies =
      results.Scores().Qualifies(TScoresTable::ListKey(game.GameKind(), game.Level()), score);
  // The old digits leave the screen before the new ones join it.
  scoreDigits.reset();
  // The qualifying layout moves the frame up to y 155 with the heading 5 pixels above it, which
  // leaves room for the label and the entry at 260. The other layout has the frame at 220 and the
  // heading 40 above. In both, the frame is placed first, as heading and digits take their
  // position from it.
  if (qualifies) {
    PlaceClip(scoreFrame, CentredX(scoreFrame), 155, -1);
    PlaceClip(heading, (width - heading->width - 5) / 2, scoreFrame->y - heading->height - 5, -2);
    scoreDigits = MakeDigits(scoreFrame, score, 3, -10);
    PlaceClip(yesButton, CentredX(yesButton), height - yesButton->height - 20, kOkDepth);
    AddNameEntry();
  } else {
    RemoveNameEntry();
    PlaceClip(scoreFrame, CentredX(scoreFrame), 220, -10);
    PlaceClip(heading, CentredX(heading), scoreFrame->y - heading->height - 40, -5);
    scoreDigits = MakeDigits(scoreFrame, score, 3, -20);
    PlaceClip(yesButton, CentredX(yesButton), height - yesButton->height - 25, kOkDepth);
    SetClipVisible(nameLeftOrnament, false);
    SetClipVisible(nameRightOrnament, false);
  }
  // Only after the branches, because the frame has just moved.
  PlaceOrnaments(frameLeftOrnament, frameRightOrnament, scoreFrame, 7);
  ShowBoardNumber();
  AFramedWnd::Show(slot);
  // The entry has the focus (InitialFocus) with the proposed name selected: typing replaces it, Enter keeps it.
  if (nameEdit && nameEdit->focused) nameEdit->SelectAll();
}

OClipControl* AGameOverWnd::InitialFocus() {
  return nameEdit ? nameEdit : AGameOverBase::InitialFocus();
}

void AGameOverWnd::OnOk() {
  // No entry means the score did not qualify, so there is nothing to record.
  if (!nameEdit) {
    GoOnToNextGame();
    return;
  }
  const LocalDate today = window ? window->GetPlatform().Today() : LocalDate{};
  char date[48], score[16];
  // Day, month and years since 1900: 5 March 2025 becomes "5-3-125".
  std::snprintf(date, sizeof date, "%d-%d-%d", today.day, today.month, today.year - 1900);
  // Padded on the left to seven characters, so 12345 gets two leading spaces; a longer number is
  // not cut.
  std::snprintf(score, sizeof score, "%7d", results.Score(1));
  // Filtered again because the player may have emptied or changed the field; an empty one is
  // recorded as AnonymousName().
  const std::string name = StorableName(nameEdit->text);
  results.SetPlayerName(name);
  // Read once, so that the record and RecordEntered carry the identical time.
  const int64_t entered = WallClockMs();
  // The fields are date, name, list key and score, separated by tabs.
  results.Scores().AddRecord(std::string(date) + "\t" + name + "\t" +
                                 TScoresTable::ListKey(game.GameKind(), game.Level()) + "\t" + score,
                             results.AimGuideUsed(), entered);
  results.RecordEntered(entered, name);
  game.SaveSettings();
  // The next game is already asked for; the top ten lets it start once it closes.
  Close(0);
  // Opened after Close, so the top ten lies over the screen that was below this one and not over a
  // finished game-over screen.
  dialogs.ShowTopTenScreen();
  RemoveNameEntry();
}

void AGameOverWnd::OnCancel() {
  // The typed text goes with the entry; it is not passed to SetPlayerName.
  RemoveNameEntry();
  StartNextGameNow();
}

AGameOverTwoPlayersWnd::AGameOverTwoPlayersWnd(OWindow* mainWindow, int32_t screenX, int32_t screenY,
                                               int32_t screenWidth, int32_t screenHeight,
                                               GameScreenValues& gameValues, GameResults& gameResults,
                                               std::string digits)
    : AGameOverBase(mainWindow, screenX, screenY, screenWidth, screenHeight, gameValues, gameResults,
                    std::move(digits)) {}

void AGameOverTwoPlayersWnd::Init() {
  InitFrame();
  // The digits join the screen as they are made, the frames, pictures and ornaments after all of them: clips of
  // equal depth are drawn in the order they joined.
  std::unique_ptr<OClip> frames[2], kinds[2], ornaments[4];
  // Player 1's frame is at y 155 and player 2's at 257. The digits start at 0 and get their real
  // values in Show.
  for (int32_t i = 0; i < 2; ++i) {
    frames[i] = Background(kScoreFramePicture);
    OClip* frame = frames[i].get();
    PlaceClip(frame, CentredX(frame), i == 0 ? 155 : 257, -10);
    kinds[i] = Background(i == 0 ? kPlayer1Picture : kPlayer2Picture);
    OClip* kind = kinds[i].get();
    PlaceClip(kind, CentredX(kind) + 5, frame->y - kind->height - 10, -10);
    (i == 0 ? player1Digits : player2Digits) = MakeDigits(frame, 0, 2, -20);
    // Left and right ornaments alternate in the array: player 1 has entries 0 and 1, player 2 has
    // 2 and 3.
    ornaments[2 * i] = Background(kLeftOrnamentPicture);
    ornaments[2 * i + 1] = Background(kRightOrnamentPicture);
    PlaceOrnaments(ornaments[2 * i].get(), ornaments[2 * i + 1].get(), frame, 7);
  }
  player1Frame = Adopt(std::move(frames[0]));
  player2Frame = Adopt(std::move(frames[1]));
  player1Kind = Adopt(std::move(kinds[0]));
  player2Kind = Adopt(std::move(kinds[1]));
  for (auto& ornament : ornaments) Adopt(std::move(ornament));
  // Loaded once and copied twice, because headline and reason are different frames of the same
  // pictures and each clip shows one frame at a time.
  OClip outcome;
  if (outcome.Load(kOutcomeFile)) {
    winnerLine = Adopt(std::make_unique<OClip>(&outcome));
    reasonLine = Adopt(std::make_unique<OClip>(&outcome));
    PlaceClip(winnerLine, CentredX(winnerLine), kWinnerLineY, -10);
    // Centred by the winner line's width, which is the same since both are copies of one clip.
    PlaceClip(reasonLine, CentredX(winnerLine), kWinnerLineY + kReasonDrop, -10);
  } else {
    std::fprintf(stderr, "Hexorbia: %s cannot be read; the game-over screen does not say who won\n", kOutcomeFile);
  }
  SortClips();
}

int32_t AGameOverTwoPlayersWnd::HeadlineFrame(const GameResults::TwoPlayerEnd& end) {
  // Player 1 gives frame 0 and player 2 frame 1; any other value counts as a draw and gives 2.
  return end.winner == 1 || end.winner == 2 ? end.winner - 1 : 2;
}

// With cleared set, winner 1 gives 3 and winner 2 gives 4. Without it, winner 1 gives 6, the
// overflow of player 2's half, and winner 2 gives 5, that of player 1's. A draw gives 7. The order
// of the pictures in the file must match this arithmetic.
int32_t AGameOverTwoPlayersWnd::ReasonFrame(const GameResults::TwoPlayerEnd& end) {
  if (end.winner != 1 && end.winner != 2) return 7;
  // The winner cleared their half, or the loser's half overflowed.
  return end.cleared ? 2 + end.winner : 7 - end.winner;
}

void AGameOverTwoPlayersWnd::Show(OEngine** slot) {
  game.SetNewGameNeeded(true);
  InterfaceSounds.PlayEffect(kOverflowSound);
  // The frames do not move here, so the digits made in Init are reused, unlike those of the
  // one-player screen.
  player1Digits->SetValue(results.Score(1));
  player2Digits->SetValue(results.Score(2));
  // Frame 1 is the computer picture and frame 0 the human one.
  player1Kind->SetFrame(game.PlayerIsComputer(1) ? 1 : 0);
  player2Kind->SetFrame(game.PlayerIsComputer(2) ? 1 : 0);
  // Both lines are made together or not at all, so testing one covers the other.
  if (winnerLine) {
    const GameResults::TwoPlayerEnd end = results.TwoPlayerOutcome();
    winnerLine->SetFrame(HeadlineFrame(end));
    reasonLine->SetFrame(ReasonFrame(end));
  }
  ShowBoardNumber();
  AFramedWnd::Show(slot);
}

// Two-player scores enter no list, so OK goes straight on to the next game.
void AGameOverTwoPlayersWnd::OnOk() {
  GoOnToNextGame();
}

void AGameOverTwoPlayersWnd::OnCancel() {
  StartNextGameNow();
}
