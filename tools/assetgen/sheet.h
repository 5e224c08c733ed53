// The contact sheet: every picture and every state of every clip on one PNG, labelled with file and index.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "pictures.h"

namespace assetgen {

// Composed screens (title, picture) come first, then every picture of every clip.
bool WriteContactSheet(const std::vector<std::pair<std::string, Picture>>& screens, const std::vector<ClipSpec>& clips,
                       const std::string& path);

}  // namespace assetgen
