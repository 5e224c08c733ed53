// Buttons and check boxes: which picture each shows as the pointer moves, presses and releases over it, and while
// it holds the focus.
#include "controls/clip_controls.h"

// A clip at x 10 and 20 wide takes x from 10 to 30. Visibility is not tested here; IsInside adds
// that.
bool InsideClipBox(const OClip& clip, int32_t x, int32_t y) {
  const double px = x, py = y;
  return px >= clip.x && px <= clip.x + clip.width && py >= clip.y && py <= clip.y + clip.height;
}

bool OClipButton::IsInside(int32_t x, int32_t y) const {
  if (!visible || !InsideClipBox(*this, x, y)) return false;
  if (!shapeHit) return true;
  const OBitmap* frame = layers.empty() ? nullptr : layers[0];
  if (!frame) return false;
  const double cx = x - this->x - frame->offsetX;
  const double cy = y - this->y - frame->offsetY;
  // The box test lets the right and bottom edges through, and the frame may be offset in the box,
  // so the point is checked against the bitmap before its pixel is read.
  if (cx < 0 || cy < 0 || cx >= frame->Width() || cy >= frame->Height()) return false;
  return frame->Pixel(static_cast<int32_t>(cx), static_cast<int32_t>(cy)) != frame->colorKey;
}

int32_t OClipButton::RestPicture() const {
  if (!focused || !focusRing) return 0;
  return subClips.size() >= 4 ? 3 : 2;
}

void OClipButton::ShowRest() {
  if (hovered) return;
  const int32_t target = RestPicture();
  if (subClipIndex != target) SetFrame(0, target);
}

bool OClipButton::OnMouseMove(int32_t x, int32_t y, bool leftButtonDown) {
  if (!IsInside(x, y)) {
    // Cleared first, because ShowRest does nothing while it is set.
    hovered = false;
    ShowRest();
    return false;
  }
  hovered = true;
  const int32_t target = pressed && leftButtonDown ? 1 : 2;
  // The answer tells whether the picture changed, not whether the pointer is inside: a second move
  // over the button gives false.
  if (subClipIndex == target) return false;
  SetFrame(0, target);
  return true;
}

bool OClipButton::OnMouseDown(int32_t x, int32_t y) {
  if (!IsInside(x, y)) {
    SetFrame(0, -1);
    return false;
  }
  // A one-picture button has no pressed picture: it starts its own picture again.
  SetFrame(0, subClips.size() >= 2 ? 1 : -1);
  pressed = true;
  // Keeps the pressed picture if the focus changes next, since ShowRest leaves a hovered button
  // alone.
  hovered = true;
  return true;
}

bool OClipButton::OnMouseUp(int32_t x, int32_t y) {
  // Right after a press the pressed picture shows, so a release over the button changes it and answers true.
  return OnMouseMove(x, y, false);
}

void OClipButton::SetFocus(bool on) {
  focused = on;
  ShowRest();
}

void OClipButton::SetFocusRing(bool on) {
  focusRing = on;
  ShowRest();
}

void OClipCheckBox::SetRowWidth(int32_t rowWidth) {
  row = Rect{0, 0, rowWidth, height};
}

void OClipCheckBox::SetRowArea(const Rect& area) {
  const auto left = static_cast<int32_t>(x), top = static_cast<int32_t>(y);
  // With the box at x 50, an area from 40 to 200 is kept as -10 to 150.
  row = Rect{area.left - left, area.top - top, area.right - left, area.bottom - top};
}

bool OClipCheckBox::Hit(int32_t px, int32_t py) const {
  if (InsideClipBox(*this, px, py)) return true;
  const double rx = px - x, ry = py - y;
  // Unlike the box, the row leaves out its right and bottom edges, so an empty row matches
  // nothing.
  return rx >= row.left && rx < row.right && ry >= row.top && ry < row.bottom;
}

void OClipCheckBox::ShowValue() {
  int32_t picture = checked ? 1 : 0;
  // A checked box with the focus ring shows 7 when it has eight pictures, or its hover picture 5
  // when it has six; with fewer, the focus does not show.
  if (focused && focusRing && HasStatePictures()) picture += HasFocusPictures() ? 6 : 4;
  SetFrame(0, picture);
}

bool OClipCheckBox::OnMouseMove(int32_t x, int32_t y, bool leftButtonDown) {
  hovered = Hit(x, y);
  if (!hovered) {
    ShowValue();
    return false;
  }
  if (!HasStatePictures()) {
    ShowValue();
  } else if (!leftButtonDown) {
    // Only with the button up, so that the pressed picture from OnMouseDown survives moves while
    // it is held.
    SetFrame(0, checked ? 5 : 4);
  }
  return true;
}

bool OClipCheckBox::OnMouseDown(int32_t x, int32_t y) {
  const bool inside = hovered = Hit(x, y);
  if (inside && HasStatePictures()) {
    SetFrame(0, checked ? 3 : 2);
  } else {
    ShowValue();
  }
  return inside;
}

bool OClipCheckBox::OnMouseUp(int32_t x, int32_t y) {
  hovered = Hit(x, y);
  if (!hovered) {
    ShowValue();
    return false;
  }
  // Toggled before the picture is chosen, so the pressed picture already shows the new value. In
  // an ACheckBoxSet, Pick then sets the value again.
  checked = !checked;
  if (HasStatePictures()) {
    SetFrame(0, checked ? 3 : 2);
  } else {
    ShowValue();
  }
  return true;
}

// Under the pointer the pointer's picture stays; the focus shows once the pointer leaves.
void OClipCheckBox::SetFocus(bool on) {
  focused = on;
  if (!hovered) ShowValue();
}

void OClipCheckBox::SetFocusRing(bool on) {
  focusRing = on;
  if (!hovered) ShowValue();
}

void OClipCheckBox::SetChecked(bool value) {
  checked = value;
  // Drawn even under the pointer, unlike a focus change, so it replaces a hover or pressed
  // picture.
  ShowValue();
}
