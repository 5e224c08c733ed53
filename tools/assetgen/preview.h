// Screens composed from the generated pictures at the places the game puts them, for the contact sheet.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "pictures.h"

namespace assetgen {

std::vector<std::pair<std::string, Picture>> ComposedScreens(const std::vector<ClipSpec>& clips);

}  // namespace assetgen
