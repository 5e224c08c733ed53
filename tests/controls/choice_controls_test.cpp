// Radio groups and stepped bars: where their boxes go, the rule a click follows, out-of-range values, removal.
#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <memory>
#include <vector>

#include "app/app_fixture.h"
#include "controls/choice_controls.h"

namespace {

// A check box picture of the given size: unchecked and checked sub-clips.
OClip* BoxPicture(int32_t width, int32_t height) {
  auto* clip = new OClip;
  clip->AddSubClip()->AddFrame(SolidFrame(width, height, 0x202020));
  clip->AddSubClip()->AddFrame(SolidFrame(width, height, 0xE0E0E0));
  clip->SetFrame(0, 0);
  return clip;
}

// The labels of a group, null for an entry without one.
std::vector<std::unique_ptr<OClip>> Labels(std::initializer_list<OClip*> clips) {
  std::vector<std::unique_ptr<OClip>> labels;
  for (OClip* clip : clips) labels.emplace_back(clip);
  return labels;
}

std::vector<int32_t> Checked(const ACheckBoxSet& set) {
  std::vector<int32_t> on;
  for (int32_t i = 0; i < set.Count(); ++i) {
    if (set.boxes[static_cast<size_t>(i)]->checked) on.push_back(i);
  }
  return on;
}

class ChoiceControlsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(window.Create("Hexorbia", 800, 600)); }
  // A release over the box, as the screen delivers it: the box toggles itself, then the set decides.
  bool Release(ACheckBoxSet& set, OClipCheckBox* box) {
    box->OnMouseUp(static_cast<int32_t>(box->x) + 1, static_cast<int32_t>(box->y) + 1);
    return set.HandleControl(box);
  }

  HeadlessPlatform platform;
  TestWindow window{platform};
  OEngine screen{&window, 0, 0, 400, 600};
  std::unique_ptr<OClip> picture{BoxPicture(20, 20)};
};

TEST_F(ChoiceControlsTest, GroupPlacesBoxesAndCentresLabels) {
  ARadioGroup plain(&screen, picture.get(), Labels({nullptr, nullptr, nullptr}), 90, 140, -1, 17);
  std::vector<double> ys;
  for (OClipCheckBox* box : plain.boxes) ys.push_back(box->y);
  EXPECT_EQ(ys, (std::vector<double>{160, 197, 234}));
  EXPECT_EQ(plain.boxes[0]->x, 90);
  EXPECT_EQ(plain.boxes[0]->depth, -1);
  EXPECT_TRUE(Checked(plain).empty());

  OClip* tall = SolidClip(50, 30, 0x00FF00);
  OClip* low = SolidClip(50, 10, 0x0000FF);
  ARadioGroup labelled(&screen, picture.get(), Labels({tall, nullptr, low}), 10, 0, -2, 4);
  // Labels take the place of the box height: box 0 at 30, box 1 at 30 + 20 + 4, box 2 at 50 + 10 + 8.
  EXPECT_EQ(labelled.boxes[0]->y, 30);
  EXPECT_EQ(labelled.boxes[1]->y, 54);
  EXPECT_EQ(labelled.boxes[2]->y, 68);
  EXPECT_EQ(tall->y, labelled.boxes[0]->y - 5);
  EXPECT_EQ(low->y, labelled.boxes[2]->y + 5);
  EXPECT_EQ(tall->x, 10 + 20 + 4);
  EXPECT_EQ(labelled.labels.size(), 2u);
}

TEST_F(ChoiceControlsTest, GroupKeepsExactlyOneChecked) {
  ARadioGroup group(&screen, picture.get(), Labels({nullptr, nullptr, nullptr}), 0, 0, -1, 5);
  group.Select(1);
  EXPECT_TRUE(Release(group, group.boxes[2]));
  EXPECT_EQ(Checked(group), std::vector<int32_t>{2});
  // The selected box toggled itself off; the group checks it again.
  EXPECT_TRUE(Release(group, group.boxes[2]));
  EXPECT_EQ(Checked(group), std::vector<int32_t>{2});
  EXPECT_EQ(group.selected, 2);
  EXPECT_EQ(group.boxes[2]->subClipIndex, 1);

  OClipCheckBox stranger;
  EXPECT_FALSE(group.HandleControl(&stranger));
  EXPECT_FALSE(group.HandleControl(nullptr));
  EXPECT_EQ(Checked(group), std::vector<int32_t>{2});

  // Out of range: the nearest entry, never a box that does not exist.
  struct Case {
    int32_t index, selected;
  } cases[] = {{3, 2}, {-1, 0}, {INT32_MAX, 2}, {INT32_MIN, 0}, {1, 1}};
  for (const Case& c : cases) {
    group.Select(c.index);
    EXPECT_EQ(group.selected, c.selected) << c.index;
    EXPECT_EQ(Checked(group), std::vector<int32_t>{c.selected}) << c.index;
  }
}

TEST_F(ChoiceControlsTest, BarChecksEveryCellUpToTheClickedOne) {
  AProgressBar bar(&screen, std::vector<const OClip*>(6, picture.get()), 115, 316, nullptr, -10);
  ASSERT_EQ(bar.Count(), 6);
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(bar.boxes[static_cast<size_t>(i)]->x, 109 + 14 * i);
  EXPECT_EQ(bar.value, 0);
  EXPECT_TRUE(Checked(bar).empty());

  bar.SetValue(2);
  EXPECT_TRUE(Release(bar, bar.boxes[2]));  // checked before the click: stays checked
  EXPECT_EQ(bar.value, 3);
  EXPECT_EQ(Checked(bar), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_TRUE(Release(bar, bar.boxes[0]));
  EXPECT_EQ(bar.value, 1);

  struct Case {
    int32_t index, value;
  } cases[] = {{5, 6}, {6, 6}, {100, 6}, {-1, 1}, {INT32_MIN, 1}, {INT32_MAX, 6}};
  for (const Case& c : cases) {
    bar.SetValue(c.index);
    EXPECT_EQ(bar.value, c.value) << c.index;
    EXPECT_EQ(static_cast<int32_t>(Checked(bar).size()), c.value) << c.index;
  }
}

TEST_F(ChoiceControlsTest, DeletingTheSetRemovesItsBoxesFromTheScreen) {
  OClip* keep = SolidClip(10, 10, 0);
  screen.AddClip(keep);
  auto* group = new ARadioGroup(&screen, picture.get(), Labels({SolidClip(30, 8, 0xFF), nullptr}), 0, 0, -1, 3);
  auto* bar = new AProgressBar(&screen, {picture.get(), picture.get()}, 0, 300,
                               std::unique_ptr<OClip>(SolidClip(40, 9, 0xFF00)), -1);
  EXPECT_EQ(screen.clips.size(), 1u + 3 + 3);
  EXPECT_EQ(screen.controls.size(), 4u);
  delete group;
  delete bar;
  EXPECT_EQ(screen.clips, std::vector<OClip*>{keep});
  EXPECT_TRUE(screen.controls.empty());
}

// A label or a cell without a picture is refused by the screen: it is freed, and the set goes on without it.
TEST_F(ChoiceControlsTest, PartsWithoutAPictureAreLeftOut) {
  ARadioGroup group(&screen, picture.get(), Labels({new OClip, nullptr}), 0, 0, -1, 4);
  EXPECT_TRUE(group.labels.empty());
  EXPECT_EQ(group.boxes[0]->y, 20);  // as without a label
  EXPECT_EQ(group.Count(), 2);
  AProgressBar bar(&screen, {picture.get(), nullptr, picture.get()}, 0, 300, std::make_unique<OClip>(), -1);
  EXPECT_EQ(bar.label, nullptr);
  EXPECT_EQ(bar.Count(), 2);
  EXPECT_EQ(screen.clips.size(), 4u);
}

}  // namespace
