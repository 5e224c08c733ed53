// Small clip files built with the clip writer, shared by the loader tests and the fuzzer's seed writer.
#pragma once

#include <cstdint>
#include <vector>

#include "clipwriter/clip_writer.h"
#include "gfx/bitmap.h"
#include "gfx/clip.h"

namespace fixtures {

// A picture of two colours: the top-left quarter in `corner`, the rest in `rest`.
inline OBitmap* TwoColors(int width, int height, int32_t corner, int32_t rest) {
  auto* b = new OBitmap;
  b->Create(width, height, rest);
  b->fillColor = corner;
  b->Fill(Rect{0, 0, width / 2, height / 2});
  b->fillColor = 0xFFFFFF;
  return b;
}

// Three raw pictures, no sequences: a looping clip.
inline std::vector<uint8_t> LoopingClip() {
  clipwriter::ClipWriter w;
  for (int32_t color : {0x00FF00, 0x0000FF, 0xFF0000}) {
    OBitmap* b = TwoColors(4 + color % 3, 3, color, 0x808080);
    w.AddPicture(*b);
    delete b;
  }
  return w.Bytes();
}

// One sequence whose two frames share picture 0; picture 1 is never used.
inline std::vector<uint8_t> SharedPictureClip(int32_t firstKey = -1, int32_t secondKey = -2) {
  clipwriter::ClipWriter w;
  OBitmap* a = TwoColors(6, 4, 0x00FF00, 0x123456);
  OBitmap* b = TwoColors(2, 2, 0, 0);
  w.AddPicture(*a);
  w.AddPicture(*b);
  delete a;
  delete b;
  const int32_t s = w.AddSequence();
  w.AddFrame(s, {1, 2, 0, firstKey, kFrameNext, 0, 0});
  w.AddFrame(s, {-3, 4, 0, secondKey, kFrameGoTo, 0, -1});
  return w.Bytes();
}

// Two sequences: a picture with a transparency plane and an enciphered JPEG picture.
inline std::vector<uint8_t> TwoSequenceClip() {
  clipwriter::ClipWriter w;
  OBitmap* a = TwoColors(8, 8, 0xFF00FF, 0x00FFFF);
  a->CreateAlphaPlane();
  for (size_t i = 0; i < 64; ++i) a->AlphaAccess()[i] = static_cast<uint8_t>(i * 4);
  OBitmap* b = TwoColors(16, 16, 0x2060A0, 0xE0C080);
  w.AddPicture(*a);
  w.AddJpegPicture(*b, 90);
  delete a;
  delete b;
  const int32_t first = w.AddSequence();
  w.AddFrame(first, {0, 0, 0, -2, kFrameEvent, 1, 2});
  w.AddFrame(first, {0, 0, 1, -2, kFrameGoTo, 0, 1});
  const int32_t second = w.AddSequence();
  w.AddFrame(second, {5, 5, 1, 0x1000000, kFrameGoToAndStop, 0, 1000});
  return w.Bytes();
}

inline std::vector<std::vector<uint8_t>> AllClips() {
  return {LoopingClip(), SharedPictureClip(), TwoSequenceClip()};
}

}  // namespace fixtures
