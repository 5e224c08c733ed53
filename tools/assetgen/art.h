// Every picture of the game, drawn in code.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "pictures.h"

namespace assetgen {

inline constexpr int kSphereColours = 6;

// A glossy sphere of colour 1..6 with its own small shape, so colours can be told apart without colour vision.
void DrawSphere(cairo_t* cr, double cx, double cy, double radius, int colour);

// The board, its spheres, counters, corner pieces, turn markers and the start-up picture.
std::vector<ClipSpec> GameClips();

// Buttons, backgrounds and dialog panels; the game picker and game-kind pictures name the variants.
std::vector<ClipSpec> InterfaceClips(const std::vector<std::string>& variantNames);

}  // namespace assetgen
