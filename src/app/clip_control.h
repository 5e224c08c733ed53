// The base of every control: a clip that a screen asks about the mouse and keyboard (buttons and entries derive).
#pragma once

#include <cstdint>

#include "gfx/clip.h"

class OClipControl;

// Controls that make one choice together (a radio group, a stepped bar, a pair of boxes): the focus walks
// onto the group as one stop, at the member that shows the choice, and the arrows along the group's axis move
// the choice from member to member. The group belongs to whoever made its members and must outlive their
// membership (it clears focusGroup on its members, or takes them off the screen, before it goes).
class OFocusGroup {
 public:
  enum class Axis { Vertical, Horizontal };

  OFocusGroup() = default;
  OFocusGroup(const OFocusGroup&) = delete;
  OFocusGroup& operator=(const OFocusGroup&) = delete;
  virtual ~OFocusGroup() = default;

  virtual int32_t MemberCount() const = 0;
  virtual OClipControl* Member(int32_t index) const = 0;
  // The member that shows the choice, where the focus enters the group (0 when none does).
  virtual int32_t Entry() const = 0;

  Axis axis = Axis::Vertical;
  // The arrows along the axis walk on to the neighbouring control past either end (a column of choices, so that
  // a pad's D-pad can leave it); otherwise they stop at the ends (a level bar, where holding the key must not
  // fall off it).
  bool leavesAtEnds = true;
};

class OClipControl : public OClip {
 public:
  // x and y are screen-relative pixels; the mouse operations answer whether the pointer is over the control
  // and the operation affected it.
  virtual bool OnMouseMove(int32_t /*x*/, int32_t /*y*/, bool /*leftButtonDown*/) { return false; }
  virtual bool OnMouseDown(int32_t /*x*/, int32_t /*y*/) { return false; }
  virtual bool OnMouseUp(int32_t /*x*/, int32_t /*y*/) { return false; }
  // Nonzero when the control used the key itself (an entry's caret keys), so the screen does nothing more with it.
  virtual int32_t OnKeyDown(int32_t /*key*/, int32_t /*modifiers*/) { return 0; }
  virtual void OnChar(int32_t /*character*/, int32_t /*modifiers*/) {}
  // The engine gives and takes the focus through this; a control shows what it means (a caret, a ring).
  virtual void SetFocus(bool on) { focused = on; }
  // The focus ring is to be seen (or no longer) while the control holds the focus.
  virtual void SetFocusRing(bool on) { focusRing = on; }
  // The focus has just come by a key (Tab, an arrow), not by a click: an entry selects its text, as text fields do.
  virtual void OnFocusByKey() {}

  // Whether the focus may land on it at all; the engine also passes over it while it is invisible.
  virtual bool TakesFocus() const { return false; }
  // Whether Space and Enter press it as a click would (an entry takes the focus but is not pressed).
  virtual bool Pressable() const { return TakesFocus(); }

  bool pressed = false;    // the left button went down on this control
  bool focused = false;    // holds the screen's keyboard focus
  bool focusRing = false;  // with the focus: its ring shows
  bool shapeHit = false;   // buttons: transparent pixels of the shown frame are not part of the button
  OFocusGroup* focusGroup = nullptr;  // the choice it is one member of, if any
};
