// Shooters: the colour and state they show, their attempts, and how the turn passes between them.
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
    if (max_try_count <= 0) max_try_count = gameDefinition.max_try_count[field->color_kinds];
    try_count = max_try_count;
  }
  return needs_lines;
}

bool RField::countMissForGroup(int32_t i) {
  const int32_t g = shooters[i]->try_group;
  bool ended = false;
  for (RShooter* sh : shooters) {
    if (sh->try_group == g && sh->countMiss()) ended = true;
  }
  return ended;
}

void RField::markGroupForLines(int32_t i) {
  const int32_t g = shooters[i]->try_group;
  for (RShooter* sh : shooters) {
    if (sh->try_group == g) sh->needs_lines = true;
  }
}

bool RField::selectShooterAt(int32_t x, int32_t y) {
  if (!gameDefinition.mouse_select) return false;
  for (int32_t i = 0; i < kSectorCount; ++i) {
    RShooter& sh = *shooters[i];
    const int32_t dx = sh.position.x - x, dy = sh.position.y - y;
    if (sh.state != kShooterInactive && dx * dx + dy * dy <= 30 * 30) {
      currentShooter()->setState(kShooterSelectable);
      current_shooter = i;
      sh.setState(kShooterActive);
      return true;
    }
  }
  return false;
}

void RField::recolorAll() {
  const GameDefinition& def = gameDefinition;
  if (def.mouse_select) {
    const int32_t shared = def.multicolor ? 0 : randomPresentColor();
    for (RShooter* sh : shooters) sh->setColor(def.multicolor ? randomPresentColor() : shared);
  } else {
    currentShooter()->setColor(randomPresentColor());
  }

  if (def.multicolor && def.change_all_colors) {
    for (int32_t& n : next_colors) n = randomPresentColor();
  } else if (def.multicolor) {
    for (int32_t g = 0; g < kSectorCount; ++g) {
      const int32_t c = randomPresentColor();
      for (int32_t i = 0; i < kSectorCount; ++i) {
        if (shooters[i]->group == g) next_colors[i] = c;
      }
    }
  } else {
    const int32_t c = randomPresentColor();
    for (int32_t& n : next_colors) n = c;
  }
  for (bool& changed : next_color_changed) changed = true;
  refreshNextBalls(true);
}

void RField::nextTurn(bool advance) {
  // The move that cleared a colour has already passed the turn; its extra line phase must not pass it again.
  if (color_cleared) {
    color_cleared = false;
    return;
  }
  const GameDefinition& def = gameDefinition;
  const int32_t players = def.playerCount > 0 ? def.playerCount : 1;

  if (def.mouse_select) {
    if (def.multicolor && !def.change_all_colors) currentShooter()->setColor(takeNextColor(current_shooter));
    const int32_t g = currentShooter()->group;
    for (RShooter* sh : shooters) {
      if (sh->group == g) sh->setState(kShooterInactive);
    }
    if (advance) ++current_player;
    if (current_player >= players) current_player = 0;
    if (advance) {
      for (int32_t n = 0; n < kSectorCount; ++n) {
        current_shooter = (current_shooter + 1) % kSectorCount;
        if (currentShooter()->group != g && currentShooter()->enabled) break;
      }
    }
    const int32_t g2 = currentShooter()->group;
    if (!def.multicolor) {
      const int32_t c = takeNextColor(current_shooter);
      for (RShooter* sh : shooters) {
        if (sh->group == g2) sh->setColor(c);
      }
    } else if (def.change_all_colors) {
      for (int32_t j = 0; j < kSectorCount; ++j) {
        if (shooters[j]->group == g2) shooters[j]->setColor(takeNextColor(j));
      }
    }
    for (RShooter* sh : shooters) {
      if (sh->group == g2) sh->setState(kShooterSelectable);
    }
  } else {
    if (advance) ++current_player;
    if (current_player >= players) current_player = 0;
    currentShooter()->setState(kShooterInactive);
    for (int32_t n = 0; n < kSectorCount; ++n) {
      if (advance) current_shooter = (current_shooter + 1) % kSectorCount;
      if (currentShooter()->enabled) break;
    }
    currentShooter()->setColor(takeNextColor(current_shooter));
    currentShooter()->setState(kShooterActive);
  }
  if (advance) refreshNextBalls(false);
}
