// How a dialog opens another dialog over itself, without knowing the program's main window.
#pragma once

#include <string>

// The program's main window implements this with its own opening operations; each shows its screen over the
// current screen, which then gets the answer in its OnChildClosed.
class DialogOpener {
 public:
  virtual ~DialogOpener() = default;
  // The restart question: the one-player box, or for a two-player variant the box that also asks who plays.
  // Over the game screen the variant being played decides; over any other screen, the variant selected in the
  // game picker (see APickGameWnd::SelectedVariant).
  virtual void ShowRestartBox() = 0;
  // The question before the shown top-ten list is cleared.
  virtual void ShowClearScoresBox() = 0;
  // The top-ten list of the variant and level being played (after a result has been entered).
  virtual void ShowTopTenScreen() = 0;
  // The controls screen, from the options' second page.
  virtual void ShowControlsScreen() {}
  // The statistics of the variant and level being played, from the top ten; and the question before the
  // statistics of the list named are cleared.
  virtual void ShowStatisticsScreen() {}
  virtual void ShowClearStatisticsBox(const std::string& /*listName*/) {}
};
