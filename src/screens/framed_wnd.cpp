// Framed screens: building the darkened border from the screen below, and the keys and clicks they share.
#include "screens/framed_wnd.h"

#include <algorithm>
#include <utility>

#include "platform/platform.h"
#include "screens/shared_resources.h"

namespace {

constexpr int32_t kClickEffect = 0;

}  // namespace

AFramedWnd::AFramedWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height, OClip* title,
                       OClipButton* okButton, OClipButton* cancelButton)
    : OEngine(window, x, y, width, height),
      title(title),
      panel(new OClip),
      okButton(okButton),
      cancelButton(cancelButton),
      shade(new OBitmap) {
  const std::pair<OClip**, OBitmap**> strips[] = {{&bottomStrip, &bottomStripBitmap},
                                                  {&rightStrip, &rightStripBitmap},
                                                  {&leftStrip, &leftStripBitmap},
                                                  {&topStrip, &topStripBitmap}};
  for (const auto& [strip, bitmap] : strips) {
    *bitmap = new OBitmap;
    *strip = new OClip;
    (*strip)->AddFrame(*bitmap);
    AddClip(*strip);
  }
}

AFramedWnd::~AFramedWnd() {
  delete shade;
  // Until Init the panel, title and buttons are ours alone; afterwards only what the screen refused.
  if (!initialised) {
    for (OClip* clip : {panel, title, static_cast<OClip*>(okButton), static_cast<OClip*>(cancelButton)}) {
      if (std::find(clips.begin(), clips.end(), clip) == clips.end()) refused.push_back(clip);
    }
  }
  for (OClip* clip : refused) delete clip;
}

void AFramedWnd::Keep(OClip* clip, bool added) {
  if (!added) refused.push_back(clip);
}

void AFramedWnd::Init() {
  if (initialised) return;
  initialised = true;
  backgroundColour = kBackgroundColour;
  if (okButton) Keep(okButton, AddControl(okButton));
  if (cancelButton) Keep(cancelButton, AddControl(cancelButton));
  Place(panel, kBorderWidth, kBorderWidth, 0);
  Keep(panel, AddClip(panel));
  if (title) SetTitle(title);
}

void AFramedWnd::InitYesNo(OClipButton* yes, OClipButton* no, int32_t panelEntry) {
  yes->CopyFrom(ButtonClips[shared_button::kOk]);
  no->CopyFrom(ButtonClips[shared_button::kCancel]);
  panel->CopyFrom(PanelClips[panelEntry]);
  okButton = yes;
  cancelButton = no;
  AFramedWnd::Init();
}

void AFramedWnd::Place(OClip* clip, double clipX, double clipY, double clipDepth) {
  clip->x = clipX;
  clip->y = clipY;
  clip->depth = clipDepth;
}

void AFramedWnd::SetTitle(OClip* clip) {
  title = clip;
  if (!clip) return;
  Place(clip, (width - clip->width) / 2, 0, 0);
  Keep(clip, AddClip(clip));
}

OClipControl* AFramedWnd::OnMouseUp(int32_t mouseX, int32_t mouseY) {
  OClipControl* released = OEngine::OnMouseUp(mouseX, mouseY);
  if (released) InterfaceSounds.PlayEffect(kClickEffect);
  return released;
}

int32_t AFramedWnd::OnKeyDown(int32_t key, int32_t modifiers) {
  if (key == vk::Enter) {
    OnOk();
    return 0;
  }
  if (key == vk::Escape) {
    OnCancel();
    return 0;
  }
  return OEngine::OnKeyDown(key, modifiers);
}

void AFramedWnd::OnButtonClick(OClipControl* button) {
  if (!button) return;
  if (button == okButton) OnOk();
  if (button == cancelButton) OnCancel();
}

void AFramedWnd::BuildStrip(OClip* strip, OBitmap* bitmap, const OEngine* below, int32_t left, int32_t top,
                            int32_t stripWidth, int32_t stripHeight) {
  bitmap->Create(stripWidth, stripHeight, kNothingBelowColour);
  // A screen below that is not shown has no picture: its part of the strip keeps the fill.
  if (below && below->picture) bitmap->Blit(below->picture.get(), below->x - x - left, below->y - y - top);
  shade->Create(stripWidth, stripHeight, 0x000000);
  shade->blendLevel = kShadeLevel;
  bitmap->Blit(shade, 0, 0);
  strip->width = bitmap->Width();
  strip->height = bitmap->Height();
  Place(strip, left, top, kBorderDepth);
}

int32_t AFramedWnd::RestTime() {
  return ClipsAtRest() ? OWindow::kRestUntilInput : 0;
}

void AFramedWnd::Show(OEngine** slot) {
  const OEngine* below = slot ? *slot : nullptr;
  const int32_t b = kBorderWidth;
  BuildStrip(bottomStrip, bottomStripBitmap, below, 0, height - b, width, b);
  BuildStrip(rightStrip, rightStripBitmap, below, width - b, 0, b, height);
  BuildStrip(leftStrip, leftStripBitmap, below, 0, b, b, height - 2 * b);
  BuildStrip(topStrip, topStripBitmap, below, 0, 0, width, b);
  OEngine::Show(slot);
}
