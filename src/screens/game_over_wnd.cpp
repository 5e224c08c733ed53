// Game-over screens: the score and the qualifying test, the name entry and its record, the next game.
#include "screens/game_over_wnd.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/window.h"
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
      yesButton(new OClipButton),
      game(gameValues),
      results(gameResults),
      digitFile(std::move(digits)) {
  redrawMode = kRedrawAll;
}

void AGameOverBase::InitFrame() {
  yesButton->CopyFrom(ButtonClips[shared_button::kOk]);
  okButton = yesButton;
  panel->CopyFrom(PanelClips[kGameOverPanel]);
  AFramedWnd::Init();
  PlaceClip(yesButton, CentredX(yesButton), height - yesButton->height - 30, kOkDepth);
  boardLabel = new AClipText(BoardNumberStyle(layout::kGameOverPanelColour), 0, layout::kGameOverBoardNumberY, width,
                             layout::kGameOverBoardNumberHeight);
  boardLabel->depth = kOrnamentDepth;
  boardLabel->visible = false;
  AddClip(boardLabel);
}

void AGameOverBase::ShowBoardNumber() {
  const std::optional<uint32_t> number = results.BoardNumber();
  boardLabel->ClearText();
  boardLabel->width = width;
  boardLabel->height = layout::kGameOverBoardNumberHeight;
  if (number) boardLabel->SetText(BoardNumberText(*number), AClipText::kCentre, 0);
  boardLabel->visible = number.has_value();
}

OClip* AGameOverBase::Background(int32_t index) {
  return new OClip(BackgroundClips[static_cast<size_t>(index)]);
}

void AGameOverBase::PlaceClip(OClip* clip, double clipX, double clipY, double clipDepth) const {
  clip->x = clipX;
  clip->y = clipY;
  clip->depth = clipDepth;
}

void AGameOverBase::PlaceOrnaments(OClip* left, OClip* right, const OClip* frame, int32_t inset) const {
  PlaceClip(left, frame->x - left->width + inset, frame->y + kOrnamentDrop, kOrnamentDepth);
  PlaceClip(right, frame->x + frame->width - inset, frame->y + kOrnamentDrop, kOrnamentDepth);
}

AClipNum* AGameOverBase::MakeDigits(const OClip* frame, int32_t value, int32_t spacing, double depth) {
  return new AClipNum(this, digitFile, value, kScoreDigits, frame->x + kDigitsInsetX, frame->y + kDigitsInsetY,
                      spacing, depth);
}

void AGameOverBase::GoOnToNextGame() {
  Close(0);
  game.SetNewGameNeeded(true);
  results.SetGameOverShown(false);
}

void AGameOverBase::StartNextGameNow() {
  Close(1);
  game.StartNewGame();
}

AGameOverWnd::AGameOverWnd(OWindow* mainWindow, int32_t screenX, int32_t screenY, int32_t screenWidth,
                           int32_t screenHeight, GameScreenValues& gameValues, GameResults& gameResults,
                           DialogOpener& opener, std::string digits)
    : AGameOverBase(mainWindow, screenX, screenY, screenWidth, screenHeight, gameValues, gameResults,
                    std::move(digits)),
      dialogs(opener) {}

AGameOverWnd::~AGameOverWnd() {
  delete scoreDigits;
}

void AGameOverWnd::Init() {
  InitFrame();
  heading = Background(kHeadingPicture);
  PlaceClip(heading, CentredX(heading), 180, 0);
  scoreFrame = Background(kScoreFramePicture);
  PlaceClip(scoreFrame, CentredX(scoreFrame), 200, 10);
  frameLeftOrnament = Background(kLeftOrnamentPicture);
  nameLeftOrnament = Background(kLeftOrnamentPicture);
  frameRightOrnament = Background(kRightOrnamentPicture);
  nameRightOrnament = Background(kRightOrnamentPicture);
  for (OClip* clip :
       {heading, scoreFrame, frameLeftOrnament, frameRightOrnament, nameLeftOrnament, nameRightOrnament}) {
    AddClip(clip);
  }
  SortClips();
}

std::string AGameOverWnd::StorableName(const std::string& typed) {
  std::string name;
  for (char c : typed) {
    if (name.size() < kNameLength && OClipEdit::Printable(static_cast<uint8_t>(c))) name += c;
  }
  return name.empty() ? kAnonymous : name;
}

void AGameOverWnd::RemoveNameEntry() {
  if (nameEdit) RemoveControl(nameEdit);
  if (nameLabel) RemoveClip(nameLabel);
  nameEdit = nullptr;
  nameLabel = nullptr;
}

void AGameOverWnd::AddNameEntry() {
  RemoveNameEntry();
  nameLabel = Background(kNameLabelPicture);
  PlaceClip(nameLabel, CentredX(nameLabel), 250 - nameLabel->height, -2);
  AddClip(nameLabel);

  nameEdit = new OClipEdit;
  nameEdit->CopyFrom(ButtonClips[shared_button::kNameEntry]);
  PlaceClip(nameEdit, CentredX(nameEdit), 260, -20);
  nameEdit->style.textColour = 0xFFFF00;
  // The field is one flat colour: the text's edges blend into it and the caret's dark phase matches it.
  nameEdit->style.backColour = layout::kNameFieldColour;
  nameEdit->textBitmap->fillColour = layout::kNameFieldColour;
  nameEdit->style.styleFlags = TextStyle::kItalic;
  nameEdit->style.pointSize = 12;
  nameEdit->style.faceName = "Times New Roman";
  nameEdit->maxLength = kNameLength;
  nameEdit->leftMargin = 12;
  nameEdit->topMargin = 7;
  nameEdit->areaWidth = nameEdit->width - 15;
  nameEdit->areaHeight = nameEdit->height - 5;
  AddControl(nameEdit);

  // A name kept from before may come from a damaged settings file: only what could be typed is shown.
  std::string name = StorableName(results.PlayerName());
  if (name.find_first_not_of(' ') == std::string::npos) name = kAnonymous;
  if (name != results.PlayerName()) results.SetPlayerName(name);
  nameEdit->text = name;
  nameEdit->maxLength = kNameLength;
  nameEdit->RenderText();
  nameEdit->SetFocus(true);

  PlaceOrnaments(nameLeftOrnament, nameRightOrnament, nameEdit, 3);
  SetClipVisible(nameLeftOrnament, true);
  SetClipVisible(nameRightOrnament, true);
}

void AGameOverWnd::Show(OEngine** slot) {
  game.SetNewGameNeeded(true);
  game.SaveSettings();
  InterfaceSounds.PlayEffect(results.GameResult() == GameResults::kOverflowed ? kOverflowSound : kClearedSound);

  const int32_t score = results.Score(1);
  const bool qualifies =
      results.Scores().Qualifies(TScoresTable::ListKey(game.GameKind(), game.Level()), score);
  delete scoreDigits;
  scoreDigits = nullptr;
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
  PlaceOrnaments(frameLeftOrnament, frameRightOrnament, scoreFrame, 7);
  ShowBoardNumber();
  AFramedWnd::Show(slot);
}

void AGameOverWnd::OnOk() {
  if (!nameEdit) {
    GoOnToNextGame();
    return;
  }
  const LocalDate today = window ? window->GetPlatform().Today() : LocalDate{};
  char date[48], score[16];
  std::snprintf(date, sizeof date, "%d-%d-%d", today.day, today.month, today.year - 1900);
  std::snprintf(score, sizeof score, "%7d", results.Score(1));
  const std::string name = StorableName(nameEdit->text);
  results.SetPlayerName(name);
  results.Scores().AddRecord(std::string(date) + "\t" + name + "\t" +
                             TScoresTable::ListKey(game.GameKind(), game.Level()) + "\t" + score);
  game.SaveSettings();
  // The next game is already asked for; the top ten lets it start once it closes.
  Close(0);
  dialogs.ShowTopTenScreen();
  RemoveNameEntry();
}

void AGameOverWnd::OnCancel() {
  RemoveNameEntry();
  StartNextGameNow();
}

AGameOverWnd2::AGameOverWnd2(OWindow* mainWindow, int32_t screenX, int32_t screenY, int32_t screenWidth,
                             int32_t screenHeight, GameScreenValues& gameValues, GameResults& gameResults,
                             std::string digits)
    : AGameOverBase(mainWindow, screenX, screenY, screenWidth, screenHeight, gameValues, gameResults,
                    std::move(digits)) {}

AGameOverWnd2::~AGameOverWnd2() {
  delete player1Digits;
  delete player2Digits;
}

void AGameOverWnd2::Init() {
  InitFrame();
  OClip* ornaments[4];
  int32_t k = 0;
  for (int32_t player = 1; player <= 2; ++player) {
    OClip* frame = Background(kScoreFramePicture);
    PlaceClip(frame, CentredX(frame), player == 1 ? 155 : 257, -10);
    OClip* kind = Background(player == 1 ? kPlayer1Picture : kPlayer2Picture);
    PlaceClip(kind, CentredX(kind) + 5, frame->y - kind->height - 10, -10);
    (player == 1 ? player1Frame : player2Frame) = frame;
    (player == 1 ? player1Kind : player2Kind) = kind;
    (player == 1 ? player1Digits : player2Digits) = MakeDigits(frame, 0, 2, -20);
    ornaments[k] = Background(kLeftOrnamentPicture);
    ornaments[k + 1] = Background(kRightOrnamentPicture);
    PlaceOrnaments(ornaments[k], ornaments[k + 1], frame, 7);
    k += 2;
  }
  for (OClip* clip : {player1Frame, player2Frame, player1Kind, player2Kind}) AddClip(clip);
  for (OClip* clip : ornaments) AddClip(clip);
  SortClips();
}

void AGameOverWnd2::Show(OEngine** slot) {
  game.SetNewGameNeeded(true);
  InterfaceSounds.PlayEffect(kOverflowSound);
  player1Digits->SetValue(results.Score(1));
  player2Digits->SetValue(results.Score(2));
  player1Kind->SetFrame(game.PlayerIsComputer(1) ? 1 : 0);
  player2Kind->SetFrame(game.PlayerIsComputer(2) ? 1 : 0);
  ShowBoardNumber();
  AFramedWnd::Show(slot);
}

void AGameOverWnd2::OnOk() {
  GoOnToNextGame();
}

void AGameOverWnd2::OnCancel() {
  StartNextGameNow();
}
