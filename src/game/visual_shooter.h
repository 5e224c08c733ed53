// A shooter as drawn: the sphere it holds, its twenty sparkles while armed, and the flight of its shot.
#pragma once

#include <cstdint>

#include "model/shooter.h"

class RCounter;
class RVisualBall;
class RVisualField;

class RVisualShooter : public RShooter {
 public:
  static constexpr int32_t kSparkleCount = 20;

  RVisualShooter() = default;
  ~RVisualShooter() override;

  // Called after the field has been dealt, when the drawn board exists.
  void createVisuals();
  // The sphere flies along the traced path; a landed one turns into its resting cell at the end.
  void startFlight();
  // True while the flight goes on. The rules write a landed sphere into its cell afterwards.
  bool flightTick(int32_t ms);
  void tickSparkles(int32_t ms);
  // Not armed (an armed shooter twinkles), nothing in flight, its sphere and sparkles still.
  bool atRest() const;
  void updateAttemptCounter();

  void colorChanged() override;
  void stateChanged() override;

  RVisualField* board = nullptr;
  RVisualBall* ball = nullptr;
  RCounter* sparkles[kSparkleCount]{};
  int32_t line_row = -1;
  bool approach_point_added = false;
  int32_t flight_index = 0;

 private:
  void placeSparkle(RCounter& sparkle, int32_t spread);
  void showHeldSphere();
};
