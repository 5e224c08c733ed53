// The clip writer's JPEG pictures: full colour resolution on request, and the same picture always the same bytes.
#include "clipwriter/clip_writer.h"

#include <gtest/gtest.h>

#include <memory>

#include "clip_fixtures.h"
#include "gfx/clip.h"
#include "gfx/clip_file.h"

namespace {

// The cipher pads a stream of whole blocks with random filler; the encoder must never hand it one.
TEST(ClipWriter, JpegPicturesGiveTheSameBytesEveryTime) {
  for (int32_t i = 0; i < 64; ++i) {
    std::unique_ptr<OBitmap> picture(fixtures::TwoColors(8 + i % 9, 5 + i / 9, 0x102030 * (i + 1), 0xF0E0D0 - i));
    const std::vector<uint8_t> jpeg = clipwriter::EncodeJpeg(*picture, 90, i % 2 == 0);
    ASSERT_FALSE(jpeg.empty());
    EXPECT_NE(jpeg.size() % 8, 0u) << i;
    clipwriter::ClipWriter first, second;
    first.AddJpegPicture(*picture, 90, i % 2 == 0);
    second.AddJpegPicture(*picture, 90, i % 2 == 0);
    EXPECT_EQ(first.Bytes(), second.Bytes()) << i;
  }
}

// Full colour resolution keeps a one-pixel red line on blue red; subsampled colour smears it into the blue.
TEST(ClipWriter, FullColorKeepsThinColoredLines) {
  auto reddest = [](bool fullColor) {
    std::unique_ptr<OBitmap> picture(fixtures::TwoColors(16, 16, 0x0000FF, 0x0000FF));
    PixelView v = picture->PixelAccess();
    for (int32_t y = 0; y < 16; ++y) {
      uint8_t* p = v.bits + y * v.rowLength + 7 * 3;
      p[0] = 0x00;
      p[1] = 0x00;
      p[2] = 0xFF;
    }
    clipwriter::ClipWriter w;
    w.AddSequence();
    w.AddFrame(0, {0, 0, w.AddJpegPicture(*picture, 95, fullColor), -2, 1, 0, 0});
    const std::vector<uint8_t> bytes = w.Bytes();
    OClip clip;
    EXPECT_TRUE(LoadClipData(&clip, bytes.data(), bytes.size()));
    return (clip.frames.at(0)->Pixel(7, 8) >> 16) & 0xFF;
  };
  EXPECT_GT(reddest(true), 200);
  EXPECT_LT(reddest(false), reddest(true));
}

}  // namespace
