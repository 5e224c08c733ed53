// The options screen: its controls, loaded from the game on every Show and handed back on OK.
#include "screens/options_wnd.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "screens/layout.h"
#include "screens/shared_resources.h"

namespace {
constexpr int32_t kPanel = 1;
}  // namespace

AOptionsWnd::AOptionsWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                         GameScreenValues& gameValues, DialogOpener& dialogs)
    : AChoiceWnd(window, x, y, width, height, gameValues, dialogs) {}

void AOptionsWnd::Init() {
  InitChoice(kPanel, layout::kOptionsOkButton, layout::kOptionsCancelButton);

  const OClip* checkBox = ButtonClip(shared_button::kCheckBox);
  levelGroup = std::make_unique<ARadioGroup>(this, checkBox,
                                             std::vector<std::unique_ptr<OClip>>(kSkillLevelCount),
                                             layout::kOptionsLevelOrigin.x, layout::kOptionsLevelOrigin.y,
                                             kBoxDepth, layout::kOptionsLevelSpacing);
  const struct {
    OClipCheckBox** box;
    layout::Point at;
  } boxes[] = {{&soundBox, layout::kOptionsSoundBox}, {&autosaveBox, layout::kOptionsAutosaveBox}};
  for (const auto& place : boxes) {
    auto box = CopyOf<OClipCheckBox>(checkBox);
    Place(box.get(), place.at.x, place.at.y, kBoxDepth);
    *place.box = AdoptControl(std::move(box));
  }
  speedBar = std::make_unique<AProgressBar>(
      this, std::vector<const OClip*>(kSpeedCount, checkBox), layout::kOptionsSpeedOrigin.x,
      layout::kOptionsSpeedOrigin.y, nullptr, kSpeedDepth);
  speedBar->SetValue(kInitialSpeedIndex);
}

void AOptionsWnd::SelectLevel(int32_t level) {
  selectedLevel = level;
  if (levelGroup) levelGroup->Select(level);
}

OClipControl* AOptionsWnd::OnMouseUp(int32_t mouseX, int32_t mouseY) {
  OClipControl* released = AChoiceWnd::OnMouseUp(mouseX, mouseY);
  if (speedBar) speedBar->HandleControl(released);
  if (levelGroup && levelGroup->HandleControl(released)) selectedLevel = levelGroup->selected;
  return released;
}

void AOptionsWnd::Show(OEngine** slot) {
  // Values out of range (a damaged settings file) show as the nearest real choice.
  if (speedBar) speedBar->SetValue(std::clamp(game.GameSpeed(), 1, kSpeedCount) - 1);
  levelAtShow = std::clamp(game.Level(), 0, kSkillLevelCount - 1);
  SelectLevel(levelAtShow);
  autosaveBox->SetChecked(game.Autosave());
  soundBox->SetChecked(game.SoundOn());
  AChoiceWnd::Show(slot);
}

void AOptionsWnd::Apply(bool) {
  // Sound first, so that the click after this screen's OK already follows the new setting.
  game.SetSoundOn(soundBox->checked);
  game.SetAutosave(autosaveBox->checked);
  game.SetLevel(selectedLevel);
  if (speedBar) game.SetGameSpeed(speedBar->value);
}
