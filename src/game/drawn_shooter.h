// A shooter as drawn: the sphere it holds, its twenty sparkles while armed, and the flight of its shot.
#pragma once

#include <cstdint>
#include <memory>

#include "game/drawn_sphere.h"
#include "game/fading_picture.h"
#include "model/shooter.h"

class RDrawnBoard;

class RDrawnShooter : public RShooter {
 public:
  static constexpr int32_t kSparkleCount = 20;

  RDrawnShooter() = default;
  ~RDrawnShooter() override;

  // Called after the field has been dealt or loaded, when the drawn board exists.
  void createPictures();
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

  RDrawnBoard* board = nullptr;
  std::unique_ptr<RDrawnSphere> sphere;
  std::unique_ptr<RFadingPicture> sparkles[kSparkleCount];
  int32_t line_row = -1;
  bool approach_point_added = false;
  int32_t flight_index = 0;

 private:
  void placeSparkle(RFadingPicture& sparkle, int32_t spread);
  void showHeldSphere();
};
