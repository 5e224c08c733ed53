// How a board's number is written on the game screen and the game-over screens, in one style.
#pragma once

#include <cstdint>
#include <string>

#include "gfx/bitmap.h"
#include "lang/tr.h"
#include "screens/layout.h"

// Small bold text in the panel's light steel over `backColour`, the flat colour the text is laid on.
inline TextStyle BoardNumberStyle(int32_t backColor) {
  TextStyle s;
  s.textColor = layout::kBoardNumberColor;
  s.backColor = backColor;
  s.styleFlags = TextStyle::kBold;
  s.pointSize = 8;
  s.faceName = "ARIAL";
  return s;
}

// The number as the player types it after --board, without separators.
inline std::string BoardNumberText(uint32_t number) {
  // TRANSLATORS: under the attempts, in a well that holds about sixteen letters and digits: keep the word short.
  return lang::Fill(lang::Tr("Board {number}"), {{"number", std::to_string(number)}});
}
