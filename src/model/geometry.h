// The board's shape: cell coordinates, stepping between cells, pixel centres, and the fixed tables of sectors and walls.
#pragma once

#include <cstdint>

// Cells live in a 23 x 23 grid, odd rows shifted half a cell right; per-cell arrays are indexed [col][row].
inline constexpr int32_t kGridSize = 23;
inline constexpr int32_t kCentreCol = 11;
inline constexpr int32_t kCentreRow = 11;
// Cell value of the fixed hexagon in the middle: occupied for every test, never a colour.
inline constexpr int8_t kCentreCellValue = 100;

// Six sectors of nine rows each (rings 3..11); row j holds j + 4 cells, the last shared with the next sector.
inline constexpr int32_t kSectorCount = 6;
inline constexpr int32_t kSectorRows = 9;
inline constexpr int32_t kSectorRowRoom = 12;

struct PointD {
  double x;
  double y;
};

struct PointI {
  int32_t x;
  int32_t y;
};

struct CellPos {
  int8_t col;
  int8_t row;
};

using CellGrid = int8_t[kGridSize][kGridSize];

inline bool insideGrid(int32_t col, int32_t row) {
  return col >= 0 && col < kGridSize && row >= 0 && row < kGridSize;
}

// One step in direction dir (0 east, then clockwise), taken modulo 6; no range check.
void stepCell(int32_t dir, int32_t& col, int32_t& row);

inline PointD cellCentre(int32_t col, int32_t row) {
  return PointD{30.0 * col - 1.0 + ((row & 1) != 0 ? 15.0 : 0.0), 26.0 * row + 15.0};
}

// Angle of (dx, dy) measured clockwise from straight up, for dx = target.x - origin.x and dy = origin.y - target.y.
double angleOf(double dx, double dy);

// Where the line through a and b meets the line through c and d; (0, 0) for parallel lines.
PointD lineIntersection(PointD a, PointD b, PointD c, PointD d);

// The in-grid neighbours of a cell in the order every flood fill visits them; returns how many were written.
inline int32_t floodNeighbours(int32_t col, int32_t row, CellPos out[6]) {
  const int32_t side = (row & 1) != 0 ? col + 1 : col - 1;
  const int32_t cand[6][2] = {{col, row - 1}, {col, row + 1}, {col - 1, row},
                              {col + 1, row}, {side, row - 1}, {side, row + 1}};
  int32_t n = 0;
  for (const auto& c : cand) {
    if (insideGrid(c[0], c[1])) out[n++] = CellPos{static_cast<int8_t>(c[0]), static_cast<int8_t>(c[1])};
  }
  return n;
}

// The tables below are filled by buildBoardGeometry and never change afterwards.
extern CellGrid centreTemplate;
extern CellPos sectorCells[kSectorCount][kSectorRows][kSectorRowRoom];
// 2s: inside sector s; 2s + 1: the spoke between sector s and s + 1; -1: centre hexagon or off the board.
extern int32_t segmentOf[kGridSize][kGridSize];
// Corners of the six walls; wall i runs from corner i to corner i + 1, corner 6 repeats corner 0.
extern PointD wallCorners[7];
// Unit vectors from each corner towards the middle of the board; 6 repeats 0.
extern PointD cornerNormals[7];
extern PointD boardCentre;
extern PointI shooterPositions[kSectorCount];
extern PointI nextColorPositions[kSectorCount];

// Builds every table. The tables are also built before main() runs, so calling it again only rebuilds the same values.
void buildBoardGeometry();
