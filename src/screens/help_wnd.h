// The rules of the game, one page at a time, turned with the arrow buttons, the page keys or the wheel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screens/framed_wnd.h"
#include "text/clip_text.h"

// OK, Enter and Escape close it (OK and Enter with 0, Escape with 1); every Show starts at the first page.
// A page button shows only where there is a page to turn to, so the page never leaves the text. The pages break
// between paragraphs or sentences, and the page's number stands under the text ("2 / 4").
class AHelpWnd : public AFramedWnd {
 public:
  static constexpr int32_t kPanel = 0;
  static constexpr double kOkDepth = -10;
  static constexpr double kOkDepthAtInit = -14;
  static constexpr int32_t kOkBottomMargin = 50;
  static constexpr int32_t kOkBottomMarginAtInit = 20;
  static constexpr double kPageButtonDepth = -4;
  static constexpr double kTextDepth = -8;

  // The rules in the player's language, in eight paragraphs; the last line is centred.
  static std::string Text();
  // Yellow 10-point Times over near-black, which is left out, with a drop shadow.
  static TextStyle TextAppearance();
  // The page number's text over the flat colour of its well, which is left out.
  static TextStyle PageNumberAppearance();

  AHelpWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height);

  void Init() override;
  void Show(OEngine** slot) override;
  int32_t OnKeyDown(int32_t key, int32_t modifiers) override;
  void OnButtonClick(OClipControl* button) override;
  // Each notch turns a page: away from the player back, towards the player on.
  int32_t OnMouseWheel(int32_t x, int32_t y, int32_t notches) override;
  void OnOk() override { Close(0); }
  void OnCancel() override { Close(1); }

  OClipButton* yesButton = nullptr;
  OClipButton* previousPageButton = nullptr;
  OClipButton* nextPageButton = nullptr;
  AClipText* helpText = nullptr;
  AClipText* pageNumber = nullptr;
  int32_t currentPage = 0;
  int32_t lastPage = 0;
  // The text of each page, laid out alone.
  std::vector<std::string> pages;

 private:
  // Draws currentPage of the text afresh.
  void LayOut();
  void TurnPage(int32_t step);
  // Shows the page (clamped to the text), redrawn only when it changed.
  void GoToPage(int32_t page);
  // Clamps the page and shows each page button only where it leads somewhere.
  void UpdatePageButtons();

  bool initialised = false;
};
