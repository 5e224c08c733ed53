// The base of every screen: its clips and controls, motion, animation, redraws, input routing and stacking.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/clip_control.h"
#include "app/window.h"
#include "gfx/bitmap.h"
#include "gfx/clip.h"
#include "gfx/rect.h"

// Callbacks run inside the engine's walks over its lists (motion, animation, expiry, input), and any of them may
// remove clips or controls, add them, or close and show screens. So nothing is freed under a walk: a removed clip
// leaves the lists at once (it is no longer drawn or asked about input) but is deleted only when the outermost
// walk of its screen is over; a picture replaced by Close or Show goes the same way, and a sort asked for while
// the clips are walked waits until that walk is over.
// The key a pad button stands for on screens that do not play with the pad (0: none).
int32_t PadKey(PadButton button);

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
  // Mouse positions are window client pixels; controls get them relative to the screen. The control returned
  // is the last that answered, unless a callback has meanwhile taken it off the screen (then null).
  virtual OClipControl* OnMouseMove(int32_t x, int32_t y);
  virtual int32_t OnRightButtonDown(int32_t x, int32_t y);
  virtual int32_t OnRightButtonUp(int32_t x, int32_t y);
  virtual OClipControl* OnMouseDown(int32_t x, int32_t y);
  virtual OClipControl* OnMouseUp(int32_t x, int32_t y);
  virtual int32_t OnKeyDown(int32_t key, int32_t modifiers);
  virtual int32_t OnKeyUp(int32_t key, int32_t modifiers);
  virtual void OnButtonClick(OClipControl* button);
  virtual void OnChar(int32_t character, int32_t modifiers);
  // A pad walks the screens as the keys do: by default the D-pad arrives as the arrow keys, A as Enter and B as
  // Escape (see PadKey); screens that play with the pad override these.
  virtual void OnPadButton(int32_t pad, PadButton button, bool down);
  virtual void OnPadAxis(int32_t pad, PadAxis axis, int32_t value);
  virtual void OnChildClosed(OEngine* screen, int32_t result);
  virtual void OnClipExpired(OClip* clip);
  virtual void OnClipWaypoint(OClip* clip, const Waypoint& waypoint);
  virtual void OnClipPathEnd(OClip* clip, const Waypoint& waypoint);
  // Makes this screen current over the one in the slot (null slot: only makes the picture).
  virtual void Show(OEngine** slot);
  // Puts the screen below back into the slot and tells it the result (0 confirm, 1 cancel).
  virtual void Close(int32_t result);
  // How many milliseconds after its last tick the screen's ticks would still change nothing, so that the window
  // may sleep: 0 while something moves, OWindow::kRestUntilInput while only input can change anything. A screen
  // that keeps countdowns or other state of its own answers only when it knows all of them; the base answers 0.
  virtual int32_t RestTime();

  // Keeps whatever the screen removes alive until the outermost turn is over. The engine's own walks open
  // one; the main window opens one around each call it makes to the current screen, so that a screen's own
  // handler may go on using a control or clip that a callback removed.
  class Turn {
   public:
    explicit Turn(OEngine& turnScreen) : screen(turnScreen) { ++screen.turns; }
    ~Turn() {
      if (--screen.turns == 0) screen.Settle();
    }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

   private:
    OEngine& screen;
  };

  // Takes the clip (or control) off this screen and deletes it, at once or, during a turn, when the turn is
  // over; its last drawn area is repainted. A clip not on this screen is left alone.
  void RemoveClip(OClip* clip);
  void RemoveControl(OClipControl* control);
  void SetClipVisible(OClip* clip, bool visible);
  // Back to front: larger depth first. While the clips are being walked, done when that walk is over.
  void SortClips();
  void RedrawAll();
  // Nothing is to be redrawn, and no clip moves, animates or runs out of time.
  bool ClipsAtRest() const;

  OWindow* window;  // for the frame interval, blitting, the pointer and the clipboard
  std::vector<Rect> dirtyRects;
  std::vector<OClip*> clips;            // drawing order, back first; owned
  std::vector<OClipControl*> controls;  // also in clips; order of hit tests and of Tab
  int32_t redrawMode = kRedrawAll;
  uint32_t backgroundColor = 0x000000;
  int32_t width, height;
  int32_t x, y;  // window client pixels
  bool blitEnabled = true;
  bool leftButtonDown = false;
  std::unique_ptr<OBitmap> picture;  // exists only while shown
  OEngine* screenBelow = nullptr;
  bool skipNextDraw = false;
  // Ticked also while the window is in the background (the start-up picture must go by itself).
  bool ticksInBackground = false;
  OEngine** currentSlot = nullptr;

 private:
  enum class List { Clips, Controls };
  // A walk over one of the lists by index that removals keep in step: it neither skips the item that takes the
  // place of a removed one nor visits an item twice.
  struct Cursor {
    Cursor(OEngine& screen, List list);
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;
    void Next();
    OEngine& screen;
    List list;
    size_t index = 0;
    bool removed = false;  // the item at index was taken off; the one there now is not yet visited
  };
  template <typename Visit>
  void WalkControls(Visit visit);

  void MoveAlongPath(OClip* clip, double steps);
  void RedrawChanged();
  void MergeDirty(Rect rect);
  void DrawClip(OClip* clip, const Rect* area);
  bool Holds(const OClip* clip) const;
  template <typename Item>
  void Unlist(std::vector<Item*>& items, List list, const OClip* clip);
  void RetirePicture();
  // Deletes what the turn kept and sorts if asked.
  void Settle();

  int32_t turns = 0;
  std::vector<Cursor*> cursors;
  std::vector<OClip*> removedClips;
  std::vector<std::unique_ptr<OBitmap>> retiredPictures;
  bool sortWaiting = false;
  bool redrawAfterSort = false;
};
