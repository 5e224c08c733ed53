// Buttons and check boxes under the pointer: pictures shown, clicks delivered, toggles, hit tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "controls/clip_controls.h"

namespace {

// Sub-clip i is a solid picture of colours[i], so the colour in the window tells which picture shows.
template <class Control>
Control* MakeControl(const std::vector<int32_t>& colors, int32_t width = 40, int32_t height = 20, double x = 0,
                     double y = 0) {
  auto* control = new Control;
  for (int32_t color : colors) control->AddSubClip()->AddFrame(SolidFrame(width, height, color));
  control->SetFrame(0, 0);
  control->x = x;
  control->y = y;
  return control;
}

const std::vector<int32_t> kThree{0x101010, 0x202020, 0x303030};
const std::vector<int32_t> kSix{0x000010, 0x000011, 0x000012, 0x000013, 0x000014, 0x000015};

class ClickScreen : public OEngine {
 public:
  using OEngine::OEngine;
  void OnButtonClick(OClipControl* button) override { clicked.push_back(button); }
  std::vector<OClipControl*> clicked;
};

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(window.Create("Hexorbia", 800, 600)); }
  HeadlessPlatform platform;
  TestWindow window{platform};
  // Placed away from the window's corner: controls get screen-relative positions.
  ClickScreen screen{&window, 100, 50, 300, 200};
};

// One pointer gesture: 'd' down, 'm' move (holding if down), 'u' up, at window pixels.
struct Step {
  char what;
  int32_t x, y;
  int32_t shown;  // the sub-clip expected afterwards
};

void Play(OEngine& screen, const std::vector<Step>& steps, const OClip* control) {
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    if (s.what == 'd') screen.OnMouseDown(s.x, s.y);
    if (s.what == 'm') screen.OnMouseMove(s.x, s.y);
    if (s.what == 'u') screen.OnMouseUp(s.x, s.y);
    EXPECT_EQ(control->subClipIndex, s.shown) << "step " << i << " '" << s.what << "'";
  }
}

TEST_F(ControlsTest, ButtonClicksOnlyWhenPressedAndReleasedOverIt) {
  struct Case {
    const char* name;
    std::vector<int32_t> pictures;
    std::vector<Step> steps;
    size_t clicks;
  } cases[] = {
      // The button lies at window (110..150, 60..80).
      {"press, off, back, release", kThree, {{'m', 120, 70, 2}, {'d', 120, 70, 1}, {'m', 300, 70, 0},
                                              {'m', 125, 72, 1}, {'u', 125, 72, 2}}, 1},
      {"press beside, move on, release", kThree, {{'d', 300, 70, 0}, {'m', 120, 70, 2}, {'u', 120, 70, 2}}, 0},
      {"release off the button", kThree, {{'d', 120, 70, 1}, {'m', 300, 70, 0}, {'u', 300, 70, 0}}, 0},
      {"one picture", {0x404040}, {{'d', 120, 70, 0}, {'u', 120, 70, 0}}, 1},
      {"two pictures: the first is its hover", {0x404040, 0x505050}, {{'d', 120, 70, 1}, {'u', 120, 70, 0}}, 1},
      {"a second click", kThree, {{'d', 120, 70, 1}, {'u', 120, 70, 2}, {'d', 121, 70, 1}, {'u', 121, 70, 2}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* button = MakeControl<OClipButton>(c.pictures, 40, 20, 10, 10);
    ASSERT_TRUE(screen.AddControl(button));
    Play(screen, c.steps, button);
    EXPECT_EQ(screen.clicked.size(), c.clicks);
    for (OClipControl* clicked : screen.clicked) EXPECT_EQ(clicked, button);
    screen.RemoveControl(button);
    screen.clicked.clear();
  }
}

TEST_F(ControlsTest, InvisibleButtonNeverClicks) {
  auto* button = MakeControl<OClipButton>(kThree, 40, 20, 10, 10);
  screen.AddControl(button);
  button->visible = false;
  Play(screen, {{'d', 120, 70, 0}, {'u', 120, 70, 0}}, button);
  // Asked directly, it does not count the pointer as over it either.
  EXPECT_FALSE(button->OnMouseDown(20, 20));
  EXPECT_FALSE(button->pressed);
  EXPECT_TRUE(screen.clicked.empty());
}

TEST_F(ControlsTest, BoxIncludesRightAndBottomEdges) {
  // At a fractional position the edges are compared as floating-point values.
  OClipButton* button = MakeControl<OClipButton>(kThree, 40, 20, 10.5, 10.5);
  struct Case { int32_t x, y; bool inside; } cases[] = {
      {11, 11, true}, {50, 30, true}, {10, 20, false}, {20, 10, false}, {51, 20, false}, {20, 31, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(button->IsInside(c.x, c.y), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(InsideClipBox(*button, c.x, c.y), c.inside) << c.x << "," << c.y;
  }
  button->x = 10;
  button->y = 10;
  EXPECT_TRUE(button->IsInside(50, 30));
  EXPECT_TRUE(button->IsInside(10, 10));
  delete button;
}

TEST_F(ControlsTest, ShapeHitButtonIgnoresKeyColoredPixels) {
  // A round-ish button: its frame is offset by (2, 1) in the box, the left half holds the key colour.
  auto* button = new OClipButton;
  for (int32_t color : kThree) {
    OBitmap* frame = SolidFrame(20, 10, color);
    frame->fillColor = 0xFF00FF;
    frame->Fill(Rect{0, 0, 10, 10});
    frame->SetColorKey(0xFF00FF);
    frame->offsetX = 2;
    frame->offsetY = 1;
    button->AddSubClip()->AddFrame(frame);
  }
  button->SetFrame(0, 0);
  button->width = 24;
  button->height = 12;
  button->x = 10;
  button->y = 10;
  button->shapeHit = true;
  screen.AddControl(button);

  struct Case { int32_t x, y; bool hit; } cases[] = {
      {10 + 2 + 15, 10 + 1 + 5, true},    // opaque half
      {10 + 2 + 5, 10 + 1 + 5, false},    // key colour
      {10 + 1, 10 + 5, false},            // in the box, left of the frame
      {10 + 2 + 20, 10 + 5, false},       // in the box, right of the frame
      {10 + 2 + 19, 10 + 1 + 9, true},    // the frame's last pixel
  };
  for (const Case& c : cases) {
    EXPECT_EQ(button->IsInside(c.x, c.y), c.hit) << c.x << "," << c.y;
  }
  // Pressing on the key colour is no press, so the release over the opaque half is no click.
  screen.OnMouseDown(100 + 17, 50 + 16);
  EXPECT_FALSE(button->pressed);
  screen.OnMouseUp(100 + 27, 50 + 16);
  EXPECT_TRUE(screen.clicked.empty());
  screen.OnMouseDown(100 + 27, 50 + 16);
  screen.OnMouseUp(100 + 27, 50 + 16);
  EXPECT_EQ(screen.clicked.size(), 1u);
}

TEST_F(ControlsTest, SixPictureCheckBoxShowsHoverPressAndReleasePictures) {
  auto* box = MakeControl<OClipCheckBox>(kSix, 22, 22, 10, 10);
  screen.AddControl(box);
  Play(screen, {{'m', 120, 70, 4}, {'d', 120, 70, 2}, {'m', 121, 71, 2}, {'u', 121, 71, 3}, {'m', 300, 70, 1},
                {'m', 120, 70, 5}, {'d', 120, 70, 3}, {'u', 120, 70, 2}, {'m', 300, 70, 0}},
       box);
  EXPECT_FALSE(box->checked);
  EXPECT_TRUE(screen.clicked.empty());
  EXPECT_FALSE(box->pressed);
}

TEST_F(ControlsTest, CheckBoxTogglesOnEveryReleaseOverIt) {
  for (const auto& pictures : {kSix, std::vector<int32_t>{0x000010, 0x000011}}) {
    auto* box = MakeControl<OClipCheckBox>(pictures, 22, 22, 10, 10);
    screen.AddControl(box);
    const bool six = pictures.size() == 6;
    SCOPED_TRACE(six ? "six pictures" : "two pictures");
    // Pressed elsewhere, released over it: toggles all the same.
    Play(screen, {{'d', 300, 70, 0}, {'m', 120, 70, 0}, {'u', 120, 70, six ? 3 : 1}}, box);
    EXPECT_TRUE(box->checked);
    // Released beside it: nothing changes.
    Play(screen, {{'d', 120, 70, six ? 3 : 1}, {'u', 300, 70, 1}}, box);
    EXPECT_TRUE(box->checked);
    EXPECT_EQ(screen.OnMouseUp(120, 70), box);
    EXPECT_FALSE(box->checked);
    box->SetChecked(true);
    EXPECT_TRUE(box->checked);
    EXPECT_EQ(box->subClipIndex, 1);
    EXPECT_TRUE(screen.clicked.empty());
    screen.RemoveControl(box);
  }
}

// The focused picture shows only with the ring, and the pointer's pictures win over it.
TEST_F(ControlsTest, FocusedPicturesShowAwayFromThePointer) {
  const std::vector<int32_t> four{0x101010, 0x202020, 0x303030, 0x404040};
  const std::vector<int32_t> eight{0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
  struct Case {
    const char* name;
    OClipControl* control;
    int32_t focused;
    std::vector<Step> steps;  // then with the pointer
    int32_t ringless;         // at the end, once the ring is hidden
  } cases[] = {
      {"button", MakeControl<OClipButton>(four, 40, 20, 10, 10), 3, {{'m', 120, 70, 2}, {'m', 300, 70, 3}}, 0},
      {"three-picture button: its hover", MakeControl<OClipButton>(kThree, 40, 20, 10, 10), 2, {}, 0},
      {"check box, checked by a click", MakeControl<OClipCheckBox>(eight, 22, 22, 10, 10), 6,
       {{'m', 120, 70, 4}, {'d', 120, 70, 2}, {'u', 120, 70, 3}, {'m', 300, 70, 7}}, 1},
      {"six-picture check box: its hover", MakeControl<OClipCheckBox>(kSix, 22, 22, 10, 10), 4, {}, 0},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(screen.AddControl(c.control));
    ASSERT_TRUE(screen.SetFocus(c.control));
    EXPECT_EQ(c.control->subClipIndex, 0) << "no ring yet";
    screen.ShowFocusRing(true);
    EXPECT_EQ(c.control->subClipIndex, c.focused);
    Play(screen, c.steps, c.control);
    screen.ShowFocusRing(false);
    EXPECT_EQ(c.control->subClipIndex, c.ringless);
    screen.RemoveControl(c.control);
  }
}

TEST_F(ControlsTest, ACheckBoxAnswersForItsWholeRow) {
  auto* box = MakeControl<OClipCheckBox>(kSix, 22, 22, 10, 10);
  screen.AddControl(box);
  box->SetRowWidth(100);
  // Window pixels: the screen lies at (100, 50), the box at (110..132, 60..82), its row to x 210.
  struct Case { int32_t x, y; bool hit; } byWidth[] = {
      {150, 70, true}, {209, 61, true}, {210, 70, false}, {150, 83, false}, {108, 70, false}};
  for (const Case& c : byWidth) {
    const bool was = box->checked;
    screen.OnMouseDown(c.x, c.y);
    screen.OnMouseUp(c.x, c.y);
    EXPECT_EQ(box->checked != was, c.hit) << c.x << "," << c.y;
  }
  // An area around the box, given in screen pixels, moves with the box.
  box->SetRowArea(Rect{5, 6, 80, 40});
  box->x += 10;
  struct Case byArea[] = {{115, 56, true}, {189, 89, true}, {114, 70, false}, {190, 70, false}, {140, 90, false}};
  for (const Case& c : byArea) {
    EXPECT_EQ(box->Hit(c.x - 100, c.y - 50), c.hit) << c.x << "," << c.y;
  }
}

// The generated button files through the whole window: pointer events from the desktop, pictures in the window.
TEST_F(ControlsTest, GeneratedButtonAndCheckBoxWorkInTheWindow) {
  const char* dataDir = std::getenv("HEX_DATA_DIR");
  ASSERT_NE(dataDir, nullptr);
  OClip buttonFile, boxFile;
  ASSERT_TRUE(buttonFile.Load(std::string(dataDir) + "/clp/but0.clp"));
  ASSERT_TRUE(boxFile.Load(std::string(dataDir) + "/clp/but6.clp"));
  ASSERT_GE(buttonFile.subClipCount, 3);
  ASSERT_GE(boxFile.subClipCount, 6);

  auto* button = new OClipButton;
  button->CopyFrom(&buttonFile);
  button->x = 20;
  button->y = 20;
  auto* box = new OClipCheckBox;
  box->CopyFrom(&boxFile);
  box->x = 20;
  box->y = 100;
  screen.redrawMode = OEngine::kRedrawChanged;
  ASSERT_TRUE(screen.AddControl(button));
  ASSERT_TRUE(screen.AddControl(box));
  screen.Show(&window.currentScreen);

  const int32_t bx = 100 + 20 + button->width / 2, by = 50 + 20 + button->height / 2;
  const int32_t cx = 100 + 20 + box->width / 2, cy = 50 + 100 + box->height / 2;
  using K = PlatformEvent::Kind;
  const struct { K kind; int32_t x, y; } steps[] = {
      {K::MouseMove, bx, by}, {K::LeftDown, bx, by}, {K::LeftUp, bx, by},  // hover, press, click
      {K::MouseMove, cx, cy}, {K::LeftDown, cx, cy}, {K::LeftUp, cx, cy},  // hover, press, checked
  };
  std::vector<uint8_t> before = platform.screen;
  for (const auto& step : steps) {
    PlatformEvent event;
    event.kind = step.kind;
    event.x = step.x;
    event.y = step.y;
    window.HandleEvent(event);
    window.OnTick(10);
    // Every step shows another picture of the control in the window.
    EXPECT_NE(platform.screen, before) << static_cast<int>(step.kind) << " at " << step.x << "," << step.y;
    before = platform.screen;
  }
  EXPECT_EQ(screen.clicked, std::vector<OClipControl*>{button});
  EXPECT_TRUE(box->checked);
  EXPECT_EQ(box->subClipIndex, 3);
  window.currentScreen = nullptr;
}

}  // namespace
