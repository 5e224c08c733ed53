// Buttons and check boxes: which picture each shows as the pointer moves, presses and releases over it.
#include "controls/clip_controls.h"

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
  if (cx < 0 || cy < 0 || cx >= frame->Width() || cy >= frame->Height()) return false;
  return frame->Pixel(static_cast<int32_t>(cx), static_cast<int32_t>(cy)) != frame->colorKey;
}

bool OClipButton::OnMouseMove(int32_t x, int32_t y, bool leftButtonDown) {
  if (!IsInside(x, y)) {
    SetFocus(false);
    return false;
  }
  const int32_t target = pressed && leftButtonDown ? 1 : 2;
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
  return true;
}

bool OClipButton::OnMouseUp(int32_t x, int32_t y) {
  // Right after a press the pressed picture shows, so a release over the button changes it and answers true.
  return OnMouseMove(x, y, false);
}

void OClipButton::SetFocus(bool on) {
  // The Tab key lands on buttons too: they show their hover picture but never hold the focus.
  if (on) {
    if (!focused && subClipIndex != 2) SetFrame(0, 2);
  } else if (subClipIndex != 0) {
    SetFrame(0, 0);
  }
}

bool OClipCheckBox::OnMouseMove(int32_t x, int32_t y, bool leftButtonDown) {
  if (!InsideClipBox(*this, x, y)) {
    ShowValue();
    return false;
  }
  if (!HasStatePictures()) {
    ShowValue();
  } else if (!leftButtonDown) {
    SetFrame(0, checked ? 5 : 4);
  }
  return true;
}

bool OClipCheckBox::OnMouseDown(int32_t x, int32_t y) {
  const bool inside = InsideClipBox(*this, x, y);
  if (inside && HasStatePictures()) {
    SetFrame(0, checked ? 3 : 2);
  } else {
    ShowValue();
  }
  return inside;
}

bool OClipCheckBox::OnMouseUp(int32_t x, int32_t y) {
  if (!InsideClipBox(*this, x, y)) {
    ShowValue();
    return false;
  }
  checked = !checked;
  if (HasStatePictures()) {
    SetFrame(0, checked ? 3 : 2);
  } else {
    ShowValue();
  }
  return true;
}

void OClipCheckBox::SetChecked(bool value) {
  checked = value;
  ShowValue();
}
