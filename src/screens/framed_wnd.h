// The pop-up screens shown over another screen: panel picture, darkened border, OK/Enter and Cancel/Escape.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "app/engine.h"
#include "controls/clip_controls.h"

// A screen of fixed size that opens over the current screen with Show(&currentScreen) and goes back with
// Close(result): 0 for its OK action, 1 for its cancel action. The border is a five-pixel frame of the screen
// below, darkened; the panel picture lies inside it. Clips and controls added to it belong to it.
class AFramedWnd : public OEngine {
 public:
  // Drawing the black shade at this level keeps 180/256 of each channel of the picture below.
  static constexpr int32_t kShadeLevel = 180;
  // Where nothing lies below, the border shows this colour darkened.
  static constexpr int32_t kNothingBelowColor = 0xFF0000;
  static constexpr int32_t kBorderWidth = 5;
  // The border lies behind the panel (depth 0) and the controls (negative depths).
  static constexpr double kBorderDepth = 5;
  static constexpr uint32_t kBackgroundColor = 0xE6E6E6;

  AFramedWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
             std::unique_ptr<OClip> title = nullptr);

  // Plays the click (interface effect 0) after the released control's own action, also for check boxes.
  OClipControl* OnMouseUp(int32_t x, int32_t y) override;
  // Escape runs OnCancel. Other keys go to the focused control, then walk the focus (WalkFocus); Enter that neither
  // used (no focus ring yet, or a focused entry) runs OnOk.
  int32_t OnKeyDown(int32_t key, int32_t modifiers) override;
  void OnButtonClick(OClipControl* button) override;
  // Takes the border from the screen below as it is now, then opens over it.
  void Show(OEngine** slot) override;
  // Everything a framed screen does between two inputs lies in its clips: with them still, it waits for input.
  int32_t RestTime() override;

  // Once, right after construction: adds an empty panel and the title. Screens with buttons and a panel picture
  // override it and call InitPanel.
  virtual void Init();
  // Centred at the top; a title wider than the screen starts left of it. Null only forgets the old one.
  virtual void SetTitle(std::unique_ptr<OClip> clip);
  virtual void OnOk() {}
  virtual void OnCancel() {}

  // The screen owns the clips these point at: the strips from construction on, the rest once Init has made or
  // added them (until then the title given to the constructor is held for Init).
  OClip* title = nullptr;
  OClip* panel = nullptr;
  OClipButton* okButton = nullptr;
  OClipButton* cancelButton = nullptr;
  OClip* bottomStrip = nullptr;
  OClip* rightStrip = nullptr;
  OClip* leftStrip = nullptr;
  OClip* topStrip = nullptr;
  OBitmap* leftStripBitmap = nullptr;
  OBitmap* topStripBitmap = nullptr;
  std::unique_ptr<OBitmap> shade = std::make_unique<OBitmap>();  // only ever drawn into the strips
  OBitmap* bottomStripBitmap = nullptr;
  OBitmap* rightStripBitmap = nullptr;

 protected:
  // A new clip of the given type showing a copy of the picture (null: an empty one).
  template <class Clip>
  static std::unique_ptr<Clip> CopyOf(const OClip* picture) {
    auto clip = std::make_unique<Clip>();
    clip->CopyFrom(picture);
    return clip;
  }
  // Once, from a screen's Init: adds the OK and Cancel buttons (OK first; either may be null), a copy of the
  // panel picture and the title given to the constructor.
  void InitPanel(const OClip* panelPicture, std::unique_ptr<OClipButton> ok,
                 std::unique_ptr<OClipButton> cancel = nullptr);
  // For screens answered by a yes (OK, Enter) and a no (Cancel, Escape) button: the shared OK and Cancel
  // pictures and the panel picture of that entry.
  void InitYesNo(int32_t panelEntry);
  static void Place(OClip* clip, double clipX, double clipY, double clipDepth);
  // Hands the clip (or control) to the screen and returns it, to be kept as an observer. One the screen refuses
  // (it has no picture) stays with this screen unshown, so the pointer holds as long as the screen either way.
  template <class Clip>
  Clip* Adopt(std::unique_ptr<Clip> clip) {
    Clip* kept = clip.get();
    Keep(std::move(clip), AddClip(kept));
    return kept;
  }
  template <class Control>
  Control* AdoptControl(std::unique_ptr<Control> control) {
    Control* kept = control.get();
    Keep(std::move(control), AddControl(kept));
    return kept;
  }

 private:
  // Fills the strip with the screen pixels of this screen's area at (left, top), darkened, and places it.
  void BuildStrip(OClip* strip, OBitmap* bitmap, const OEngine* below, int32_t left, int32_t top,
                  int32_t stripWidth, int32_t stripHeight);
  // The screen owns what it took; what it refused stays in `refused`.
  void Keep(std::unique_ptr<OClip> clip, bool added);

  bool initialised = false;
  std::unique_ptr<OClip> titleAtInit;  // given to the constructor, shown from Init on
  std::vector<std::unique_ptr<OClip>> refused;
};
