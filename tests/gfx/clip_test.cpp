// Clips: frame actions, sub-clips and their shared stopped state, copying.
#include "gfx/clip.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Builds a white frame for AddFrame. For the go-to actions `arg1` is the target frame and `arg2`
// the sequence, where -1 stays in the clip's own frames.
OBitmap* Frame(int width, int height, int action = kFrameNext, int arg1 = 0, int arg2 = 0) {
  auto* frame = new OBitmap(width, height);
  frame->frameAction = action;
  frame->actionArg1 = arg1;
  frame->actionArg2 = arg2;
  return frame;
}

// Records what the clip tells its owner.
struct RecordingClip : OClip {
  std::vector<std::pair<int, int>> events;
  int expired = 0;
  int frameChanges = 0;
  // The overrides just count or store, so a test can check how often, and with which arguments,
  // the clip called its owner.
  void OnFrameEvent(int32_t a, int32_t b) override { events.emplace_back(a, b); }
  void OnExpire() override { ++expired; }
  void OnFrameChanged() override { ++frameChanges; }
};

TEST(Clip, LoopsOneFramePerDurationAndNeverCatchesUp) {
  OClip clip;
  for (int i = 0; i < 3; ++i) clip.AddFrame(Frame(4 + i, 2));
  EXPECT_EQ(clip.frameCount, 3);
  EXPECT_EQ(clip.width, 6);
  EXPECT_EQ(clip.layers[0], clip.frames[0]);
  std::vector<int> shown;
  // A frame lasts 100, so a tick of 50 changes it every second time. The eight ticks make four
  // steps, 1, 2, 0 and 1, and leave no time over.
  for (int tick = 0; tick < 8; ++tick) {
    clip.Animate(50);
    shown.push_back(clip.frameIndex);
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 1, 2, 2, 0, 0, 1}));
  EXPECT_EQ(clip.layers[0], clip.frames[1]);
  clip.Animate(350);  // one frame however long the tick
  EXPECT_EQ(clip.frameIndex, 2);
  // The 250 beyond the frame's duration are dropped and not carried into the next frame.
  EXPECT_EQ(clip.frameTime, 0);

  clip.stopped = true;
  clip.Animate(100);
  EXPECT_EQ(clip.frameIndex, 2);
}

TEST(Clip, FrameActions) {
  {  // stop, then go-to-and-stop still jumps while stopped
    OClip clip;
    clip.AddFrame(Frame(1, 1, kFrameStop));
    // 1000 is no valid sequence here; in a clip without sub-clips the jump goes to the clip's own
    // frame 0.
    clip.AddFrame(Frame(1, 1, kFrameGoToAndStop, 0, 1000));
    clip.Animate(100);
    EXPECT_TRUE(clip.stopped);
    EXPECT_EQ(clip.frameIndex, 0);
    clip.SetFrame(1);
    clip.Animate(100);
    EXPECT_EQ(clip.frameIndex, 0);
    EXPECT_TRUE(clip.stopped);
  }
  {  // go to: suspended while stopped
    OClip clip;
    clip.AddFrame(Frame(1, 1, kFrameGoTo, 2, -1));
    clip.AddFrame(Frame(1, 1));
    clip.AddFrame(Frame(1, 1));
    // Stopping beforehand shows that the jump waits: the same tick that does nothing here reaches
    // frame 2 once the clip runs again.
    clip.stopped = true;
    clip.Animate(100);
    EXPECT_EQ(clip.frameIndex, 0);
    clip.stopped = false;
    clip.Animate(100);
    EXPECT_EQ(clip.frameIndex, 2);
  }
  {  // die on the last frame
    RecordingClip clip;
    clip.AddFrame(Frame(1, 1));
    clip.AddFrame(Frame(1, 1, kFrameDie));
    clip.Animate(100);
    EXPECT_EQ(clip.lifetime, -1);
    // An action runs when its frame's time is up, not when the frame appears: 99 is too early, and
    // 1 more completes the 100.
    clip.Animate(99);
    EXPECT_EQ(clip.expired, 0);
    clip.Animate(1);
    EXPECT_EQ(clip.lifetime, 0);
    EXPECT_EQ(clip.expired, 1);
  }
  {  // event, then on to the next frame; unknown actions do nothing
    RecordingClip clip;
    clip.AddFrame(Frame(1, 1, kFrameEvent, 7, 8));
    // 99 is no known action. The clip stays on this frame and does not step on or wrap to frame 0.
    clip.AddFrame(Frame(1, 1, 99));
    clip.Animate(100);
    EXPECT_EQ(clip.events, (std::vector<std::pair<int, int>>{{7, 8}}));
    EXPECT_EQ(clip.frameIndex, 1);
    clip.Animate(100);
    EXPECT_EQ(clip.frameIndex, 1);
  }
}

TEST(Clip, LifetimeAndStillClips) {
  OClip clip;
  clip.AddFrame(Frame(1, 1));
  clip.lifetime = 500;
  // With a frame duration of 0 the whole clip stands still, so even its lifetime does not run
  // down.
  clip.frameDuration = 0;
  clip.Animate(1000);
  EXPECT_EQ(clip.lifetime, 500);
  clip.frameDuration = 100;
  clip.Animate(300);
  EXPECT_EQ(clip.lifetime, 200);
  clip.Animate(300);
  // 200 - 300 is held at 0 and does not become -100.
  EXPECT_EQ(clip.lifetime, 0);
}

TEST(Clip, SubClipsShareShownFrameAndStoppedState) {
  RecordingClip clip;
  OClip* first = clip.AddSubClip();
  first->AddFrame(Frame(3, 3));
  first->AddFrame(Frame(3, 3, kFrameGoTo, 1, 1));  // to frame 1 of the second sequence
  OClip* second = clip.AddSubClip();
  second->AddFrame(Frame(8, 2, kFrameEvent, 1, 2));
  second->AddFrame(Frame(2, 5, kFrameDie));
  EXPECT_EQ(clip.subClipCount, 2);
  // Width and height are separate maxima over the frames of both sub-clips: 8 comes from the 8 x 2
  // frame, 5 from the 2 x 5 frame.
  EXPECT_EQ(clip.width, 8);
  EXPECT_EQ(clip.height, 5);
  // The last frame added shows until a frame is chosen.
  EXPECT_EQ(clip.layers[0], second->frames[0]);
  EXPECT_EQ(clip.subClipIndex, 0);

  // SetFrame takes the frame first and the sub-clip second.
  clip.SetFrame(0, 1);
  EXPECT_EQ(clip.layers[0], second->frames[0]);
  EXPECT_EQ(clip.subClipIndex, 1);
  // The parent counts the frames of the chosen sub-clip, not the four of both together.
  EXPECT_EQ(clip.frameCount, 2);
  clip.SetFrame(5, 7);  // out of range: sub-clip 0, frame 0
  EXPECT_EQ(clip.subClipIndex, 0);
  EXPECT_EQ(clip.frameIndex, 0);
  EXPECT_EQ(clip.layers[0], first->frames[0]);

  clip.Animate(100);  // the sub-clip animates and the parent shows its frame
  EXPECT_EQ(first->frameIndex, 1);
  EXPECT_EQ(clip.layers[0], first->frames[1]);
  EXPECT_GT(clip.frameChanges, 0);
  clip.Animate(100);  // go to the parent's second sequence, frame 1
  EXPECT_EQ(clip.subClipIndex, 1);
  EXPECT_EQ(clip.frameIndex, 1);
  EXPECT_EQ(clip.layers[0], second->frames[1]);
  clip.Animate(100);  // die ends the parent
  // The dying frame belongs to the sub-clip, but the lifetime that ends and the OnExpire call are
  // the parent's.
  EXPECT_EQ(clip.lifetime, 0);
  EXPECT_EQ(clip.expired, 1);

  // The stopped state passes down into the sub-clip and back up.
  clip.SetFrame(0, 1);
  clip.stopped = true;
  // The event is raised even while stopped; what the stop holds back is the step to the next
  // frame.
  clip.Animate(100);
  EXPECT_EQ(clip.events, (std::vector<std::pair<int, int>>{{1, 2}}));  // raised on the parent
  EXPECT_EQ(second->frameIndex, 0);  // next suspended
  // The same frame now jumps to frame 1 of sub-clip 0. The stop is lifted first, so a stopped
  // parent afterwards can come just from this action.
  second->frames[0]->frameAction = kFrameGoToAndStop;
  second->frames[0]->actionArg1 = 1;
  second->frames[0]->actionArg2 = 0;
  clip.stopped = false;
  clip.Animate(100);
  EXPECT_EQ(clip.subClipIndex, 0);
  EXPECT_EQ(clip.frameIndex, 1);
  EXPECT_TRUE(clip.stopped);
}

TEST(Clip, FramesAndSubClipsReplaceEachOther) {
  OClip clip;
  clip.AddSubClip()->AddFrame(Frame(5, 5));
  clip.x = 12;
  // A null frame adds nothing, yet the clip still changes from sub-clips to frames of its own,
  // which also resets its position.
  clip.AddFrame(nullptr);  // still empties the sub-clips
  EXPECT_TRUE(clip.subClips.empty());
  EXPECT_EQ(clip.frameCount, 0);
  EXPECT_EQ(clip.x, 0);
  clip.AddFrame(Frame(2, 2));
  clip.AddSubClip();
  EXPECT_TRUE(clip.frames.empty());
  EXPECT_EQ(clip.subClipCount, 1);
  // The 2 x 2 frame went with the switch to sub-clips, and the new sub-clip is empty, so no size
  // is left.
  EXPECT_EQ(clip.width, 0);
}

TEST(Clip, CopySharesPixelsAndTakesDefaults) {
  OClip prototype;
  OClip* a = prototype.AddSubClip();
  a->AddFrame(Frame(4, 4, kFrameGoTo, 1, 1));
  a->frames[0]->offsetX = 3;
  a->frames[0]->colorKey = 0x00FF00;
  prototype.AddSubClip()->AddFrame(Frame(6, 2));
  // These values all differ from the defaults, so the checks on the copy show that it starts
  // afresh and takes none of them over.
  prototype.x = 40;
  prototype.depth = 3;
  prototype.visible = false;
  prototype.stopped = true;
  prototype.SetFrame(0, 1);

  OClip copy(&prototype);
  EXPECT_EQ(copy.x, 0);
  EXPECT_EQ(copy.depth, 0);
  EXPECT_TRUE(copy.visible);
  EXPECT_FALSE(copy.stopped);
  EXPECT_EQ(copy.subClipIndex, 0);
  EXPECT_EQ(copy.width, 6);
  ASSERT_EQ(copy.subClipCount, 2);
  EXPECT_EQ(copy.frameCount, 1);
  // The copied sub-clip must point to the new clip; with the prototype as its parent, its jumps
  // and events would go to the wrong clip.
  EXPECT_EQ(copy.subClips[0]->parent, &copy);
  const OBitmap* frame = copy.subClips[0]->frames[0];
  EXPECT_EQ(copy.layers[0], frame);
  // Copied frames share the pixels, while offset, key and action are carried over into the new
  // frame.
  EXPECT_EQ(frame->pixelData, a->frames[0]->pixelData);
  EXPECT_EQ(frame->offsetX, 3);
  EXPECT_EQ(frame->colorKey, 0x00FF00);
  EXPECT_EQ(frame->frameAction, kFrameGoTo);
  EXPECT_EQ(frame->actionArg2, 1);

  copy.CopyFrom(nullptr);  // ignored
  EXPECT_EQ(copy.subClipCount, 2);
}

TEST(Clip, ColorKeyAndBlendLevelReachEveryFrame) {
  OClip clip;
  OClip* sub = clip.AddSubClip();
  auto* green = new OBitmap;
  green->Create(2, 2, 0x00FF00);
  sub->AddFrame(green);
  clip.AddSubClip()->AddFrame(Frame(2, 2));
  // Set so that the checks below can see the two calls clear it, on the parent as on the sub-clip.
  clip.lastVisible = sub->lastVisible = true;
  clip.SetColorKeyAll(-1);
  clip.SetBlendLevelAll(90);
  // Key -1 is worked out per frame from its own top-left pixel, so one call gives green here and
  // white for the other frame.
  EXPECT_EQ(green->colorKey, 0x00FF00);
  EXPECT_EQ(clip.subClips[1]->frames[0]->colorKey, 0xFFFFFF);
  EXPECT_EQ(clip.subClips[1]->frames[0]->blendLevel, 90);
  EXPECT_FALSE(clip.lastVisible);
  EXPECT_FALSE(sub->lastVisible);

  clip.AddWaypoint(1, 2, 3, 4, false);
  clip.AddWaypoint(5, 6, 7, 8, false);
  // With the last argument true, the two waypoints already queued are dropped and this one alone
  // remains.
  clip.AddWaypoint(9, 9, 9, 9, true);
  ASSERT_EQ(clip.waypoints.size(), 1u);
  EXPECT_EQ(clip.waypoints.front().speed, 9);
}

}  // namespace
