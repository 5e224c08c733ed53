// The options screen: skill level, game speed, sound and keeping the game on exit; on its second page the aim
// guide, calm effects, the effects volume and the way to the controls screen.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "controls/choice_controls.h"
#include "screens/choice_wnd.h"

// Edits copies of the game's options on two pages turned with the page buttons (or Page Up and Page Down);
// only OK, on either page, hands both pages to the game, and a new level must first be confirmed by the restart
// question. Every Show starts again on the first page from the game's values. The Controls button opens the
// controls screen over this one; that screen hands its keys over by its own OK.
class AOptionsWnd : public AChoiceWnd {
 public:
  static constexpr int32_t kBoxDepth = -1;
  static constexpr int32_t kSpeedDepth = -10;
  static constexpr int32_t kInitialSpeedIndex = 2;
  static constexpr int32_t kPageCount = 2;
  static constexpr double kPageButtonDepth = -4;
  static constexpr double kMorePanelDepth = -0.5;

  AOptionsWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height, GameScreenValues& game,
              DialogOpener& opener);

  void Init() override;
  OClipControl* OnMouseUp(int32_t x, int32_t y) override;
  int32_t OnKeyDown(int32_t key, int32_t modifiers) override;
  void OnButtonClick(OClipControl* button) override;
  OClipControl* InitialFocus() override;
  void Show(OEngine** slot) override;
  // Shows page 0 or 1 (a page out of range: the nearest) with its own controls; the others are hidden.
  void ShowPage(int32_t page);

  int32_t levelAtShow = 0;
  OClipCheckBox* soundBox = nullptr;
  OClipCheckBox* autosaveBox = nullptr;
  // Deleted before the screen, which then no longer holds their boxes.
  std::unique_ptr<ARadioGroup> levelGroup;
  std::unique_ptr<AProgressBar> speedBar;
  int32_t selectedLevel = 0;

  // The second page.
  int32_t page = 0;
  OClipButton* previousPageButton = nullptr;
  OClipButton* nextPageButton = nullptr;
  OClip* morePanel = nullptr;  // the second page's panel picture
  OClipCheckBox* aimGuideBox = nullptr;
  OClipCheckBox* calmBox = nullptr;
  std::unique_ptr<AProgressBar> volumeBar;
  OClipButton* controlsButton = nullptr;

 protected:
  bool NeedsNewGame() const override { return selectedLevel != levelAtShow; }
  // Every option of both pages, whether or not the level changed.
  void Apply(bool afterNewGameQuestion) override;
  // Only the level goes back; the other controls stay as the player left them.
  void Revert() override { SelectLevel(levelAtShow); }

 private:
  void SelectLevel(int32_t level);
  // The clips that show on one page only.
  std::vector<OClip*> PageClips(int32_t page) const;
};
