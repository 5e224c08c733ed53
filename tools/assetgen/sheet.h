// The contact sheet: every picture and every state of every clip on one PNG, labelled with file and index.
#pragma once

#include <string>
#include <vector>

#include "clipspec.h"

namespace assetgen {

bool WriteContactSheet(const std::vector<ClipSpec>& clips, const std::string& path);

}  // namespace assetgen
