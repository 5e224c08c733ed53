// The base of every screen: its clips and controls, motion, animation, redraws, input routing and stacking.
#pragma once

#include <cstdint>
#include <vector>

#include "app/clip_control.h"
#include "gfx/bitmap.h"
#include "gfx/clip.h"
#include "gfx/rect.h"

class OWindow;

class OEngine {
 public:
  static constexpr int32_t kRedrawAll = 1;
  static constexpr int32_t kRedrawChanged = 3;
  static constexpr int32_t kMaxStepsPerTick = 5;

  OEngine(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height);
  virtual ~OEngine();
  OEngine(const OEngine&) = delete;
  OEngine& operator=(const OEngine&) = delete;

  // Takes ownership and returns true; a null or empty clip (no frames, no sub-clips) stays the caller's.
  virtual bool AddClip(OClip* clip);
  virtual bool AddControl(OClipControl* control);
  virtual void Tick(int32_t elapsed);
  // Mouse positions are window client pixels; controls get them relative to the screen.
  virtual OClipControl* OnMouseMove(int32_t x, int32_t y);
  virtual int32_t OnRightButtonDown(int32_t x, int32_t y);
  virtual int32_t OnRightButtonUp(int32_t x, int32_t y);
  virtual OClipControl* OnMouseDown(int32_t x, int32_t y);
  virtual OClipControl* OnMouseUp(int32_t x, int32_t y);
  virtual int32_t OnKeyDown(int32_t key, int32_t modifiers);
  virtual int32_t OnKeyUp(int32_t key, int32_t modifiers);
  virtual void OnButtonClick(OClipControl* button);
  virtual void OnChar(int32_t character, int32_t modifiers);
  virtual void OnChildClosed(OEngine* screen, int32_t result);
  virtual void OnClipExpired(OClip* clip);
  virtual void OnClipWaypoint(OClip* clip, const Waypoint& waypoint);
  virtual void OnClipPathEnd(OClip* clip, const Waypoint& waypoint);
  // Makes this screen current over the one in the slot (null slot: only makes the picture).
  virtual void Show(OEngine** slot);
  // Puts the screen below back into the slot and tells it the result (0 confirm, 1 cancel).
  virtual void Close(int32_t result);

  // Deletes the clip (or control) if it is on this screen; its last drawn area is repainted.
  void RemoveClip(OClip* clip);
  void RemoveControl(OClipControl* control);
  void SetClipVisible(OClip* clip, bool visible);
  // Back to front: larger depth first.
  void SortClips();
  void RedrawAll();

  OWindow* window;  // for the frame interval, blitting, the pointer and the clipboard
  std::vector<Rect> dirtyRects;
  std::vector<OClip*> clips;            // drawing order, back first; owned
  std::vector<OClipControl*> controls;  // also in clips; order of hit tests and of Tab
  int32_t redrawMode = kRedrawAll;
  uint32_t backgroundColour = 0x000000;
  int32_t width, height;
  int32_t x, y;  // window client pixels
  bool blitEnabled = true;
  bool leftButtonDown = false;
  OBitmap* picture = nullptr;  // exists only while shown
  OEngine* screenBelow = nullptr;
  bool skipNextDraw = false;
  OEngine** currentSlot = nullptr;

 private:
  void MoveAlongPath(OClip* clip, double steps);
  void RedrawChanged();
  void MergeDirty(Rect rect);
  void DrawClip(OClip* clip, const Rect* area);
  bool Holds(const OClip* clip) const;
  void ForgetClip(OClip* clip);
};
