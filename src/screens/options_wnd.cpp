// The options screen: its two pages of controls, loaded from the game on every Show and handed back on OK.
#include "screens/options_wnd.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "screens/layout.h"
#include "screens/shared_resources.h"

namespace {
constexpr int32_t kPanel = 1;
constexpr int32_t kMorePanel = 3;
constexpr int32_t kControlsButton = 11;
}  // namespace

AOptionsWnd::AOptionsWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                         GameScreenValues& gameValues, DialogOpener& dialogs)
    : AChoiceWnd(window, x, y, width, height, gameValues, dialogs) {}

// Builds both pages in the same window area. The values set here only stand until Show loads the
// game's own, and Show uses the boxes without a null check, so Init has to run first.
void AOptionsWnd::Init() {
  InitChoice(kPanel, layout::kOptionsOkButton, layout::kOptionsCancelButton);

  // One shared check box clip is the pattern for the level boxes, the four single boxes and both
  // bars.
  const OClip* checkBox = ButtonClip(shared_button::kCheckBox);
  // The vector holds one null entry per skill level, so only its length carries information here.
  levelGroup = std::make_unique<ARadioGroup>(this, checkBox,
                                             std::vector<std::unique_ptr<OClip>>(kSkillLevelCount),
                                             layout::kOptionsLevelOrigin.x, layout::kOptionsLevelOrigin.y,
                                             kBoxDepth, layout::kOptionsLevelSpacing);
  levelGroup->SetRowWidth(layout::kBoxRowWidth);
  const struct {
    // The address of the member to fill, so that one loop can build all four boxes and still store
    // each under its own name.
    OClipCheckBox** box;
    layout::Point at;
  } boxes[] = {{&soundBox, layout::kOptionsSoundBox},
               {&autosaveBox, layout::kOptionsAutosaveBox},
               {&aimGuideBox, layout::kOptionsAimGuideBox},
               {&calmBox, layout::kOptionsCalmBox}};
  for (const auto& place : boxes) {
    // Each box is a copy of its own, as each needs its own position and checked state.
    auto box = CopyOf<OClipCheckBox>(checkBox);
    Place(box.get(), place.at.x, place.at.y, kBoxDepth);
    box->SetRowWidth(layout::kBoxRowWidth);
    *place.box = AdoptControl(std::move(box));
  }
  speedBar = std::make_unique<AProgressBar>(
      this, std::vector<const OClip*>(kSpeedCount, checkBox), layout::kOptionsSpeedOrigin.x,
      layout::kOptionsSpeedOrigin.y, nullptr, kSpeedDepth);
  // Bar positions count from 0: index 2 is what Show passes for a game speed of 3.
  speedBar->SetValue(kInitialSpeedIndex);
  volumeBar = std::make_unique<AProgressBar>(this, std::vector<const OClip*>(kVolumeLevelCount, checkBox),
                                             layout::kOptionsVolumeOrigin.x, layout::kOptionsVolumeOrigin.y,
                                             nullptr, kSpeedDepth);
  volumeBar->SetValue(kLoudestVolume - 1);

  auto controls = CopyOf<OClipButton>(ButtonClip(kControlsButton));
  Place(controls.get(), layout::kOptionsControlsButton.x, layout::kOptionsControlsButton.y, kButtonDepth);
  controlsButton = AdoptControl(std::move(controls));
  auto previous = CopyOf<OClipButton>(ButtonClip(shared_button::kPreviousPage));
  // Placed before it is adopted, because the local pointer is empty after the move.
  Place(previous.get(), layout::kOptionsPreviousPageButton.x, layout::kOptionsPreviousPageButton.y,
        kPageButtonDepth);
  previousPageButton = AdoptControl(std::move(previous));
  auto next = CopyOf<OClipButton>(ButtonClip(shared_button::kNextPage));
  // Measured from the right edge by the button's own width, and level with the previous page
  // button.
  Place(next.get(), width - next->width - layout::kOptionsNextPageButtonRightMargin,
        layout::kOptionsPreviousPageButton.y, kPageButtonDepth);
  nextPageButton = AdoptControl(std::move(next));
  // Over the first page's panel and under every control.
  auto more = std::make_unique<OClip>(PanelClip(kMorePanel));
  Place(more.get(), kBorderWidth, kBorderWidth, kMorePanelDepth);
  morePanel = Adopt(std::move(more));
  // Comes last because PageClips collects the members filled above. Until this call the controls
  // of both pages lie over each other.
  ShowPage(0);
}

// A control added to one page must be listed here. Clips in neither list, such as OK and Cancel,
// are left alone by ShowPage and so serve both pages.
std::vector<OClip*> AOptionsWnd::PageClips(int32_t pageIndex) const {
  std::vector<OClip*> shown;
  if (pageIndex == 0) {
    shown = {soundBox, autosaveBox, nextPageButton};
    // The casts give the two groups one common type, so that a single loop can walk their boxes.
    for (ACheckBoxSet* set : {static_cast<ACheckBoxSet*>(levelGroup.get()), static_cast<ACheckBoxSet*>(speedBar.get())}) {
      if (set) shown.insert(shown.end(), set->boxes.begin(), set->boxes.end());
    }
  } else {
    // The panel picture belongs to the list too: left visible, it would cover the first page's
    // panel.
    shown = {aimGuideBox, calmBox, controlsButton, previousPageButton, morePanel};
    if (volumeBar) shown.insert(shown.end(), volumeBar->boxes.begin(), volumeBar->boxes.end());
  }
  return shown;
}

void AOptionsWnd::ShowPage(int32_t pageIndex) {
  // Clamping makes a turn past either end stay put: Page Up on page 0 asks for -1 and gets 0.
  page = std::clamp(pageIndex, 0, kPageCount - 1);
  for (int32_t p = 0; p < kPageCount; ++p) {
    // Relies on no clip being in both lists. One that was would be shown for page 0 and then
    // hidden again when the loop reaches page 1.
    for (OClip* clip : PageClips(p)) SetClipVisible(clip, p == page);
  }
  // A page turned with the keys goes on from the button that turns it back, not from wherever the hidden
  // controls happened to hand the focus.
  if (picture) {
    SetFocus(page == 0 ? nextPageButton : previousPageButton);
    RedrawAll();
  }
}

OClipControl* AOptionsWnd::InitialFocus() {
  // The skill level first: the option players come here for most.
  if (levelGroup && levelGroup->Count() > 0) return levelGroup->boxes[static_cast<size_t>(levelGroup->selected)];
  return AChoiceWnd::InitialFocus();
}

// Keeps the number and the boxes in step; NeedsNewGame compares the number, not the boxes, with
// levelAtShow.
void AOptionsWnd::SelectLevel(int32_t level) {
  selectedLevel = level;
  if (levelGroup) levelGroup->Select(level);
}

OClipControl* AOptionsWnd::OnMouseUp(int32_t mouseX, int32_t mouseY) {
  OClipControl* released = AChoiceWnd::OnMouseUp(mouseX, mouseY);
  if (speedBar) speedBar->HandleControl(released);
  if (volumeBar) volumeBar->HandleControl(released);
  // Only a release that the level group accepts may change selectedLevel.
  if (levelGroup && levelGroup->HandleControl(released)) selectedLevel = levelGroup->selected;
  return released;
}

int32_t AOptionsWnd::OnKeyDown(int32_t key, int32_t modifiers) {
  // The page keys end here and do not reach the base screen.
  if (key == vk::PageDown || key == vk::PageUp) {
    ShowPage(page + (key == vk::PageDown ? 1 : -1));
    return 0;
  }
  return AChoiceWnd::OnKeyDown(key, modifiers);
}

void AOptionsWnd::OnButtonClick(OClipControl* button) {
  AChoiceWnd::OnButtonClick(button);
  if (!button) return;
  // The tests compare buttons, not pages, so one click turns at most one page even though page
  // changes in between.
  if (button == nextPageButton) ShowPage(page + 1);
  if (button == previousPageButton) ShowPage(page - 1);
  if (button == controlsButton) opener.ShowControlsScreen();
}

void AOptionsWnd::Show(OEngine** slot) {
  // Values out of range (a damaged settings file) show as the nearest real choice.
  if (speedBar) speedBar->SetValue(std::clamp(game.GameSpeed(), 1, kSpeedCount) - 1);
  if (volumeBar) volumeBar->SetValue(std::clamp(game.EffectsVolume(), 1, kVolumeLevelCount) - 1);
  // The clamped level is the one remembered. With -3 in the game, both levelAtShow and
  // selectedLevel become 0, so the correction alone does not count as a new level.
  levelAtShow = std::clamp(game.Level(), 0, kSkillLevelCount - 1);
  SelectLevel(levelAtShow);
  autosaveBox->SetChecked(game.Autosave());
  soundBox->SetChecked(game.SoundOn());
  aimGuideBox->SetChecked(game.AimGuide());
  calmBox->SetChecked(game.CalmEffects());
  // The page number outlives closing, so a screen left on the second page has to be turned back
  // before it opens.
  ShowPage(0);
  AChoiceWnd::Show(slot);
}

void AOptionsWnd::Apply(bool) {
  // Sound and its volume first, so that the click after this screen's OK already follows the new setting.
  game.SetSoundOn(soundBox->checked);
  if (volumeBar) game.SetEffectsVolume(volumeBar->value);
  game.SetAutosave(autosaveBox->checked);
  // With the level untouched, this writes back the clamped value from Show.
  game.SetLevel(selectedLevel);
  if (speedBar) game.SetGameSpeed(speedBar->value);
  game.SetAimGuide(aimGuideBox->checked);
  game.SetCalmEffects(calmBox->checked);
}
