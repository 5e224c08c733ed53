// The game picker: choosing one of the nine variants.
#include "screens/pick_game_wnd.h"

#include <algorithm>
#include <vector>

#include "screens/shared_resources.h"

namespace {
constexpr int32_t kPanel = 5;
}  // namespace

APickGameWnd::APickGameWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                           GameScreenValues& gameValues, DialogOpener& dialogs)
    : AChoiceWnd(window, x, y, width, height, gameValues, dialogs) {}

APickGameWnd::~APickGameWnd() = default;

void APickGameWnd::Init() {
  InitChoice(kPanel, layout::kPickerOkButton, layout::kPickerCancelButton);
  gameGroup = std::make_unique<ARadioGroup>(this, ButtonClip(shared_button::kCheckBox),
                                            std::vector<std::unique_ptr<OClip>>(kGameVariantCount),
                                            layout::kPickerOrigin.x, layout::kPickerOrigin.y, kGroupDepth,
                                            layout::kPickerSpacing);
  // A click anywhere on a variant's row picks it.
  for (int32_t i = 0; i < gameGroup->Count(); ++i) {
    const layout::Frame row = layout::PickerRow(i);
    gameGroup->boxes[static_cast<size_t>(i)]->SetRowArea(Rect{row.x, row.y, row.x + row.width, row.y + row.height});
  }
}

int32_t APickGameWnd::PlayedVariant() const {
  // A variant out of range (a damaged settings file) counts as the nearest real one, the one the box shows.
  return std::clamp(game.GameKind(), 0, kGameVariantCount - 1);
}

OClipControl* APickGameWnd::OnMouseUp(int32_t mouseX, int32_t mouseY) {
  OClipControl* released = AChoiceWnd::OnMouseUp(mouseX, mouseY);
  if (gameGroup) gameGroup->HandleControl(released);
  return released;
}

void APickGameWnd::Show(OEngine** slot) {
  Revert();
  AChoiceWnd::Show(slot);
}

void APickGameWnd::Apply(bool afterNewGameQuestion) {
  if (afterNewGameQuestion) game.SetGameKind(SelectedVariant());
}

void APickGameWnd::Revert() {
  if (gameGroup) gameGroup->Select(PlayedVariant());
}
