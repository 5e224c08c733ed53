// Building the two clip shapes the game uses: frames chosen by number, and sub-clips chosen by number.
#include "pictures.h"

#include <utility>

namespace assetgen {

ClipSpec FramesClip(std::string file, std::vector<Picture> pictures, int32_t colorKey) {
  ClipSpec clip{std::move(file), std::move(pictures), {}};
  std::vector<FrameSpec> frames;
  for (size_t k = 0; k < clip.pictures.size(); ++k) {
    frames.push_back(FrameSpec{static_cast<int32_t>(k), 0, 0, colorKey});
  }
  clip.sequences.push_back(std::move(frames));
  return clip;
}

ClipSpec SequencesClip(std::string file, std::vector<Picture> pictures, int32_t colorKey) {
  ClipSpec clip{std::move(file), std::move(pictures), {}};
  for (size_t k = 0; k < clip.pictures.size(); ++k) {
    clip.sequences.push_back({FrameSpec{static_cast<int32_t>(k), 0, 0, colorKey}});
  }
  return clip;
}

}  // namespace assetgen
