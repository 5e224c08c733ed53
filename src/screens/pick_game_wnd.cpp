// The game picker: choosing one of the nine variants, told apart in words.
#include "screens/pick_game_wnd.h"

#include <algorithm>
#include <string>
#include <vector>

#include "screens/shared_resources.h"
#include "screens/well_text.h"
#include "screens/words.h"
#include "text/text_fit.h"

namespace {
constexpr int32_t kPanel = 5;
// Between the headline and the description.
constexpr int32_t kAboutGap = 4;
}  // namespace

TextStyle APickGameWnd::HeadlineStyle() { return WellHeadlineStyle(layout::kPickerAboutColor); }

TextStyle APickGameWnd::DescriptionStyle() {
  TextStyle s = HeadlineStyle();
  s.textColor = 0xD5E6EC;
  s.styleFlags = 0;
  return s;
}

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
  headline = Adopt(std::make_unique<AClipText>(HeadlineStyle(), 0, 0, 0, 0));
}

int32_t APickGameWnd::RowAt(int32_t screenX, int32_t screenY) {
  for (int32_t i = 0; i < kGameVariantCount; ++i) {
    const layout::Frame row = layout::PickerRow(i);
    if (screenX >= row.x && screenX < row.x + row.width && screenY >= row.y && screenY < row.y + row.height) return i;
  }
  return -1;
}

void APickGameWnd::Describe() {
  const int32_t variant = pointedVariant >= 0 ? pointedVariant : SelectedVariant();
  if (variant == describedVariant || !headline) return;
  describedVariant = variant;
  const layout::Frame well = layout::kPickerAbout;
  const std::vector<std::string> lines = WrapLines(words::VariantWords(variant).description, DescriptionStyle(),
                                                   well.width - 2 * layout::kPickerAboutPadding);
  while (descriptionLines.size() < lines.size()) {
    descriptionLines.push_back(Adopt(std::make_unique<AClipText>(DescriptionStyle(), 0, 0, 0, 0)));
  }
  // Each line is one clip, centred on its measured width; the block of them in the middle of the well.
  OBitmap measure(1, 1);
  int32_t lineWidth = 0, lineHeight = 0;
  measure.MeasureText(" ", DescriptionStyle(), &lineWidth, &lineHeight);
  int32_t titleWidth = 0, titleHeight = 0;
  const std::string title = words::PickerHeadline(variant);
  measure.MeasureText(title, HeadlineStyle(), &titleWidth, &titleHeight);
  const int32_t total = titleHeight + kAboutGap + static_cast<int32_t>(lines.size()) * lineHeight;
  int32_t top = well.y + std::max(0, (well.height - total) / 2);
  auto place = [&](AClipText* text, const TextStyle& style, const std::string& words, int32_t wordsWidth) {
    text->ClearText();
    text->style = style;
    text->width = wordsWidth;
    text->height = lineHeight;
    text->x = well.x + std::max(0, (well.width - wordsWidth) / 2);
    text->y = top;
    text->depth = kAboutDepth;
    text->SetText(words, AClipText::kPlainLeft, 0);
    text->stopped = true;
    SetClipVisible(text, true);
  };
  place(headline, HeadlineStyle(), title, titleWidth);
  top += titleHeight + kAboutGap;
  for (size_t i = 0; i < descriptionLines.size(); ++i) {
    if (i >= lines.size()) {
      SetClipVisible(descriptionLines[i], false);
      continue;
    }
    measure.MeasureText(lines[i], DescriptionStyle(), &lineWidth, &lineHeight);
    place(descriptionLines[i], DescriptionStyle(), lines[i], lineWidth);
    top += lineHeight;
  }
  // Under the restart question the screen waits: it is drawn again whole when it comes back on top.
  if (picture && currentSlot && *currentSlot == this) RedrawAll();
}

OClipControl* APickGameWnd::OnMouseMove(int32_t mouseX, int32_t mouseY) {
  OClipControl* over = AChoiceWnd::OnMouseMove(mouseX, mouseY);
  pointedVariant = RowAt(mouseX - x, mouseY - y);
  Describe();
  return over;
}

int32_t APickGameWnd::OnKeyDown(int32_t key, int32_t modifiers) {
  const int32_t used = AChoiceWnd::OnKeyDown(key, modifiers);
  // A key that did something speaks of the focus and the selection, not of where the pointer rests.
  if (used != 0) pointedVariant = -1;
  Describe();
  return used;
}

int32_t APickGameWnd::PlayedVariant() const {
  // A variant out of range (a damaged settings file) counts as the nearest real one, the one the box shows.
  return std::clamp(game.GameKind(), 0, kGameVariantCount - 1);
}

OClipControl* APickGameWnd::OnMouseUp(int32_t mouseX, int32_t mouseY) {
  OClipControl* released = AChoiceWnd::OnMouseUp(mouseX, mouseY);
  if (gameGroup) gameGroup->HandleControl(released);
  Describe();
  return released;
}

void APickGameWnd::Show(OEngine** slot) {
  Revert();
  pointedVariant = -1;
  Describe();
  // Then the pointer's row, if it rests on one, as the opening's move finds it.
  AChoiceWnd::Show(slot);
}

void APickGameWnd::Apply(bool afterNewGameQuestion) {
  if (afterNewGameQuestion) game.SetGameKind(SelectedVariant());
}

void APickGameWnd::Revert() {
  if (gameGroup) gameGroup->Select(PlayedVariant());
  Describe();
}
