// The drawn board: spheres appearing ring by ring, vanishing groups, sliding lines and the end-of-game clearing.
#include "game/drawn_board.h"

#include "game/rising_points.h"
#include "screens/layout.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "app/engine.h"
#include "game/fading_picture.h"
#include "game/drawn_sphere.h"
#include "game/drawn_shooter.h"
#include "model/definitions.h"
#include "sound/sound.h"

namespace {

std::unique_ptr<RShooter> makeDrawnShooter() { return std::make_unique<RDrawnShooter>(); }

// The next-colour spheres wait until the board has begun to appear.
constexpr int32_t kNextSphereDelayMs = 1000;
// Ring 3, the first ring of spheres, is visited with radius 4 and appears at once.
constexpr int32_t kFirstSphereRadius = 4;

struct Spiral {
  SpiralCell cells[kBoardCells];
  Spiral() {
    int32_t col = kCentreCol, row = kCentreRow, radius = 1, step = 1, dir = 5, n = 0;
    cells[n++] = SpiralCell{static_cast<int8_t>(col), static_cast<int8_t>(row), static_cast<int8_t>(radius)};
    for (;;) {
      if (++step >= radius - 1) {
        step = 0;
        if (++dir > 5) {
          dir = 0;
          if (++radius > 12) break;
          stepCell(4, col, row);
        }
      }
      stepCell(dir, col, row);
      cells[n++] = SpiralCell{static_cast<int8_t>(col), static_cast<int8_t>(row), static_cast<int8_t>(radius)};
    }
  }
};

const Spiral spiral;

}  // namespace

const SpiralCell* spiralWalk() { return spiral.cells; }

RDrawnBoard::RDrawnBoard(const GameDefinition& rules, const GameSpeed& gamePace, OEngine* screen,
                         const BoardPictures* pictures, OSound* sounds, RGameScreenHooks* screenHooks)
    : RField(rules, makeDrawnShooter), pace(gamePace), sound(sounds), engine(screen), hooks(screenHooks),
      pictures_(pictures) {
  for (int32_t i = 0; i < kSectorCount; ++i) drawnShooter(i)->board = this;
  rising_ = std::make_unique<RRisingPoints>(screen, pictures ? &pictures->risingFigures : nullptr);
}

RDrawnBoard::~RDrawnBoard() = default;

RDrawnShooter* RDrawnBoard::drawnShooter(int32_t i) const { return static_cast<RDrawnShooter*>(shooters[i].get()); }

void RDrawnBoard::createPictures(bool restoring) {
  for (int32_t i = 0; i < kSectorCount; ++i) {
    RDrawnShooter& sh = *drawnShooter(i);
    sh.createPictures();
    sh.setColor(sh.last_color);
    if (restoring) sh.setState(sh.state);
  }
  if (!restoring) armFirstShooter(*this);
  std::copy(std::begin(player_scores), std::end(player_scores), std::begin(shown_scores_));
  for (int32_t i = 0; i < kSectorCount; ++i) {
    if (!shooters[i]->enabled || next_spheres[i] != nullptr) continue;
    next_spheres[i] = std::make_unique<RDrawnSphere>(pace, engine, pictures_ ? &pictures_->nextSpheres : nullptr);
    RDrawnSphere* b = next_spheres[i].get();
    b->calm = calm_effects_;
    b->placeAt(nextColorPositions[i].x, nextColorPositions[i].y);
    b->showColor(next_colors[i]);
    b->delay = kNextSphereDelayMs;
    b->startAppear();
    next_color_changed[i] = false;
  }
  if (engine != nullptr) engine->SortClips();
}

void RDrawnBoard::refreshNextSpheres(bool all) {
  for (int32_t i = 0; i < kSectorCount; ++i) {
    if (next_spheres[i] == nullptr || !(all || next_color_changed[i])) continue;
    next_spheres[i]->changeColor(next_colors[i]);
    next_color_changed[i] = false;
  }
}

void RDrawnBoard::tickAll(int32_t ms) {
  bool done = true;
  for (int32_t n = 0; n < kBoardCells; ++n) {
    RDrawnSphere* b = spheres[spiral.cells[n].col][spiral.cells[n].row].get();
    if (b == nullptr) continue;
    b->tick(ms);
    done = done && b->done;
  }
  animations_done = done;
  for (auto& b : next_spheres) {
    if (b != nullptr) b->tick(ms);
  }
  for (int32_t i = 0; i < kSectorCount; ++i) drawnShooter(i)->tickSparkles(ms);
  rising_->tick(ms);
}

bool RDrawnBoard::atRest() const {
  if (!animations_done || !rising_->idle()) return false;
  for (const auto& column : spheres) {
    for (const auto& b : column) {
      if (!sphereAtRest(b.get())) return false;
    }
  }
  for (const auto& b : next_spheres) {
    if (!sphereAtRest(b.get())) return false;
  }
  for (int32_t i = 0; i < kSectorCount; ++i) {
    if (!drawnShooter(i)->atRest()) return false;
  }
  return true;
}

void RDrawnBoard::setCalmEffects(bool on) {
  calm_effects_ = on;
  for (auto& column : spheres) {
    for (auto& b : column) {
      if (b != nullptr) b->calm = on;
    }
  }
  for (auto& b : next_spheres) {
    if (b != nullptr) b->calm = on;
  }
  for (int32_t i = 0; i < kSectorCount; ++i) drawnShooter(i)->calmEffectsChanged();
  if (on) rising_->clear();
}

void RDrawnBoard::playSound(int32_t effect) {
  if (sound != nullptr) sound->PlayEffect(effect);
}

void RDrawnBoard::startFlight() { drawnShooter(current_shooter)->startFlight(); }

bool RDrawnBoard::flightTick(int32_t ms) { return drawnShooter(current_shooter)->flightTick(ms); }

void RDrawnBoard::syncSpheres(bool instant) {
  bool created = false;
  for (const SpiralCell& c : spiral.cells) {
    // A marked cell still holds its sphere (or the centre).
    const int32_t v = std::abs(sphere_colors[c.col][c.row]);
    std::unique_ptr<RDrawnSphere>& b = spheres[c.col][c.row];
    if (v == 0 || v == kCentreCellValue) {
      b.reset();
      continue;
    }
    if (b == nullptr) {
      b = std::make_unique<RDrawnSphere>(pace, engine, spherePictures());
      b->calm = calm_effects_;
      b->placeAtCell(c.col, c.row);
      if (!instant) {
        b->delay = (c.radius - kFirstSphereRadius) * pace.ring_delay;
        b->startAppear();
        // Not done until the next tick says so: no input is taken while the sphere appears.
        animations_done = false;
      }
      created = true;
    }
    b->showColor(v);
  }
  if (created && engine != nullptr) engine->SortClips();
  // A player's counter is shared by the player's shooters, which may count their attempts apart: the shooter
  // that is to fire writes last, so the counter shows the attempts of the shot the player is about to take.
  for (const bool armed : {false, true}) {
    for (int32_t i = 0; i < kSectorCount; ++i) {
      if ((shooters[i]->state != kShooterInactive) == armed) drawnShooter(i)->updateAttemptCounter();
    }
  }
}

void RDrawnBoard::vanishMarked() {
  risePointsOverMarked();
  int32_t wait = 0;
  for (const SpiralCell& c : spiral.cells) {
    RDrawnSphere* b = spheres[c.col][c.row].get();
    if (sphere_colors[c.col][c.row] >= 0 || b == nullptr) continue;
    animations_done = false;
    b->delay = wait;
    b->startVanish();
    wait += pace.vanish_delay;
  }
}

// The owned positions of row j slide one row out, onto the cells insertLine will move their spheres to.
void RDrawnBoard::moveRow(int32_t sector, int32_t j) {
  const int32_t d = j & 1;
  for (int32_t k = 0; k <= j + 2; ++k) {
    const CellPos from = sectorCells[sector][j][k];
    std::unique_ptr<RDrawnSphere>& b = spheres[from.col][from.row];
    if (b == nullptr) continue;
    const CellPos to = sectorCells[sector][j + 1][k + d];
    b->moveToCell(to.col, to.row);
    spheres[to.col][to.row] = std::move(b);
  }
}

bool RDrawnBoard::pushNextRows(bool first) {
  bool moved = false;
  for (int32_t i = 0; i < kSectorCount; ++i) {
    RDrawnShooter& sh = *drawnShooter(i);
    if (!sh.needs_lines) continue;
    if (first) {
      // Start with the outermost row that holds a sphere; the row outside it is free to take it.
      sh.line_row = -1;
      for (int32_t j = kSectorRows - 2; j >= 0 && sh.line_row < 0; --j) {
        for (int32_t k = 0; k <= j + 2; ++k) {
          const CellPos c = sectorCells[i][j][k];
          if (spheres[c.col][c.row] != nullptr) {
            sh.line_row = j;
            break;
          }
        }
      }
    } else if (sh.line_row >= 0) {
      --sh.line_row;
    }
    if (sh.line_row < 0) continue;
    moveRow(i, sh.line_row);
    moved = true;
  }
  animations_done = !moved;
  return moved;
}

void RDrawnBoard::startLinePush() { pushNextRows(true); }

bool RDrawnBoard::continueLinePush() { return pushNextRows(false); }

void RDrawnBoard::vanishEdgeRows(int32_t player) {
  overflowed_player_ = player;
  for (int32_t s = 0; s < kSectorCount; ++s) {
    if (rules().player_by_segment[s] != player) continue;
    for (int32_t j = kSectorRows - 2; j < kSectorRows; ++j) {
      for (int32_t k = 0; k <= j + 3; ++k) {
        const CellPos c = sectorCells[s][j][k];
        RDrawnSphere* b = spheres[c.col][c.row].get();
        if (b == nullptr) continue;
        b->startVanish();
        animations_done = false;
      }
    }
  }
}

void RDrawnBoard::clearBoardAnimation() {
  // The cells are emptied after this: what the players left is read now.
  for (int32_t p = 0; p < 2; ++p) cleared_at_end_[p] = p < rules().playerCount && playerCleared(p);
  for (const SpiralCell& c : spiral.cells) {
    RDrawnSphere* b = spheres[c.col][c.row].get();
    if (b == nullptr || sphere_colors[c.col][c.row] == 0) continue;
    b->delay = (c.radius - kFirstSphereRadius) * pace.ring_delay;
    b->startVanish();
    animations_done = false;
  }
  for (auto& b : next_spheres) {
    if (b == nullptr) continue;
    b->finish();
    b->startVanish();
  }
}

void RDrawnBoard::showScores() {
  if (color_cleared && !game_over && !calm_effects_) {
    const int32_t before = shown_scores_[move_player];
    if (before > 0 && player_scores[move_player] == std::min<int64_t>(int64_t{before} * 2, kMaxScore)) {
      // Just under the group's points, which have risen a little by now.
      rising_->rise("x2", last_rise_x_, last_rise_y_ + layout::kRisingFigureHeight);
    }
  }
  std::copy(std::begin(player_scores), std::end(player_scores), std::begin(shown_scores_));
  if (hooks != nullptr) hooks->showScores();
}

// Called as the marked spheres start to vanish: a group of three or more (group_size) or, after it, the
// spheres it left hanging (fallen_count), which the rules then score as they always do. Spheres cut off by new
// lines fall with no group before them and score nothing, so nothing rises over them.
void RDrawnBoard::risePointsOverMarked() {
  if (calm_effects_ || group_size <= 2) return;
  double sumX = 0, sumY = 0;
  int32_t count = 0;
  for (int32_t col = 0; col < kGridSize; ++col) {
    for (int32_t row = 0; row < kGridSize; ++row) {
      if (sphere_colors[col][row] >= 0 || spheres[col][row] == nullptr) continue;
      const PointD c = cellCentre(col, row);
      sumX += c.x;
      sumY += c.y;
      ++count;
    }
  }
  if (count == 0) return;
  const int64_t points = fallen_count > 0 ? int64_t{fallen_count} * 100 : int64_t{group_size} * 10;
  last_rise_x_ = sumX / count;
  last_rise_y_ = sumY / count;
  rising_->rise("+" + std::to_string(points), last_rise_x_, last_rise_y_);
}

void RDrawnBoard::fadeOutCounters() {
  if (hooks != nullptr) hooks->fadeOutCounters();
}

bool RDrawnBoard::countersIdle() const { return hooks == nullptr || hooks->countersIdle(); }

void RDrawnBoard::moveCompleted() {
  if (hooks != nullptr) hooks->moveCompleted();
}

void RDrawnBoard::gameEnded() {
  if (hooks != nullptr) hooks->gameEnded();
}
