// Shared set-up of the drawn-board tests: the generated data, and the check that the drawn spheres are exactly the
// field's cells.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <vector>
#include <string>

#include "drawn_game.h"

class DrawnBoardTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(game.loadData()) << "the generated pictures and sounds are missing"; }

  // Only the centre hexagon and the given spheres; counts brought up to date without clearing a colour.
  static void setCells(RField& f, std::initializer_list<std::array<int32_t, 3>> spheres) {
    std::memcpy(f.sphere_colors, centreTemplate, sizeof f.sphere_colors);
    for (const auto& s : spheres) f.sphere_colors[s[0]][s[1]] = static_cast<int8_t>(s[2]);
    f.color_kinds = 0;
    f.recount();
  }

  // The sound files started so far, without their folder.
  std::vector<std::string> started() const {
    std::vector<std::string> names;
    for (const std::string& label : game.platform.audio.StartedLabels()) {
      names.push_back(label.substr(label.find_last_of('/') + 1));
    }
    return names;
  }

  void tickUntil(const std::function<bool()>& done, int32_t ms = 10, int32_t limitMs = 60000) {
    for (int32_t t = 0; t < limitMs && !done(); t += ms) game.tick(ms);
    ASSERT_TRUE(done()) << "not reached within " << limitMs << " ms";
  }

  DrawnGame game;
  // The pace of drawn spheres made outside a board: the default speed, as the session's.
  const GameSpeed pace = paceFor(kDefaultGameSpeed);
};

// What differs between the drawn spheres and the cells, once every animation is done: a cell without its
// sphere, a sphere without its cell, or one of the wrong colour, place or transparency. Empty when they match.
inline std::string drawnBoardFaults(const RDrawnBoard& f) {
  for (int32_t col = 0; col < kGridSize; ++col) {
    for (int32_t row = 0; row < kGridSize; ++row) {
      const int32_t v = f.sphere_colors[col][row];
      const RDrawnSphere* b = f.spheres[col][row].get();
      const std::string at = " at " + std::to_string(col) + "," + std::to_string(row);
      if (v == 0 || v == kCentreCellValue) {
        if (b != nullptr) return "a sphere without a cell" + at;
        continue;
      }
      if (b == nullptr) return "no sphere for colour " + std::to_string(v) + at;
      if (b->color() != v) return "colour " + std::to_string(b->color()) + " drawn for " + std::to_string(v) + at;
      const OClip* c = b->clip();
      if (c == nullptr || !c->visible || b->transparency() != 0) return "an invisible sphere" + at;
      if (c->frameIndex != v - 1) return "the wrong picture" + at;
      const PointD centre = cellCentre(col, row);
      if (c->x != centre.x - 15 || c->y != centre.y - 15) {
        return "a sphere drawn at " + std::to_string(c->x) + "," + std::to_string(c->y) + at;
      }
      if (b->mode != RDrawnSphere::kIdle || b->delay > 0) return "a sphere still animating" + at;
    }
  }
  return {};
}
