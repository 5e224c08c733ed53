// The base of every control: a clip that a screen asks about the mouse and keyboard (buttons and entries derive).
#pragma once

#include <cstdint>

#include "gfx/clip.h"

class OClipControl : public OClip {
 public:
  // x and y are screen-relative pixels; the mouse operations answer whether the pointer is over the control
  // and the operation affected it.
  virtual bool OnMouseMove(int32_t /*x*/, int32_t /*y*/, bool /*leftButtonDown*/) { return false; }
  virtual bool OnMouseDown(int32_t /*x*/, int32_t /*y*/) { return false; }
  virtual bool OnMouseUp(int32_t /*x*/, int32_t /*y*/) { return false; }
  virtual int32_t OnKeyDown(int32_t /*key*/, int32_t /*modifiers*/) { return 0; }
  virtual void OnChar(int32_t /*character*/, int32_t /*modifiers*/) {}
  virtual void SetFocus(bool /*on*/) {}

  bool pressed = false;   // the left button went down on this control
  bool focused = false;   // holds the keyboard focus (text entries only)
  bool shapeHit = false;  // buttons: transparent pixels of the shown frame are not part of the button
};
