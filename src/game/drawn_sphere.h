// One drawn sphere: a copy of a sphere picture on the game screen that moves, fades out and fades in.
#pragma once

#include <cstdint>

#include "model/definitions.h"

class OClip;
class OEngine;

class RDrawnSphere;
// No sphere, or one that neither moves nor fades.
bool sphereAtRest(const RDrawnSphere* sphere);

class RDrawnSphere {
 public:
  enum Mode : int32_t { kIdle = 0, kMoving = 1, kVanishing = 2, kAppearing = 3 };
  // follow_up after a fade-out: change to pending_color and fade in again.
  static constexpr int32_t kReappear = 4;

  // Adds a copy of the pictures (one frame per colour) to the screen at (0, 0). Pictures that cannot be shown
  // (none loaded) leave the sphere without a clip: it then animates all the same but draws nothing. The sphere
  // moves and fades at pace, its board's, which must outlive it.
  RDrawnSphere(const GameSpeed& pace, OEngine* engine, const OClip* pictures);
  // Takes the sphere's picture off the screen.
  virtual ~RDrawnSphere();
  RDrawnSphere(const RDrawnSphere&) = delete;
  RDrawnSphere& operator=(const RDrawnSphere&) = delete;

  // (x, y) is where the picture's centre goes.
  void moveTo(double x, double y);
  void moveToCell(int32_t col, int32_t row);
  void placeAt(double x, double y);
  void placeAtCell(int32_t col, int32_t row);
  // Colour 0 hides the sphere; colour c shows frame c - 1.
  void showColor(int32_t c);
  void startVanish();
  void startAppear();
  void changeColor(int32_t c);
  void makeOpaque();
  void finish();
  void tick(int32_t ms);

  OClip* clip() const { return clip_; }
  int32_t color() const { return color_; }
  // 0 opaque .. 255 invisible, as last applied to the picture.
  int32_t transparency() const { return transparency_; }

  double target_x = 0;
  double target_y = 0;
  int32_t alpha = 0;
  int32_t pending_color = 0;
  int32_t mode = kIdle;
  int32_t follow_up = 0;
  bool done = true;
  int32_t delay = 0;
  // Calm effects: every fade takes half as long.
  bool calm = false;

 private:
  void applyTransparency(int32_t level);
  void moveStep(int32_t ms);

  const GameSpeed& pace_;
  OEngine* engine_;
  OClip* clip_ = nullptr;
  int32_t color_ = 0;
  int32_t transparency_ = 0;
};
