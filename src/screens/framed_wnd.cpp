// Framed screens: building the darkened border from the screen below, and the keys and clicks they share.
#include "screens/framed_wnd.h"

#include <utility>
#include <vector>

#include "platform/platform.h"
#include "screens/shared_resources.h"

namespace {

// Builds and runs the pop-up screens that lie over another screen. The constructor makes four
// border strips with empty bitmaps, and an Init fills in panel, buttons and title once. Each Show
// then paints the strips from the pictures of the screens below and opens over them, so the border
// follows whatever lies there at that moment. Keys, button clicks and mouse releases end in OnOk
// or OnCancel, which a derived screen overrides. Clips pass through Keep, which settles who owns
// them.
constexpr int32_t kClickEffect = 0;

}  // namespace

// title is declared before titleAtInit, so titleClip.get() is read before the move empties the
// pointer. With the two members the other way round, title would start out null.
AFramedWnd::AFramedWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                       std::unique_ptr<OClip> titleClip)
    : OEngine(window, x, y, width, height), title(titleClip.get()), titleAtInit(std::move(titleClip)) {
  const std::pair<OClip**, OBitmap**> strips[] = {{&bottomStrip, &bottomStripBitmap},
                                                  {&rightStrip, &rightStripBitmap},
                                                  {&leftStrip, &leftStripBitmap},
                                                  {&topStrip, &topStripBitmap}};
  for (const auto& [strip, bitmap] : strips) {
    auto clip = std::make_unique<OClip>();
    *bitmap = new OBitmap;
    // The raw bitmap pointer is kept beside the clip so that BuildStrip can refill this same frame
    // on every Show.
    clip->AddFrame(*bitmap);
    *strip = Adopt(std::move(clip));
  }
}

void AFramedWnd::Keep(std::unique_ptr<OClip> clip, bool added) {
  if (added) {
    // The screen has taken the clip, so the unique_ptr must let go of it or it would be deleted
    // twice.
    clip.release();
  } else if (clip) {
    refused.push_back(std::move(clip));
  }
}

void AFramedWnd::Init() {
  InitPanel(nullptr, nullptr);
}

void AFramedWnd::InitPanel(const OClip* panelPicture, std::unique_ptr<OClipButton> ok,
                           std::unique_ptr<OClipButton> cancel) {
  // A repeated call changes nothing; the buttons handed to it are deleted with their unique_ptrs.
  if (initialised) return;
  initialised = true;
  backgroundColor = kBackgroundColor;
  okButton = AdoptControl(std::move(ok));
  cancelButton = AdoptControl(std::move(cancel));
  auto panelClip = std::make_unique<OClip>(panelPicture);
  Place(panelClip.get(), kBorderWidth, kBorderWidth, 0);
  panel = Adopt(std::move(panelClip));
  if (titleAtInit) SetTitle(std::move(titleAtInit));
}

void AFramedWnd::InitYesNo(int32_t panelEntry) {
  InitPanel(PanelClip(panelEntry), CopyOf<OClipButton>(ButtonClip(shared_button::kOk)),
            CopyOf<OClipButton>(ButtonClip(shared_button::kCancel)));
}

void AFramedWnd::Place(OClip* clip, double clipX, double clipY, double clipDepth) {
  clip->x = clipX;
  clip->y = clipY;
  clip->depth = clipDepth;
}

void AFramedWnd::SetTitle(std::unique_ptr<OClip> clip) {
  title = clip.get();
  if (!title) return;
  // A screen 300 wide puts a title of 200 at x 50, and one of 340 at -20.
  Place(title, (width - title->width) / 2, 0, 0);
  Adopt(std::move(clip));
}

OClipControl* AFramedWnd::OnMouseUp(int32_t mouseX, int32_t mouseY) {
  OClipControl* released = OEngine::OnMouseUp(mouseX, mouseY);
  if (released) InterfaceSounds.PlayEffect(kClickEffect);
  return released;
}

int32_t AFramedWnd::OnKeyDown(int32_t key, int32_t modifiers) {
  // Tested before the focused control sees the key, so a text field cannot swallow Escape.
  if (key == vk::Escape) {
    OnCancel();
    return 1;
  }
  if (OEngine::OnKeyDown(key, modifiers) != 0 || WalkFocus(key, modifiers) != 0) return 1;
  if (key != vk::Enter) return 0;
  OnOk();
  return 1;
}

void AFramedWnd::OnButtonClick(OClipControl* button) {
  // A screen without a Cancel button has a null cancelButton, so a null button would match it and
  // run OnCancel.
  if (!button) return;
  if (button == okButton) OnOk();
  if (button == cancelButton) OnCancel();
}

void AFramedWnd::BuildStrip(OClip* strip, OBitmap* bitmap, const OEngine* below, int32_t left, int32_t top,
                            int32_t stripWidth, int32_t stripHeight) {
  bitmap->Create(stripWidth, stripHeight, kNothingBelowColor);
  // A screen below that is not shown has no picture: its part of the strip keeps the fill. Where this screen
  // reaches past the one below (the controls over the options), the screens under that one show: the stack is
  // drawn from the bottom up.
  std::vector<const OEngine*> stack;
  for (const OEngine* screen = below; screen; screen = screen->screenBelow) stack.push_back(screen);
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    const OEngine* screen = *it;
    // Both positions are turned into strip coordinates. For a screen at x 100 with its right strip
    // at left 395, a screen below at x 0 is drawn at -495, so its column 495 lands in the strip's
    // first column.
    if (screen->picture) bitmap->Blit(screen->picture.get(), screen->x - x - left, screen->y - y - top);
  }
  shade->Create(stripWidth, stripHeight, 0x000000);
  shade->blendLevel = kShadeLevel;
  bitmap->Blit(shade.get(), 0, 0);
  strip->width = bitmap->Width();
  strip->height = bitmap->Height();
  Place(strip, left, top, kBorderDepth);
}

int32_t AFramedWnd::RestTime() {
  return ClipsAtRest() ? OWindow::kRestUntilInput : 0;
}

void AFramedWnd::Show(OEngine** slot) {
  // Read before OEngine::Show gets the slot, because the strips need the screen that was current
  // until now.
  const OEngine* below = slot ? *slot : nullptr;
  const int32_t b = kBorderWidth;
  BuildStrip(bottomStrip, bottomStripBitmap, below, 0, height - b, width, b);
  // The right strip runs the full height and shares its corners with the top and bottom strips.
  // Each strip is built from the screens below and not from another strip, so the shared corners
  // hold the same pixels and are not darkened twice.
  BuildStrip(rightStrip, rightStripBitmap, below, width - b, 0, b, height);
  BuildStrip(leftStrip, leftStripBitmap, below, 0, b, b, height - 2 * b);
  BuildStrip(topStrip, topStripBitmap, below, 0, 0, width, b);
  OEngine::Show(slot);
}
