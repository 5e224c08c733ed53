// Fuzz target: clip files (and bare JPEG streams) from untrusted bytes, then everything the game does with them.
#include <cstddef>
#include <cstdint>

#include "gfx/clip.h"
#include "gfx/clip_file.h"

namespace {

// Recurses because frames may sit in sub-clips. The offsets are passed explicitly since Blit does
// not add them, and the fractions make the filtered blit work between pixels.
void DrawAll(OBitmap& canvas, const OClip& clip) {
  for (const OBitmap* frame : clip.frames) {
    canvas.Blit(frame, frame->offsetX, frame->offsetY);
    canvas.BlitFiltered(frame, frame->offsetX + 0.5, frame->offsetY - 0.25);
  }
  for (const OClip* sub : clip.subClips) DrawAll(canvas, *sub);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8) {
    OBitmap picture(8, 8);
    picture.DecodeJpeg(data, size);
    OBitmap canvas(32, 32);
    canvas.Blit(&picture, -3, -3);
    return 0;
  }
  OClip clip;
  // The result is ignored on purpose: a failed load can leave frames attached, and those must be
  // drawable too.
  LoadClipData(&clip, data, size);
  OBitmap canvas(48, 48);
  DrawAll(canvas, clip);
  OClip copy(&clip);
  for (int tick = 0; tick < 4; ++tick) {
    copy.Animate(100);
    for (OBitmap* layer : copy.layers) canvas.Blit(layer, 0, 0);
  }
  copy.SetFrame(1, 1);
  // By now the copy's frames share pixels with the clip's, so keying runs on shared data.
  copy.SetColorKeyAll(-1);
  DrawAll(canvas, copy);
  return 0;
}
