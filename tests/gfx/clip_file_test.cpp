// Clip files: the structure of loaded clips, shared pictures, JPEG pictures and every damaged-file failure.
#include "gfx/clip_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "clip_fixtures.h"
#include "gfx/clip.h"

namespace {

using clipwriter::ClipWriter;
using clipwriter::FrameRecord;

// False means the load failed, but the clip may still have changed: DamagedFilesFailToLoad finds
// one frame left in it.
bool Load(OClip& clip, const std::vector<uint8_t>& bytes) { return LoadClipData(&clip, bytes.data(), bytes.size()); }

// Overwrites four bytes, lowest first, without a bounds check, so `at + 4` must not pass the end.
// 1001 is written as E9 03 00 00. The unsigned cast gives negative values their two's complement
// bytes: -1 becomes four FF.
void PutInt(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// JPEG changes colours slightly, so decoded pixels are compared with a tolerance. The result is
// the largest difference of the three 8-bit channels: 0x2060A0 against 0x2260A5 differs by 2, 0
// and 5, which gives 5.
int ChannelDistance(int32_t a, int32_t b) {
  int worst = 0;
  for (int shift = 0; shift < 24; shift += 8) worst = std::max(worst, std::abs(((a >> shift) & 0xFF) - ((b >> shift) & 0xFF)));
  return worst;
}

TEST(ClipFile, WithoutSequencesLoopsThroughEveryPicture) {
  const std::string path = testing::TempDir() + "clip_file_test.clp";
  ClipWriter w;
  std::unique_ptr<OBitmap> b(fixtures::TwoColors(4, 3, 0x00FF00, 0x808080));
  w.AddPicture(*b);
  w.AddPicture(*b);
  w.AddPicture(*b);
  std::string error;
  ASSERT_TRUE(w.WriteFile(path, &error)) << error;
  OClip clip;
  // A position set beforehand shows that loading resets the clip as well as filling it.
  clip.x = 50;
  ASSERT_TRUE(clip.Load(path));
  std::remove(path.c_str());
  EXPECT_EQ(clip.x, 0);
  ASSERT_EQ(clip.frameCount, 3);
  EXPECT_EQ(clip.frames[2]->colorKey, 0x00FF00);
  EXPECT_EQ(clip.frames[1]->Pixel(3, 2), 0x808080);
  // Three full frame times step through 1, 2 and back to 0; the fourth reaches 1 again.
  clip.Animate(100);
  clip.Animate(100);
  clip.Animate(100);
  EXPECT_EQ(clip.frameIndex, 0);
  clip.Animate(100);
  EXPECT_EQ(clip.frameIndex, 1);
}

TEST(ClipFile, FramesOfOnePictureSharePixels) {
  OClip clip;
  ASSERT_TRUE(Load(clip, fixtures::SharedPictureClip(-1, -2)));
  ASSERT_EQ(clip.frameCount, 2);
  ASSERT_TRUE(clip.subClips.empty());
  const OBitmap& first = *clip.frames[0];
  const OBitmap& second = *clip.frames[1];
  EXPECT_EQ(first.pixelData, second.pixelData);
  // A count of exactly two means that the frames are the sole holders once the load is over.
  EXPECT_EQ(first.pixelData.use_count(), 2);
  EXPECT_EQ(first.offsetX, 1);
  EXPECT_EQ(second.offsetX, -3);
  EXPECT_EQ(second.offsetY, 4);
  EXPECT_EQ(second.frameAction, kFrameGoTo);
  EXPECT_EQ(second.actionArg2, -1);
  EXPECT_EQ(first.colorKey, 0x00FF00);
  // Key -2 keys nothing: the frame is drawn whole.
  EXPECT_EQ(second.colorKey, -2);
  // Blit takes its position from the arguments and does not add the frame's own offset: with (-3,
  // 4) added, nothing would land inside these four rows and the corner would stay white.
  OBitmap dest(6, 4);
  dest.Blit(&second, 0, 0);
  EXPECT_EQ(dest.Pixel(0, 0), 0x00FF00);
  OBitmap keyed(6, 4);
  keyed.Blit(&first, 0, 0);  // keyed on its green corner
  EXPECT_EQ(keyed.Pixel(0, 0), 0xFFFFFF);
  EXPECT_EQ(keyed.Pixel(5, 3), 0x123456);

  // Above 0xFFFFFF: the top-left pixel's colour.
  ASSERT_TRUE(Load(clip, fixtures::SharedPictureClip(0x1000000, 0x123456)));
  EXPECT_EQ(clip.frames[0]->colorKey, 0x00FF00);
  // A key within 0xFFFFFF is taken as it stands. The second load put new frames into the clip, so
  // they are fetched from it again and not through `first` and `second`.
  EXPECT_EQ(clip.frames[1]->colorKey, 0x123456);
}

TEST(ClipFile, TwoSequencesBecomeSubClips) {
  OClip clip;
  ASSERT_TRUE(Load(clip, fixtures::TwoSequenceClip()));
  ASSERT_EQ(clip.subClipCount, 2);
  EXPECT_TRUE(clip.frames.empty());
  // The parent takes the largest frame width of its sub-clips, here 16 from the JPEG picture
  // against 8 from the other.
  EXPECT_EQ(clip.width, 16);
  OClip* first = clip.subClips[0];
  OClip* second = clip.subClips[1];
  EXPECT_EQ(first->frameCount, 2);
  EXPECT_EQ(first->parent, &clip);
  // The last sequence loaded shows until a frame is chosen.
  EXPECT_EQ(clip.layers[0], second->frames[0]);
  // Until SetFrame is called, the index and the shown layer disagree: the index says sub-clip 0
  // while the layer holds a frame of sub-clip 1.
  EXPECT_EQ(clip.subClipIndex, 0);
  clip.SetFrame(0, 0);
  EXPECT_EQ(clip.layers[0], first->frames[0]);

  // The transparency plane arrives row by row, and the JPEG picture shares between sequences.
  const OBitmap& alpha = *first->frames[0];
  // The plane has one entry for each of the 64 pixels and 9 more behind them. The fixture stores i
  // * 4, so entry 9 (row 1, column 1) is 36, and entry 64, the first of the extra ones, is 255.
  ASSERT_EQ(alpha.pixelData->alphaPlane.size(), 64u + 9);
  EXPECT_EQ(alpha.pixelData->alphaPlane[9], 36);
  EXPECT_EQ(alpha.pixelData->alphaPlane[64], 255);
  EXPECT_EQ(first->frames[1]->pixelData, second->frames[0]->pixelData);
  EXPECT_EQ(second->frames[0]->offsetX, 5);
  // The key 0x1000000 takes the top-left colour after decoding. That may differ a little from the
  // 0x2060A0 that was encoded, so the key is compared with the decoded pixel.
  EXPECT_EQ(second->frames[0]->colorKey, second->frames[0]->Pixel(0, 0));
  EXPECT_LE(ChannelDistance(second->frames[0]->Pixel(0, 0), 0x2060A0), 8);
  EXPECT_LE(ChannelDistance(second->frames[0]->Pixel(15, 15), 0xE0C080), 8);
}

TEST(ClipFile, OpaqueTransparencyPlaneIgnoresTheColorKey) {
  std::unique_ptr<OBitmap> picture(fixtures::TwoColors(4, 4, 0x00FF00, 0x0000FF));
  picture->CreateAlphaPlane();
  // In this plane 0 means fully opaque. The sixteen entries cover the 4 x 4 picture.
  std::fill_n(picture->AlphaAccess(), 16, 0);
  ClipWriter w;
  w.AddPicture(*picture);
  OClip clip;
  ASSERT_TRUE(Load(clip, w.Bytes()));
  ASSERT_EQ(clip.frameCount, 1);
  EXPECT_EQ(clip.frames[0]->colorKey, 0x00FF00);
  OBitmap dest(4, 4);
  dest.Blit(clip.frames[0], 0, 0);
  // The key is green, yet the green corner is drawn: where a picture has a transparency plane, the
  // plane decides and not the key.
  EXPECT_EQ(dest.Pixel(0, 0), 0x00FF00);
  EXPECT_EQ(dest.Pixel(3, 3), 0x0000FF);
}

TEST(ClipFile, JpegPictures) {
  std::unique_ptr<OBitmap> picture(fixtures::TwoColors(64, 64, 0xC02020, 0x2020C0));
  const std::vector<uint8_t> jpeg = clipwriter::EncodeJpeg(*picture, 95);
  ASSERT_FALSE(jpeg.empty());
  {  // the JPEG's own size wins over the record's
    ClipWriter w;
    w.AddJpegStream(10, 10, jpeg);
    OClip clip;
    ASSERT_TRUE(Load(clip, w.Bytes()));
    ASSERT_EQ(clip.frameCount, 1);
    EXPECT_EQ(clip.frames[0]->Width(), 64);
    EXPECT_LE(ChannelDistance(clip.frames[0]->Pixel(5, 5), 0xC02020), 6);
    EXPECT_LE(ChannelDistance(clip.frames[0]->Pixel(60, 60), 0x2020C0), 6);
  }
  for (int32_t error : {1, -1}) {  // a plain length one byte off: blank white, and the load goes on
    ClipWriter w;
    // The last argument shifts the stored plain length by one byte either way. The stream then
    // counts as unreadable, and the picture gets the record's 10 x 7 size instead of the JPEG's 64
    // x 64.
    w.AddJpegStream(10, 7, jpeg, error);
    OClip clip;
    ASSERT_TRUE(Load(clip, w.Bytes()));
    EXPECT_EQ(clip.frames[0]->Width(), 10);
    EXPECT_EQ(clip.frames[0]->Height(), 7);
    EXPECT_EQ(clip.frames[0]->Pixel(9, 6), 0xFFFFFF);
  }
  {  // a stream cut half-way keeps the rows it has: the red top matches the whole decode
    // Finds FF DA, the JPEG start-of-scan marker, so that the cut takes away picture data and
    // leaves the headers whole. With the marker at 600 of 1000 bytes, 600 + 400 / 2 = 800 bytes
    // are kept.
    size_t scan = 0;
    while (scan + 1 < jpeg.size() && !(jpeg[scan] == 0xFF && jpeg[scan + 1] == 0xDA)) ++scan;
    OBitmap whole, cut;
    whole.DecodeJpeg(jpeg.data(), jpeg.size());
    cut.DecodeJpeg(jpeg.data(), scan + (jpeg.size() - scan) / 2);
    ASSERT_EQ(cut.Width(), 64);
    ASSERT_EQ(cut.Height(), 64);
    for (int y = 0; y < 8; ++y) EXPECT_EQ(cut.Pixel(3, y), whole.Pixel(3, y)) << y;
    EXPECT_NE(cut.Pixel(60, 60), whole.Pixel(60, 60));
  }
  {  // not a JPEG at all: the picture keeps what it had
    OBitmap b(3, 3);
    // The junk opens with FF D8 as a real JPEG does, so it fails in what follows the opening
    // marker. The empty stream after it must leave the picture alone too.
    const uint8_t junk[] = {0xFF, 0xD8, 0x00, 0x01, 0x02};
    b.DecodeJpeg(junk, sizeof junk);
    b.DecodeJpeg(nullptr, 0);
    EXPECT_EQ(b.Width(), 3);
    EXPECT_EQ(b.Pixel(2, 2), 0xFFFFFF);
  }
}

// The stream with the size in its frame header replaced; the picture data stays that of the small picture.
std::vector<uint8_t> WithFrameSize(std::vector<uint8_t> jpeg, uint16_t width, uint16_t height) {
  // FF C0 opens the baseline frame header. Two length bytes and one precision byte follow, then
  // height before width, high byte first: a width of 4097 is stored as 10 01. The loop bound keeps
  // `i + 8` inside the stream.
  for (size_t i = 0; i + 8 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      jpeg[i + 5] = static_cast<uint8_t>(height >> 8);
      jpeg[i + 6] = static_cast<uint8_t>(height);
      jpeg[i + 7] = static_cast<uint8_t>(width >> 8);
      jpeg[i + 8] = static_cast<uint8_t>(width);
      return jpeg;
    }
  }
  // ADD_FAILURE marks the test as failed but does not end it, so the caller still gets a stream,
  // the unchanged one.
  ADD_FAILURE() << "no baseline frame header";
  return jpeg;
}

TEST(ClipFile, OversizedJpegPicturesAreRefusedAlike) {
  std::unique_ptr<OBitmap> picture(fixtures::TwoColors(16, 16, 0xC02020, 0x2020C0));
  const std::vector<uint8_t> jpeg = clipwriter::EncodeJpeg(*picture, 90);
  // The first case has just 160,000 pixels, so its side alone is too long. The second has
  // 16,781,312, one column more than 4096 x 4096 = 16,777,216.
  struct Case {
    const char* name;
    uint16_t width, height;
  } cases[] = {
      {"a side longer than any picture of ours", 20000, 8},
      {"more pixels than a picture may hold", 4097, 4096},
      {"beyond the decoder's own limits", 65535, 65535},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> big = WithFrameSize(jpeg, c.width, c.height);
    OBitmap b(3, 3);
    EXPECT_FALSE(b.DecodeJpeg(big.data(), big.size())) << c.name;
    EXPECT_EQ(b.Width(), 3) << c.name;
    EXPECT_EQ(b.Pixel(2, 2), 0xFFFFFF) << c.name;
    ClipWriter w;
    w.AddJpegStream(10, 10, big);
    OClip clip;
    // Unlike an unreadable stream, which leaves a blank picture and lets the load go on, an
    // oversized one fails the whole file.
    EXPECT_FALSE(Load(clip, w.Bytes())) << c.name;
    EXPECT_EQ(clip.frameCount, 0) << c.name;
  }
  // The limit given is what the file's other pictures leave.
  const std::vector<uint8_t> full = WithFrameSize(jpeg, 4096, 4096);
  OBitmap b(3, 3);
  // 4096 * 4095 is one row less than the picture needs. The 64-bit type matches a budget that
  // spans several pictures.
  EXPECT_FALSE(b.DecodeJpeg(full.data(), full.size(), int64_t{4096} * 4095));
  EXPECT_EQ(b.Width(), 3);
}

TEST(ClipFile, PictureCountLimit) {
  ClipWriter w;
  OBitmap dot(1, 1);
  // A file without sequences turns each picture into a frame, so the frame count below shows how
  // many pictures were read.
  for (int i = 0; i < 1000; ++i) w.AddPicture(dot);
  std::vector<uint8_t> bytes = w.Bytes();
  OClip clip;
  ASSERT_TRUE(Load(clip, bytes));
  EXPECT_EQ(clip.frameCount, 1000);
  // 1001 is refused before any picture is read, however whole the rest of the file is.
  PutInt(bytes, 12, 1001);
  bytes.insert(bytes.end(), bytes.begin() + 28, bytes.begin() + 28 + 15);
  EXPECT_FALSE(Load(clip, bytes));
  // The clip held 1000 frames from the load before; a refused header leaves it empty and not with
  // the old frames.
  EXPECT_EQ(clip.frameCount, 0);
}

TEST(ClipFile, DamagedFilesFailToLoad) {
  const std::vector<uint8_t> good = fixtures::SharedPictureClip();
  // The two frame records end the file. The four bytes before them hold the frame count, and a
  // record's picture index comes 8 bytes in, after the two offsets.
  const size_t firstFrame = good.size() - 2 * clipfile::kFrameRecordSize;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  auto patched = [&](size_t at, int32_t value) {
    std::vector<uint8_t> b = good;
    PutInt(b, at, value);
    return b;
  };
  auto cut = [&](size_t size) { return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<ptrdiff_t>(size)); };
  auto picture = [](int32_t width, int32_t height, int32_t kind, std::vector<uint8_t> body) {
    ClipWriter w;
    w.AddPictureRecord(width, height, kind, body);
    return w.Bytes();
  };
  std::vector<uint8_t> badSignature = good;
  badSignature[0] = 'k';
  // Several cases sit right at a boundary. The file has pictures 0 and 1, so index 2 is the first
  // one refused. 65536 * 65536 is 2^32, which would wrap to 0 in 32 bits. The 2 x 2 picture with
  // transparency needs 12 + 4 bytes and gets 15. F8 FF FF FF is a cipher length of -8, and the
  // last case announces 16 cipher bytes but holds 3.
  const Case cases[] = {
      {"empty", {}},
      {"short header", cut(27)},
      {"wrong signature", badSignature},
      {"negative picture count", patched(12, -1)},
      {"negative sequence count", patched(16, -1)},
      {"short picture header", cut(28 + 8)},
      {"short pixels", cut(28 + 12 + 6 * 4 * 3 - 1)},
      {"short frame count", cut(firstFrame - 2)},
      {"short frame record", cut(good.size() - 1)},
      {"frame picture beyond the pictures", patched(firstFrame + 8, 2)},
      {"negative frame picture", patched(firstFrame + 8, -1)},
      {"negative frame count", patched(firstFrame - 4, -1)},
      {"negative width", picture(-1, 4, 0, std::vector<uint8_t>(48))},
      {"negative height", picture(4, -1, 0, std::vector<uint8_t>(48))},
      {"width times height overflows", picture(65536, 65536, 0, {})},
      {"huge picture", picture(16384, 16384, 0, {})},
      {"short transparency", picture(2, 2, 4, std::vector<uint8_t>(12 + 3))},
      {"short JPEG lengths", picture(2, 2, 10, {1, 0, 0, 0})},
      {"negative cipher length", picture(2, 2, 10, {8, 0, 0, 0, 0xF8, 0xFF, 0xFF, 0xFF})},
      {"cipher beyond the file", picture(2, 2, 10, {8, 0, 0, 0, 16, 0, 0, 0, 1, 2, 3})},
  };
  for (const Case& c : cases) {
    // A fresh clip for each case keeps one failure from influencing the next.
    OClip clip;
    EXPECT_FALSE(Load(clip, c.bytes)) << c.name;
  }
  OClip clip;
  EXPECT_FALSE(clip.Load(testing::TempDir() + "no such file.clp"));
  EXPECT_FALSE(clip.Load(testing::TempDir()));  // a directory

  // Frames attached before the damage stay with the clip.
  EXPECT_FALSE(Load(clip, cut(good.size() - 1)));
  // The missing byte belongs to the second frame record; the first frame was already attached when
  // the load failed.
  EXPECT_EQ(clip.frameCount, 1);
  // Zero-sized pictures load without pixels.
  EXPECT_TRUE(Load(clip, picture(0, 5, 0, {})));
  EXPECT_FALSE(clip.frames[0]->HasPixels());
}

TEST(ClipFile, PicturesOfOneFileHaveAPixelBudget) {
  // Each record asks for a 4096 x 4096 blank picture (an unreadable JPEG); the third is too much.
  ClipWriter w;
  // The eight zero bytes are two lengths of 0, so a tiny file asks for 16,777,216 pixels per
  // picture. Two of them, 33,554,432 pixels, still fit.
  for (int i = 0; i < 3; ++i) w.AddPictureRecord(4096, 4096, 10, {0, 0, 0, 0, 0, 0, 0, 0});
  OClip clip;
  EXPECT_FALSE(Load(clip, w.Bytes()));
  ClipWriter two;
  for (int i = 0; i < 2; ++i) two.AddPictureRecord(4096, 4096, 10, {0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_TRUE(Load(clip, two.Bytes()));
}

}  // namespace

namespace {

// A picture of the player's language replaces the English one where the language has its own copy, from the
// data folder's clp/ as from the working directory's; the other pictures stay English.
TEST(ClipFile, TheLanguagesOwnPicturesReplaceTheEnglishOnes) {
  const std::string folder = testing::TempDir() + "clip_language_test";
  std::filesystem::create_directories(folder + "/clp/de");
  const auto write = [](const std::string& path, const std::vector<uint8_t>& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a clip loads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
  };
  // The looping clip has no sub-clips and the other has two, so subClipCount tells which copy was
  // loaded.
  write(folder + "/clp/words.clp", fixtures::LoopingClip());
  write(folder + "/clp/de/words.clp", fixtures::TwoSequenceClip());
  write(folder + "/clp/plain.clp", fixtures::LoopingClip());
  struct Case {
    const char* language;
    const char* file;
    int32_t subClips;  // 2: the German copy, 0: the English picture
  };
  // A language without its own folder ("fr") and a picture without its own copy ("plain.clp") both
  // fall back to the English file.
  for (const Case& c : {Case{"de", "words.clp", 2}, Case{"de", "plain.clp", 0}, Case{"", "words.clp", 0},
                        Case{"fr", "words.clp", 0}}) {
    SetPictureLanguage(c.language);
    OClip clip;
    ASSERT_TRUE(clip.Load(folder + "/clp/" + c.file)) << c.language << " " << c.file;
    EXPECT_EQ(clip.subClipCount, c.subClips) << c.language << " " << c.file;
  }
  // The language setting outlives the clips, so it is reset for tests that run later in the same
  // process.
  SetPictureLanguage("");
  std::filesystem::remove_all(folder);
}

}  // namespace
