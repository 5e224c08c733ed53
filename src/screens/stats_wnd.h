// The player's statistics, a variant and level at a time, and the question that clears the list shown.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/choice_controls.h"
#include "persist/statistics.h"
#include "screens/dialog_opener.h"
#include "screens/framed_wnd.h"
#include "screens/game_results.h"
#include "screens/game_values.h"
#include "screens/question_boxes.h"
#include "screens/words.h"
#include "text/clip_text.h"

// Opens on the variant and level being played. The page buttons, Page Up and Down, Up and Down (a pad's D-pad
// too) and the wheel go through the variants, round and round; the level boxes, Left and Right choose the level;
// Home goes back to the game's own. A two-player variant shows a column against a person and one against the
// computer. The Clear button shows while the page holds a game, and clears the page's lists once the question
// that names them is confirmed (Delete asks it too). OK (Enter) closes with 0, Escape with 1. The arrows choose
// here, as in a list of choices; Tab walks the buttons.
class AStatsWnd : public AFramedWnd {
 public:
  static constexpr int32_t kPanel = 12;
  // The figures' rows, top down, as the panel names them.
  enum class Row : int32_t { Played, Won, BestScore, AverageScore, Shots, MostFallen, Count };
  static constexpr int32_t kRows = static_cast<int32_t>(Row::Count);
  static constexpr int32_t kColumns = 2;
  static constexpr double kButtonDepth = -4;
  static constexpr double kTextDepth = -3;
  static constexpr double kBoxDepth = -10;

  // The figures: yellow italic Times over the flat colour of the rows' wells.
  static TextStyle ValueStyle();

  AStatsWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height, GameScreenValues& game,
            GameResults& results, DialogOpener& dialogs);
  ~AStatsWnd() override;
  void Init() override;
  void Show(OEngine** slot) override;
  int32_t OnKeyDown(int32_t key, int32_t modifiers) override;
  int32_t OnMouseWheel(int32_t x, int32_t y, int32_t notches) override;
  OClipControl* OnMouseUp(int32_t x, int32_t y) override;
  void OnButtonClick(OClipControl* button) override;
  void OnChildClosed(OEngine* screen, int32_t result) override;
  void OnOk() override { Close(0); }
  void OnCancel() override { Close(1); }
  OClipControl* InitialFocus() override { return yesButton; }

  // Shows the variant (taken round the nine) at the level (kept to the three).
  void ShowList(int32_t variant, int32_t level);
  int32_t Variant() const { return variant_; }
  int32_t Level() const { return level_; }
  // The lists the page shows: one for a one-player variant; against a person and against the computer for two.
  std::vector<StatsList> Lists() const;
  // The text a row shows in a column ("" where the page has no such column).
  const std::string& Shown(Row row, int32_t column) const;

  OClipButton* yesButton = nullptr;
  OClipButton* clearButton = nullptr;
  OClipButton* previousButton = nullptr;
  OClipButton* nextButton = nullptr;
  AClipText* headline = nullptr;
  std::array<std::array<AClipText*, kColumns>, kRows> values{};
  std::unique_ptr<AChoiceRow> levels;

 private:
  void Refresh();

  GameScreenValues& game;
  GameResults& results;
  DialogOpener& dialogs;
  int32_t variant_ = 0;
  int32_t level_ = 0;
  std::array<std::array<std::string, kColumns>, kRows> shown_{};
};

// Yes clears (closes with 0), no keeps (1); the keys start on no, as before the top ten's clear. The list to be
// cleared is named under the question.
class AClearStatsWnd : public AQuestionWnd {
 public:
  AClearStatsWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height);
  void Init() override;
  OClipControl* InitialFocus() override { return noButton; }
  // Before it is shown.
  void SetListName(const std::string& name);

  AClipText* listName = nullptr;
};
