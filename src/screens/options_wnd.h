// The options screen: skill level, game speed, sound and keeping the game on exit.
#pragma once

#include <cstdint>
#include <memory>

#include "controls/choice_controls.h"
#include "screens/choice_wnd.h"

// Edits copies of the game's four options; only OK hands them to the game, and a new level must first be
// confirmed by the restart question. Every Show starts again from the game's values.
class AOptionsWnd : public AChoiceWnd {
 public:
  static constexpr int32_t kBoxDepth = -1;
  static constexpr int32_t kSpeedDepth = -10;
  static constexpr int32_t kInitialSpeedIndex = 2;

  AOptionsWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height, GameScreenValues& game,
              DialogOpener& opener);

  void Init() override;
  OClipControl* OnMouseUp(int32_t x, int32_t y) override;
  void Show(OEngine** slot) override;

  int32_t levelAtShow = 0;
  OClipCheckBox* soundBox = nullptr;
  OClipCheckBox* autosaveBox = nullptr;
  // Deleted before the screen, which then no longer holds their boxes.
  std::unique_ptr<ARadioGroup> levelGroup;
  std::unique_ptr<AProgressBar> speedBar;
  int32_t selectedLevel = 0;

 protected:
  bool NeedsNewGame() const override { return selectedLevel != levelAtShow; }
  // All four options, whether or not the level changed.
  void Apply(bool afterNewGameQuestion) override;
  // Only the level goes back; the other controls stay as the player left them.
  void Revert() override { SelectLevel(levelAtShow); }

 private:
  void SelectLevel(int32_t level);
};
