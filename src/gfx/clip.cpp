// Clips: frames and sub-clips, frame actions, copying and waypoints.
#include "gfx/clip.h"

#include <algorithm>

// Runs clips as owners of either frames or sub-clips, with AddFrame and AddSubClip emptying the
// clip before it would hold both. Animate gathers elapsed time and, when the shown frame's time is
// up, runs that frame's action, which may lead back into SetFrame. A sub-clip passes its picture,
// its frame notifications and its stopped flag up to its parent, so the parent's layer 0 follows
// the sequence being played.
OClip::OClip() = default;

OClip::OClip(const OClip* other) { CopyFrom(other); }

OClip::~OClip() { Clear(); }

// Hooks that do nothing by default. Frame events and expiry go to the parent when there is one, so
// an override belongs on the outer clip, not on its sub-clips.
void OClip::OnWaypoint(const Waypoint&) {}
void OClip::OnPathEnd(const Waypoint&) {}
void OClip::OnFrameEvent(int32_t, int32_t) {}
void OClip::OnExpire() {}
void OClip::OnFrameChanged() {}

void OClip::Clear() {
  while (!subClips.empty()) {
    delete subClips.back();
    subClips.pop_back();
  }
  while (!frames.empty()) {
    delete frames.back();
    frames.pop_back();
  }
  // The entries point to bitmaps owned through frames, here or in a sub-clip, so they must not
  // outlive the deletions above.
  layers.clear();
}

void OClip::Reset() {
  Clear();
  width = height = 0;
  x = y = depth = 0;
  velocityX = velocityY = velocityDepth = 0;
  frameIndex = frameCount = subClipIndex = subClipCount = 0;
  visible = true;
  stopped = false;
  moving = true;
  subPixel = false;
  layers.assign(1, nullptr);
  lifetime = -1;
  onFrameChanged = nullptr;
  frameDuration = 100;
  lastDrawnX = lastDrawnY = 0;
  lastVisible = false;
  drawX = drawY = 0;
  lastFrameKey = 0;
  frameTime = 0;
}

void OClip::ShowLayer(OBitmap* bitmap) {
  if (layers.empty()) {
    layers.push_back(bitmap);
  } else {
    layers[0] = bitmap;
  }
}

void OClip::NotifyFrameChanged() {
  OnFrameChanged();
  if (onFrameChanged) onFrameChanged(this);
}

void OClip::AddFrame(OBitmap* bitmap) {
  // This comes before the null test, so even a null bitmap empties a clip that has sub-clips.
  if (!subClips.empty()) Reset();
  if (!bitmap) return;
  frames.push_back(bitmap);
  // The size grows to cover the largest frame each way: frames of 40x10 and 20x30 give 40x30.
  width = std::max(width, bitmap->Width());
  height = std::max(height, bitmap->Height());
  frameCount = static_cast<int32_t>(frames.size());
  ShowLayer(frames.front());
  if (parent) {
    parent->width = std::max(parent->width, bitmap->Width());
    parent->height = std::max(parent->height, bitmap->Height());
    parent->ShowLayer(layers[0]);
  }
}

OClip* OClip::AddSubClip() {
  if (!frames.empty()) Reset();
  auto* clip = new OClip;
  clip->parent = this;
  subClips.push_back(clip);
  subClipCount = static_cast<int32_t>(subClips.size());
  return clip;
}

void OClip::SetFrame(int32_t frame, int32_t subClip) {
  if (!frames.empty()) {
    frameTime = 0;
    // Falling back to 0 is what makes a sequence loop: with three frames, advancing from 2 asks
    // for 3 and gets 0.
    frameIndex = (frame < 0 || frame >= frameCount) ? 0 : frame;
    NotifyFrameChanged();
    // Looked up after the notification, because a handler may have changed frameIndex or the
    // frames; the index is clamped again to the current count.
    OBitmap* shown = frames[static_cast<size_t>(std::min<int32_t>(frameIndex, static_cast<int32_t>(frames.size()) - 1))];
    ShowLayer(shown);
    if (parent) {
      parent->ShowLayer(shown);
      parent->NotifyFrameChanged();
    }
    return;
  }
  if (subClips.empty()) return;
  subClipCount = static_cast<int32_t>(subClips.size());
  if (subClip != -1) subClipIndex = (subClip < 0 || subClip >= subClipCount) ? 0 : subClip;
  // An index kept by -1 may no longer fit the sub-clips, so it is checked too.
  if (subClipIndex < 0 || subClipIndex >= subClipCount) subClipIndex = 0;
  OClip* current = subClips[static_cast<size_t>(subClipIndex)];
  frameCount = current->frameCount;
  // A sub-clip with frames sets this clip's layer 0 and notifies it from in here, while frameIndex
  // is still the old one; the notification below comes with the new index.
  current->SetFrame(frame, -1);
  frameIndex = current->frameIndex;
  NotifyFrameChanged();
}

void OClip::Animate(int32_t elapsed) {
  if (frameDuration == 0) return;
  // Only a positive lifetime counts down, so -1 stays unlimited; 30 ms left with 50 elapsed gives
  // 0.
  if (lifetime > 0) lifetime = std::max(lifetime - elapsed, 0);
  if (frames.empty()) {
    if (!subClips.empty() && subClipIndex >= 0 && subClipIndex < static_cast<int32_t>(subClips.size())) {
      subClips[static_cast<size_t>(subClipIndex)]->Animate(elapsed);
    }
    return;
  }
  frameTime += elapsed;
  if (frameTime < frameDuration) return;
  // Sub-clips share one stop state through the parent: it is read before the action and written
  // back after it, so a stop holds when another sequence takes over.
  if (parent) stopped = parent->stopped;
  if (frameIndex >= 0 && frameIndex < static_cast<int32_t>(frames.size())) RunFrameAction(*frames[static_cast<size_t>(frameIndex)]);
  if (parent) parent->stopped = stopped;
  // At most one action runs per call and the surplus is dropped: 250 ms against a duration of 100
  // advances one frame, not two.
  frameTime = 0;
}

bool OClip::Animates() const {
  if (frameDuration == 0) return false;
  if (lifetime > 0) return true;
  if (frames.empty()) {
    return subClipIndex >= 0 && subClipIndex < static_cast<int32_t>(subClips.size()) &&
           subClips[static_cast<size_t>(subClipIndex)]->Animates();
  }
  if (frameIndex < 0 || frameIndex >= static_cast<int32_t>(frames.size())) return false;
  // A sub-clip's actions follow its parent's stop (Animate copies it before the action).
  const bool halted = parent ? parent->stopped : stopped;
  switch (frames[static_cast<size_t>(frameIndex)]->frameAction) {
    case kFrameNext:
      return !halted && frames.size() >= 2;
    case kFrameStop:
    case kFrameGoTo:
      return !halted;
    // These act even on a stopped clip, as RunFrameAction does not test the flag for them.
    case kFrameGoToAndStop:
    case kFrameDie:
    case kFrameEvent:
      return true;
    default:
      return false;
  }
}

void OClip::RunFrameAction(const OBitmap& frame) {
  const int32_t arg1 = frame.actionArg1;
  const int32_t arg2 = frame.actionArg2;
  auto next = [this] {
    if (!stopped && frames.size() >= 2) SetFrame(frameIndex + 1, -1);
  };
  // Go-to actions address the parent's sequences unless arg2 holds the value that means "this sequence".
  auto goTo = [this, arg1, arg2](int32_t selfValue) {
    // In a sub-clip, arg1 = 2 and arg2 = 1 show frame 2 of the parent's sub-clip 1. Without a
    // parent, arg2 is ignored.
    if (parent && arg2 != selfValue) {
      parent->SetFrame(arg1, arg2);
    } else {
      SetFrame(arg1, -1);
    }
  };
  switch (frame.frameAction) {
    case kFrameNext:
      next();
      break;
    case kFrameStop:
      stopped = true;
      break;
    case kFrameDie: {
      OClip* owner = parent ? parent : this;
      owner->lifetime = 0;
      owner->OnExpire();
      break;
    }
    case kFrameGoTo:
      if (!stopped) goTo(-1);
      break;
    case kFrameGoToAndStop:
      // Here 1000 means this sequence, while -1 goes to the parent and keeps its current sub-clip.
      goTo(1000);
      stopped = true;
      break;
    case kFrameEvent:
      (parent ? parent : this)->OnFrameEvent(arg1, arg2);
      // A stopped clip still reports the event; only the advance is held back.
      next();
      break;
    default:
      break;
  }
}

void OClip::CopyFrom(const OClip* other) {
  if (!other || (!other->frames.empty() && !other->subClips.empty())) return;
  Reset();
  width = other->width;
  height = other->height;
  for (const OBitmap* source : other->frames) {
    auto* frame = new OBitmap(*source);
    // OBitmap's copy constructor leaves the action at its defaults, so it is carried over by hand.
    frame->frameAction = source->frameAction;
    frame->actionArg1 = source->actionArg1;
    frame->actionArg2 = source->actionArg2;
    frames.push_back(frame);
  }
  frameCount = static_cast<int32_t>(frames.size());
  if (!frames.empty()) ShowLayer(frames.front());
  for (const OClip* source : other->subClips) {
    auto* clip = new OClip(source);
    // Linked only after its content is copied, so the copying does not touch this clip's size or
    // layers.
    clip->parent = this;
    subClips.push_back(clip);
  }
  subClipCount = static_cast<int32_t>(subClips.size());
  if (frames.empty() && !subClips.empty()) {
    frameCount = subClips.front()->frameCount;
    if (frameCount != 0 && !subClips.front()->frames.empty()) ShowLayer(subClips.front()->frames.front());
  }
}

void OClip::SetColorKeyAll(int32_t color) {
  // With -1, each frame takes its own top-left pixel's colour, so the keys may differ between
  // frames.
  for (OBitmap* frame : frames) frame->SetColorKey(color);
  for (OClip* clip : subClips) clip->SetColorKeyAll(color);
}

void OClip::SetBlendLevelAll(int32_t level) {
  for (OBitmap* frame : frames) frame->blendLevel = level;
  for (OClip* clip : subClips) clip->SetBlendLevelAll(level);
  // The screen sees the change only through this clip's own bookkeeping.
  lastVisible = false;
}

void OClip::AddWaypoint(double wx, double wy, double wdepth, double speed, bool clearFirst) {
  if (clearFirst) waypoints.clear();
  waypoints.push_back(Waypoint{wx, wy, wdepth, speed});
}
