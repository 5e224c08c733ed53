// Push buttons and check boxes whose state pictures are the sub-clips of a button clip file.
#pragma once

#include <cstdint>

#include "app/clip_control.h"

// Normal (sub-clip 0), pressed (1) and hover (2) pictures. A press and a release over the same button is a click,
// which the screen delivers as OnButtonClick.
class OClipButton : public OClipControl {
 public:
  bool OnMouseMove(int32_t x, int32_t y, bool leftButtonDown) override;
  bool OnMouseDown(int32_t x, int32_t y) override;
  bool OnMouseUp(int32_t x, int32_t y) override;
  void SetFocus(bool on) override;

  // The box with its right and bottom edges, only while visible; with shapeHit, not over a key-coloured pixel.
  bool IsInside(int32_t x, int32_t y) const;
};

// Unchecked (0) and checked (1); with six sub-clips also pressed (2, 3) and hover (4, 5) pictures.
// Toggles on every release over it, wherever the press was; never pressed, so it never clicks.
class OClipCheckBox : public OClipControl {
 public:
  bool OnMouseMove(int32_t x, int32_t y, bool leftButtonDown) override;
  bool OnMouseDown(int32_t x, int32_t y) override;
  bool OnMouseUp(int32_t x, int32_t y) override;

  void SetChecked(bool value);

  bool checked = false;

 private:
  bool HasStatePictures() const { return subClips.size() >= 6; }
  void ShowValue() { SetFrame(0, checked ? 1 : 0); }
};

// The box test of every control: both ends of each side count as inside.
bool InsideClipBox(const OClip& clip, int32_t x, int32_t y);
