// The game's pictures as the generator holds them before they are written to clip files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// 24-bit pixels (blue, green, red, top row first, no padding) and, for soft-edged pictures, a
// transparency plane (0 opaque .. 255 invisible). Opaque pictures are stored as JPEG.
struct Picture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> bgr;
  std::vector<uint8_t> transparency;  // empty: opaque
  bool Opaque() const { return transparency.empty(); }
};

inline constexpr int32_t kNoColorKey = -2;  // every pixel is drawn
inline constexpr int32_t kActionStop = 1;

struct FrameSpec {
  int32_t picture = 0;
  int32_t offsetX = 0;
  int32_t offsetY = 0;
  int32_t colorKey = kNoColorKey;
  int32_t action = kActionStop;
  int32_t arg1 = 0;
  int32_t arg2 = 0;
};

struct ClipSpec {
  std::string file;  // relative to the data folder, e.g. "clp/but0.clp"
  std::vector<Picture> pictures;
  std::vector<std::vector<FrameSpec>> sequences;
};

// One sequence whose frame k shows picture k and stops there.
ClipSpec FramesClip(std::string file, std::vector<Picture> pictures, int32_t colorKey = kNoColorKey);
// One sequence per picture (sub-clip k shows picture k), as buttons and the digit clip need.
ClipSpec SequencesClip(std::string file, std::vector<Picture> pictures, int32_t colorKey = kNoColorKey);

}  // namespace assetgen
