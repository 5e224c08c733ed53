// Push buttons and check boxes whose state pictures are the sub-clips of a button clip file.
#pragma once

#include <cstdint>

#include "app/clip_control.h"
#include "gfx/rect.h"

// Normal (sub-clip 0), pressed (1), hover (2) and focused (3) pictures. A press and a release over the same
// button is a click, which the screen delivers as OnButtonClick. The focused picture shows while the button holds
// the focus with its ring shown and the pointer is not over it; a button without it shows its hover picture then.
class OClipButton : public OClipControl {
 public:
  bool OnMouseMove(int32_t x, int32_t y, bool leftButtonDown) override;
  bool OnMouseDown(int32_t x, int32_t y) override;
  bool OnMouseUp(int32_t x, int32_t y) override;
  void SetFocus(bool on) override;
  void SetFocusRing(bool on) override;
  bool TakesFocus() const override { return true; }

  // The box with its right and bottom edges, only while visible; with shapeHit, not over a key-coloured pixel.
  bool IsInside(int32_t x, int32_t y) const;

  bool hovered = false;  // the pointer was last seen over it

 protected:
  // The picture away from the pointer: normal, or focused.
  int32_t RestPicture() const;
  // Shows the picture away from the pointer, unless the pointer is over the button.
  void ShowRest();
};

// Unchecked (0) and checked (1); with six sub-clips also pressed (2, 3) and hover (4, 5) pictures, with eight
// also focused (6, 7) pictures.
// Toggles on every release over it, wherever the press was; never pressed, so it never clicks.
class OClipCheckBox : public OClipControl {
 public:
  bool OnMouseMove(int32_t x, int32_t y, bool leftButtonDown) override;
  bool OnMouseDown(int32_t x, int32_t y) override;
  bool OnMouseUp(int32_t x, int32_t y) override;
  void SetFocus(bool on) override;
  void SetFocusRing(bool on) override;
  bool TakesFocus() const override { return true; }

  void SetChecked(bool value);
  // The box stands for its whole row: a width from its left edge at its own height (the label beside it), or
  // any area given in screen pixels (a well behind box and label). Pointing, pressing and releasing anywhere in
  // it is as over the box itself. Set after the box is placed; it moves with the box.
  void SetRowWidth(int32_t rowWidth);
  void SetRowArea(const Rect& area);
  // Over the box (both ends of each side count) or its row.
  bool Hit(int32_t x, int32_t y) const;

  bool checked = false;
  bool hovered = false;  // the pointer was last seen over it
  Rect row;  // from the box's top-left corner; empty: the box alone

 private:
  bool HasStatePictures() const { return subClips.size() >= 6; }
  bool HasFocusPictures() const { return subClips.size() >= 8; }
  void ShowValue();
};

// The box test of every control: both ends of each side count as inside.
bool InsideClipBox(const OClip& clip, int32_t x, int32_t y);
