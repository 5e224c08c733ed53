// Cell coordinates, stepping, the screen mapping and every fixed table of the board.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "model/geometry.h"

namespace {


// Distance in cells on the hexagonal grid (odd rows shifted right), via cube coordinates.
int32_t hexDistance(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
  // Subtracting half the row (less its parity bit) undoes the shift of the odd rows, giving cube
  // coordinates that sum to zero, so the largest absolute difference is the step count. From (11,
  // 11) to (12, 12), x is 11 - 5 = 6 and 12 - 6 = 6, so dx is 0, dz -1, dy 1 and the distance 1.
  const int32_t x1 = c1 - (r1 - (r1 & 1)) / 2, x2 = c2 - (r2 - (r2 & 1)) / 2;
  const int32_t dx = x1 - x2, dz = r1 - r2, dy = -dx - dz;
  return std::max({std::abs(dx), std::abs(dy), std::abs(dz)});
}

// Ring 0 is the centre cell itself. The tests below split the grid by this number: up to 2 is the
// centre hexagon, 3 to 11 the sector cells, and beyond that lies off the board.
int32_t ring(int32_t col, int32_t row) { return hexDistance(col, row, kCentreCol, kCentreRow); }

}  // namespace

TEST(Geometry, CellCentres) {
  struct Case { int32_t col, row; double x, y; };
  // Columns are 30 pixels apart, rows 26, and an odd row sits 15 further right. For (22, 11) that
  // gives -1 + 22 * 30 + 15 = 674 and 15 + 11 * 26 = 301.
  for (const Case& c : {Case{0, 0, -1, 15}, Case{22, 11, 674, 301}, Case{11, 11, 344, 301}, Case{16, 21, 494, 561}}) {
    const PointD p = cellCentre(c.col, c.row);
    EXPECT_EQ(p.x, c.x) << c.col << "," << c.row;
    EXPECT_EQ(p.y, c.y) << c.col << "," << c.row;
  }
}

TEST(Geometry, SteppingMovesToANeighbourAndBack) {
  struct Case { int32_t dir, col, row, toCol, toRow; };
  // A diagonal step changes the column on only one row parity: direction 1 goes from (11, 11) to
  // column 12 but from (12, 12) stays in it. Directions wrap modulo 6, so -1 steps like 5 and 9
  // like 3.
  for (const Case& c : {Case{1, 11, 11, 12, 12}, Case{1, 12, 12, 12, 13}, Case{0, 5, 4, 6, 4}, Case{2, 5, 4, 4, 5},
                        Case{2, 5, 5, 5, 6}, Case{4, 5, 4, 4, 3}, Case{4, 5, 5, 5, 4}, Case{5, 5, 4, 5, 3},
                        Case{5, 5, 5, 6, 4}, Case{-1, 5, 5, 6, 4}, Case{9, 5, 4, 4, 4}}) {
    int32_t col = c.col, row = c.row;
    stepCell(c.dir, col, row);
    EXPECT_EQ(col, c.toCol) << "dir " << c.dir << " from " << c.col << "," << c.row;
    EXPECT_EQ(row, c.toRow) << "dir " << c.dir << " from " << c.col << "," << c.row;
  }
  // Every step is undone by the opposite one and lands on a cell one away, on either row parity.
  for (int32_t row : {10, 11}) {
    for (int32_t dir = 0; dir < 6; ++dir) {
      int32_t col = 11, r = row;
      stepCell(dir, col, r);
      EXPECT_EQ(hexDistance(col, r, 11, row), 1);
      // This reaches direction 8, so the way back also relies on the wrap.
      stepCell(dir + 3, col, r);
      EXPECT_EQ(col, 11);
      EXPECT_EQ(r, row);
    }
  }
}

TEST(Geometry, FloodNeighboursOrderAndGridEdge) {
  CellPos n[6];
  ASSERT_EQ(floodNeighbours(11, 11, n), 6);
  // The order is pinned as well as the set: above and below in the same column, left, right, then
  // the two diagonal cells on the side the row is shifted to.
  const int32_t oddOrder[6][2] = {{11, 10}, {11, 12}, {10, 11}, {12, 11}, {12, 10}, {12, 12}};
  for (int32_t i = 0; i < 6; ++i) {
    EXPECT_EQ(n[i].col, oddOrder[i][0]);
    EXPECT_EQ(n[i].row, oddOrder[i][1]);
  }
  // On an even row the last two neighbours lie one column to the left instead.
  ASSERT_EQ(floodNeighbours(5, 4, n), 6);
  EXPECT_EQ(n[4].col, 4);
  EXPECT_EQ(n[5].col, 4);
  // On even row 0, column 0: only below and to the right remain.
  EXPECT_EQ(floodNeighbours(0, 0, n), 2);
}

TEST(Geometry, AngleOfIsClockwiseFromUp) {
  struct Case { double dx, dy, angle; };
  // Here positive dy means up. Two cases need a fixed answer: a zero vector gives pi / 2, and
  // straight down gives +pi, not -pi.
  for (const Case& c : {Case{0, 1, 0}, Case{1, 1, std::numbers::pi / 4}, Case{1, 0, std::numbers::pi / 2}, Case{0, 0, std::numbers::pi / 2},
                        Case{-1, 0, -std::numbers::pi / 2}, Case{1, -1, 3 * std::numbers::pi / 4}, Case{0, -1, std::numbers::pi},
                        Case{-1, -1, -3 * std::numbers::pi / 4}, Case{-1, 1, -std::numbers::pi / 4}}) {
    EXPECT_DOUBLE_EQ(angleOf(c.dx, c.dy), c.angle) << c.dx << "," << c.dy;
  }
}

TEST(Geometry, LineIntersection) {
  const PointD x = lineIntersection({0, 0}, {10, 10}, {0, 10}, {10, 0});
  EXPECT_DOUBLE_EQ(x.x, 5);
  EXPECT_DOUBLE_EQ(x.y, 5);
  // Infinite lines: the crossing may lie outside both segments.
  const PointD far = lineIntersection({0, 0}, {1, 0}, {5, 3}, {5, 2});
  EXPECT_DOUBLE_EQ(far.x, 5);
  EXPECT_DOUBLE_EQ(far.y, 0);
  // Both lines have slope 1 and never meet; the result is then (0, 0).
  const PointD parallel = lineIntersection({0, 0}, {1, 1}, {0, 5}, {2, 7});
  EXPECT_EQ(parallel.x, 0);
  EXPECT_EQ(parallel.y, 0);
}

TEST(Geometry, WallsCentreAndScreenPositions) {
  // Corners run clockwise on screen from the bottom right. The seventh repeats the first, so wall
  // i is always corner i to corner i + 1 without a wrap.
  const PointD corners[7] = {{494, 561}, {194, 561}, {44, 301}, {194, 41}, {494, 41}, {644, 301}, {494, 561}};
  for (int32_t i = 0; i < 7; ++i) {
    EXPECT_EQ(wallCorners[i].x, corners[i].x) << i;
    EXPECT_EQ(wallCorners[i].y, corners[i].y) << i;
  }
  EXPECT_EQ(boardCentre.x, 343);
  EXPECT_EQ(boardCentre.y, 301);

  const PointI shooters[6] = {{344, 595}, {89, 448}, {89, 154}, {343, 7}, {598, 153}, {598, 447}};
  const PointI next[6] = {{343, 344}, {303, 327}, {302, 276}, {343, 254}, {385, 276}, {383, 325}};
  for (int32_t i = 0; i < 6; ++i) {
    EXPECT_EQ(shooterPositions[i].x, shooters[i].x) << i;
    EXPECT_EQ(shooterPositions[i].y, shooters[i].y) << i;
    EXPECT_EQ(nextColorPositions[i].x, next[i].x) << i;
    EXPECT_EQ(nextColorPositions[i].y, next[i].y) << i;
  }

  // Corner normals are unit vectors that bisect the corner and point inwards.
  for (int32_t i = 0; i < 7; ++i) {
    const PointD n = cornerNormals[i];
    EXPECT_NEAR(n.x * n.x + n.y * n.y, 1.0, 1e-12) << i;
    // A unit vector's dot product with the vector to the centre equals that vector's full length
    // only when both point the same way, so this one check covers direction and sign. The target
    // is the centre cell's x of 344, not boardCentre's 343.
    const double tx = 344 - wallCorners[i].x, ty = 301 - wallCorners[i].y;
    EXPECT_NEAR(n.x * tx + n.y * ty, std::sqrt(tx * tx + ty * ty), 1e-9) << i;
  }
  EXPECT_DOUBLE_EQ(cornerNormals[2].x, 1.0);
  EXPECT_DOUBLE_EQ(cornerNormals[2].y, 0.0);
}

TEST(Geometry, CentreTemplateIsTheInnerHexagon) {
  int32_t centre = 0;
  for (int32_t col = 0; col < kGridSize; ++col) {
    for (int32_t row = 0; row < kGridSize; ++row) {
      const int8_t v = centreTemplate[col][row];
      EXPECT_EQ(v, ring(col, row) <= 2 ? kCentreCellValue : 0) << col << "," << row;
      centre += v == kCentreCellValue ? 1 : 0;
    }
  }
  // Rings 0, 1 and 2 hold 1 + 6 + 12 cells.
  EXPECT_EQ(centre, 19);
}

TEST(Geometry, SectorRows) {
  const int32_t bottom[4][2] = {{10, 14}, {11, 14}, {12, 14}, {13, 14}};
  for (int32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(sectorCells[0][0][k].col, bottom[k][0]);
    EXPECT_EQ(sectorCells[0][0][k].row, bottom[k][1]);
  }
  // Row 8 of sector 3 is ring 11, the top edge, and it runs right to left from column 17 to 6.
  for (int32_t k = 0; k < 12; ++k) {
    EXPECT_EQ(sectorCells[3][8][k].col, 17 - k);
    EXPECT_EQ(sectorCells[3][8][k].row, 0);
  }
  for (int32_t s = 0; s < 6; ++s) {
    for (int32_t j = 0; j < kSectorRows; ++j) {
      // Row j is ring j + 3; its far corner is where the next sector clockwise begins that row.
      for (int32_t k = 0; k <= j + 3; ++k) {
        EXPECT_EQ(ring(sectorCells[s][j][k].col, sectorCells[s][j][k].row), j + 3) << s << " " << j << " " << k;
      }
      // Adding 5 modulo 6 is one sector back, so sector 0 ends row 0 at (13, 14), where sector 5
      // begins it.
      const CellPos last = sectorCells[s][j][j + 3], first = sectorCells[(s + 5) % 6][j][0];
      EXPECT_EQ(last.col, first.col);
      EXPECT_EQ(last.row, first.row);
      // Row j uses j + 4 entries; the rest of its room must stay zero.
      for (int32_t k = j + 4; k < kSectorRowRoom; ++k) {
        EXPECT_EQ(sectorCells[s][j][k].col, 0);
        EXPECT_EQ(sectorCells[s][j][k].row, 0);
      }
    }
  }
}

TEST(Geometry, EveryOuterCellHasExactlyOneOwner) {
  int32_t owners[kGridSize][kGridSize] = {};
  for (int32_t s = 0; s < 6; ++s) {
    for (int32_t j = 0; j < kSectorRows; ++j) {
      // Stopping at j + 2 leaves out the row's last cell, which the neighbouring sector owns as
      // its first. Including it would count every such corner cell twice.
      for (int32_t k = 0; k <= j + 2; ++k) {
        const CellPos c = sectorCells[s][j][k];
        ++owners[c.col][c.row];
        // A row's first cell gets the odd segment number and the others the even one: in sector 0,
        // (10, 14) is 1 and (11, 14) is 0.
        EXPECT_EQ(segmentOf[c.col][c.row], k == 0 ? 2 * s + 1 : 2 * s);
      }
    }
  }
  int32_t outer = 0;
  for (int32_t col = 0; col < kGridSize; ++col) {
    for (int32_t row = 0; row < kGridSize; ++row) {
      const int32_t r = ring(col, row);
      if (r >= 3 && r <= 11) {
        ++outer;
        EXPECT_EQ(owners[col][row], 1) << col << "," << row;
      } else {
        EXPECT_EQ(owners[col][row], 0) << col << "," << row;
        EXPECT_EQ(segmentOf[col][row], -1) << col << "," << row;
      }
    }
  }
  // Ring r has 6r cells, and 6 * (3 + 4 + ... + 11) = 6 * 63 = 378.
  EXPECT_EQ(outer, 378);
  EXPECT_EQ(segmentOf[11][11], -1);
  EXPECT_EQ(segmentOf[11][14], 0);
  EXPECT_EQ(segmentOf[10][14], 1);
}

TEST(Geometry, RebuildingGivesTheSameTables) {
  const PointI before = shooterPositions[4];
  const int32_t segment = segmentOf[17][0];
  // The tables are shared globals, so a second build must overwrite them with equal values rather
  // than add to what is there.
  buildBoardGeometry();
  EXPECT_EQ(shooterPositions[4].x, before.x);
  EXPECT_EQ(shooterPositions[4].y, before.y);
  EXPECT_EQ(segmentOf[17][0], segment);
}
