// The computer player: tries every angle of its shooters on a scratch copy of the field and keeps the best shot.
#pragma once

#include <cstdint>

class RField;

// The evaluation of a shooter none of whose angles lands a sphere.
inline constexpr int32_t kNothingLands = -99999999;
// Angles are tried from the shooter's smallest allowed angle up in steps of this many radians.
inline constexpr double kAngleStep = 0.05;

// Sets current_shooter (when the variant lets the player pick) and that shooter's angle on the real field.
void chooseShot(RField& field);
// Sets the current shooter's angle to its best one and returns that angle's evaluation.
int32_t bestAngleFor(RField& field);
// Scores a scratch field on which a trial shot has just been resolved; higher is better for the player to move.
int32_t evaluateMove(RField& scratch);
