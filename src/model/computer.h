// The computer player: tries every angle of its shooters on a scratch copy of the field and keeps the best shot.
#pragma once

#include <cstdint>

#include "model/shot.h"

class RField;

// The evaluation of a shooter none of whose angles lands a sphere.
inline constexpr int32_t kNothingLands = -99999999;
// Angles are tried from the shooter's smallest allowed angle up in steps of this many radians.
inline constexpr double kAngleStep = 0.05;

// The shot the computer takes for the player to move: the current shooter, or in variants where the player picks,
// the best of the current shooter's group. The field is left as it is.
Shot chooseShot(const RField& field);
// The best angle of one shooter of the field (written to angle) and that angle's evaluation.
int32_t bestAngleFor(const RField& field, int32_t shooter, double& angle);
// Scores a scratch field on which a trial shot has just been resolved; higher is better for the player to move.
int32_t evaluateMove(RField& scratch);
