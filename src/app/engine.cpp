// The scene engine: whole 10 ms motion steps, clip animation and expiry, full or changed-rectangle redraws.
#include "app/engine.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "app/window.h"

namespace {

// Edges are half-open, so rectangles that only touch do not overlap: one ending at x = 10 and one
// starting at x = 10 share no pixel.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Rectangles that do not meet give a result with reversed or equal edges rather than a zeroed one,
// so callers test it with IsEmpty before using it.
Rect Intersection(const Rect& a, const Rect& b) {
  return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

bool IsEmpty(const Rect& r) {
  return r.left >= r.right || r.top >= r.bottom;
}

double Sign(double v) {
  return v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0;
}

// Folds the shown picture into one number that the redraw and rest checks compare with
// lastFrameKey: sub-clip 2 at its frame 7 gives 2007. A sub-clip index outside the list counts as
// frame 0 instead of being looked up.
int32_t FrameKey(const OClip* clip) {
  if (clip->subClips.empty()) return clip->frameIndex;
  int32_t sub = clip->subClipIndex;
  int32_t frame = sub >= 0 && sub < static_cast<int32_t>(clip->subClips.size()) ? clip->subClips[sub]->frameIndex : 0;
  return sub * 1000 + frame;
}

// Reads drawX and drawY, not the exact position, so it is right only after the current redraw pass
// has set them.
Rect Box(const OClip* clip) {
  return Rect{clip->drawX, clip->drawY, clip->drawX + clip->width, clip->drawY + clip->height};
}

// Drawing order: a strictly greater depth comes first.
bool Before(const OClip* a, const OClip* b) {
  return a->depth > b->depth;
}

// Items move only past strictly smaller depths, so clips of equal depth keep the order they arrive
// in. Partition gives no such promise for longer lists.
void InsertionSort(std::vector<OClip*>& list) {
  for (size_t i = 1; i < list.size(); ++i) {
    OClip* item = list[i];
    size_t j = i;
    for (; j > 0 && Before(item, list[j - 1]); --j) list[j] = list[j - 1];
    list[j] = item;
  }
}

// Quicksort partitions around a median of three until every part holds at most 16 clips.
void Partition(std::vector<OClip*>& list, ptrdiff_t low, ptrdiff_t high) {
  // Parts of 16 or fewer are left unsorted on purpose; SortClips finishes with InsertionSort,
  // which is cheap once each clip is near its place.
  while (high - low + 1 > 16) {
    ptrdiff_t mid = low + (high - low) / 2;
    // After these three swaps the first, middle and last items are in order. The inner scans below
    // have no bounds check and rely on that: an item at or beyond the pivot stops them at each
    // end.
    if (Before(list[mid], list[low])) std::swap(list[mid], list[low]);
    if (Before(list[high], list[low])) std::swap(list[high], list[low]);
    if (Before(list[high], list[mid])) std::swap(list[high], list[mid]);
    // The depth is copied because the swaps may move the middle item elsewhere.
    double pivot = list[mid]->depth;
    ptrdiff_t i = low, j = high;
    while (i <= j) {
      while (list[i]->depth > pivot) ++i;
      while (pivot > list[j]->depth) --j;
      if (i <= j) std::swap(list[i++], list[j--]);
    }
    // Recurse into the smaller part, loop on the larger.
    if (j - low < high - i) {
      // Recursing only into the smaller part keeps the recursion depth logarithmic even when the
      // splits are uneven.
      Partition(list, low, j);
      low = i;
    } else {
      Partition(list, i, high);
      high = j;
    }
  }
}

}  // namespace

// The window may be null: ticks then assume a 10 ms interval, and blitting, pointer queries and
// pasting from the clipboard are left out.
OEngine::OEngine(OWindow* ownWindow, int32_t screenX, int32_t screenY, int32_t screenWidth,
                 int32_t screenHeight)
    : window(ownWindow), width(screenWidth), height(screenHeight), x(screenX), y(screenY) {}

// Controls are also in clips, so this one loop frees them too. Settle then frees clips already
// taken off the lists but still waiting for deletion.
OEngine::~OEngine() {
  for (OClip* clip : clips) delete clip;
  Settle();
}

bool OEngine::AddClip(OClip* clip) {
  if (!clip || (clip->frames.empty() && clip->subClips.empty())) return false;
  // Removed and added again within one turn: it stays alive.
  auto removed = std::find(removedClips.begin(), removedClips.end(), clip);
  // If it stayed here, Settle would delete a clip that is back on the screen.
  if (removed != removedClips.end()) removedClips.erase(removed);
  // A walk in progress still reaches the new clip, because walks read the list's size again at
  // each step. Its place follows its depth only after the next SortClips.
  clips.push_back(clip);
  return true;
}

bool OEngine::AddControl(OClipControl* control) {
  if (!AddClip(control)) return false;
  controls.push_back(control);
  return true;
}

// Compares addresses without reading the clip, so null answers false, as does a removed clip that
// is still waiting to be deleted.
bool OEngine::Holds(const OClip* clip) const {
  return std::find(clips.begin(), clips.end(), clip) != clips.end();
}

// Registering lets Unlist correct this walk's index when an item is removed under it; SortClips
// also looks here to see whether it must wait.
OEngine::Cursor::Cursor(OEngine& walkedScreen, List walkedList) : screen(walkedScreen), list(walkedList) {
  screen.cursors.push_back(this);
}

OEngine::Cursor::~Cursor() {
  // Unregistered before the check, so that with nested walks over the clips only the last one to
  // end carries out the waiting sort.
  screen.cursors.erase(std::find(screen.cursors.begin(), screen.cursors.end(), this));
  bool clipsStillWalked = std::any_of(screen.cursors.begin(), screen.cursors.end(),
                                      [](const Cursor* c) { return c->list == List::Clips; });
  if (list == List::Clips && !clipsStillWalked && screen.sortWaiting) {
    screen.sortWaiting = false;
    screen.SortClips();
    // Show drew the picture before the sort it asked for.
    if (screen.redrawAfterSort) {
      screen.redrawAfterSort = false;
      screen.RedrawAll();
    }
  }
}

// After a removal the next item already sits at index, and stepping would skip it: in A, B, C with
// the walk at B, removing B puts C at index 1, so the index stays 1.
void OEngine::Cursor::Next() {
  if (removed) {
    removed = false;
  } else {
    ++index;
  }
}

template <typename Item>
void OEngine::Unlist(std::vector<Item*>& items, List list, const OClip* clip) {
  auto it = std::find(items.begin(), items.end(), clip);
  if (it == items.end()) return;
  size_t at = static_cast<size_t>(it - items.begin());
  items.erase(it);
  for (Cursor* cursor : cursors) {
    if (cursor->list != list) continue;
    // Everything behind the removed item moved down one: with the walk at index 2 of A, B, C, D,
    // removing A puts C at index 1, and the cursor follows it.
    if (at < cursor->index) {
      --cursor->index;
    } else if (at == cursor->index) {
      cursor->removed = true;
    }
  }
}

// The visitor gets the cursor instead of the control, so it can see through `removed` that its
// control has just left the screen. The turn is declared before the cursor and so outlives it,
// keeping removed controls alive for the whole walk.
template <typename Visit>
void OEngine::WalkControls(Visit visit) {
  Turn turn(*this);
  for (Cursor walk(*this, List::Controls); walk.index < controls.size(); walk.Next()) visit(walk);
}

void OEngine::Settle() {
  // Deleting may run a clip's destructor, which must find the lists already without it.
  std::vector<OClip*> deadClips;
  deadClips.swap(removedClips);
  for (OClip* clip : deadClips) delete clip;
  retiredPictures.clear();
}

void OEngine::Tick(int32_t elapsed) {
  int32_t interval = window ? window->GetFrameInterval() : 10;
  // Integer division yields whole steps: with a 10 ms interval, 25 ms gives 2 steps, 7 ms gives
  // none, and 50 ms or more gives 5. The cap keeps a long pause from throwing clips far across the
  // screen.
  double steps = std::min(kMaxStepsPerTick, elapsed / std::max(interval, 1));
  Turn turn(*this);
  // The cursor ends with the loop, so a sort that a callback asked for is done before the drawing
  // below, unless an outer walk is still running.
  for (Cursor walk(*this, List::Clips); walk.index < clips.size(); walk.Next()) {
    OClip* clip = clips[walk.index];
    if (clip->moving) {
      if (!clip->waypoints.empty()) {
        MoveAlongPath(clip, steps);
      } else {
        clip->x += clip->velocityX * steps;
        clip->y += clip->velocityY * steps;
        clip->depth += clip->velocityDepth * steps;
      }
    }
    // A callback may have removed the clip; the walk goes on with the one that took its place.
    if (walk.removed) continue;
    clip->Animate(elapsed);
    if (walk.removed) continue;
    // The screen hears of the expiry first, then the clip, unless the screen's handler removed it.
    // RemoveClip does nothing for a clip that is already gone.
    if (clip->lifetime == 0) {
      OnClipExpired(clip);
      if (!walk.removed) clip->OnExpire();
      RemoveClip(clip);
    }
  }
  // One-shot: clips have still moved and animated, but this tick draws nothing. Show sets it on
  // the screen below, whose tick may be the very one that opened the new screen and would
  // otherwise paint over it.
  if (skipNextDraw) {
    skipNextDraw = false;
    return;
  }
  if (redrawMode == kRedrawAll) {
    RedrawAll();
  } else if (redrawMode == kRedrawChanged) {
    RedrawChanged();
  }
}

int32_t OEngine::RestTime() {
  return 0;
}

bool OEngine::ClipsAtRest() const {
  if (skipNextDraw || sortWaiting || !dirtyRects.empty()) return false;
  for (const OClip* clip : clips) {
    if (clip->lifetime == 0 || clip->Animates()) return false;
    // The moving flag alone does not count: without waypoints and with all velocities zero, the
    // clip stays where it is.
    if (clip->moving && (!clip->waypoints.empty() || clip->velocityX != 0 || clip->velocityY != 0 ||
                         clip->velocityDepth != 0)) {
      return false;
    }
    // Changed since it was drawn: the next redraw would show it.
    if (clip->visible != clip->lastVisible || static_cast<int32_t>(clip->x) != clip->lastDrawnX ||
        static_cast<int32_t>(clip->y) != clip->lastDrawnY || FrameKey(clip) != clip->lastFrameKey) {
      return false;
    }
  }
  return true;
}

// Moves the clip straight towards its first waypoint by speed times steps. When it arrives, the
// rest of the step is not spent on the next waypoint.
void OEngine::MoveAlongPath(OClip* clip, double steps) {
  const Waypoint& target = clip->waypoints.front();
  double dx, dy;
  double toX = target.x - clip->x, toY = target.y - clip->y;
  // The two axis-aligned cases are handled apart because the slope below divides by toX.
  if (std::fabs(toY) < 0.00001) {
    dy = 0;
    dx = Sign(toX) * target.speed;
  } else if (std::fabs(toX) < 0.00001) {
    dx = 0;
    dy = Sign(toY) * target.speed;
  } else {
    // Splits the speed along the slope: for a target 3 right and 4 down at speed 5, k is 4/3, a is
    // sqrt(25 / (25/9)) = 3, so dx is 3 and dy is 4.
    double k = std::fabs(toY / toX);
    double a = std::sqrt(target.speed * target.speed / (k * k + 1));
    dx = Sign(toX) * a;
    dy = Sign(toY) * std::fabs(dx) * k;
  }
  dx *= steps;
  dy *= steps;
  // Squared lengths are compared, which needs no root. A step as long as the remaining distance or
  // longer lands exactly on the target, so the clip cannot overshoot and swing around it.
  if (toX * toX + toY * toY > dx * dx + dy * dy) {
    clip->x += dx;
    clip->y += dy;
    return;
  }
  // Copied because `target` refers to the front element, which pop_front destroys. The pop comes
  // before the callbacks, so they see only the waypoints still ahead.
  Waypoint reached = target;
  clip->x = reached.x;
  clip->y = reached.y;
  clip->waypoints.pop_front();
  if (!clip->waypoints.empty()) {
    clip->OnWaypoint(reached);
    // The clip's own handler may have removed it; the screen is then not told.
    if (Holds(clip)) OnClipWaypoint(clip, reached);
  } else {
    // With the path empty, the next tick would move the clip by its velocity, so that is cleared.
    // It happens before OnPathEnd so that a handler can set a new velocity and keep it.
    clip->velocityX = 0;
    clip->velocityY = 0;
    clip->OnPathEnd(reached);
    if (Holds(clip)) OnClipPathEnd(clip, reached);
  }
}

void OEngine::RemoveClip(OClip* clip) {
  if (!Holds(clip)) return;
  // The layers' area where they were last drawn and where they are now.
  for (OBitmap* layer : clip->layers) {
    if (!layer) continue;
    int32_t nowX = static_cast<int32_t>(layer->offsetX + clip->x);
    int32_t nowY = static_cast<int32_t>(layer->offsetY + clip->y);
    int32_t thenX = layer->offsetX + clip->lastDrawnX;
    int32_t thenY = layer->offsetY + clip->lastDrawnY;
    // One rectangle spans both places: a layer 20 wide, last drawn at 10 and now at 15, marks 10
    // to 35. The next RedrawChanged repaints it, since the clip itself will no longer be there to
    // report the change.
    dirtyRects.push_back(Rect{std::min(thenX, nowX), std::min(thenY, nowY),
                              std::max(thenX, nowX) + layer->Width(), std::max(thenY, nowY) + layer->Height()});
  }
  Unlist(clips, List::Clips, clip);
  Unlist(controls, List::Controls, clip);
  if (turns > 0) {
    removedClips.push_back(clip);
  } else {
    delete clip;
  }
}

void OEngine::RemoveControl(OClipControl* control) {
  RemoveClip(control);
}

void OEngine::SetClipVisible(OClip* clip, bool visible) {
  if (!clip) return;
  OClipControl* holder = FocusHolder();
  // Noted before the flag changes and acted on afterwards, so the focus walk already sees the
  // control as hidden.
  const bool hidesFocus = !visible && clip->visible && clip == holder;
  clip->visible = visible;
  if (hidesFocus) MoveFocusFrom(holder, 1);
}

void OEngine::SortClips() {
  // Reordering under a walk would make it skip or repeat clips, so the request is only recorded;
  // the Cursor destructor carries it out.
  for (const Cursor* cursor : cursors) {
    if (cursor->list == List::Clips) {
      sortWaiting = true;
      return;
    }
  }
  if (clips.size() > 16) Partition(clips, 0, static_cast<ptrdiff_t>(clips.size()) - 1);
  InsertionSort(clips);
}

// The area is in picture coordinates, while the part handed to the blit is in the layer's own.
// Without an area the whole layer is drawn.
void OEngine::DrawClip(OClip* clip, const Rect* area) {
  for (OBitmap* layer : clip->layers) {
    if (!layer) continue;
    double layerX = layer->offsetX + clip->x;
    double layerY = layer->offsetY + clip->y;
    int32_t left = static_cast<int32_t>(layerX);
    int32_t top = static_cast<int32_t>(layerY);
    Rect part{0, 0, layer->Width(), layer->Height()};
    if (area) {
      // Where the full redraw puts the layer (also above or left of the picture, where truncating the far
      // edge separately would lose a row or column).
      Rect placed{left, top, left + layer->Width(), top + layer->Height()};
      Rect visible = Intersection(placed, *area);
      if (IsEmpty(visible)) continue;
      // For a layer 20 wide placed at 10 and an area from 15 to 40, the visible stretch is 15 to
      // 30 and the part is columns 5 to 20 of the layer.
      part = Rect{visible.left - left, visible.top - top, visible.right - left, visible.bottom - top};
    }
    if (clip->subPixel) {
      picture->BlitFiltered(layer, layerX, layerY, area ? &part : nullptr);
    } else {
      picture->Blit(layer, left, top, area ? &part : nullptr);
    }
  }
}

void OEngine::RedrawAll() {
  if (!picture) return;
  picture->fillColor = static_cast<int32_t>(backgroundColor);
  picture->Fill();
  for (OClip* clip : clips) {
    clip->drawX = clip->lastDrawnX = static_cast<int32_t>(clip->x);
    clip->drawY = clip->lastDrawnY = static_cast<int32_t>(clip->y);
    // Record what the picture now shows, so that the next changed-rectangle pass starts from it.
    clip->lastVisible = clip->visible;
    clip->lastFrameKey = FrameKey(clip);
    if (clip->visible) DrawClip(clip, nullptr);
  }
  if (blitEnabled && window) window->BlitBitmap(picture.get(), x, y);
}

// A stored {0,0,10,10} and a new {5,5,20,20} become one {0,0,20,20}. Entries passed before the
// rectangle grew may still overlap it; that area is then painted twice.
void OEngine::MergeDirty(Rect rect) {
  // One pass: entries that overlap the growing rectangle join it; the others are not looked at again.
  for (auto it = dirtyRects.begin(); it != dirtyRects.end();) {
    if (Overlaps(*it, rect)) {
      rect = Rect{std::min(rect.left, it->left), std::min(rect.top, it->top), std::max(rect.right, it->right),
                  std::max(rect.bottom, it->bottom)};
      it = dirtyRects.erase(it);
    } else {
      ++it;
    }
  }
  if (!IsEmpty(rect)) dirtyRects.push_back(rect);
}

// Works in two passes: all changes are collected first, then painted, because a clip late in the
// list can uncover or cover ones drawn before it.
void OEngine::RedrawChanged() {
  if (!picture) return;
  for (OClip* clip : clips) {
    int32_t frameKey = FrameKey(clip);
    clip->drawX = static_cast<int32_t>(clip->x);
    clip->drawY = static_cast<int32_t>(clip->y);
    // Sub-pixel clips always count as changed, since a move by a fraction of a pixel does not show
    // in the truncated coordinates.
    bool changed = clip->subPixel || clip->lastVisible != clip->visible || clip->drawX != clip->lastDrawnX ||
                   clip->drawY != clip->lastDrawnY || frameKey != clip->lastFrameKey;
    if (changed) {
      if (clip->lastVisible) {
        MergeDirty(Rect{clip->lastDrawnX, clip->lastDrawnY, clip->lastDrawnX + clip->width,
                        clip->lastDrawnY + clip->height});
      }
      MergeDirty(Box(clip));
    }
    clip->lastDrawnX = clip->drawX;
    clip->lastDrawnY = clip->drawY;
    clip->lastVisible = clip->visible;
    clip->lastFrameKey = frameKey;
  }
  Rect whole{0, 0, picture->Width(), picture->Height()};
  picture->fillColor = static_cast<int32_t>(backgroundColor);
  for (const Rect& dirty : dirtyRects) {
    picture->Fill(dirty);
    // The fill wiped unchanged clips here as well, so every visible clip that meets the rectangle
    // is drawn again, in list order.
    for (OClip* clip : clips) {
      if (!clip->visible) continue;
      Rect area = Intersection(Box(clip), dirty);
      if (!IsEmpty(area)) DrawClip(clip, &area);
    }
  }
  if (blitEnabled && window) {
    for (const Rect& dirty : dirtyRects) {
      Rect shown = Intersection(dirty, whole);
      if (!IsEmpty(shown)) window->BlitBitmap(picture.get(), x, y, &shown);
    }
  }
  dirtyRects.clear();
}

void OEngine::RetirePicture() {
  // The move leaves `picture` null, so the reset below frees a bitmap only when no turn is open.
  if (turns > 0 && picture) retiredPictures.push_back(std::move(picture));
  picture.reset();
}

void OEngine::Show(OEngine** slot) {
  RetirePicture();
  picture = std::make_unique<OBitmap>(width, height);
  if (!slot) return;
  currentSlot = slot;
  screenBelow = *slot;
  *slot = this;
  // Drawing by the screen below would cover this one.
  if (screenBelow) screenBelow->skipNextDraw = true;
  SortClips();
  // After the sort, which would undo the focused control's place over its peers.
  focusRingShown = false;
  // SetFocus keeps the old holder when it refuses a control, so the focus is cleared first;
  // otherwise a reopened screen could keep the focus from its last showing.
  SetFocus(nullptr);
  SetFocus(InitialFocus());
  RedrawAll();
  if (sortWaiting) redrawAfterSort = true;
  int32_t pointerX = 0, pointerY = 0;
  if (window) window->GetCursorPosition(pointerX, pointerY);
  // Controls learn where the pointer rests at once, without waiting for the mouse to move.
  OnMouseMove(pointerX, pointerY);
}

void OEngine::Close(int32_t result) {
  RetirePicture();
  // A screen shown without a slot, or already closed, has no link to undo and reports nothing.
  if (!screenBelow || !currentSlot) return;
  // Forget the link first: the screen below may show this one again from OnChildClosed.
  OEngine* below = screenBelow;
  OEngine** slot = currentSlot;
  screenBelow = nullptr;
  currentSlot = nullptr;
  skipNextDraw = true;
  *slot = below;
  below->RedrawAll();
  int32_t pointerX = 0, pointerY = 0;
  if (window) window->GetCursorPosition(pointerX, pointerY);
  below->OnMouseMove(pointerX, pointerY);
  // Reported last, because the handler may open another screen, which the redraw of the one below
  // would then cover.
  below->OnChildClosed(this, result);
}

OClipControl* OEngine::OnMouseMove(int32_t mouseX, int32_t mouseY) {
  OClipControl* result = nullptr;
  WalkControls([&](Cursor& walk) {
    OClipControl* control = controls[walk.index];
    // Every visible control is told, even after one has answered, so that those the pointer has
    // left can notice it.
    if (control->visible && control->OnMouseMove(mouseX - x, mouseY - y, leftButtonDown)) result = control;
  });
  return Holds(result) ? result : nullptr;
}

int32_t OEngine::OnRightButtonDown(int32_t, int32_t) {
  return 0;
}

int32_t OEngine::OnMouseWheel(int32_t, int32_t, int32_t) {
  return 0;
}

int32_t OEngine::OnRightButtonUp(int32_t, int32_t) {
  return 0;
}

OClipControl* OEngine::OnMouseDown(int32_t mouseX, int32_t mouseY) {
  leftButtonDown = true;
  OClipControl* result = nullptr;
  WalkControls([&](Cursor& walk) {
    OClipControl* control = controls[walk.index];
    if (control->visible && control->OnMouseDown(mouseX - x, mouseY - y)) result = control;
  });
  if (!Holds(result)) return nullptr;
  // The keys go on from what the player last pressed, whichever way it was pressed.
  if (result->TakesFocus()) SetFocus(result);
  return result;
}

OClipControl* OEngine::OnMouseUp(int32_t mouseX, int32_t mouseY) {
  leftButtonDown = false;
  OClipControl* result = nullptr;
  bool clicked = false;
  WalkControls([&](Cursor& walk) {
    if (clicked) return;
    OClipControl* control = controls[walk.index];
    // During a key press only the pressed control hears the release, so others under or near that
    // point do not react.
    if (pressOnly && control != pressOnly) return;
    bool over = control->visible && control->OnMouseUp(mouseX - x, mouseY - y);
    // A control that its own release took off the screen neither clicks nor answers.
    if (walk.removed) return;
    if (over) {
      result = control;
      if (control->pressed) {
        // The press is used up by this click, also on controls after it; a later release alone clicks nothing.
        for (OClipControl* other : controls) other->pressed = false;
        clicked = true;
        OnButtonClick(control);
        return;
      }
    }
    // A release elsewhere drops the press, so a later release over this control is no click.
    control->pressed = false;
  });
  // The click may have taken the control off the screen: then it is no longer the caller's to use.
  return Holds(result) ? result : nullptr;
}

int32_t OEngine::OnKeyDown(int32_t key, int32_t modifiers) {
  OClipControl* focus = FocusedControl();
  if ((modifiers & ModCtrl) && (key == 'V' || key == vk::Insert || key == vk::Numpad0)) {
    char text[101];
    if (window) {
      window->GetClipboardText(text, 100);
    } else {
      text[0] = 0;
    }
    if (!focus) return 0;
    Turn turn(*this);
    // The control may leave the screen while it takes the characters: the rest then go nowhere.
    for (const char* c = text; *c && Holds(focus); ++c) focus->OnChar(static_cast<uint8_t>(*c), 0);
    return 1;
  }
  if (!focus) return 0;
  // The control may remove itself in its own key handler; the turn keeps it alive until the call
  // has returned.
  Turn turn(*this);
  return focus->OnKeyDown(key, modifiers) != 0 ? 1 : 0;
}

void OEngine::DrawOverPeers(OClip* clip) {
  // Not while the clips are walked: the walk would lose its place.
  for (const Cursor* cursor : cursors) {
    if (cursor->list == List::Clips) return;
  }
  // Peers are found as neighbours in the list, so this relies on the clips being sorted. With A,
  // B, C at depth 1 and D at 0, raising A gives B, C, A, D.
  auto at = std::find(clips.begin(), clips.end(), clip);
  if (at == clips.end()) return;
  auto last = at;
  while (last + 1 != clips.end() && (*(last + 1))->depth == clip->depth) ++last;
  std::rotate(at, at + 1, last + 1);
}

int32_t OEngine::OnKeyUp(int32_t, int32_t) {
  return 0;
}

// Called while the controls are still being walked, so an override may remove the button or close
// the screen; the walk's turn delays the deletion.
void OEngine::OnButtonClick(OClipControl*) {}

void OEngine::OnChar(int32_t character, int32_t modifiers) {
  if (OClipControl* focus = FocusedControl()) {
    Turn turn(*this);
    // Only the low byte is passed on: 0x141 arrives as 0x41.
    focus->OnChar(character & 0xFF, modifiers);
  }
}

int32_t PadKey(PadButton button) {
  switch (button) {
    case PadButton::DpadUp: return vk::Up;
    case PadButton::DpadDown: return vk::Down;
    case PadButton::DpadLeft: return vk::Left;
    case PadButton::DpadRight: return vk::Right;
    case PadButton::A: return vk::Enter;
    case PadButton::B: return vk::Escape;
    default: return 0;
  }
}

// Goes through the virtual key handlers, so a screen that overrides those answers the pad too.
// Buttons that PadKey maps to 0 are ignored.
void OEngine::OnPadButton(int32_t, PadButton button, bool down) {
  const int32_t key = PadKey(button);
  if (key == 0) return;
  if (down) {
    OnKeyDown(key, 0);
  } else {
    OnKeyUp(key, 0);
  }
}

void OEngine::OnPadAxis(int32_t, PadAxis, int32_t) {}

void OEngine::OnChildClosed(OEngine*, int32_t) {}

void OEngine::OnClipExpired(OClip*) {}

// Called after the clip's own OnWaypoint, for each waypoint but the last; reaching that one calls
// OnClipPathEnd instead.
void OEngine::OnClipWaypoint(OClip*, const Waypoint&) {}

void OEngine::OnClipPathEnd(OClip*, const Waypoint&) {}
