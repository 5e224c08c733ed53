// Shared set-up of the model tests: rule values restored after each test, boards dealt from a fixed number, and
// captured fault reports.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/definitions.h"
#include "model/field.h"
#include "model/geometry.h"
#include "model/random.h"
#include "model/report.h"

// A board dealt as a new game's is, from a fixed number unless one is given.
struct DealtField : RField {
  explicit DealtField(uint32_t number = 12345) { deal(number); }
};

class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = gameDefinition;
    reports().clear();
    previous_ = setModelErrorHandler([](const char* m) { reports().push_back(m); });
  }
  void TearDown() override {
    setModelErrorHandler(previous_);
    gameDefinition = saved_;
  }

  static std::vector<std::string>& reports() {
    static std::vector<std::string> r;
    return r;
  }

  // Leaves only the centre hexagon on the board (and recounts, so no colour counts as cleared later).
  static void emptyBoard(RField& f) {
    std::memcpy(f.sphere_colors, centreTemplate, sizeof f.sphere_colors);
    f.color_kinds = 0;
    f.recount();
  }

  static void put(RField& f, int32_t col, int32_t row, int8_t v) { f.sphere_colors[col][row] = v; }
  static int8_t at(const RField& f, CellPos c) { return f.sphere_colors[c.col][c.row]; }

 private:
  GameDefinition saved_;
  ModelErrorHandler previous_ = nullptr;
};
