// The drawn shooter: its sphere, the sparkles of an armed shooter (none with calm effects), and the flight from the
// shooter to the cell.
#include "game/drawn_shooter.h"

#include <cmath>

#include "game/fading_picture.h"
#include "game/drawn_sphere.h"
#include "game/drawn_board.h"
#include "model/definitions.h"
#include "model/field.h"
#include "model/rules.h"

namespace {

// The sparkle pictures are frames 6, 7 and 8 of the sphere pictures.
constexpr int32_t kFirstSparkleFrame = 6;
constexpr int32_t kSparkleFrames = 3;
constexpr double kSparkleDepth = -11;
// A sparkle is never drawn within this many pixels of the sphere's centre on both axes.
constexpr int32_t kSparkleClearance = 15;
constexpr int32_t kSparkleHalf = 15;
// The sphere turns into its cell from at most this far before the point of contact.
constexpr double kApproach = 40.0;

}  // namespace

RDrawnShooter::~RDrawnShooter() = default;

void RDrawnShooter::placeSparkle(RFadingPicture& sparkle, int32_t spread) {
  int32_t dx = 0, dy = 0;
  do {
    dx = board->sparkle_random.next() % spread - spread / 2;
    dy = board->sparkle_random.next() % spread - spread / 2;
  } while (std::abs(dx) < kSparkleClearance && std::abs(dy) < kSparkleClearance);
  sparkle.setPosition(position.x + dx - kSparkleHalf, position.y + dy - kSparkleHalf, kSparkleDepth);
}

void RDrawnShooter::createPictures() {
  if (board == nullptr) return;
  if (sphere == nullptr) {
    sphere = std::make_unique<RDrawnSphere>(board->pace, board->engine, board->spherePictures());
    sphere->calm = board->calmEffects();
    sphere->placeAt(position.x, position.y);
  }
  for (auto& sparkle : sparkles) {
    if (sparkle != nullptr) continue;
    sparkle = std::make_unique<RFadingPicture>(board->engine, board->spherePictures(), position.x - kSparkleHalf,
                                               position.y - kSparkleHalf, kSparkleDepth, 0, 1, false);
    sparkle->calm = board->calmEffects();
    sparkle->setValue(kFirstSparkleFrame + board->sparkle_random.next() % kSparkleFrames);
    placeSparkle(*sparkle, 40);
  }
  showHeldSphere();
}

// The shooter shows the sphere it holds only while it is armed or can be picked.
void RDrawnShooter::showHeldSphere() {
  if (sphere != nullptr) sphere->showColor(state != kShooterInactive ? last_color : 0);
}

void RDrawnShooter::colorChanged() { showHeldSphere(); }

void RDrawnShooter::stateChanged() {
  showHeldSphere();
  // The turn has come to this shooter: its player's counter shows its attempts.
  if (state != kShooterInactive) updateAttemptCounter();
  for (auto& sparkle : sparkles) {
    if (sparkle == nullptr) continue;
    if (sparkling()) {
      sparkle->show();
    } else {
      sparkle->hide();
    }
  }
}

bool RDrawnShooter::sparkling() const {
  return state == kShooterActive && !(board != nullptr && board->calmEffects());
}

void RDrawnShooter::calmEffectsChanged() {
  if (sphere != nullptr) sphere->calm = board != nullptr && board->calmEffects();
  for (auto& sparkle : sparkles) {
    if (sparkle == nullptr) continue;
    sparkle->calm = board != nullptr && board->calmEffects();
    if (sparkling()) {
      sparkle->show();
    } else {
      sparkle->hide();
    }
  }
}

void RDrawnShooter::tickSparkles(int32_t ms) {
  for (int32_t i = 0; i < kSparkleCount; ++i) {
    RFadingPicture* sparkle = sparkles[i].get();
    if (sparkle == nullptr) continue;
    // Later sparkles lag a little behind, so they do not twinkle in step.
    sparkle->tick(std::max(ms - i / 3, 0));
    const bool active = sparkling();
    if (sparkle->counter_state == RFadingPicture::kShown && active) {
      sparkle->hide();
    } else if (sparkle->counter_state == RFadingPicture::kHidden && active && (sphere == nullptr || sphere->done)) {
      sparkle->setValue(kFirstSparkleFrame + board->sparkle_random.next() % kSparkleFrames);
      placeSparkle(*sparkle, 50);
      sparkle->show();
    }
  }
}

bool RDrawnShooter::atRest() const {
  if (sparkling() || !sphereAtRest(sphere.get())) return false;
  for (const auto& sparkle : sparkles) {
    if (sparkle != nullptr && !sparkle->isIdle()) return false;
  }
  return true;
}

void RDrawnShooter::updateAttemptCounter() {
  if (board == nullptr) return;
  const int32_t player = board->rules().player_by_segment[side];
  // A sector of nobody, or a player without a counter, shows nothing.
  if (player < 0 || player >= kSectorCount || board->attempt_counters[player] == nullptr) return;
  board->attempt_counters[player]->setValue(try_count);
}

void RDrawnShooter::startFlight() {
  approach_point_added = false;
  const int32_t n = path_count;
  if (shot_result == kShotLanded && n >= 2) {
    const PointD cell = cellCentre(target_col, target_row);
    const PointD d{path[n - 1].x - path[n - 2].x, path[n - 1].y - path[n - 2].y};
    const double length = std::hypot(d.x, d.y);
    // A path that already holds its last possible point flies straight into the cell.
    if (length > kApproach && n < kPathLimit) {
      const double a = length >= 2 * kApproach ? kApproach : length / 2;
      path[n] = path[n - 1];
      path_dirs[n] = path_dirs[n - 1];
      path[n - 1] = PointD{path[n - 1].x - d.x / length * a, path[n - 1].y - d.y / length * a};
      path_count = n + 1;
      approach_point_added = true;
    }
    const int32_t last = path_count - 1;
    const PointD from = path[last - 1];
    path[last] = cell;
    const double turn = std::hypot(cell.x - from.x, cell.y - from.y);
    // A zero-length last leg keeps the direction it had.
    if (turn > 0) path_dirs[last] = PointD{(cell.x - from.x) / turn, (cell.y - from.y) / turn};
  }
  flight_index = 1;
  if (sphere == nullptr || path_count < 2) return;
  sphere->showColor(last_color);
  sphere->delay = 0;
  sphere->moveTo(static_cast<int32_t>(path[1].x), static_cast<int32_t>(path[1].y));
}

bool RDrawnShooter::flightTick(int32_t ms) {
  if (path_count == 0 || sphere == nullptr) return false;
  sphere->tick(ms);
  if (!sphere->done) return true;

  if (shot_result == kShotNone) {
    // The lost sphere has vanished: the shooter's sphere is back in its place.
    sphere->makeOpaque();
    sphere->placeAt(position.x, position.y);
    setState(kShooterInactive);
    return false;
  }
  ++flight_index;
  if (flight_index < path_count) {
    sphere->moveTo(static_cast<int32_t>(path[flight_index].x), static_cast<int32_t>(path[flight_index].y));
    if (flight_index < path_count - (approach_point_added ? 1 : 0)) board->playSound(kSoundBounce);
    return true;
  }
  if (shot_result == kShotLanded) {
    sphere->placeAt(position.x, position.y);
    setState(kShooterInactive);
    return false;
  }
  sphere->startVanish();
  board->playSound(kSoundLost);
  shot_result = kShotNone;
  return true;
}
