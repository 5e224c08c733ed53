// The paths the programs take on their command lines: whatever names a replay (nothing, a missing file, a folder, a
// FIFO, a file too large, a relative name from a working folder that is gone), each is refused with its reason and
// the status that says so, before any window opens, and nothing waits on it; and a replay whose times no clock
// reaches is refused as damaged rather than summed.
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/definitions_file.h"
#include "model/field.h"
#include "model/headless_board.h"
#include "model/replay.h"
#include "model/rules.h"
#include "scratch_dir.h"

namespace {

class CommandLineTest : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    std::filesystem::create_directories(Path("xdg"));
    ASSERT_EQ(mkfifo(Path("fifo.replay").c_str(), 0600), 0);
    Spit(Path("big.replay"), std::string(kMaxReplayBytes + 1, 'x'));
    // The computer's first two shots on a board, with waits before them whose sum is beyond any 64-bit number.
    const char* data = std::getenv("HEX_DATA_DIR");
    ASSERT_NE(data, nullptr);
    OConfig definitions;
    ASSERT_TRUE(readGameDefinitions((std::string(data) + "/main.dat").c_str(), definitions));
    RField field(definitionOf(definitions, 0, 0));
    field.deal(5);
    armFirstShooter(field);
    RHeadlessBoard view(field);
    RMoveRules rules(field, view);
    const bool people[2] = {false, false};
    Replay slow = beginReplay(field, true, 0, 0, people, 3, "test", 1'700'000'000'000);
    for (int32_t step = 0; step < 10'000 && rules.shots().size() < 2; ++step) {
      rules.tick(kThinkingMs);
      if (rules.atRest()) rules.armComputer();
    }
    for (const Shot& shot : rules.shots()) slow.shots.push_back({INT64_MAX, shot});
    ASSERT_EQ(slow.shots.size(), 2u);
    Spit(Path("slow.replay"), writeReplay(slow));
  }

  // Runs a program of the build in the scratch folder (or in `cd`, a shell step first) with the player's data in the
  // scratch folder and no desktop to open a window on; its status, 124 when it hung. Its output goes to out.txt.
  int Run(const std::string& program, const std::string& args, const std::string& cd = "") {
    const std::string tool = std::filesystem::absolute("bin/" + program).string();
    const std::string command = "cd '" + dir_.string() + "' && " + cd +
                                " env -u DISPLAY -u WAYLAND_DISPLAY LANGUAGE=en XDG_DATA_HOME='" + Path("xdg") +
                                "' timeout 60 '" + tool + "' " + args + " >'" + Path("out.txt") + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// A working folder that is gone by the time the program starts.
constexpr const char* kGoneFolder = "mkdir gone && cd gone && rmdir ../gone &&";

TEST_F(CommandLineTest, EveryReplayPathIsRefusedWithItsReason) {
  const std::string data = std::getenv("HEX_DATA_DIR") ? std::getenv("HEX_DATA_DIR") : "data";
  const std::string folder = "'" + dir_.string() + "'";
  const struct {
    const char* what;
    const char* program;
    std::string args;
    const char* cd;
    int status;
    const char* says;
  } cases[] = {
      {"no name", "hexorbia", "--replay ''", "", 2, "needs the name of a replay file"},
      {"a missing file", "hexorbia", "--replay missing.replay", "", 2, "there is no such file"},
      {"a folder", "hexorbia", "--replay " + folder, "", 2, "it is not a regular file"},
      {"a FIFO", "hexorbia", "--replay fifo.replay", "", 2, "it is not a regular file"},
      {"a file too large", "hexorbia", "--replay big.replay", "", 2, "too large to be a replay"},
      {"a relative name from a folder that is gone", "hexorbia", "--replay game.replay", kGoneFolder, 2,
       "cannot be found from the working folder"},
      {"a board with a replay", "hexorbia", "--board 5 --replay big.replay", "", 2, "usage: hexorbia"},
      // hexreplay refuses a file it reads with 1, a command line it does not take with 2.
      {"no name", "hexreplay", "''", "", 2, "usage: hexreplay"},
      {"a missing file", "hexreplay", "--data '" + data + "' missing.replay", "", 1, "there is no such file"},
      {"a folder", "hexreplay", "--data '" + data + "' " + folder, "", 1, "it is not a regular file"},
      {"a FIFO", "hexreplay", "--data '" + data + "' fifo.replay", "", 1, "it is not a regular file"},
      {"a file too large", "hexreplay", "--data '" + data + "' big.replay", "", 1, "too large to be a replay"},
      {"a relative name from a folder that is gone", "hexreplay", "--data '" + data + "' game.replay", kGoneFolder, 1,
       "there is no such file"},
      {"waits beyond any clock", "hexreplay", "--data '" + data + "' --shots slow.replay", "", 1, "damaged"},
      {"no name", "hexplay", "--data '" + data + "' --replay '' script.txt", "", 2, "cannot be found"},
      {"a relative name from a folder that is gone", "hexplay",
       "--data '" + data + "' --settings s.dat --replay game.replay script.txt", kGoneFolder, 2, "cannot be found"},
      {"a board with a replay", "hexplay", "--data '" + data + "' --board 5 --replay big.replay script.txt", "", 2,
       "cannot be given together"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program) + ": " + c.what);
    EXPECT_EQ(Run(c.program, c.args, c.cd), c.status);
    const std::string out = Slurp(Path("out.txt"));
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
  }
  // Nothing of the player's was written.
  EXPECT_FALSE(std::filesystem::exists(Path("xdg/hexorbia/hexorbia.dat")));
}

}  // namespace
