// The board's shape and its fixed tables.
#include "model/geometry.h"

#include <cmath>
#include <cstring>
#include <numbers>

// Fills the shared tables describing the hexagonal board and supplies the stepping, angle and line
// helpers. stepCell walks out the sector cells, and the segment map is read off those cells. Wall
// corners come from cell centres and in turn give the normals, the board centre and the shooter
// positions. The segment map must therefore be built after the sector cells.
CellGrid centreTemplate;
CellPos sectorCells[kSectorCount][kSectorRows][kSectorRowRoom];
int32_t segmentOf[kGridSize][kGridSize];
PointD wallCorners[7];
PointD cornerNormals[7];
PointD boardCentre;
PointI shooterPositions[kSectorCount];
PointI nextColorPositions[kSectorCount];

void stepCell(int32_t dir, int32_t& col, int32_t& row) {
  // Odd rows sit half a cell right, so a diagonal step changes the column on one parity only:
  // direction 1 goes from (8, 11) to (9, 12), then to (9, 13).
  const bool odd = (row & 1) != 0;
  switch (((dir % 6) + 6) % 6) {
    case 0: col += 1; break;
    case 1: if (odd) col += 1; row += 1; break;
    case 2: if (!odd) col -= 1; row += 1; break;
    case 3: col -= 1; break;
    case 4: if (!odd) col -= 1; row -= 1; break;
    case 5: if (odd) col += 1; row -= 1; break;
  }
}

double angleOf(double dx, double dy) {
  constexpr double pi = std::numbers::pi;
  // Avoids dividing by zero; (0, 0) also gives pi / 2. Below the origin atan is half a turn off,
  // so (1, -1) gives -pi/4 + pi = 3pi/4.
  if (dy == 0.0) return dx >= 0.0 ? pi / 2 : -pi / 2;
  const double a = std::atan(dx / dy);
  if (dy > 0.0) return a;
  if (dx > 0.0) return a + pi;
  if (dx < 0.0) return a - pi;
  return pi;
}

PointD lineIntersection(PointD a, PointD b, PointD c, PointD d) {
  const double den = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
  if (den == 0.0) return PointD{0.0, 0.0};
  // t is not limited to 0..1, so the meeting point may lie beyond either segment.
  const double t = ((a.y - c.y) * (d.x - c.x) - (a.x - c.x) * (d.y - c.y)) / den;
  return PointD{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

namespace {

void buildSectorCells() {
  static constexpr int32_t start[kSectorCount][2] = {{10, 14}, {8, 11}, {10, 8}, {13, 8}, {14, 11}, {13, 14}};
  std::memset(sectorCells, 0, sizeof sectorCells);
  for (int32_t s = 0; s < kSectorCount; ++s) {
    int32_t firstCol = start[s][0], firstRow = start[s][1];
    for (int32_t j = 0; j < kSectorRows; ++j) {
      int32_t col = firstCol, row = firstRow;
      // Row j fills j + 4 slots; the rest stay (0, 0), which is not a member cell, so readers must
      // stop at j + 3.
      for (int32_t k = 0; k <= j + 3; ++k) {
        sectorCells[s][j][k] = CellPos{static_cast<int8_t>(col), static_cast<int8_t>(row)};
        stepCell(s, col, row);
      }
      stepCell((s + 2) % 6, firstCol, firstRow);
    }
  }
}

void buildCentreTemplate() {
  static constexpr int32_t runs[5][3] = {{10, 9, 3}, {10, 10, 4}, {9, 11, 5}, {10, 12, 4}, {10, 13, 3}};
  std::memset(centreTemplate, 0, sizeof centreTemplate);
  for (const auto& r : runs) {
    for (int32_t i = 0; i < r[2]; ++i) centreTemplate[r[0] + i][r[1]] = kCentreCellValue;
  }
}

void buildWallsAndPositions() {
  static constexpr int32_t corners[6][2] = {{16, 21}, {6, 21}, {1, 11}, {6, 1}, {16, 1}, {21, 11}};
  for (int32_t i = 0; i < 6; ++i) wallCorners[i] = cellCentre(corners[i][0], corners[i][1]);
  wallCorners[6] = wallCorners[0];

  for (int32_t i = 0; i < 6; ++i) {
    const PointD p = wallCorners[i], prev = wallCorners[(i + 5) % 6], next = wallCorners[(i + 1) % 6];
    const double x = (prev.x - p.x) + (next.x - p.x), y = (prev.y - p.y) + (next.y - p.y);
    const double len = std::sqrt(x * x + y * y);
    cornerNormals[i] = PointD{x / len, y / len};
  }
  cornerNormals[6] = cornerNormals[0];

  // The corners at x 44 and 644 put this at 343, one pixel left of the centre cell; the positions
  // below add the 1.0 back.
  boardCentre = PointD{wallCorners[2].x + (wallCorners[5].x - wallCorners[2].x) * 0.5 - 1.0, wallCorners[2].y};

  // The angle is accumulated step by step: the truncated positions depend on its exact rounding.
  static constexpr int32_t correction[6][2] = {{-1, -2}, {-2, 4}, {-3, -2}, {0, -2}, {3, -2}, {1, 2}};
  double a = std::numbers::pi;
  // Starts straight down, shooter 0 at (344, 595), and goes clockwise in sixths of a turn,
  // matching the sectors.
  for (int32_t i = 0; i < 6; ++i) {
    shooterPositions[i] = PointI{static_cast<int32_t>(std::sin(a) * 294.0 + (boardCentre.x + 1.0)),
                                 static_cast<int32_t>(boardCentre.y - std::cos(a) * 294.0)};
    nextColorPositions[i] =
        PointI{static_cast<int32_t>(std::sin(a) * 45.0 + (boardCentre.x + 1.0) + correction[i][0]),
               static_cast<int32_t>(boardCentre.y - std::cos(a) * 45.0 + correction[i][1])};
    a += std::numbers::pi / 3.0;
  }
}

void buildSegmentMap() {
  for (auto& column : segmentOf) {
    for (int32_t& v : column) v = -1;
  }
  for (int32_t s = 0; s < kSectorCount; ++s) {
    for (int32_t j = 0; j < kSectorRows; ++j) {
      // Leaves out the row's last cell: (13, 14) ends sector 0's first row but belongs to sector
      // 5's spoke, value 11.
      for (int32_t k = 0; k <= j + 2; ++k) {
        const CellPos c = sectorCells[s][j][k];
        segmentOf[c.col][c.row] = k == 0 ? 2 * s + 1 : 2 * s;
      }
    }
  }
}

// Every model object may rely on the tables, so they exist before any code of the game runs.
const bool builtAtStart = (buildBoardGeometry(), true);

}  // namespace

void buildBoardGeometry() {
  buildSectorCells();
  buildCentreTemplate();
  buildWallsAndPositions();
  buildSegmentMap();
}
