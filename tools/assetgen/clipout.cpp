// Turns the generator's clips into clip files with the project's clip writer.
#include "clipout.h"

#include <algorithm>

#include "clipwriter/clip_writer.h"
#include "gfx/bitmap.h"

namespace assetgen {
namespace {

// Source rows are packed at width * 3 bytes, while the bitmap's rows start rowLength bytes apart,
// so each row is copied separately.
OBitmap ToBitmap(const Picture& pic) {
  OBitmap bitmap(pic.width, pic.height);
  PixelView view = bitmap.PixelAccess();
  for (int32_t y = 0; y < pic.height; ++y) {
    const uint8_t* row = pic.bgr.data() + static_cast<size_t>(y) * pic.width * 3;
    std::copy(row, row + static_cast<size_t>(pic.width) * 3, view.bits + static_cast<size_t>(y) * view.rowLength);
  }
  // The transparency goes over in one run, without a row step, so both planes must share one
  // layout. If CreateAlphaPlane returns false, the bitmap goes back without transparency.
  if (!pic.Opaque() && bitmap.CreateAlphaPlane()) {
    std::copy(pic.transparency.begin(), pic.transparency.end(), bitmap.AlphaAccess());
  }
  return bitmap;
}

}  // namespace

std::vector<uint8_t> ClipFileBytes(const ClipSpec& clip) {
  clipwriter::ClipWriter writer;
  // Each picture is added once, in list order, whichever branch takes it.
  for (const Picture& pic : clip.pictures) {
    if (pic.Opaque()) {
      // Full colour resolution: the panels carry small coloured text.
      writer.AddJpegPicture(ToBitmap(pic), 92, true);
    } else {
      writer.AddPicture(ToBitmap(pic));
    }
  }
  // An empty sequence still gets its AddSequence call, so later sequences keep their places.
  for (const auto& sequence : clip.sequences) {
    const int32_t s = writer.AddSequence();
    for (const FrameSpec& f : sequence) {
      writer.AddFrame(s, {f.offsetX, f.offsetY, f.picture, f.colorKey, f.action, f.arg1, f.arg2});
    }
  }
  return writer.Bytes();
}

}  // namespace assetgen
