// The desktop's close asks the exit question (the answer closes and saves, or play goes on; a termination closes
// at once), and hexplay's scripted pads and modifier keys, on the real program on the headless desktop.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "build_keys.h"
#include "model/geometry.h"
#include "persist/config.h"
#include "persist/encrypted_file.h"
#include "scratch_dir.h"
#include "screens/layout.h"

namespace {

class DesktopScript : public ScratchDir {
 protected:
  // Runs hexplay on the script; its exit status (-1 when it did not end by itself).
  int Play(const std::string& script, const std::string& options = "") {
    Spit(Path("script.txt"), script);
    const char* data = std::getenv("HEX_DATA_DIR");
    const std::string tool = std::filesystem::absolute("bin/hexplay").string();
    const std::string command = "cd '" + dir_.string() + "' && '" + tool + "' --data '" +
                                std::string(data ? data : "data") + "' --settings '" + Settings() + "' --seed 1 " +
                                options + " script.txt 2>stderr.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Settings() const { return Path("hexorbia.dat"); }
  std::string Errors() const { return Slurp(Path("stderr.txt")); }

  // The screen on top in a state file of hexplay; "not written" when the program had ended before.
  std::string ScreenIn(const std::string& name) const {
    std::istringstream in(Slurp(Path(name)));
    for (std::string word, rest; in >> word && std::getline(in, rest);) {
      if (word == "screen") return rest.substr(1);
    }
    return "not written";
  }
  // The board's rows in a state file.
  std::vector<std::string> Rows(const std::string& name) const {
    std::vector<std::string> rows;
    std::istringstream in(Slurp(Path(name)));
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("row ", 0) == 0) rows.push_back(line);
    }
    return rows;
  }
  OConfig ReadSettings() const {
    std::string text;
    OConfig store;
    if (ReadEncryptedFile(Settings().c_str(), text, kSettingsKey)) store.Parse(text);
    return store;
  }
  void WriteAutosave() const {
    OConfig store;
    store.SetString("Game.Scores.Table", "");
    store.SetInt("Game.Options.Autosave", 1);
    ASSERT_TRUE(WriteEncryptedFile(Settings().c_str(), store.ToText(), kSettingsKey));
  }

  // The pick-game button of the panel.
  static std::string PickGameClick(int32_t time) {
    return std::to_string(time) + " click " + std::to_string(layout::kPickGameButton.x + 20) + ' ' +
           std::to_string(layout::kPickGameButton.y + 8) + '\n';
  }
};

// Each script asks for states s1, s2... along the way; the table says which screen each shows.
TEST_F(DesktopScript, TheDesktopsCloseAsksOnceAndTheAnswerDecides) {
  const struct {
    const char* what;
    std::string options, script;
    std::vector<std::string> screens;
  } cases[] = {
      {"no: play goes on; asked twice, one question", "",
       "1000 close asked\n1100 state s1\n1200 key 27\n1300 state s2\n"
       "1400 close asked\n1500 close asked\n1600 state s3\n1700 key 27\n1800 state s4\n1900 close\n",
       {"exit", "game", "exit", "game"}},
      {"over a dialog, which no answers back to", "",
       PickGameClick(1000) + "1100 state s1\n1200 close asked\n1300 state s2\n1400 key 27\n1500 state s3\n"
       "1600 close asked\n1700 key 13\n1800 state s4\n5000 close\n",
       {"pickgame", "exit", "pickgame", "not written"}},
      {"a termination while the question is up closes at once", "",
       "1000 close asked\n1100 state s1\n1200 close\n1300 state s2\n",
       {"exit", "not written"}},
      {"the start-up picture closes at once", "--intro", "100 state s1\n200 close asked\n300 state s2\n9000 close\n",
       {"intro", "not written"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (size_t i = 1; i <= c.screens.size(); ++i) std::filesystem::remove(Path("s" + std::to_string(i)));
    EXPECT_EQ(Play(c.script, c.options), 0) << Errors();
    for (size_t i = 1; i <= c.screens.size(); ++i) {
      EXPECT_EQ(ScreenIn("s" + std::to_string(i)), c.screens[i - 1]) << "state s" << i;
    }
  }
}

// Yes closes the way the panel's × does: the game is saved (autosave on) and the next start shows it.
TEST_F(DesktopScript, YesToTheDesktopsCloseSavesTheGame) {
  WriteAutosave();
  const PointI shooter = shooterPositions[0];
  std::ostringstream first;
  first << "2900 state fresh\n3000 click " << shooter.x << ' ' << shooter.y
        << "\n3200 click 300 330\n8000 state played\n8100 close asked\n8200 key 13\n8300 state after\n20000 close\n";
  ASSERT_EQ(Play(first.str()), 0) << Errors();
  EXPECT_EQ(ScreenIn("after"), "not written");
  EXPECT_EQ(ReadSettings().GetInt("field.saved", -1), 1);
  ASSERT_EQ(Play("4000 state again\n4100 close\n"), 0) << Errors();
  ASSERT_NE(Rows("fresh"), Rows("played")) << "the shot changed the board";
  EXPECT_EQ(Rows("again"), Rows("played"));
}

// hexplay's pad lines reach the game as the pads would: B cancels the picker, A confirms it.
TEST_F(DesktopScript, ScriptedPadsWalkThePicker) {
  const std::string script = "900 pad 0 add\n" + PickGameClick(1000) + "1100 state s1\n1200 pad 0 press dpaddown\n" +
                             "1300 pad 0 down B\n1400 state s2\n1500 pad 0 up B\n" + PickGameClick(1600) +
                             "1700 pad 0 axis LeftX -20000\n1800 pad 0 press A\n1900 state s3\n"
                             "2000 pad 0 remove\n2100 close\n";
  ASSERT_EQ(Play(script), 0) << Errors();
  EXPECT_EQ(ScreenIn("s1"), "pickgame");
  EXPECT_EQ(ScreenIn("s2"), "game");
  EXPECT_EQ(ScreenIn("s3"), "game");
}

TEST_F(DesktopScript, HexplayRefusesPadAndKeyLinesItDoesNotKnow) {
  for (const char* line : {"100 pad 0 press Z\n", "100 pad 0 axis LeftZ 5\n", "100 pad 0 axis LeftX far\n",
                           "100 pad -1 add\n", "100 pad 0 plug\n", "100 pad 0\n", "100 key 9 hyper\n",
                           "100 key tab\n", "100 close now\n"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(Play(line), 2);
    EXPECT_NE(Errors().find("is not understood"), std::string::npos) << Errors();
  }
  EXPECT_EQ(Play("100 key 9 shift ctrl alt\n200 pad 3 add\n300 close\n"), 0) << Errors();
}

}  // namespace
