// The headless board's flight: over at once, with the sounds a drawn flight would play.
#include "model/headless_board.h"

#include "model/field.h"

bool RHeadlessBoard::flightTick(int32_t) {
  const RShooter& shot = *field_.currentShooter();
  // Every path point between the shooter and the end of the flight is a bounce off a wall.
  for (int32_t i = 2; i < shot.path_count; ++i) playSound(kSoundBounce);
  if (shot.shot_result != kShotLanded) playSound(kSoundLost);
  return false;
}
