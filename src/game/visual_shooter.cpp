// The drawn shooter: its sphere, the sparkles of an armed shooter, and the flight from the shooter to the cell.
#include "game/visual_shooter.h"

#include <cmath>

#include "game/counter.h"
#include "game/visual_ball.h"
#include "game/visual_field.h"
#include "model/definitions.h"
#include "model/field.h"
#include "model/random.h"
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

RVisualShooter::~RVisualShooter() {
  delete ball;
  for (RCounter*& s : sparkles) {
    delete s;
    s = nullptr;
  }
}

void RVisualShooter::placeSparkle(RCounter& sparkle, int32_t spread) {
  int32_t dx = 0, dy = 0;
  do {
    dx = randomNumber() % spread - spread / 2;
    dy = randomNumber() % spread - spread / 2;
  } while (std::abs(dx) < kSparkleClearance && std::abs(dy) < kSparkleClearance);
  sparkle.setPosition(position.x + dx - kSparkleHalf, position.y + dy - kSparkleHalf, kSparkleDepth);
}

void RVisualShooter::createVisuals() {
  if (board == nullptr) return;
  if (ball == nullptr) {
    ball = new RVisualBall(board->engine, board->spherePictures());
    ball->placeAt(position.x, position.y);
  }
  for (RCounter*& sparkle : sparkles) {
    if (sparkle != nullptr) continue;
    sparkle = new RCounter(board->engine, board->spherePictures(), position.x - kSparkleHalf,
                           position.y - kSparkleHalf, kSparkleDepth, 0, 1, false);
    sparkle->setValue(kFirstSparkleFrame + randomNumber() % kSparkleFrames);
    placeSparkle(*sparkle, 40);
  }
  showHeldSphere();
}

// The shooter shows the sphere it holds only while it is armed or can be picked.
void RVisualShooter::showHeldSphere() {
  if (ball != nullptr) ball->showColor(state != kShooterInactive ? last_color : 0);
}

void RVisualShooter::colorChanged() { showHeldSphere(); }

void RVisualShooter::stateChanged() {
  showHeldSphere();
  // The turn has come to this shooter: its player's counter shows its attempts.
  if (state != kShooterInactive) updateAttemptCounter();
  for (RCounter* sparkle : sparkles) {
    if (sparkle == nullptr) continue;
    if (state == kShooterActive) {
      sparkle->show();
    } else {
      sparkle->hide();
    }
  }
}

void RVisualShooter::tickSparkles(int32_t ms) {
  for (int32_t i = 0; i < kSparkleCount; ++i) {
    RCounter* sparkle = sparkles[i];
    if (sparkle == nullptr) continue;
    // Later sparkles lag a little behind, so they do not twinkle in step.
    sparkle->tick(std::max(ms - i / 3, 0));
    const bool active = state == kShooterActive;
    if (sparkle->counter_state == RCounter::kShown && active) {
      sparkle->hide();
    } else if (sparkle->counter_state == RCounter::kHidden && active && (ball == nullptr || ball->done)) {
      sparkle->setValue(kFirstSparkleFrame + randomNumber() % kSparkleFrames);
      placeSparkle(*sparkle, 50);
      sparkle->show();
    }
  }
}

bool RVisualShooter::atRest() const {
  if (state == kShooterActive || !ballAtRest(ball)) return false;
  for (const RCounter* sparkle : sparkles) {
    if (sparkle != nullptr && !sparkle->isIdle()) return false;
  }
  return true;
}

void RVisualShooter::updateAttemptCounter() {
  if (board == nullptr) return;
  const int32_t player = gameDefinition.player_by_segment[side];
  // A sector of nobody, or a player without a counter, shows nothing.
  if (player < 0 || player >= kSectorCount || board->attempt_counters[player] == nullptr) return;
  board->attempt_counters[player]->setValue(try_count);
}

void RVisualShooter::startFlight() {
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
  if (ball == nullptr || path_count < 2) return;
  ball->showColor(last_color);
  ball->delay = 0;
  ball->moveTo(static_cast<int32_t>(path[1].x), static_cast<int32_t>(path[1].y));
}

bool RVisualShooter::flightTick(int32_t ms) {
  if (path_count == 0 || ball == nullptr) return false;
  ball->tick(ms);
  if (!ball->done) return true;

  if (shot_result == kShotNone) {
    // The lost sphere has vanished: the shooter's sphere is back in its place.
    ball->makeOpaque();
    ball->placeAt(position.x, position.y);
    setState(kShooterInactive);
    return false;
  }
  ++flight_index;
  if (flight_index < path_count) {
    ball->moveTo(static_cast<int32_t>(path[flight_index].x), static_cast<int32_t>(path[flight_index].y));
    if (flight_index < path_count - (approach_point_added ? 1 : 0)) board->playSound(kSoundBounce);
    return true;
  }
  if (shot_result == kShotLanded) {
    ball->placeAt(position.x, position.y);
    setState(kShooterInactive);
    return false;
  }
  ball->startVanish();
  board->playSound(kSoundLost);
  shot_result = kShotNone;
  return true;
}
