// The generated pictures, loaded with the game's own clip reader and checked against what the screens expect.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gfx/bitmap.h"
#include "gfx/clip.h"
#include "model/definitions.h"
#include "screens/layout.h"

namespace {

std::string DataPath(const std::string& file) {
  const char* dir = std::getenv("HEX_DATA_DIR");
  return std::string(dir ? dir : "data") + "/" + file;
}

std::unique_ptr<OClip> LoadClip(const std::string& file) {
  auto clip = std::make_unique<OClip>();
  EXPECT_TRUE(clip->Load(DataPath(file))) << file;
  return clip;
}

// Every frame of a clip, whether the clip holds them itself or in sub-clips.
std::vector<const OBitmap*> AllFrames(const OClip& clip) {
  std::vector<const OBitmap*> frames(clip.frames.begin(), clip.frames.end());
  for (const OClip* sub : clip.subClips) frames.insert(frames.end(), sub->frames.begin(), sub->frames.end());
  return frames;
}

struct Size {
  int32_t minWidth, maxWidth, minHeight, maxHeight;
};
constexpr Size Exactly(int32_t w, int32_t h) { return {w, w, h, h}; }
constexpr Size About(int32_t w, int32_t h) { return {w - w / 10, w + w / 10, h - h / 8, h + h / 8}; }

enum class Pixels { kOpaque, kSoft };

struct Expected {
  std::string file;
  int32_t subClips;  // 0: the clip holds its frames itself (one sequence)
  int32_t frames;    // per sub-clip, or of the clip itself
  Size size;
  Pixels pixels;
};

std::vector<Expected> ExpectedClips() {
  using layout::PanelHeight;
  using layout::PanelWidth;
  std::vector<Expected> e;
  // Normal, pressed, hover and focused.
  auto button = [&](int i, Size s) { e.push_back({"clp/but" + std::to_string(i) + ".clp", 4, 1, s, Pixels::kSoft}); };
  for (int i : {0, 1, 2, 3, 17, 18}) button(i, About(100, 25));
  button(21, About(layout::kTopTenStatsButtonWidth, 25));
  for (int i : {4, 5, 11, 12, 13, 15, 16}) button(i, About(100, 32));
  e.push_back({"clp/but6.clp", 8, 1, Exactly(layout::kCheckBoxWidth, layout::kCheckBoxHeight), Pixels::kSoft});
  button(7, About(110, 26));
  for (int i : {8, 9, 10}) button(i, Exactly(28, 28));
  button(14, About(220, 36));
  for (int i : {19, 20}) button(i, About(40, 30));

  auto bg = [&](int i, int frames, Size s) {
    e.push_back({"clp/bg" + std::to_string(i) + ".clp", 0, frames, s, Pixels::kSoft});
  };
  bg(0, 3, About(100, 26));
  bg(1, 1, {194, 230, 42, 48});  // eight 20-pixel digits 3 apart, 13 in from the left, 7 from the top
  bg(2, 1, About(300, 40));
  bg(3, 1, About(260, 50));
  bg(4, 1, About(220, 24));
  bg(5, 1, About(300, 40));
  bg(6, 2, About(220, 48));
  bg(7, 2, About(220, 48));
  bg(8, 1, About(22, 32));
  bg(9, 1, About(22, 32));
  bg(10, kGameVariantCount, {60, 111, 20, 52});
  // Who won a two-player game, and why.
  e.push_back({"clp/over2.clp", 0, 8, {300, 300, 22, 42}, Pixels::kSoft});

  const layout::Frame panels[14] = {layout::kHelpFrame,        layout::kOptionsFrame,     layout::kTopTenFrame,
                                    layout::kMoreOptionsFrame, layout::kClearTopTenFrame, layout::kPickGameFrame,
                                    layout::kRestart2Frame,    layout::kRestartFrame,     layout::kControlsFrame,
                                    layout::kExitFrame,        {0, 0, 810, 610},          layout::kGameOverFrame,
                                    layout::kStatsFrame,       layout::kClearStatsFrame};
  for (int i = 0; i < 14; ++i) {
    // The top ten's and the controls screen's panels carry small pictures after the panel (below).
    if (i == 2 || i == 8) continue;
    // The statistics have a panel for one player and one for two.
    e.push_back({"clp/jp" + std::to_string(i) + ".clp", 0, i == 12 ? 2 : 1,
                 Exactly(PanelWidth(panels[i]), PanelHeight(panels[i])), Pixels::kOpaque});
  }

  e.push_back({"clp/g2.clp", 0, 9, Exactly(30, 30), Pixels::kSoft});
  e.push_back({"clp/g3.clp", 0, 6, About(22, 22), Pixels::kSoft});
  e.push_back({"clp/g1.clp", 0, 5, About(170, 145), Pixels::kSoft});
  // The computer markers stand a few pixels further left, so their pictures are that much wider; each is drawn
  // bright for the player to move and dimmed for the one who waits.
  e.push_back({"clp/hc12.clp", 0, 8, {40, 46, 40, 40}, Pixels::kSoft});
  e.push_back({"clp/g8.clp", 0, 1, Exactly(layout::kAttemptsLabelsWidth, layout::kAttemptsLabelsHeight),
               Pixels::kSoft});
  e.push_back({"clp/num2.clp", 0, 10, Exactly(14, 20), Pixels::kSoft});
  e.push_back({"clp/num1.clp", 10, 1, Exactly(20, 28), Pixels::kSoft});
  // Aiming: the mark in its turns, the guide's dot and the ring round the cell of rest.
  e.push_back({"clp/g4.clp", 0, layout::kAimMarkFrames, Exactly(layout::kAimMarkSize, layout::kAimMarkSize),
               Pixels::kSoft});
  e.push_back({"clp/g5.clp", 0, 1, Exactly(layout::kAimDotSize, layout::kAimDotSize), Pixels::kSoft});
  e.push_back({"clp/g6.clp", 0, 1, Exactly(layout::kAimRingSize, layout::kAimRingSize), Pixels::kSoft});
  e.push_back({"clp/g7.clp", 0, 12, Exactly(layout::kRisingFigureWidth, layout::kRisingFigureHeight), Pixels::kSoft});
  e.push_back({"clp/i1.clp", 0, 1, Exactly(400, 400), Pixels::kOpaque});
  return e;
}

TEST(GeneratedPictures, StructureSizesAndTransparencyMatchTheScreens) {
  for (const Expected& want : ExpectedClips()) {
    SCOPED_TRACE(want.file);
    std::unique_ptr<OClip> clip = LoadClip(want.file);
    ASSERT_EQ(clip->subClipCount, want.subClips);
    if (want.subClips == 0) {
      EXPECT_EQ(clip->frameCount, want.frames);
    } else {
      for (const OClip* sub : clip->subClips) EXPECT_EQ(sub->frameCount, want.frames);
    }
    for (const OBitmap* frame : AllFrames(*clip)) {
      // Nothing may cycle: every frame stops.
      EXPECT_EQ(frame->frameAction, kFrameStop);
      EXPECT_GE(frame->Width(), want.size.minWidth);
      EXPECT_LE(frame->Width(), want.size.maxWidth);
      EXPECT_GE(frame->Height(), want.size.minHeight);
      EXPECT_LE(frame->Height(), want.size.maxHeight);
      EXPECT_EQ(frame->pixelData->alphaPlane.empty(), want.pixels == Pixels::kOpaque);
      if (want.file.rfind("clp/but8", 0) != 0 && want.file.rfind("clp/but9", 0) != 0 &&
          want.file.rfind("clp/but10", 0) != 0) {
        // No colour key: JPEG noise or a stray pixel must never punch a hole.
        EXPECT_LT(frame->colorKey, -1);
      }
    }
  }
}

// Two panels carry the small pictures of their screens after the panel itself: the top ten the aim guide's mark
// and its key, the controls screen the rings of its picked cell, each of one cell's size and a margin.
TEST(GeneratedPictures, PanelsWithTheirScreensPictures) {
  const int32_t ringW = layout::kControlsColumnWidth + 2 * layout::kControlsRingMargin;
  const int32_t ringH = layout::kControlsCellHeight + 2 * layout::kControlsRingMargin;
  const struct {
    const char* file;
    layout::Frame frame;
    std::vector<Size> extras;
  } panels[] = {
      {"clp/jp2.clp", layout::kTopTenFrame,
       {Exactly(layout::kTopTenMarkSize, layout::kTopTenMarkSize), {150, 240, 14, 22}}},
      {"clp/jp8.clp", layout::kControlsFrame, {Exactly(ringW, ringH), Exactly(ringW, ringH)}},
  };
  for (const auto& panel : panels) {
    SCOPED_TRACE(panel.file);
    std::unique_ptr<OClip> clip = LoadClip(panel.file);
    ASSERT_EQ(clip->frameCount, static_cast<int32_t>(panel.extras.size() + 1));
    const OBitmap* first = clip->frames[0];
    EXPECT_EQ(first->Width(), layout::PanelWidth(panel.frame));
    EXPECT_EQ(first->Height(), layout::PanelHeight(panel.frame));
    EXPECT_TRUE(first->pixelData->alphaPlane.empty());
    for (size_t i = 0; i < panel.extras.size(); ++i) {
      const OBitmap* frame = clip->frames[i + 1];
      EXPECT_EQ(frame->frameAction, kFrameStop);
      EXPECT_GE(frame->Width(), panel.extras[i].minWidth);
      EXPECT_LE(frame->Width(), panel.extras[i].maxWidth);
      EXPECT_GE(frame->Height(), panel.extras[i].minHeight);
      EXPECT_LE(frame->Height(), panel.extras[i].maxHeight);
      EXPECT_FALSE(frame->pixelData->alphaPlane.empty());
    }
  }
}

// The help, minimise and exit buttons are hit-tested by pixel: transparent pixels carry the frame's key.
TEST(GeneratedPictures, RoundButtonsAreHitOnlyOnTheirFace) {
  for (const char* file : {"clp/but8.clp", "clp/but9.clp", "clp/but10.clp"}) {
    SCOPED_TRACE(file);
    std::unique_ptr<OClip> clip = LoadClip(file);
    for (const OBitmap* frame : AllFrames(*clip)) {
      ASSERT_GE(frame->colorKey, 0);
      EXPECT_EQ(frame->Pixel(0, 0), frame->colorKey);
      EXPECT_EQ(frame->Pixel(frame->Width() - 1, frame->Height() - 1), frame->colorKey);
      EXPECT_NE(frame->Pixel(frame->Width() / 2 - 6, frame->Height() / 2 - 6), frame->colorKey);
      int32_t keyed = 0, hidden = 0;
      for (int32_t y = 0; y < frame->Height(); ++y) {
        for (int32_t x = 0; x < frame->Width(); ++x) {
          const bool isKey = frame->Pixel(x, y) == frame->colorKey;
          const bool invisible = frame->pixelData->alphaPlane[y * frame->Width() + x] == 255;
          keyed += isKey;
          hidden += invisible;
          EXPECT_EQ(isKey, invisible) << x << "," << y;
        }
      }
      EXPECT_GT(keyed, 0);
    }
  }
}

// The start-up picture leaves out pixels of one exact colour: the picture must not contain it by accident.
TEST(GeneratedPictures, SplashHasNoPixelOfItsLeftOutColor) {
  std::unique_ptr<OClip> clip = LoadClip("clp/i1.clp");
  ASSERT_EQ(clip->frameCount, 1);
  const OBitmap* splash = clip->frames[0];
  for (int32_t y = 0; y < splash->Height(); ++y) {
    for (int32_t x = 0; x < splash->Width(); ++x) ASSERT_NE(splash->Pixel(x, y), 0x004129) << x << "," << y;
  }
}

// Text drawn by the program blends its edges into one colour: the pictures under it must lie at or near it.
TEST(GeneratedPictures, TextBackgroundsMatchTheColorsTheTextBlendsInto) {
  // The name entry's field, where the typed text goes (from 12, 7 to the right and bottom margins), in every state.
  std::unique_ptr<OClip> entry = LoadClip("clp/but14.clp");
  ASSERT_EQ(entry->subClipCount, 4);
  for (const OBitmap* field : AllFrames(*entry)) {
    for (int32_t y = 7; y < field->Height() - 7; ++y) {
      for (int32_t x = 12; x < field->Width() - 12; ++x) {
        ASSERT_EQ(field->Pixel(x, y), layout::kNameFieldColor) << x << "," << y;
      }
    }
  }
  // The splash's band under the version line.
  std::unique_ptr<OClip> splash = LoadClip("clp/i1.clp");
  const OBitmap* picture = splash->frames[0];
  auto channel = [](int32_t c, int shift) { return (c >> shift) & 0xFF; };
  for (int32_t y = layout::kVersionBandTop + 2; y < 400; y += 3) {
    for (int32_t x = 0; x < 400; x += 7) {
      const int32_t c = picture->Pixel(x, y);
      for (int shift : {16, 8, 0}) {
        EXPECT_NEAR(channel(c, shift), channel(layout::kVersionLineBackColor, shift), 24) << x << "," << y;
      }
    }
  }
}

// Frame k of the aim mark points k turns of 360 / kAimMarkFrames degrees clockwise from straight up: solid ahead of
// its middle, clear behind it (the notch of the arrowhead).
TEST(GeneratedPictures, TheAimMarkPointsWhereItsFrameSays) {
  std::unique_ptr<OClip> mark = LoadClip("clp/g4.clp");
  ASSERT_EQ(mark->frameCount, layout::kAimMarkFrames);
  for (int32_t k = 0; k < layout::kAimMarkFrames; k += layout::kAimMarkFrames / 8) {
    SCOPED_TRACE(k);
    const OBitmap* frame = mark->frames[k];
    const double turn = 2 * M_PI * k / layout::kAimMarkFrames, middle = (layout::kAimMarkSize - 1) / 2.0;
    auto transparency = [&](double along) {
      const auto x = static_cast<int32_t>(std::lround(middle + along * std::sin(turn)));
      const auto y = static_cast<int32_t>(std::lround(middle - along * std::cos(turn)));
      return frame->pixelData->alphaPlane[y * frame->Width() + x];
    };
    EXPECT_LT(transparency(4.5), 64);
    EXPECT_GT(transparency(-5), 192);
  }
}

// A decoded JPEG panel must be the picture, not the blank white a failed decipher leaves.
TEST(GeneratedPictures, PanelsDecipherAndDecode) {
  for (int i = 0; i < 14; ++i) {
    std::unique_ptr<OClip> clip = LoadClip("clp/jp" + std::to_string(i) + ".clp");
    ASSERT_GE(clip->frameCount, 1);
    const OBitmap* panel = clip->frames[0];
    EXPECT_NE(panel->Pixel(panel->Width() / 2, panel->Height() / 2), 0xFFFFFF) << "jp" << i;
  }
}

}  // namespace
