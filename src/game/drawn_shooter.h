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
  // Nothing in flight, its sphere and sparkles still, and not armed: an armed shooter twinkles, but for calm
  // effects.
  bool atRest() const;
  // The board's calm effects were switched: the sparkles go or come, the shooter's sphere fades accordingly.
  void calmEffectsChanged();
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
  // Armed and twinkling: not with calm effects.
  bool sparkling() const;
};
