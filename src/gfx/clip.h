// Clips: pictures or animations with a position, frames or sub-clips, frame actions and waypoints.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "gfx/bitmap.h"

struct Waypoint {
  double x = 0;
  double y = 0;
  double depth = 0;
  double speed = 0;  // pixels per motion step
};

// What a frame does when its time is up (the frameAction of its bitmap).
enum FrameAction : int32_t {
  kFrameNext = 0,
  kFrameStop = 1,
  kFrameDie = 2,
  kFrameGoTo = 3,
  kFrameGoToAndStop = 4,
  kFrameEvent = 5,
};

class OClip {
 public:
  OClip();
  // All defaults, then CopyFrom(other).
  explicit OClip(const OClip* other);
  OClip(const OClip&) = delete;
  OClip& operator=(const OClip&) = delete;

  virtual ~OClip();
  // Replaces the content with a clip file's; false when the file is missing or damaged.
  // Reads a clip file; a picture file under clp/ is read from the language's own folder (see
  // SetPictureLanguage) when that folder has it.
  virtual bool Load(const std::string& path);
  // Frames share the other's pixels; position, flags, timing and waypoints get their defaults.
  virtual void CopyFrom(const OClip* other);
  virtual void OnWaypoint(const Waypoint& waypoint);
  virtual void OnPathEnd(const Waypoint& waypoint);
  virtual void OnFrameEvent(int32_t argument1, int32_t argument2);
  virtual void OnExpire();
  virtual void Animate(int32_t elapsed);
  // Whether Animate may still change anything (a frame, the lifetime, a frame event), however long it runs.
  virtual bool Animates() const;
  virtual void OnFrameChanged();

  // Deletes the sub-clips and frames (last first) and empties layers.
  void Clear();
  // Empties the clip and puts every field back to its default; the parent and the waypoints stay.
  void Reset();
  // Takes ownership; a clip with sub-clips is emptied first; null adds nothing.
  void AddFrame(OBitmap* bitmap);
  // A clip with frames is emptied first; the new sub-clip is owned by this clip.
  OClip* AddSubClip();
  // Out-of-range values select frame 0 or sub-clip 0; subClip -1 keeps the current sub-clip.
  void SetFrame(int32_t frame, int32_t subClip = -1);
  void SetColorKeyAll(int32_t color);
  void SetBlendLevelAll(int32_t level);
  void AddWaypoint(double x, double y, double depth, double speed, bool clearFirst);

  int32_t width = 0;
  int32_t height = 0;
  double x = 0;
  double y = 0;
  double depth = 0;  // larger lies further back
  double velocityX = 0;
  double velocityY = 0;
  double velocityDepth = 0;
  int32_t frameIndex = 0;
  int32_t frameCount = 0;
  int32_t subClipIndex = 0;
  int32_t subClipCount = 0;
  bool visible = true;
  bool stopped = false;  // suspends the frame actions that advance
  bool moving = true;
  bool subPixel = false;
  std::vector<OBitmap*> frames;
  std::vector<OClip*> subClips;
  OClip* parent = nullptr;
  // What is drawn, in order; entry 0 is the frame shown (owned through frames, not here).
  std::vector<OBitmap*> layers{nullptr};
  int32_t lifetime = -1;  // ms; -1 unlimited, 0 expired
  std::function<void(OClip*)> onFrameChanged;
  int32_t frameDuration = 100;  // ms; 0 = does not animate
  // Redraw bookkeeping, written only by the screen.
  int32_t lastDrawnX = 0;
  int32_t lastDrawnY = 0;
  bool lastVisible = false;
  int32_t drawX = 0;
  int32_t drawY = 0;
  int32_t lastFrameKey = 0;
  int32_t frameTime = 0;
  std::deque<Waypoint> waypoints;

 private:
  void ShowLayer(OBitmap* bitmap);
  void NotifyFrameChanged();
  void RunFrameAction(const OBitmap& frame);
};

// The language whose own pictures replace the English ones: clp/<language>/<file> is read in place of clp/<file>
// when it exists. Only pictures that hold words have such copies. "" is English.
void SetPictureLanguage(const std::string& language);
