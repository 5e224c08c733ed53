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
  // The wheel turned over (x, y), notches positive away from the player; the base uses none. Nonzero when used.
  virtual int32_t OnMouseWheel(int32_t x, int32_t y, int32_t notches);
  virtual OClipControl* OnMouseDown(int32_t x, int32_t y);
  virtual OClipControl* OnMouseUp(int32_t x, int32_t y);
  // Ctrl+V (Ctrl+Insert) pastes into the focused control; other keys go to it. Nonzero when the key was used.
  // A screen walked with the keys passes on what neither it nor its control used to WalkFocus (the framed screens
  // do); the base leaves the walk to such screens, so that keys a screen did not mean for it never move a focus.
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
  // Hiding the control that holds the focus hands the focus on to the next stop.
  void SetClipVisible(OClip* clip, bool visible);
  // Back to front: larger depth first. While the clips are being walked, done when that walk is over.
  void SortClips();
  void RedrawAll();
  // Nothing is to be redrawn, and no clip moves, animates or runs out of time.
  bool ClipsAtRest() const;

  // The keyboard focus. At most one control of a screen holds it: it gets the typed characters and the keys
  // first, Space and Enter press it, and the focus walks on from it. Its ring (a picture of its own) shows only
  // once the player has used a focus key since the screen opened: until then a mouse player sees the plain
  // pictures and Enter keeps its meaning (a dialog's OK). Every Show starts with InitialFocus and the ring hidden.

  // The control holding the focus, or null; a control that holds it while invisible counts as none.
  OClipControl* FocusedControl() const;
  // Gives the focus to the control (null: to none). A control that cannot take it (not on this screen,
  // invisible, or not a taker) is refused with false, and the focus stays where it was.
  bool SetFocus(OClipControl* control);
  // Walks the focus `step` stops along FocusOrder, wrapping around; a group is one stop, entered at its Entry.
  // With nothing focused, a positive step lands on the first stop and a negative one on the last. The control it
  // lands on hears OnFocusByKey. Returns the new focus (null when the screen has no stop). The ring is left as
  // it is: a screen walking with keys of its own shows it with ShowFocusRing.
  OClipControl* MoveFocus(int32_t step);
  // Presses the focused control exactly as a click at its centre does: the control's own press and release,
  // then the screen's OnMouseUp (the click's sound, the rule of a choice) and, for a button, OnButtonClick; no
  // other control is asked. So a screen gives a control its meaning once, for the pointer and the keys alike.
  // False when nothing pressable holds the focus.
  bool PressFocused();
  void ShowFocusRing(bool shown);
  bool FocusRingShown() const { return focusRingShown; }
  // The focus keys, without Ctrl or Alt: Tab and Shift+Tab walk the stops; the arrows walk them too (Up and Left
  // back), except that inside a group they move the choice along its axis, as a click on the neighbour would (at
  // its ends they walk on or stop, as the group says); Space presses the focused control, and so does Enter when
  // it is pressable. While the ring is hidden, the first of them only shows it where the focus is, so that no key
  // changes anything the player could not see; Enter then is not used. Nonzero when the key was used. A screen
  // that keeps some of these keys for itself (the game screen's Tab) handles those before calling this, or uses
  // MoveFocus, ShowFocusRing and PressFocused with keys of its own (the game screen's panel key).
  int32_t WalkFocus(int32_t key, int32_t modifiers);
  // Every control that may take the focus, visible or not, in the order the focus walks: reading order, by rows
  // from the top (a control whose top lies above the middle of a row's first control joins that row), each row
  // left to right.
  virtual std::vector<OClipControl*> FocusOrder();
  // Where the focus lies when the screen opens; the base: the first stop.
  virtual OClipControl* InitialFocus();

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

  // The stops of FocusOrder that the focus may land on; `from`, the control the walk starts at, counts even while
  // invisible, so that the walk knows where it stands.
  std::vector<OClipControl*> FocusStops(OClipControl* from);
  OClipControl* MoveFocusFrom(OClipControl* from, int32_t step);
  // Moves the clip behind every clip of its depth in the drawing order, so that a focused control's ring lies over
  // the neighbours it overlaps (the cells of a bar); the depths, and so the layers, stay as they are.
  void DrawOverPeers(OClip* clip);
  // The control with the focus flag, visible or not.
  OClipControl* FocusHolder() const;
  // An arrow inside the focused control's group, along its axis: true when it was used there.
  bool MoveInGroup(OClipControl* focus, int32_t key);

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
  bool focusRingShown = false;
  OClipControl* pressOnly = nullptr;  // while a key presses a control, the only one the release is told about
};
