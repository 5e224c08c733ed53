// Aiming: the shooters' aims turned and kept in range, the mark that circles the shooter to move, and the dotted
// guide traced by the model's own shot tracer on a copy of the board.
#include "game/aim.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "app/engine.h"
#include "model/field.h"
#include "model/path.h"
#include "model/report.h"
#include "model/shooter.h"
#include "screens/layout.h"

namespace {

// Keeps one angle per shooter, in radians clockwise from straight up, and draws the one asked for.
// reset gives the angles their starting values for a board, then turn and aimAt change them. show
// compares what it is asked to draw with what it drew last and, on a difference, moves the mark
// and traces or hides the guide. A trace leaves its result in line_ and resting_, from which
// placeDots sets out the dots and the ring. Clips are made when first needed, then hidden and
// reused until the destructor removes them.
constexpr double kPi = std::numbers::pi;
// In front of the spheres, the sparkles and the counters; the mark in front of the guide.
constexpr double kMarkDepth = -13;
constexpr double kGuideDepth = -12;
// Dots far enough apart to read as a dotted line over the spheres; the first one clear of the mark.
constexpr double kDotSpacing = 12.0;
constexpr double kFirstDot = layout::kAimMarkRadius + 12.0;
// The dots end short of the ring round the cell of rest.
constexpr double kRingClearance = layout::kAimRingSize / 2.0 + 2.0;
// A sphere that would be lost can bounce round the board for thousands of pixels: the guide shows its first 1900.
constexpr int32_t kMostDots = 160;

double radians(double degrees) { return degrees * kPi / 180.0; }

void ignoreFault(const char*) {}

}  // namespace

double stickDegreesLeftPerSecond(int32_t value) {
  const double push = std::fabs(static_cast<double>(value));
  if (push <= kStickDeadZone) return 0.0;
  // The cap matters for -32768, whose push past the dead zone, 24768, is one more than the
  // divisor. A value of -20384 gives 12384 / 24767, about 0.5, and so 30 degrees per second to the
  // left.
  const double t = std::min(1.0, (push - kStickDeadZone) / (32767.0 - kStickDeadZone));
  const double speed = kStickTopDegreesPerSecond * t * t;
  return value < 0 ? speed : -speed;
}

double clockwiseOfLeft(const RShooter& shooter, double degreesLeft) {
  return shooter.position.y > boardCentre.y ? -degreesLeft : degreesLeft;
}

RAim::RAim(OEngine* screen, const AimPictures* pictures) : screen_(screen), pictures_(pictures) {}

RAim::~RAim() {
  if (screen_ == nullptr) return;
  for (OClip* dot : dots_) screen_->RemoveClip(dot);
  if (ring_ != nullptr) screen_->RemoveClip(ring_);
  if (mark_ != nullptr) screen_->RemoveClip(mark_);
}

// Returns null without a screen or when the screen refuses the clip, which is then still ours to
// delete. The clip starts hidden, so it is not seen before it is placed; callers sort the screen's
// clips after adding.
OClip* RAim::addClip(const OClip& pictures, double depth) {
  if (screen_ == nullptr) return nullptr;
  auto* clip = new OClip(&pictures);
  clip->moving = false;
  clip->visible = false;
  clip->depth = depth;
  if (!screen_->AddClip(clip)) {
    delete clip;
    return nullptr;
  }
  return clip;
}

void RAim::reset(const RField& field) {
  for (int32_t i = 0; i < kSectorCount; ++i) {
    const RShooter& shooter = *field.shooters[i];
    angles_[i] = shooter.angleTowards(boardCentre.x, boardCentre.y)
                     .value_or((shooter.angle_min + shooter.angle_max) / 2.0);
  }
}

double RAim::angle(int32_t shooter) const {
  return shooter >= 0 && shooter < kSectorCount ? angles_[shooter] : 0.0;
}

bool RAim::aimAt(const RShooter& shooter, double angle) {
  // A NaN would pass through the clamp and never equal itself, so showing would report a change on
  // every call.
  if (shooter.side < 0 || shooter.side >= kSectorCount || !std::isfinite(angle)) return false;
  const double kept = std::clamp(angle, shooter.angle_min, shooter.angle_max);
  // At the end of the range a further turn is clamped back to the same angle and reports no
  // change.
  if (kept == angles_[shooter.side]) return false;
  angles_[shooter.side] = kept;
  return true;
}

bool RAim::turn(const RShooter& shooter, double degreesLeft) {
  if (shooter.side < 0 || shooter.side >= kSectorCount) return false;
  return aimAt(shooter, angles_[shooter.side] + radians(clockwiseOfLeft(shooter, degreesLeft)));
}

bool RAim::showing(const RField& field, int32_t shooter) const {
  if (shooter < 0 || shooter >= kSectorCount) return shown_shooter_ < 0;
  // Exact comparison works because shown_angle_ is a copy of the stored angle. The cells count
  // only with the guide on, as the mark does not depend on them.
  return shooter == shown_shooter_ && angles_[shooter] == shown_angle_ && guide_ == shown_guide_ &&
         (!guide_ || std::memcmp(shown_cells_, field.sphere_colors, sizeof shown_cells_) == 0);
}

void RAim::show(const RField& field, int32_t shooter) {
  if (showing(field, shooter)) return;
  if (shooter < 0 || shooter >= kSectorCount) {
    if (mark_ != nullptr) mark_->visible = false;
    hideGuide();
    shown_shooter_ = -1;
    return;
  }
  const double angle = angles_[shooter];
  showMark(*field.shooters[shooter], angle);
  if (guide_) {
    traceGuide(field, shooter);
  } else {
    hideGuide();
  }
  shown_shooter_ = shooter;
  shown_angle_ = angle;
  shown_guide_ = guide_;
  std::memcpy(shown_cells_, field.sphere_colors, sizeof shown_cells_);
}

void RAim::showMark(const RShooter& shooter, double angle) {
  if (mark_ == nullptr && pictures_ != nullptr) {
    mark_ = addClip(pictures_->mark, kMarkDepth);
    if (mark_ != nullptr) screen_->SortClips();
  }
  if (mark_ == nullptr) return;
  double turned = std::fmod(angle, 2.0 * kPi);
  // fmod keeps the sign of the angle, so -90 degrees becomes 270 here. An angle just short of a
  // full turn can round up to kAimMarkFrames, which the remainder below brings back to frame 0.
  if (turned < 0) turned += 2.0 * kPi;
  const auto frame = static_cast<int32_t>(std::lround(turned / (2.0 * kPi) * layout::kAimMarkFrames));
  mark_->SetFrame(frame % layout::kAimMarkFrames);
  const double x = shooter.position.x + layout::kAimMarkRadius * std::sin(angle);
  const double y = shooter.position.y - layout::kAimMarkRadius * std::cos(angle);
  mark_->x = std::round(x - mark_->width / 2.0);
  mark_->y = std::round(y - mark_->height / 2.0);
  mark_->visible = true;
}

void RAim::traceGuide(const RField& field, int32_t shooter) {
  if (scratch_ == nullptr) scratch_ = std::make_unique<RField>(field.rules());
  scratch_->copyFrom(field);
  // Only the copy's shooter is turned and traced, so aiming leaves the played board as it was.
  RShooter& trial = *scratch_->shooters[shooter];
  trial.angle = angles_[shooter];
  // A fault of the tracer is told when the shot is fired, not at every angle the player passes while aiming.
  const ModelErrorHandler previous = setModelErrorHandler(ignoreFault);
  trial.tracePath();
  setModelErrorHandler(previous);
  line_.assign(trial.path, trial.path + trial.path_count);
  resting_.reset();
  if (trial.shot_result == kShotLanded) {
    resting_ = CellPos{static_cast<int8_t>(trial.target_col), static_cast<int8_t>(trial.target_row)};
    // Makes the cell's centre the last point of the line; placeDots measures its distance to the
    // ring from there.
    line_.push_back(cellCentre(trial.target_col, trial.target_row));
  }
  placeDots();
}

void RAim::placeDots() {
  std::vector<PointD> at;
  const size_t segments = line_.empty() ? 0 : line_.size() - 1;
  // Both are distances from the start of the whole line, so the spacing carries on round a bounce:
  // if a leg ends at 100 and the next dot is due at 105, it falls 5 pixels into the following leg.
  double travelled = 0, next = kFirstDot;
  bool done = false;
  for (size_t i = 0; i < segments && !done; ++i) {
    const PointD a = line_[i], b = line_[i + 1];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // Only the legs into the cell of rest come near the ring.
    const bool intoTheCell = resting_ && i + 2 >= segments;
    // A leg of no length never gets in, because next is already beyond travelled; the division by
    // length relies on this.
    while (next <= travelled + length && !done) {
      const double t = (next - travelled) / length;
      const PointD p{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
      const PointD& cell = line_.back();
      done = static_cast<int32_t>(at.size()) == kMostDots ||
             (intoTheCell && std::hypot(p.x - cell.x, p.y - cell.y) < kRingClearance);
      if (!done) at.push_back(p);
      next += kDotSpacing;
    }
    travelled += length;
  }

  bool added = false;
  while (pictures_ != nullptr && dots_.size() < at.size()) {
    OClip* dot = addClip(pictures_->dot, kGuideDepth);
    // When a clip cannot be added, the guide is shown with the dots there are.
    if (dot == nullptr) break;
    dots_.push_back(dot);
    added = true;
  }
  for (size_t i = 0; i < dots_.size(); ++i) {
    OClip* dot = dots_[i];
    // Dots left over from a longer guide are hidden, and skipped before at is read past its end.
    dot->visible = i < at.size();
    if (!dot->visible) continue;
    dot->x = std::round(at[i].x - dot->width / 2.0);
    dot->y = std::round(at[i].y - dot->height / 2.0);
  }

  if (ring_ == nullptr && resting_ && pictures_ != nullptr) {
    ring_ = addClip(pictures_->ring, kGuideDepth);
    added = added || ring_ != nullptr;
  }
  if (ring_ != nullptr) {
    ring_->visible = resting_.has_value();
    if (resting_) {
      const PointD cell = cellCentre(resting_->col, resting_->row);
      ring_->x = std::round(cell.x - ring_->width / 2.0);
      ring_->y = std::round(cell.y - ring_->height / 2.0);
    }
  }
  // One sort serves all the clips added above; added is true only if the screen took one, so
  // screen_ is not null here.
  if (added) screen_->SortClips();
}

void RAim::hideGuide() {
  for (OClip* dot : dots_) dot->visible = false;
  if (ring_ != nullptr) ring_->visible = false;
  // Cleared with the pictures, so guideLine and restingCell do not report a guide that is no
  // longer shown.
  line_.clear();
  resting_.reset();
}

std::vector<const OClip*> RAim::shownDots() const {
  std::vector<const OClip*> shown;
  for (const OClip* dot : dots_) {
    if (dot->visible) shown.push_back(dot);
  }
  return shown;
}
