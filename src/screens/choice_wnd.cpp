// Choices that may mean a new game: closing at once, or asking first and acting on the answer.
#include "screens/choice_wnd.h"

#include "screens/question_boxes.h"

AChoiceWnd::AChoiceWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                       GameScreenValues& gameValues, DialogOpener& dialogs)
    : AFramedWnd(window, x, y, width, height), game(gameValues), opener(dialogs) {}

void AChoiceWnd::InitChoice(int32_t panelEntry, layout::Point yes, layout::Point no) {
  InitYesNo(panelEntry);
  yesButton = okButton;
  noButton = cancelButton;
  Place(yesButton, yes.x, yes.y, kButtonDepth);
  Place(noButton, no.x, no.y, kButtonDepth);
}

void AChoiceWnd::OnOk() {
  if (NeedsNewGame()) {
    opener.ShowRestartBox();
    return;
  }
  Apply(false);
  Close(0);
}

void AChoiceWnd::OnChildClosed(OEngine* screen, int32_t result) {
  // Both restart questions derive from the one-player box; nothing else opens over a choice.
  if (!dynamic_cast<ARestartWnd*>(screen)) return;
  if (result == 0) {
    // The question sets new_game_needed once this screen has closed and the game has taken the choice.
    Apply(true);
    Close(0);
  } else {
    Revert();
  }
}
