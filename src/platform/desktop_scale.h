// How large the game's window is on the player's desktop, and which of its pixels lies under a point of the
// window's own coordinates: pure functions, with no window behind them.
#pragma once

#include <cstdint>
#include <string_view>

// The scale an X desktop announces through its resources (Xft.dpi over 96: 1.5 for 144 dpi), to the nearest
// quarter as desktops offer it; 1 when the resources say nothing usable. Kept between 1 and 4, so that a
// mistaken setting cannot open a window larger than any screen.
double XftScale(std::string_view resources);

// The factor of the window over the game's own size: the desktop's scale, and twice that where the work area
// holds twice (a fixed-size picture is small on today's large screens).
double WindowFactor(double desktopScale, int32_t gameWidth, int32_t gameHeight, int32_t areaWidth,
                    int32_t areaHeight);

// The window's size for the game's size at a factor, in the units of the factor's work area.
int32_t WindowLength(int32_t gameLength, double factor);

// The pixel under the middle of a point of a window `points` long in its own coordinates and `pixels` long in
// pixels (twice as many on a desktop at 200 %). Points outside the window (while a button is held) go on at the
// same rate.
int32_t PixelOfPoint(int32_t point, int32_t points, int32_t pixels);
