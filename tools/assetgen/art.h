// Every picture of the game, drawn in code.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "paint.h"
#include "pictures.h"

namespace assetgen {

inline constexpr int kSphereColors = 6;

// A glossy sphere of colour 1..6 with its own small shape, so colours can be told apart without colour vision.
void DrawSphere(cairo_t* cr, double cx, double cy, double radius, int color);

// A player's colour: gold for player 1, pale blue for player 2.
Rgb PlayerFace(int player);
// A round badge of radius r in the player's colour with a person or a computer on it, for the player pictures
// of the dialogs; the turn marker beside the board (marker) adds a rim and a highlight and a narrower computer.
void PlayerBadge(cairo_t* cr, double cx, double cy, double r, int player, bool computer, bool marker);

// The board, its spheres, counters, corner pieces, turn markers and the start-up picture.
std::vector<ClipSpec> GameClips();

// Buttons, backgrounds and dialog panels; the game picker and game-kind pictures name the variants.
std::vector<ClipSpec> InterfaceClips(const std::vector<std::string>& variantNames);

}  // namespace assetgen
