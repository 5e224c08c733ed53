// The start-up picture: its version line, its six seconds and the hand-over to the game screen.
#include "screens/intro_wnd.h"

#include <algorithm>
#include <memory>

#include "app/main_window.h"
#include "lang/tr.h"
#include "gfx/clip.h"
#include "screens/layout.h"
#include "text/clip_text.h"

TextStyle AIntroWnd::VersionStyle() {
  TextStyle s;
  s.textColor = 0xFFFFFF;
  s.backColor = layout::kVersionLineBackColor;
  s.styleFlags = 0;
  s.pointSize = 9;
  s.faceName = "ARIAL";
  return s;
}

AIntroWnd::AIntroWnd(OMainWindow* window, int32_t screenX, int32_t screenY, int32_t screenWidth,
                     int32_t screenHeight, OEngine* nextScreen)
    : OEngine(window, screenX, screenY, screenWidth, screenHeight), mainWindow(window), next(nextScreen) {
  auto picture = std::make_unique<OClip>();
  // Nothing else has been shown yet: the message is the first thing the player sees.
  if (!picture->Load(kPictureFile)) {
    ReportError("%s", lang::Tr("File i1.clp not found!!!"));
    return;
  }
  picture->SetColorKeyAll(kPictureKey);
  // A desktop that does not focus new windows would otherwise keep the picture up for good.
  ticksInBackground = true;

  auto version =
      std::make_unique<AClipText>(VersionStyle(), kVersionX, height - kVersionFromBottom, width, kVersionHeight);
  // The clip takes its picture's size (5 pixels larger each way); the text is laid out in the size asked for.
  version->width = width;
  version->height = kVersionHeight;
  version->depth = kVersionDepth;
  version->shadow = true;
  version->SetText(lang::Fill(lang::Tr("Version {version}"), {{"version", kVersion}}) + " \n", AClipText::kLeft, 0);

  // Both have a picture, so the screen takes both.
  if (AddClip(picture.get())) splash = picture.release();
  if (AddClip(version.get())) version.release();
}

void AIntroWnd::Tick(int32_t ms) {
  elapsed += static_cast<uint32_t>(ms > 0 ? ms : 0);
  if (elapsed > kShowTime) {
    Close(0);
    elapsed = 0;
    return;
  }
  OEngine::Tick(ms);
}

OClipControl* AIntroWnd::OnMouseUp(int32_t, int32_t) {
  Close(0);
  return nullptr;
}

int32_t AIntroWnd::OnKeyDown(int32_t key, int32_t modifiers) {
  const bool wasOpen = !closed;
  Close(0);
  // The rest of this press (its repeats, its character, its release) belongs to the picture, not the game.
  if (wasOpen) mainWindow->IgnoreKeyPress(key);
  return OEngine::OnKeyDown(key, modifiers);
}

int32_t AIntroWnd::RestTime() {
  if (closed || !ClipsAtRest()) return 0;
  // The tick that ends the rest brings the whole time with it, and the picture goes.
  return static_cast<int32_t>(kShowTime + 1 - std::min(elapsed, kShowTime));
}

void AIntroWnd::Show(OEngine** slot) {
  elapsed = 0;
  closed = false;
  OEngine::Show(slot);
}

void AIntroWnd::Close(int32_t result) {
  if (closed) return;
  closed = true;
  mainWindow->currentScreen = nullptr;
  OEngine::Close(result);
  if (!next) return;
  mainWindow->CentreWindow(next->width, next->height);
  next->Show(&mainWindow->currentScreen);
}
