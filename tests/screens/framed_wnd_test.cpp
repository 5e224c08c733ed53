// Framed screens: the darkened border, Enter and Escape, the click after a control's action, the shared tables.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "screens/options_wnd.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

using layout::Frame;

// Each channel of the pixel beneath, as drawing the black shade at level 180 leaves it.
uint32_t Darkened(uint32_t color) {
  auto channel = [](uint32_t c) { return (AFramedWnd::kShadeLevel * c) / 256; };
  return channel(color >> 16 & 0xFF) << 16 | channel(color >> 8 & 0xFF) << 8 | channel(color & 0xFF);
}

class FramedTest : public ScreensTest {
 protected:
  // Every border pixel of the shown dialog in the window is the darkened pixel of `under` (in window pixels), or
  // where it has none of `further` (the screen under it), or the darkened red fill where neither has a picture.
  void ExpectBorder(const AFramedWnd& dialog, const OEngine* under, const OEngine* further = nullptr) {
    int32_t wrong = 0;
    for (int32_t wy = dialog.y; wy < dialog.y + dialog.height; ++wy) {
      for (int32_t wx = dialog.x; wx < dialog.x + dialog.width; ++wx) {
        const int32_t dx = wx - dialog.x, dy = wy - dialog.y;
        const int32_t b = AFramedWnd::kBorderWidth;
        if (dx >= b && dx < dialog.width - b && dy >= b && dy < dialog.height - b) continue;
        int32_t beneath = AFramedWnd::kNothingBelowColor;
        for (const OEngine* screen : {under, further}) {
          if (!screen || !screen->picture) continue;
          const int32_t p = screen->picture->Pixel(wx - screen->x, wy - screen->y);
          if (p >= 0) {
            beneath = p;
            break;
          }
        }
        const uint32_t shown = platform.Pixel(wx, wy);
        if (shown != Darkened(static_cast<uint32_t>(beneath)) && wrong++ < 3) {
          ADD_FAILURE() << "border pixel (" << wx << ", " << wy << ") is " << std::hex << shown << ", beneath "
                        << beneath;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
};

TEST_F(FramedTest, BorderIsThePictureBelowDarkened) {
  EXPECT_EQ(Darkened(0xFF0000), 0xB30000u);
  PictureScreen offset{&window, nullptr, 250, 100, 200, 200};  // covers only a corner of the dialog
  PictureScreen notShown{&window, nullptr};
  OEngine* nothing = nullptr;
  OEngine* unshownSlot = &notShown;
  struct Case {
    const char* name;
    OEngine** slot;
    const OEngine* under;
    const OEngine* further;
  } cases[] = {
      {"the whole window below", &window.currentScreen, &below, nullptr},
      // Past its edges the screen under it shows.
      {"a smaller screen below", &window.currentScreen, &offset, &below},
      {"nothing below", &nothing, nullptr, nullptr},
      {"a screen below that is not shown", &unshownSlot, nullptr, nullptr},
  };
  const Frame f = layout::kExitFrame;
  AExitWnd dialog(&window, f.x, f.y, f.width, f.height);
  dialog.Init();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.under == &offset) offset.Show(&window.currentScreen);
    dialog.Show(c.slot);
    ExpectBorder(dialog, c.under, c.further);
    dialog.Close(1);
    if (c.under == &offset) offset.Close(1);
  }
}

TEST_F(FramedTest, EveryShowTakesTheBorderAfresh) {
  const Frame f = layout::kRestart2Frame;
  ARestartTwoPlayersWnd dialog(&window, f.x, f.y, f.width, f.height, game);
  dialog.Init();
  for (int32_t seed : {0, 91, 200}) {
    below.Repaint(seed);
    Open(dialog);
    ExpectBorder(dialog, &below);
    Key(vk::Escape);
    ASSERT_EQ(window.currentScreen, &below);
  }
}

TEST_F(FramedTest, EnterConfirmsWithZeroAndEscapeCancelsWithOne) {
  AExitWnd exitBox(&window, 175, 177, 338, 238);
  AClearTop10Wnd clearBox(&window, 175, 177, 338, 238);
  ARestartWnd restart(&window, 175, 177, 338, 238, game);
  ARestartTwoPlayersWnd restart2(&window, 175, 60, 339, 475, game);
  APickGameWnd picker(&window, 175, 10, 339, 563, game, opener);
  AOptionsWnd options(&window, 175, 10, 339, 563, game, opener);
  AFramedWnd* dialogs[] = {&exitBox, &clearBox, &restart, &restart2, &picker, &options};
  for (AFramedWnd* dialog : dialogs) {
    dialog->Init();
    for (int32_t key : {vk::Enter, vk::Escape}) {
      Open(*dialog);
      Key(key);
      ASSERT_FALSE(below.answers.empty());
      EXPECT_EQ(below.answers.back().screen, dialog);
      EXPECT_EQ(below.answers.back().result, key == vk::Enter ? 0 : 1);
      EXPECT_EQ(window.currentScreen, &below);
    }
  }
  EXPECT_EQ(below.answers.size(), 12u);
  EXPECT_EQ(opener.opened, 0);
}

TEST_F(FramedTest, ScreenWithoutAnswersStaysOpen) {
  AFramedWnd plain(&window, 100, 100, 300, 200);
  plain.Init();
  Open(plain);
  for (int32_t key : {vk::Enter, vk::Escape, int32_t{'A'}}) Key(key);
  EXPECT_EQ(window.currentScreen, &plain);
  EXPECT_TRUE(below.answers.empty());
  plain.Close(1);
}

TEST_F(FramedTest, ClickSoundsAfterTheControlsActionOnly) {
  const Frame f = layout::kRestart2Frame;
  ARestartTwoPlayersWnd dialog(&window, f.x, f.y, f.width, f.height, game);
  dialog.Init();
  Open(dialog);
  ClickAt(f.x + 20, f.y + 100);  // the panel, no control
  EXPECT_EQ(Clicks(), 0);
  Click(dialog, *dialog.player1Computer);
  EXPECT_EQ(Clicks(), 1);
  dialog.noButton->visible = false;
  Click(dialog, *dialog.noButton);
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(window.currentScreen, &dialog);
  // The yes button closes the dialog first; the click still sounds.
  Click(dialog, *dialog.yesButton);
  EXPECT_EQ(window.currentScreen, &below);
  EXPECT_EQ(Clicks(), 2);
}

TEST_F(FramedTest, TitleIsCentredEvenWhenWider) {
  struct Case {
    int32_t titleWidth, x;
  } cases[] = {{100, 119}, {338, 0}, {401, -31}};
  for (const Case& c : cases) {
    AFramedWnd dialog(&window, 175, 177, 338, 238, std::unique_ptr<OClip>(SolidClip(c.titleWidth, 20, 0x123456)));
    dialog.Init();
    ASSERT_NE(dialog.title, nullptr);
    EXPECT_EQ(dialog.title->x, c.x) << c.titleWidth;
    EXPECT_EQ(dialog.title->y, 0);
  }
  // Never set up: the dialog still frees the title it was given.
  AFramedWnd unused(&window, 0, 0, 10, 10, std::unique_ptr<OClip>(SolidClip(5, 5, 0)));
}

// The entries a shared table holds: a loaded table has no null entry, so the first null is its end.
template <class Clip>
size_t Entries(const Clip* (*entry)(size_t)) {
  size_t count = 0;
  while (entry(count)) ++count;
  return count;
}

TEST_F(FramedTest, SharedTablesHoldEveryFileOnce) {
  EXPECT_EQ(Entries(ButtonClip), 22u);
  EXPECT_EQ(Entries(BackgroundClip), 11u);
  EXPECT_EQ(Entries(PanelClip), 14u);
  LoadButtonClips();
  LoadBackgroundClips();
  EXPECT_EQ(Entries(ButtonClip), 22u);
  EXPECT_EQ(Entries(BackgroundClip), 11u);
  for (size_t i = 0; i < Entries(PanelClip); ++i) EXPECT_GT(PanelClip(i)->width, 0) << i;
  // An index from a negative number is far past the end, not a read outside the table.
  EXPECT_EQ(BackgroundClip(static_cast<size_t>(-1)), nullptr);
  EXPECT_EQ(InterfaceSounds.effects.size(), 3u);
}

TEST_F(FramedTest, MissingPictureStopsTheLoadBeforeTheNextTable) {
  // Backgrounds 0..6 only: the seventh fails the start-up before any button is looked for.
  namespace fs = std::filesystem;
  const fs::path data = fs::current_path();
  const fs::path folder = fs::temp_directory_path() / ("hex-missing-" + std::to_string(getpid()));
  fs::create_directories(folder / "clp");
  for (int i = 0; i < 7; ++i) {
    const std::string name = "clp/bg" + std::to_string(i) + ".clp";
    fs::copy_file(data / name, folder / name, fs::copy_options::overwrite_existing);
  }
  FreeInterfaceClips();
  ASSERT_EQ(chdir(folder.c_str()), 0);
  const bool loaded = LoadInterfaceClips();
  ASSERT_EQ(chdir(data.c_str()), 0);
  fs::remove_all(folder);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(Entries(BackgroundClip), 0u);
  EXPECT_EQ(Entries(ButtonClip), 0u);
  EXPECT_EQ(Entries(PanelClip), 0u);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "Error: file clp/bg7.clp not found!");
  // Nothing was marked loaded: a later load starts again from the first file.
  EXPECT_TRUE(LoadInterfaceClips());
  EXPECT_EQ(Entries(BackgroundClip), 11u);
}

}  // namespace
}  // namespace screens_test
