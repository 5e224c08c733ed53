// Every dialog as the game draws it over a plain game-sized picture, written to <build>/review/dialog-*.png for
// a developer to compare with the contact sheet's previews.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "screens/controls_wnd.h"
#include "screens/options_wnd.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

constexpr uint32_t kPlainColor = 0x506070;

TEST_F(ScreensTest, DialogsAreWrittenAsDrawn) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(StartFolder()) / "review";
  fs::create_directories(folder);
  OEngine plain(&window, 0, 0, 800, 600);
  plain.backgroundColor = kPlainColor;
  plain.Show(&window.currentScreen);

  using layout::Frame;
  auto make = [&](const Frame& f, auto construct) {
    auto dialog = construct(f);
    dialog->Init();
    return dialog;
  };
  const Frame small = layout::kExitFrame;
  game.kind = 6;
  game.level = 1;
  game.speed = 4;
  game.sound = true;
  game.autosave = false;
  game.computer1 = false;
  game.computer2 = true;
  struct Picture {
    std::string name;
    std::unique_ptr<AFramedWnd> dialog;
  } pictures[] = {
      {"exit", make(small, [&](Frame f) { return std::make_unique<AExitWnd>(&window, f.x, f.y, f.width, f.height); })},
      {"restart", make(layout::kRestartFrame, [&](Frame f) {
         return std::make_unique<ARestartWnd>(&window, f.x, f.y, f.width, f.height, game);
       })},
      {"clear-top-ten", make(layout::kClearTopTenFrame, [&](Frame f) {
         return std::make_unique<AClearTop10Wnd>(&window, f.x, f.y, f.width, f.height);
       })},
      {"restart-two-players", make(layout::kRestart2Frame, [&](Frame f) {
         return std::make_unique<ARestartTwoPlayersWnd>(&window, f.x, f.y, f.width, f.height, game);
       })},
      {"pick-game", make(layout::kPickGameFrame, [&](Frame f) {
         return std::make_unique<APickGameWnd>(&window, f.x, f.y, f.width, f.height, game, opener);
       })},
      {"options", make(layout::kOptionsFrame, [&](Frame f) {
         return std::make_unique<AOptionsWnd>(&window, f.x, f.y, f.width, f.height, game, opener);
       })},
      {"more-options", make(layout::kMoreOptionsFrame, [&](Frame f) {
         return std::make_unique<AOptionsWnd>(&window, f.x, f.y, f.width, f.height, game, opener);
       })},
      {"controls", make(layout::kControlsFrame, [&](Frame f) {
         return std::make_unique<AControlsWnd>(&window, f.x, f.y, f.width, f.height, game);
       })},
  };
  for (Picture& p : pictures) {
    Open(*p.dialog);
    if (p.name == "more-options") Key(vk::PageDown);
    if (p.name == "controls") {
      // A key bound in place of another, and the pick on the next row waiting for its key.
      Key(vk::Down);
      Key(vk::Enter);
      Key(vk::Space);
      Key(vk::Down);
      Key(vk::Enter);
    }
    const fs::path file = folder / ("dialog-" + p.name + ".png");
    EXPECT_TRUE(platform.SavePng(file.string())) << file;
    // Outside the dialog the plain picture is untouched; inside, the panel covers the background colour.
    const AFramedWnd& d = *p.dialog;
    EXPECT_EQ(platform.Pixel(d.x - 1, d.y + d.height / 2), kPlainColor) << p.name;
    EXPECT_NE(platform.Pixel(d.x + d.width / 2, d.y + 40), AFramedWnd::kBackgroundColor) << p.name;
    // The controls screen's first Escape only gives up waiting for the key.
    if (p.name == "controls") Key(vk::Escape);
    Key(vk::Escape);
    ASSERT_EQ(window.currentScreen, &plain) << p.name;
  }
  plain.Close(1);
}

}  // namespace
}  // namespace screens_test
