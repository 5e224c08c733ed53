// The flight of a shot: aiming range, bounces, corners, contact with spheres, lost shots and the two fault reports.
#include <cmath>
#include <numbers>

#include "board_fixture.h"
#include "computer_reference.h"

namespace {


bool onWall(PointD p, int32_t w) {
  const PointD a = wallCorners[w], b = wallCorners[w + 1];
  const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
  return std::fabs(cross) / std::hypot(b.x - a.x, b.y - a.y) < 1e-6;
}

// Turns the shooter towards (x, y) as a press there would; false when the point lies outside its range.
bool aim(RShooter& s, double x, double y) {
  const std::optional<double> a = s.angleTowards(x, y);
  if (a) s.angle = *a;
  return a.has_value();
}

}  // namespace

using PathTest = BoardTest;

TEST_F(PathTest, AimRangeSpansTheOwnWallBetweenItsCorners) {
  DealtField f(rules);
  for (int32_t i = 0; i < 6; ++i) {
    RShooter& s = *f.shooters[i];
    EXPECT_LT(s.angle_min, s.angle_max) << i;
    EXPECT_NEAR(s.angle_max - s.angle_min, 2 * std::atan(150.0 / 34.0) - 0.002, 0.02) << i;
    // Aiming at the middle of the board is allowed; aiming back past the shooter is not.
    EXPECT_TRUE(aim(s, 344, 301)) << i;
    EXPECT_FALSE(aim(s, 2 * s.position.x - 344, 2 * s.position.y - 301)) << i;
    // Towards either end corner of the own wall lies just outside the margin.
    EXPECT_FALSE(aim(s, wallCorners[i].x, wallCorners[i].y)) << i;
    EXPECT_FALSE(aim(s, wallCorners[i + 1].x, wallCorners[i + 1].y)) << i;
  }
  // The top shooter fires downwards: its range straddles straight down and wraps past pi.
  RShooter& top = *f.shooters[3];
  EXPECT_GT(top.angle_max, std::numbers::pi);
  EXPECT_TRUE(aim(top, 343, 595));
  EXPECT_DOUBLE_EQ(top.angle, std::numbers::pi);
  EXPECT_TRUE(aim(top, 300, 595));
  EXPECT_GT(top.angle, std::numbers::pi);
}

TEST_F(PathTest, StraightUpFromTheBottomStopsAgainstTheCentre) {
  DealtField f(rules);
  emptyBoard(f);
  RShooter& s = *f.shooters[0];
  s.angle = 0;
  s.tracePath();
  EXPECT_EQ(s.shot_result, kShotLanded);
  ASSERT_EQ(s.path_count, 2);
  EXPECT_EQ(s.bounce_state, 1);
  EXPECT_EQ(s.last_wall, 3);
  // The centre hexagon's lowest cell (11, 13) is at y 353: contact 30 pixels below it.
  EXPECT_NEAR(s.path[1].x, 344, 1e-9);
  EXPECT_NEAR(s.path[1].y, 383, 1e-9);
  // (11, 14) and (12, 14) are equally near; columns are searched first, so the lower column wins.
  EXPECT_EQ(s.target_col, 11);
  EXPECT_EQ(s.target_row, 14);

  s.last_color = 4;
  s.placeShotSphere();
  EXPECT_EQ(f.sphere_colors[11][14], 4);
  EXPECT_TRUE(reports().empty());
}

TEST_F(PathTest, TheFirstSphereOnTheWayStopsTheShot) {
  DealtField f(rules);
  emptyBoard(f);
  put(f, 11, 16, 2);  // centre (329, 431): 15 pixels left of the line of flight
  put(f, 11, 14, 2);  // further on, never reached
  RShooter& s = *f.shooters[0];
  s.angle = 0;
  s.tracePath();
  EXPECT_EQ(s.shot_result, kShotLanded);
  EXPECT_NEAR(s.path[1].x, 344, 1e-9);
  EXPECT_NEAR(s.path[1].y, 431 + std::sqrt(900.0 - 225.0), 1e-9);
  EXPECT_EQ(s.target_col, 11);
  EXPECT_EQ(s.target_row, 17);
  // The field is only read.
  EXPECT_EQ(f.sphere_colors[11][17], 0);
}

TEST_F(PathTest, AShotThroughACornerLeavesTowardsTheMiddle) {
  DealtField f(rules);
  emptyBoard(f);
  RShooter& s = *f.shooters[0];
  ASSERT_TRUE(aim(s, wallCorners[2].x, wallCorners[2].y));  // the west corner
  s.tracePath();
  ASSERT_EQ(s.path_count, 3);
  EXPECT_NEAR(s.path[1].x, 44, 1e-6);
  EXPECT_NEAR(s.path[1].y, 301, 1e-6);
  EXPECT_DOUBLE_EQ(s.path_dirs[1].x, 1.0);
  EXPECT_DOUBLE_EQ(s.path_dirs[1].y, 0.0);
  // Straight east into the centre hexagon's west cell (9, 11) at x 284.
  EXPECT_NEAR(s.path[2].x, 254, 1e-6);
  EXPECT_NEAR(s.path[2].y, 301, 1e-6);
  EXPECT_EQ(s.shot_result, kShotLanded);
  EXPECT_EQ(s.target_col, 8);
  EXPECT_EQ(s.target_row, 11);
}

TEST_F(PathTest, OnAnEmptyBoardEveryShotTouchesTheCentreOrIsLostAtItsOwnWall) {
  DealtField f(rules);
  emptyBoard(f);
  int32_t lost = 0, landed = 0;
  for (int32_t i = 0; i < 6; ++i) {
    RShooter& s = *f.shooters[i];
    for (double a = s.angle_min; a <= s.angle_max; a += 0.01) {
      s.angle = a;
      s.tracePath();
      ASSERT_LT(s.path_count, kPathLimit);
      if (s.shot_result == kShotLost) {
        ++lost;
        EXPECT_EQ(s.bounce_state, 2);
        EXPECT_EQ(s.last_wall, i);
        EXPECT_TRUE(onWall(s.path[s.path_count - 1], i));
        EXPECT_EQ(s.target_col, 0);
        EXPECT_EQ(s.target_row, 0);
        // A lost shot has no cell of rest and writes nothing.
        s.placeShotSphere();
        EXPECT_EQ(f.sphere_colors[0][0], 0);
      } else {
        ASSERT_EQ(s.shot_result, kShotLanded);
        ++landed;
        // The sphere rests next to the centre hexagon, on ring 3.
        const PointD e = s.path[s.path_count - 1];
        EXPECT_LT(std::hypot(e.x - 344, e.y - 301), 3 * 30 + 1);
        EXPECT_NE(segmentOf[s.target_col][s.target_row], -1);
      }
    }
  }
  EXPECT_GT(lost, 0);
  EXPECT_GT(landed, 0);
  EXPECT_TRUE(reports().empty());
}

// The smallest shot that would come to rest off the board: past the lower-left sphere (3, 6) of the outermost
// ring, the nearest empty grid cell lies outside the hexagon. The sphere must rest on a board cell instead.
TEST_F(PathTest, ASphereRestsOnlyOnCellsOfTheBoard) {
  DealtField f(rules);
  emptyBoard(f);
  put(f, 3, 6, 2);
  RShooter& s = *f.shooters[2];
  ASSERT_TRUE(aim(s, 0, 448));
  s.tracePath();
  ASSERT_EQ(s.shot_result, kShotLanded);
  EXPECT_TRUE(reference::onBoard(s.target_col, s.target_row)) << s.target_col << "," << s.target_row;
  EXPECT_GE(segmentOf[s.target_col][s.target_row], 0);

  RShooter ref;
  ref.field = &f;
  ref.side = s.side;
  ref.position = s.position;
  ref.angle = s.angle;
  reference::tracePath(ref);
  EXPECT_EQ(ref.target_col, s.target_col);
  EXPECT_EQ(ref.target_row, s.target_row);

  // Every grid cell the tables count as the board is inside the hexagon, and there are 397 of them.
  int32_t boardCells = 0;
  for (int32_t col = 0; col < kGridSize; ++col) {
    for (int32_t row = 0; row < kGridSize; ++row) {
      const bool inTables = segmentOf[col][row] >= 0 || centreTemplate[col][row] != 0;
      EXPECT_EQ(inTables, reference::onBoard(col, row)) << col << "," << row;
      boardCells += inTables ? 1 : 0;
    }
  }
  EXPECT_EQ(boardCells, 397);
}

TEST_F(PathTest, FaultsAreReportedAndTheShotIsLost) {
  DealtField f(rules);
  std::memset(f.sphere_colors, 0, sizeof f.sphere_colors);
  RShooter& s = *f.shooters[0];

  // Bouncing between the top and bottom walls forever, never back to its own wall (side 1).
  s.side = 1;
  s.position = PointI{344, 301};
  s.angle = 0;
  s.tracePath();
  EXPECT_EQ(s.path_count, kPathLimit);
  EXPECT_EQ(s.shot_result, kShotLost);
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0], "DEBUG ERROR: Path limit");

  // From inside the board straight at its own wall, which a fresh shot passes through: no wall is found.
  reports().clear();
  s.side = 0;
  s.angle = std::numbers::pi;
  s.tracePath();
  EXPECT_EQ(s.path_count, 1);
  EXPECT_EQ(s.shot_result, kShotLost);
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0], "DEBUG ERROR: Intersection not found");
}

TEST_F(PathTest, ContactSearchMatchesThePlainScanExactly) {
  int32_t compared = 0;
  for (int32_t rows : {1, 3, 5, 7}) {
    rules.start_row_count = rows;
    RRandom holes(static_cast<uint32_t>(rows));
    for (int32_t board = 0; board < 4; ++board) {
      DealtField f(rules, static_cast<uint32_t>(1000 * rows + board));
      // Holes make shots reach deeper and bounce more.
      for (int32_t n = 0; n < 25; ++n) {
        const CellPos c = sectorCells[holes.next() % 6][holes.next() % rows][holes.next() % 3];
        put(f, c.col, c.row, 0);
      }
      for (auto& s : f.shooters) {
        for (double a = s->angle_min; a <= s->angle_max; a += 0.037) {
          s->angle = a;
          s->tracePath();
          RShooter ref;
          ref.field = &f;
          ref.side = s->side;
          ref.position = s->position;
          ref.angle = a;
          reference::tracePath(ref);
          ASSERT_EQ(s->shot_result, ref.shot_result) << s->side << " " << a;
          ASSERT_EQ(s->path_count, ref.path_count) << s->side << " " << a;
          for (int32_t i = 0; i < s->path_count; ++i) {
            ASSERT_EQ(s->path[i].x, ref.path[i].x) << s->side << " " << a << " point " << i;
            ASSERT_EQ(s->path[i].y, ref.path[i].y) << s->side << " " << a << " point " << i;
          }
          ++compared;
        }
      }
    }
  }
  EXPECT_GT(compared, 4000);
}
