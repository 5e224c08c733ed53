// Game pads on the real program without hardware: SDL's virtual joysticks plugged into the running game reach it
// as pad events in the right slots, walk a dialog, and a pad SDL cannot map counts only once a mapping file names
// it. The driver (pad_driver.h) says how to script a pad for other tests.
#include <gtest/gtest.h>
#include <gmock/gmock.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "pad_driver.h"
#include "platform/files.h"
#include "scratch_dir.h"
#include "screens/layout.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class VirtualPads : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    // The player's own mapping file is looked for here, not in the developer's folder.
    setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    driver = std::make_unique<PadDriver>(Path("hexorbia.dat"));
  }

  static bool OnScreen(PadDriver& d, const char* name) { return d.Screen() == name; }
  static constexpr auto kGame = [](PadDriver& d) { return OnScreen(d, "game"); };
  static constexpr auto kPicker = [](PadDriver& d) { return OnScreen(d, "pickgame"); };

  std::unique_ptr<PadDriver> driver;
};

// Buttons and axes that nothing on the game screen answers, so that only their arrival is seen. (Not Guide: SDL
// holds back the release of a press of it shorter than a quarter of a second.)
TEST_F(VirtualPads, PadsPluggedInWhileTheGameRunsArriveInTheLowestFreeSlot) {
  driver->Until("the game", kGame)
      .Plug(7)
      .Press(7, PadButton::X)
      .Move(7, PadAxis::RightY, -32768)
      .Move(7, PadAxis::LeftTrigger, 32767)
      .Plug(8)
      .Press(8, PadButton::RightStick)
      .Move(8, PadAxis::RightX, 12345)
      .Unplug(7)
      .Plug(9)  // takes the slot the first pad left
      .Press(9, PadButton::LeftStick)
      .Press(8, PadButton::DpadRight)
      .Close();
  EXPECT_EQ(driver->Run(), 0);
  EXPECT_THAT(driver->failures, IsEmpty());
  EXPECT_THAT(driver->PadEvents(),
              ElementsAre("added 0", "down 0 X", "up 0 X", "axis 0 RightY -32768", "axis 0 LeftTrigger 32767",
                          "added 1", "down 1 RightStick", "up 1 RightStick", "axis 1 RightX 12345", "removed 0",
                          "added 0", "down 0 LeftStick", "up 0 LeftStick", "down 1 DpadRight", "up 1 DpadRight"));
}

TEST_F(VirtualPads, APadPresentAtStartIsTheFirstPlayersAndOnePluggedInLaterTheSecond) {
  driver->PlugAtStart(0);
  driver->Until("the game", kGame).Press(0, PadButton::Start).Plug(1).Press(1, PadButton::Back).Close();
  // The options screen that Start may open is left open: the close does not ask.
  EXPECT_EQ(driver->Run(), 0);
  EXPECT_THAT(driver->failures, IsEmpty());
  EXPECT_THAT(driver->PadEvents(),
              ElementsAre("added 0", "down 0 Start", "up 0 Start", "added 1", "down 1 Back", "up 1 Back"));
}

// The pick-game screen, opened by a click, walked with the D-pad, left with B; opened again and confirmed with A
// (the game's variant unchanged, so no new game is asked for). The settings file then holds the same variant.
TEST_F(VirtualPads, APadWalksADialogOpenedByAClick) {
  const int32_t pickX = layout::kPickGameButton.x + 20, pickY = layout::kPickGameButton.y + 8;
  std::vector<std::string> seen;
  const auto look = [&seen](PadDriver& d) { seen.push_back(d.Screen()); };
  driver->Until("the game", kGame)
      .Plug(0)
      .Do([=](PadDriver& d) { d.Click(pickX, pickY); })
      .Until("the picker", kPicker)
      .Do(look)
      .Press(0, PadButton::DpadDown)
      .Press(0, PadButton::DpadUp)
      .Press(0, PadButton::B)
      .Until("back to the game", kGame)
      .Do(look)
      .Do([=](PadDriver& d) { d.Click(pickX, pickY); })
      .Until("the picker again", kPicker)
      .Press(0, PadButton::A)
      .Until("the game after A", kGame)
      .Do(look)
      .Close();
  EXPECT_EQ(driver->Run(), 0);
  EXPECT_THAT(driver->failures, IsEmpty());
  EXPECT_THAT(seen, ElementsAre("pickgame", "game", "game"));
  OConfig saved = driver->Settings();
  EXPECT_EQ(saved.GetInt("Game.Options.GameKind", -1), 0);
}

// A joystick SDL has no mapping for is no pad: it takes no slot and its buttons go nowhere.
TEST_F(VirtualPads, AJoystickWithoutAMappingIsNoPad) {
  driver->Until("the game", kGame)
      .Plug(0, VirtualPad::Layout::Unmapped)
      .Press(0, PadButton::A)
      .Plug(1)
      .Press(1, PadButton::A)
      .Close();
  EXPECT_EQ(driver->Run(), 0);
  EXPECT_THAT(driver->failures, IsEmpty());
  EXPECT_THAT(driver->PadEvents(), ElementsAre("added 0", "down 0 A", "up 0 A"));
}

// The player's own gamecontrollerdb.txt maps it, also when it is there before the program starts (lines for other
// systems are passed over); so do SDL_GAMECONTROLLERCONFIG and SDL_GAMECONTROLLERCONFIG_FILE, which SDL reads.
TEST_F(VirtualPads, AMappingFileOrVariableMakesAJoystickAPad) {
  const std::string playersFile = (dir_ / "hexorbia" / "gamecontrollerdb.txt").string();
  const std::string otherFile = Path("pads.txt");
  // SDL reads the variables when its joysticks start, so they are set before the stick is plugged in; its GUID
  // is the same for every stick of its kind.
  std::string error, guid;
  if (std::unique_ptr<VirtualPad> stick = VirtualPad::Plug(&error, VirtualPad::Layout::Unmapped)) guid = stick->Guid();
  ASSERT_FALSE(guid.empty()) << error;
  for (const std::string source : {"the player's file", "SDL_GAMECONTROLLERCONFIG", "SDL_GAMECONTROLLERCONFIG_FILE"}) {
    SCOPED_TRACE(source);
    const std::string lines = "# Odd sticks\n" + guid + ",Odd stick,a:b1,b:b0,leftx:a0,lefty:a1,platform:Windows,\n" +
                              guid + ",Odd stick,a:b0,b:b1,x:b2,y:b3,leftx:a0,lefty:a1,platform:Linux,\n";
    std::filesystem::create_directories(dir_ / "hexorbia");
    std::filesystem::remove(playersFile);
    if (source == "the player's file") {
      Spit(playersFile, lines);
    } else if (source == "SDL_GAMECONTROLLERCONFIG") {
      setenv("SDL_GAMECONTROLLERCONFIG", lines.c_str(), 1);
    } else {
      Spit(otherFile, lines);
      setenv("SDL_GAMECONTROLLERCONFIG_FILE", otherFile.c_str(), 1);
    }
    PadDriver pads(Path("hexorbia.dat"));
    pads.PlugAtStart(0, VirtualPad::Layout::Unmapped);
    pads.Until("the game", kGame).Press(0, PadButton::A).Move(0, PadAxis::LeftY, 32767).Close();
    EXPECT_EQ(pads.Run(), 0);
    unsetenv("SDL_GAMECONTROLLERCONFIG");
    unsetenv("SDL_GAMECONTROLLERCONFIG_FILE");
    EXPECT_THAT(pads.failures, IsEmpty());
    EXPECT_THAT(pads.PadEvents(), ElementsAre("added 0", "down 0 A", "up 0 A", "axis 0 LeftY 32767"));
  }
}

// A player's file beyond the size any mapping file has is refused with its reason, the game starts and runs as
// before, pads SDL maps itself count, and the stick that only the refused file's first line would map stays none.
TEST_F(VirtualPads, AnOversizedMappingFileIsRefusedAndTheGameGoesOn) {
  const std::string playersFile = (dir_ / "hexorbia" / "gamecontrollerdb.txt").string();
  std::string error, guid;
  if (std::unique_ptr<VirtualPad> stick = VirtualPad::Plug(&error, VirtualPad::Layout::Unmapped)) guid = stick->Guid();
  ASSERT_FALSE(guid.empty()) << error;
  std::string lines = guid + ",Odd stick,a:b0,b:b1,x:b2,y:b3,leftx:a0,lefty:a1,platform:Linux,\n";
  while (lines.size() <= kMaxPadMappingBytes) lines += "# a comment that fills the file up to beyond its limit\n";
  std::filesystem::create_directories(dir_ / "hexorbia");
  Spit(playersFile, lines);
  testing::internal::CaptureStderr();
  driver->PlugAtStart(0, VirtualPad::Layout::Unmapped);
  driver->Until("the game", kGame).Press(0, PadButton::A).Plug(1).Press(1, PadButton::B).Close();
  EXPECT_EQ(driver->Run(), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_THAT(driver->failures, IsEmpty());
  EXPECT_THAT(driver->PadEvents(), ElementsAre("added 0", "down 0 B", "up 0 B"));
  EXPECT_THAT(said, ::testing::HasSubstr("Hexorbia: the game pad mappings in " + playersFile +
                                         " were not read: it is larger than 2 MB\n"));
}

}  // namespace
