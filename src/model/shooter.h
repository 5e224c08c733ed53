// A shooter on one side of the board: the sphere it holds, its attempts, its aiming range and the path of its shot.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/geometry.h"
#include "model/path.h"

class OConfig;
class RField;

enum ShooterState : int32_t { kShooterInactive = 0, kShooterActive = 1, kShooterSelectable = 2 };

// The saved-game key of one of a shooter's values: "field.shooter<side>.<name>".
std::string shooterKey(int32_t side, const char* name);

// Attempts of a round never reach ten: the counter beside the board shows one digit.
inline constexpr int32_t kMaxTryCount = 9;

class RShooter {
 public:
  RShooter() = default;
  RShooter(const RShooter&) = delete;
  RShooter& operator=(const RShooter&) = delete;
  virtual ~RShooter();

  // The shooter's part of a saved game.
  virtual void save(OConfig& store);
  virtual bool load(OConfig& store);

  // Called after last_color or state has changed, so a drawn shooter can show it.
  virtual void colorChanged() {}
  virtual void stateChanged() {}

  void setColor(int32_t c);
  void setState(int32_t v);

  // Attempts of the current round.
  void limitTries(int32_t n);
  bool countMiss();

  // Aiming and the flight of a shot.
  void computeAimRange();
  // The angle of a shot from this shooter through (x, y); none when it lies outside the shooter's range.
  std::optional<double> angleTowards(double x, double y) const;
  void tracePath();
  // The same against spheres collected from a position equal to the field's cells.
  void tracePath(const SphereCentres& spheres);
  bool nextWall(int32_t i);
  void placeShotSphere();

  RField* field = nullptr;
  int32_t group = 0;
  int32_t try_group = 0;
  bool enabled = true;
  bool needs_lines = false;
  int32_t side = 0;
  int32_t last_color = 1;
  int32_t max_try_count = 5;
  int32_t try_count = 5;
  int32_t state = kShooterInactive;

  PointI position{0, 0};
  double angle = 0.0;
  double angle_min = 0.0;
  double angle_max = 0.0;
  // 0: no wall met yet; 1: a wall met; 2: back at its own wall after an earlier bounce.
  int32_t bounce_state = 0;
  int32_t last_wall = -1;
  PointD path[kPathLimit]{};
  PointD path_dirs[kPathLimit]{};
  int32_t path_count = 0;
  int32_t shot_result = kShotNone;
  int32_t target_col = 0;
  int32_t target_row = 0;
};
