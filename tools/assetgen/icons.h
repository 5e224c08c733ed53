// The game's icon for the desktop: its board and spheres, as PNG files at the theme's sizes and as SVG.
#pragma once

#include <string>

namespace assetgen {

// The pixel sizes of the icon files in the desktop's icon theme.
inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// Writes icons/hexorbia-<size>.png for each size and icons/hexorbia.svg into the data folder.
bool WriteIcons(const std::string& dataFolder);

}  // namespace assetgen
