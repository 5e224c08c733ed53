// The pop-up screens shown over another screen: panel picture, darkened border, OK/Enter and Cancel/Escape.
#pragma once

#include <cstdint>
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
  static constexpr int32_t kNothingBelowColour = 0xFF0000;
  static constexpr int32_t kBorderWidth = 5;
  // The border lies behind the panel (depth 0) and the controls (negative depths).
  static constexpr double kBorderDepth = 5;
  static constexpr uint32_t kBackgroundColour = 0xE6E6E6;

  AFramedWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height, OClip* title = nullptr,
             OClipButton* okButton = nullptr, OClipButton* cancelButton = nullptr);
  ~AFramedWnd() override;

  // Plays the click (interface effect 0) after the released control's own action, also for check boxes.
  OClipControl* OnMouseUp(int32_t x, int32_t y) override;
  // Enter runs OnOk and Escape OnCancel; other keys go to the controls.
  int32_t OnKeyDown(int32_t key, int32_t modifiers) override;
  void OnButtonClick(OClipControl* button) override;
  // Takes the border from the screen below as it is now, then opens over it.
  void Show(OEngine** slot) override;
  // Everything a framed screen does between two inputs lies in its clips: with them still, it waits for input.
  int32_t RestTime() override;

  // Once, right after construction: adds the OK and Cancel buttons (OK first), the panel and the title.
  // Screens fill okButton, cancelButton and the panel first and then call this.
  virtual void Init();
  // Centred at the top; a title wider than the screen starts left of it. Null only forgets the old one.
  virtual void SetTitle(OClip* clip);
  virtual void OnOk() {}
  virtual void OnCancel() {}

  OClip* title;
  OClip* panel;
  OClipButton* okButton;
  OClipButton* cancelButton;
  OClip* bottomStrip = nullptr;
  OClip* rightStrip = nullptr;
  OClip* leftStrip = nullptr;
  OClip* topStrip = nullptr;
  OBitmap* leftStripBitmap = nullptr;
  OBitmap* topStripBitmap = nullptr;
  OBitmap* shade;
  OBitmap* bottomStripBitmap = nullptr;
  OBitmap* rightStripBitmap = nullptr;

 protected:
  // For screens answered by a yes (OK, Enter) and a no (Cancel, Escape) button: gives them the shared OK and
  // Cancel pictures and the panel its picture, then runs the base Init.
  void InitYesNo(OClipButton* yes, OClipButton* no, int32_t panelEntry);
  static void Place(OClip* clip, double clipX, double clipY, double clipDepth);

 private:
  // Fills the strip with the screen pixels of this screen's area at (left, top), darkened, and places it.
  void BuildStrip(OClip* strip, OBitmap* bitmap, const OEngine* below, int32_t left, int32_t top,
                  int32_t stripWidth, int32_t stripHeight);
  // Hands the clip to the screen, or keeps it for the destructor when the screen refuses it (no picture).
  void Keep(OClip* clip, bool added);

  bool initialised = false;
  std::vector<OClip*> refused;
};
