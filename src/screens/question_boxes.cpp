// The question boxes: their pictures, button places, answers, and the two-player box's choice of players.
#include "screens/question_boxes.h"

#include <utility>
#include <vector>

#include "screens/layout.h"
#include "screens/shared_resources.h"

namespace {

// The only layout here that sets the flag for putting No on Yes's row.
constexpr QuestionLayout kExitLayout{9, 50, 20, true, OEngine::kRedrawChanged};
constexpr QuestionLayout kClearTopTenLayout{4, 48, 20, false, OEngine::kRedrawChanged};
constexpr QuestionLayout kRestartLayout{7, 50, 20, false, OEngine::kRedrawChanged};
// The only layout here that asks for a full redraw instead of a redraw of what changed.
constexpr QuestionLayout kRestartTwoPlayersLayout{6, 55, 40, false, OEngine::kRedrawAll};

}  // namespace

AQuestionWnd::AQuestionWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                           const QuestionLayout& questionLayout)
    : AFramedWnd(window, x, y, width, height), question(questionLayout) {
  redrawMode = question.redrawMode;
}

void AQuestionWnd::Init() {
  // Has to come first: the two button members below are only further names for the base's OK and
  // Cancel buttons.
  InitYesNo(question.panel);
  yesButton = okButton;
  noButton = cancelButton;
  // The margin is kept below the button: in a box 200 high, a button 30 high with a margin of 20
  // starts at 150.
  Place(yesButton, kYesX, height - yesButton->height - question.bottomMargin, kButtonDepth);
  // On Yes's row, No borrows Yes's height so that their tops line up even when the heights differ.
  // With Yes 30 high and No 26, both start at 150 in a box 200 high with a margin of 20; by its
  // own height No would start at 154.
  Place(noButton, width - noButton->width - question.noRightMargin,
        height - (question.noOnYesRow ? yesButton : noButton)->height - question.bottomMargin, kButtonDepth);
}

AExitWnd::AExitWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height)
    : AQuestionWnd(window, x, y, width, height, kExitLayout) {}

void AExitWnd::OnOk() {
  // The box closes itself with answer 0, the one for Yes, before the whole window is asked to
  // close.
  Close(0);
  if (window) window->RequestClose();
}

AClearTop10Wnd::AClearTop10Wnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height)
    : AQuestionWnd(window, x, y, width, height, kClearTopTenLayout) {}

ARestartWnd::ARestartWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                         GameScreenValues& gameValues)
    : ARestartWnd(window, x, y, width, height, gameValues, kRestartLayout) {}

// Takes the layout as a parameter so that the two-player box can reuse the answers below with its
// own picture and button places.
ARestartWnd::ARestartWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                         GameScreenValues& gameValues, const QuestionLayout& questionLayout)
    : AQuestionWnd(window, x, y, width, height, questionLayout), game(gameValues) {}

void ARestartWnd::OnOk() {
  // The screen below (the game or the picker) hears the answer first; the request follows it.
  Close(0);
  game.SetNewGameNeeded(true);
}

void ARestartWnd::OnCancel() {
  // The reverse of OnOk's order: the request is already withdrawn when the box closes with answer
  // 1.
  game.SetNewGameNeeded(false);
  Close(1);
}

ARestartTwoPlayersWnd::ARestartTwoPlayersWnd(OWindow* window, int32_t x, int32_t y, int32_t width,
                                             int32_t height, GameScreenValues& gameValues)
    : ARestartWnd(window, x, y, width, height, gameValues, kRestartTwoPlayersLayout) {}

ARestartTwoPlayersWnd::~ARestartTwoPlayersWnd() = default;

void ARestartTwoPlayersWnd::Init() {
  ARestartWnd::Init();
  const int32_t rows[2] = {layout::kRestart2Player1Y, layout::kRestart2Player2Y};
  // Columns follow the order of the places below, human then computer, so a column number is also
  // the row's selection index. A member stays null if its row has no such box.
  OClipCheckBox** boxes[2][2] = {{&player1Human, &player1Computer}, {&player2Human, &player2Computer}};
  for (int32_t player = 0; player < 2; ++player) {
    // A reference, so the new row is stored in the member array itself.
    auto& row = players[player];
    row = std::make_unique<AChoiceRow>(
        this, ButtonClip(shared_button::kCheckBox),
        std::vector<AChoiceRow::Place>{{layout::kRestart2HumanX, rows[player]}, {layout::kRestart2ComputerX, rows[player]}},
        static_cast<int32_t>(kBoxDepth));
    row->SetRowWidth(layout::kRestart2RowWidth);
    *boxes[player][0] = row->Count() > 0 ? row->boxes[0] : nullptr;
    *boxes[player][1] = row->Count() > 1 ? row->boxes[1] : nullptr;
  }
}

void ARestartTwoPlayersWnd::Show(OEngine** slot) {
  // Reloaded on every Show, which drops choices left from a cancelled question. The rows count
  // from 0 but the game counts players from 1. Init must have made the rows.
  for (int32_t player = 0; player < 2; ++player) players[player]->Select(game.PlayerIsComputer(player + 1) ? 1 : 0);
  ARestartWnd::Show(slot);
}

OClipControl* ARestartTwoPlayersWnd::OnMouseUp(int32_t mouseX, int32_t mouseY) {
  OClipControl* released = ARestartWnd::OnMouseUp(mouseX, mouseY);
  // The released box has toggled itself; the pair's rule decides what it shows.
  for (auto& row : players) row->HandleControl(released);
  return released;
}

void ARestartTwoPlayersWnd::OnOk() {
  ARestartWnd::OnOk();
  // Index 1 is the computer box. The choices reach the game only here, on OK; the inherited
  // OnCancel changes nothing but the new game request.
  game.SetPlayerIsComputer(1, players[0]->selected == 1);
  game.SetPlayerIsComputer(2, players[1]->selected == 1);
}
