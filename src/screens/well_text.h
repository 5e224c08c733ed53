// How the framed screens write a headline in a flat well (the picker's variant, the top ten's list), in one style.
#pragma once

#include <cstdint>

#include "gfx/bitmap.h"

// Small bold gold text over `backColor`, the flat colour of the well it is laid on.
inline TextStyle WellHeadlineStyle(int32_t backColor) {
  TextStyle s;
  s.textColor = 0xF2C661;
  s.backColor = backColor;
  s.styleFlags = TextStyle::kBold;
  s.pointSize = 10;
  s.faceName = "Arial";
  return s;
}
