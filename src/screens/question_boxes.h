// The yes/no questions: leaving the program, starting a new game (one or two players), clearing the top ten.
#pragma once

#include <cstdint>
#include <memory>

#include "controls/choice_controls.h"
#include "screens/framed_wnd.h"
#include "screens/game_values.h"

// Where a question's panel and two buttons come from and where the buttons go; the wording is all in the
// pictures.
struct QuestionLayout {
  int32_t panel;          // PanelClip entry
  int32_t noRightMargin;  // from the no button's right edge to the screen's
  int32_t bottomMargin;   // from the buttons' bottom edge to the screen's
  bool noOnYesRow;        // the no button's row follows the yes button's height instead of its own
  int32_t redrawMode;
};

// Yes is OK (Enter) and closes with 0; no is Cancel (Escape) and closes with 1.
class AQuestionWnd : public AFramedWnd {
 public:
  static constexpr int32_t kYesX = 55;
  static constexpr double kButtonDepth = -4;

  AQuestionWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
               const QuestionLayout& layout);
  void Init() override;
  void OnOk() override { Close(0); }
  void OnCancel() override { Close(1); }

  OClipButton* yesButton = nullptr;
  OClipButton* noButton = nullptr;

 private:
  QuestionLayout question;
};

// Yes closes the window itself: the desktop's close may ask this over any screen, and none below need know it.
class AExitWnd : public AQuestionWnd {
 public:
  AExitWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height);
  void OnOk() override;
};

// Clearing a list cannot be undone: the keys start on no (Enter, before any focus key, still says yes as the
// other questions do).
class AClearTop10Wnd : public AQuestionWnd {
 public:
  AClearTop10Wnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height);
  OClipControl* InitialFocus() override { return noButton; }
};

// A new game of a one-player variant: yes asks the game screen for it, no withdraws any request.
class ARestartWnd : public AQuestionWnd {
 public:
  ARestartWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height, GameScreenValues& game);
  void OnOk() override;
  void OnCancel() override;

 protected:
  ARestartWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height, GameScreenValues& game,
              const QuestionLayout& layout);
  GameScreenValues& game;
};

// A new game of a two-player variant, with a human and a computer box per player that act as one choice:
// exactly one of each pair is checked. Every Show presets them from the game's players; yes hands them over.
// Each box answers for its label too.
class ARestartTwoPlayersWnd : public ARestartWnd {
 public:
  static constexpr double kBoxDepth = -10;

  ARestartTwoPlayersWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                        GameScreenValues& game);
  ~ARestartTwoPlayersWnd() override;
  void Init() override;
  void Show(OEngine** slot) override;
  OClipControl* OnMouseUp(int32_t x, int32_t y) override;
  void OnOk() override;

  // Player 1 human, player 1 computer, player 2 human, player 2 computer.
  OClipCheckBox* player1Human = nullptr;
  OClipCheckBox* player1Computer = nullptr;
  OClipCheckBox* player2Human = nullptr;
  OClipCheckBox* player2Computer = nullptr;

 private:
  // Each player's pair, human first; deleted before the screen, which then no longer holds their boxes.
  std::unique_ptr<AChoiceRow> players[2];
};
