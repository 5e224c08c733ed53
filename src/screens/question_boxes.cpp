// The question boxes: their pictures, button places, answers, and the two-player box's choice of players.
#include "screens/question_boxes.h"

#include <utility>

#include "screens/layout.h"
#include "screens/shared_resources.h"

namespace {

constexpr QuestionLayout kExitLayout{9, 50, 20, true, OEngine::kRedrawChanged};
constexpr QuestionLayout kClearTopTenLayout{4, 48, 20, false, OEngine::kRedrawChanged};
constexpr QuestionLayout kRestartLayout{7, 50, 20, false, OEngine::kRedrawChanged};
constexpr QuestionLayout kRestartTwoPlayersLayout{6, 55, 40, false, OEngine::kRedrawAll};

}  // namespace

AQuestionWnd::AQuestionWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                           const QuestionLayout& questionLayout)
    : AFramedWnd(window, x, y, width, height), question(questionLayout) {
  redrawMode = question.redrawMode;
}

void AQuestionWnd::Init() {
  InitYesNo(question.panel);
  yesButton = okButton;
  noButton = cancelButton;
  Place(yesButton, kYesX, height - yesButton->height - question.bottomMargin, kButtonDepth);
  Place(noButton, width - noButton->width - question.noRightMargin,
        height - (question.noOnYesRow ? yesButton : noButton)->height - question.bottomMargin, kButtonDepth);
}

AExitWnd::AExitWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height)
    : AQuestionWnd(window, x, y, width, height, kExitLayout) {}

AClearTop10Wnd::AClearTop10Wnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height)
    : AQuestionWnd(window, x, y, width, height, kClearTopTenLayout) {}

ARestartWnd::ARestartWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                         GameScreenValues& gameValues)
    : ARestartWnd(window, x, y, width, height, gameValues, kRestartLayout) {}

ARestartWnd::ARestartWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                         GameScreenValues& gameValues, const QuestionLayout& questionLayout)
    : AQuestionWnd(window, x, y, width, height, questionLayout), game(gameValues) {}

void ARestartWnd::OnOk() {
  // The screen below (the game or the picker) hears the answer first; the request follows it.
  Close(0);
  game.SetNewGameNeeded(true);
}

void ARestartWnd::OnCancel() {
  game.SetNewGameNeeded(false);
  Close(1);
}

ARestartTwoPlayersWnd::ARestartTwoPlayersWnd(OWindow* window, int32_t x, int32_t y, int32_t width,
                                             int32_t height, GameScreenValues& gameValues)
    : ARestartWnd(window, x, y, width, height, gameValues, kRestartTwoPlayersLayout) {}

void ARestartTwoPlayersWnd::Init() {
  ARestartWnd::Init();
  const struct {
    OClipCheckBox** box;
    int32_t x, y;
  } places[] = {
      {&player1Human, layout::kRestart2HumanX, layout::kRestart2Player1Y},
      {&player1Computer, layout::kRestart2ComputerX, layout::kRestart2Player1Y},
      {&player2Human, layout::kRestart2HumanX, layout::kRestart2Player2Y},
      {&player2Computer, layout::kRestart2ComputerX, layout::kRestart2Player2Y},
  };
  for (const auto& place : places) {
    auto box = CopyOf<OClipCheckBox>(ButtonClip(shared_button::kCheckBox));
    Place(box.get(), place.x, place.y, kBoxDepth);
    *place.box = AdoptControl(std::move(box));
  }
}

void ARestartTwoPlayersWnd::ShowPlayer(OClipCheckBox* human, OClipCheckBox* computer, bool isComputer) {
  human->SetChecked(!isComputer);
  computer->SetChecked(isComputer);
}

void ARestartTwoPlayersWnd::Show(OEngine** slot) {
  ShowPlayer(player1Human, player1Computer, game.PlayerIsComputer(1));
  ShowPlayer(player2Human, player2Computer, game.PlayerIsComputer(2));
  ARestartWnd::Show(slot);
}

OClipControl* ARestartTwoPlayersWnd::OnMouseUp(int32_t mouseX, int32_t mouseY) {
  OClipControl* released = ARestartWnd::OnMouseUp(mouseX, mouseY);
  // The released box has toggled itself; the pair's rule decides what it shows.
  if (released == player1Human || released == player1Computer) {
    ShowPlayer(player1Human, player1Computer, released == player1Computer);
  } else if (released == player2Human || released == player2Computer) {
    ShowPlayer(player2Human, player2Computer, released == player2Computer);
  }
  return released;
}

void ARestartTwoPlayersWnd::OnOk() {
  ARestartWnd::OnOk();
  game.SetPlayerIsComputer(1, player1Computer->checked);
  game.SetPlayerIsComputer(2, player2Computer->checked);
}
