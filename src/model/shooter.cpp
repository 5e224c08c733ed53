// Shooters: the colour and state they show, their attempts and their part of a saved game.
#include "model/shooter.h"

#include <string>

#include "model/definitions.h"
#include "model/field.h"
#include "persist/config.h"

RShooter::~RShooter() = default;

std::string shooterKey(int32_t side, const char* name) {
  return "field.shooter" + std::to_string(side) + "." + name;
}

void RShooter::save(OConfig& store) {
  store.SetInt(shooterKey(side, "max_try_count"), max_try_count);
  store.SetInt(shooterKey(side, "try_count"), try_count);
  store.SetInt(shooterKey(side, "last_color"), last_color);
  store.SetInt(shooterKey(side, "state"), state);
}

// A missing key keeps the value the shooter already has.
bool RShooter::load(OConfig& store) {
  max_try_count = store.GetInt(shooterKey(side, "max_try_count"), max_try_count);
  try_count = store.GetInt(shooterKey(side, "try_count"), try_count);
  last_color = store.GetInt(shooterKey(side, "last_color"), last_color);
  setState(store.GetInt(shooterKey(side, "state"), state));
  return true;
}

void RShooter::setColor(int32_t c) {
  last_color = c;
  colorChanged();
}

void RShooter::setState(int32_t v) {
  state = v;
  stateChanged();
}

void RShooter::limitTries(int32_t n) {
  if (n < max_try_count) max_try_count = n;
  if (max_try_count < try_count) try_count = max_try_count;
}

// Every round has one attempt less than the one before, until the count wraps back to the table value.
bool RShooter::countMiss() {
  --try_count;
  needs_lines = try_count < 0;
  if (needs_lines) {
    --max_try_count;
    if (max_try_count <= 0) max_try_count = field->rules().max_try_count[field->color_kinds];
    try_count = max_try_count;
  }
  return needs_lines;
}
