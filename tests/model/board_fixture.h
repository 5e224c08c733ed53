// Shared set-up of the model tests: rule values of each test's own, boards dealt from a fixed number, and
// captured fault reports.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/definitions.h"
#include "persist/config.h"
#include "model/field.h"
#include "model/geometry.h"
#include "model/random.h"
#include "model/report.h"

// A board dealt as a new game's is, under the given rule values, from a fixed number unless one is given.
struct DealtField : RField {
  explicit DealtField(const GameDefinition& rules, uint32_t number = 12345) : RField(rules) { deal(number); }
};

class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reports().clear();
    previous_ = setModelErrorHandler([](const char* m) { reports().push_back(m); });
  }
  void TearDown() override { setModelErrorHandler(previous_); }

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

  // The rule values the test's boards are made with; a test changes them before it makes its boards. A test of
  // the real variants reads their definitions from the game's data.
  GameDefinition rules;
  OConfig definitions;

  static void put(RField& f, int32_t col, int32_t row, int8_t v) { f.sphere_colors[col][row] = v; }
  static int8_t at(const RField& f, CellPos c) { return f.sphere_colors[c.col][c.row]; }

 private:
  ModelErrorHandler previous_ = nullptr;
};
