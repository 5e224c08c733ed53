// Where the boxes of radio groups and stepped bars land: the rule the controls follow and the panels are drawn to.
#pragma once

#include <cstdint>

namespace choice_geometry {

// Neighbouring bar cells overlap by this much, and the first cell starts that far left of the bar's x.
inline constexpr int32_t kCellOverlap = 6;

// Box i of a group without labels: one box height plus one spacing below box i - 1, the first one box height
// below the origin.
constexpr int32_t RadioBoxY(int32_t originY, int32_t spacing, int32_t i, int32_t boxHeight) {
  return originY + i * spacing + (i + 1) * boxHeight;
}

// Cell i of a bar of equal cells.
constexpr int32_t BarCellX(int32_t originX, int32_t i, int32_t cellWidth) {
  return originX - kCellOverlap + i * (cellWidth - kCellOverlap);
}

}  // namespace choice_geometry
