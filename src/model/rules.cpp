// What a move does to the scores and the shooters once its spheres have been resolved.
#include "model/definitions.h"
#include "model/field.h"

void RField::onColorCleared() {
  for (RShooter* sh : shooters) sh->limitTries(gameDefinition.max_try_count[color_kinds]);
  player_scores[move_player] *= 2;
  color_cleared = true;
}
