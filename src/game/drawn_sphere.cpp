// A drawn sphere's picture, its movement and its fades, timed only by the milliseconds each tick passes in.
#include "game/drawn_sphere.h"

#include <algorithm>
#include <cmath>

#include "app/engine.h"
#include "gfx/clip.h"
#include "model/definitions.h"
#include "model/geometry.h"

namespace {

// The game's own animations never jump further than this in one tick, however long the tick was.
constexpr int32_t kLongestStepMs = 30;
// A sphere picture's half size: the target of a movement is the picture's top-left corner.
constexpr double kHalfSphere = 15.0;
constexpr int32_t kInvisible = 255;

// Transparency change of one tick; at least one level, so a fade always ends.
int32_t fadeStep(int32_t ms, double fadeRate, bool calm) {
  return std::max(1, static_cast<int32_t>(ms * fadeRate * (calm ? 2.0 : 1.0)));
}

}  // namespace

RDrawnSphere::RDrawnSphere(const GameSpeed& pace, OEngine* engine, const OClip* pictures)
    : pace_(pace), engine_(engine) {
  if (engine_ == nullptr || pictures == nullptr) return;
  auto* clip = new OClip(pictures);
  // The sphere moves itself (tick); the screen must not move it a second time. It shows no colour yet.
  clip->moving = false;
  clip->visible = false;
  if (engine_->AddClip(clip)) {
    clip_ = clip;
  } else {
    delete clip;
  }
}

RDrawnSphere::~RDrawnSphere() {
  if (clip_ != nullptr) engine_->RemoveClip(clip_);
}

void RDrawnSphere::moveTo(double x, double y) {
  target_x = x - kHalfSphere;
  target_y = y - kHalfSphere;
  done = false;
  mode = kMoving;
}

void RDrawnSphere::moveToCell(int32_t col, int32_t row) {
  const PointD c = cellCentre(col, row);
  moveTo(c.x, c.y);
}

void RDrawnSphere::placeAt(double x, double y) {
  if (clip_ == nullptr) return;
  const int32_t half = clip_->width / 2;
  clip_->x = x - half;
  clip_->y = y - half;
}

void RDrawnSphere::placeAtCell(int32_t col, int32_t row) {
  const PointD c = cellCentre(col, row);
  placeAt(c.x, c.y);
}

void RDrawnSphere::showColor(int32_t c) {
  color_ = c;
  if (clip_ == nullptr) return;
  clip_->visible = c != 0 && transparency_ < kInvisible;
  if (c != 0) clip_->SetFrame(c - 1);
}

void RDrawnSphere::startVanish() {
  alpha = 0;
  done = false;
  mode = kVanishing;
}

void RDrawnSphere::startAppear() {
  alpha = kInvisible;
  done = false;
  mode = kAppearing;
  applyTransparency(kInvisible);
}

void RDrawnSphere::changeColor(int32_t c) {
  pending_color = c;
  startVanish();
  follow_up = kReappear;
}

void RDrawnSphere::makeOpaque() { applyTransparency(0); }

void RDrawnSphere::finish() {
  done = true;
  mode = kIdle;
  follow_up = 0;
}

// A fully transparent sphere is not drawn at all, which also spares the screen the blending.
void RDrawnSphere::applyTransparency(int32_t level) {
  level = std::clamp(level, 0, kInvisible);
  const bool visible = color_ != 0 && level < kInvisible;
  // Setting the blend level makes the screen repaint the sphere; an unchanged one need not be.
  if (clip_ != nullptr && (level != transparency_ || clip_->visible != visible)) {
    clip_->visible = visible;
    clip_->SetBlendLevelAll(level);
  }
  transparency_ = level;
}

void RDrawnSphere::moveStep(int32_t ms) {
  if (clip_ == nullptr) {
    done = true;
    return;
  }
  const double dx = target_x - clip_->x, dy = target_y - clip_->y;
  const double remaining = std::hypot(dx, dy);
  // Speeds are pixels per 10 ms step of the screen's motion.
  const double step = std::max(pace_.flight_speed, 0.1) * ms / 10.0;
  if (remaining <= step || remaining < 0.001) {
    clip_->x = target_x;
    clip_->y = target_y;
    done = true;
    return;
  }
  clip_->x += dx / remaining * step;
  clip_->y += dy / remaining * step;
}

bool sphereAtRest(const RDrawnSphere* sphere) {
  return sphere == nullptr || sphere->mode == RDrawnSphere::kIdle;
}

void RDrawnSphere::tick(int32_t ms) {
  if (mode == kIdle) return;
  ms = std::max(ms, 0);
  if (delay > 0) {
    delay -= ms;
    if (delay > 0) return;
  }
  ms = std::min(ms, kLongestStepMs);
  switch (mode) {
    case kMoving:
      moveStep(ms);
      break;
    case kVanishing:
      applyTransparency(alpha);
      alpha += fadeStep(ms, pace_.fade_rate, calm);
      if (alpha >= kInvisible + 1) {
        applyTransparency(kInvisible);
        done = true;
      }
      break;
    case kAppearing:
      applyTransparency(alpha);
      alpha -= fadeStep(ms, pace_.fade_rate, calm);
      if (alpha < 0) {
        applyTransparency(0);
        done = true;
      }
      break;
    default:
      done = true;
      break;
  }
  if (!done) return;
  if (follow_up == kReappear && mode == kVanishing) {
    showColor(pending_color);
    startAppear();
    follow_up = 0;
  } else {
    mode = kIdle;
  }
}
