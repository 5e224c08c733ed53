// The game picker: nine boxes, one per variant, and what the variant is; a different variant is confirmed by the
// restart question.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "controls/choice_controls.h"
#include "screens/choice_wnd.h"
#include "text/clip_text.h"

// Under the rows, a well says in words what sets a variant apart and how many play it: the variant of the row
// under the pointer, or else the selected one, which the keys and the pad walk (a key hands the well back to them
// until the pointer moves again).
class APickGameWnd : public AChoiceWnd {
 public:
  static constexpr int32_t kGroupDepth = -1;
  static constexpr double kAboutDepth = -2;

  // The headline (name and players) and the description over the flat colour of their well, which is left out.
  static TextStyle HeadlineStyle();
  static TextStyle DescriptionStyle();

  APickGameWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height, GameScreenValues& game,
               DialogOpener& opener);
  ~APickGameWnd() override;

  void Init() override;
  OClipControl* OnMouseUp(int32_t x, int32_t y) override;
  OClipControl* OnMouseMove(int32_t x, int32_t y) override;
  int32_t OnKeyDown(int32_t key, int32_t modifiers) override;
  // Selects the variant being played.
  void Show(OEngine** slot) override;

  // The selected variant: the one being played after every Show, the last one clicked after that; 0 until the
  // picker is first set up. The restart question is chosen by it whenever the game screen is not current.
  int32_t SelectedVariant() const { return gameGroup ? gameGroup->selected : 0; }

  // The variant the well describes (-1 before the first Show).
  int32_t DescribedVariant() const { return describedVariant; }

  // Deleted before the screen, which then no longer holds its boxes.
  std::unique_ptr<ARadioGroup> gameGroup;
  AClipText* headline = nullptr;
  // The description's lines, each centred on its own; those past the description's end are hidden.
  std::vector<AClipText*> descriptionLines;

 protected:
  bool NeedsNewGame() const override { return SelectedVariant() != PlayedVariant(); }
  // Only a confirmed new variant changes the game.
  void Apply(bool afterNewGameQuestion) override;
  void Revert() override;

 private:
  int32_t PlayedVariant() const;
  // The variant whose row holds the point of the screen, or -1.
  static int32_t RowAt(int32_t x, int32_t y);
  // Writes the words of the pointed or else the selected variant into the well, when they change.
  void Describe();

  int32_t pointedVariant = -1;
  int32_t describedVariant = -1;
};
