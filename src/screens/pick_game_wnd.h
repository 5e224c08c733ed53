// The game picker: nine boxes, one per variant; a different variant is confirmed by the restart question.
#pragma once

#include <cstdint>
#include <memory>

#include "controls/choice_controls.h"
#include "screens/choice_wnd.h"

class APickGameWnd : public AChoiceWnd {
 public:
  static constexpr int32_t kGroupDepth = -1;

  APickGameWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height, GameScreenValues& game,
               DialogOpener& opener);
  ~APickGameWnd() override;

  void Init() override;
  OClipControl* OnMouseUp(int32_t x, int32_t y) override;
  // Selects the variant being played.
  void Show(OEngine** slot) override;

  // The selected variant: the one being played after every Show, the last one clicked after that; 0 until the
  // picker is first set up. The restart question is chosen by it whenever the game screen is not current.
  int32_t SelectedVariant() const { return gameGroup ? gameGroup->selected : 0; }

  // Deleted before the screen, which then no longer holds its boxes.
  std::unique_ptr<ARadioGroup> gameGroup;

 protected:
  bool NeedsNewGame() const override { return SelectedVariant() != PlayedVariant(); }
  // Only a confirmed new variant changes the game.
  void Apply(bool afterNewGameQuestion) override;
  void Revert() override;

 private:
  int32_t PlayedVariant() const;
};
