// Whole games of the real program on the headless desktop, driven by hexplay scripts: a shot where the model
// says it lands, computer players, the demo, the saved game across runs, and damaged settings files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "build_keys.h"
#include "model/geometry.h"
#include "persist/config.h"
#include "persist/encrypted_file.h"
#include "scratch_dir.h"

namespace {

// The game as a state file of hexplay tells it.
struct GameState {
  std::map<std::string, std::string> values;  // first word -> the rest of the line
  std::vector<std::string> rows;

  int32_t Int(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? -999 : std::atoi(it->second.c_str());
  }
  int32_t Cell(int32_t col, int32_t row) const {
    std::istringstream in(rows.at(row));
    int32_t v = 0;
    for (int32_t c = 0; c <= col; ++c) in >> v;
    return v;
  }
  // State 0 inactive, 1 armed, 2 selectable, of shooter i.
  int32_t ShooterState(int32_t i) const {
    return std::atoi(values.at("shooter" + std::to_string(i)).substr(6).c_str());
  }
};

class ProgramTest : public ScratchDir {
 protected:
  // Runs the script; the program's exit status (-1 when it did not end by itself).
  int Play(const std::string& script, uint32_t seed = 1) {
    const std::string scriptPath = Path("script.txt");
    Spit(scriptPath, script);
    const char* data = std::getenv("HEX_DATA_DIR");
    // Relative names in the script are files of the scratch folder.
    const std::string tool = std::filesystem::absolute("bin/hexplay").string();
    const std::string command = "cd '" + dir_.string() + "' && '" + tool + "' --data '" + std::string(data ? data : "data") + "' --settings '" +
                                Settings() + "' --seed " + std::to_string(seed) + " --sounds '" + Path("sounds.txt") +
                                "' '" + scriptPath + "' 2>'" + Path("stderr.txt") + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Settings() const { return Path("hexorbia.dat"); }

  GameState State(const std::string& name) const {
    GameState state;
    std::istringstream in(Slurp(Path(name)));
    for (std::string line; std::getline(in, line);) {
      const size_t space = line.find(' ');
      const std::string key = line.substr(0, space);
      const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
      if (key == "row") {
        state.rows.push_back(rest);
      } else {
        state.values[key] = rest;
      }
    }
    return state;
  }

  // The settings text of the file the program left, or a store to write one from.
  OConfig ReadSettings() const {
    std::string text;
    EXPECT_TRUE(ReadEncryptedFile(Settings().c_str(), text, kSettingsKey));
    OConfig store;
    store.Parse(text);
    return store;
  }
  void WriteSettings(OConfig& store) const {
    ASSERT_TRUE(WriteEncryptedFile(Settings().c_str(), store.ToText(), kSettingsKey));
  }
  // A settings file with sound on (the sound log shows every shot) and the options given.
  void WriteOptions(const std::map<std::string, int32_t>& options) const {
    OConfig store;
    store.SetString("Game.Scores.Table", "");
    store.SetInt("Game.Options.Sound", 1);
    for (const auto& [key, value] : options) store.SetInt(key, value);
    WriteSettings(store);
  }

  int32_t Sounds(const std::string& file) const {
    std::istringstream in(Slurp(Path("sounds.txt")));
    int32_t n = 0;
    for (std::string line; std::getline(in, line);) n += line.find(file) != std::string::npos;
    return n;
  }

  // Clicks the current shooter to pick it and fires at (x, y) at time t; the prediction goes to predict.txt.
  static std::string Shot(int32_t t, int32_t shooter, int32_t x, int32_t y) {
    const PointI at = shooterPositions[shooter];
    std::ostringstream s;
    s << t << " click " << at.x << ' ' << at.y << '\n'
      << t + 100 << " predict " << x << ' ' << y << " predict.txt\n"
      << t + 200 << " click " << x << ' ' << y << '\n';
    return s.str();
  }
};

// Board area between the shooters, where only the spheres and the centre are drawn.
constexpr const char* kBoardArea = "140 60 410 480";

TEST_F(ProgramTest, AShotLandsWhereTheModelSays) {
  const std::string script = "3000 state before.txt\n" + Shot(3000, 0, 300, 330) + "9000 state after.txt\n9100 close\n";
  ASSERT_EQ(Play(script), 0) << Slurp(Path("stderr.txt"));
  const GameState before = State("before.txt"), after = State("after.txt");
  // A first run: no settings file yet.
  EXPECT_EQ(before.values.at("screen"), "game");
  EXPECT_EQ(before.Int("variant"), 0);
  EXPECT_EQ(before.Int("level"), 0);
  EXPECT_EQ(before.Int("speed"), 3);
  EXPECT_EQ(before.Int("sound"), 1);
  EXPECT_EQ(before.Int("shooter"), 0);
  int32_t col = 0, row = 0;
  std::string lands;
  std::istringstream(Slurp(Path("predict.txt"))) >> lands >> col >> row;
  ASSERT_EQ(lands, "lands") << Slurp(Path("predict.txt"));
  EXPECT_EQ(before.Cell(col, row), 0);
  // The sphere rests in the predicted cell, unless it joined a group that went, which scores.
  const bool rests = after.Cell(col, row) != 0;
  const bool scored = std::atoi(after.values.at("scores").c_str()) > 0;
  EXPECT_TRUE(rests || scored) << "cell " << col << ',' << row;
  EXPECT_EQ(Sounds("g0.wav"), 1);
  EXPECT_EQ(after.Int("phase"), 0);
}

TEST_F(ProgramTest, NewGameWithoutPointsStartsAtOnce) {
  ASSERT_EQ(Play("3000 state a.txt\n3100 click 700 115\n6000 state b.txt\n6100 close\n"), 0);
  const GameState a = State("a.txt"), b = State("b.txt");
  EXPECT_EQ(b.values.at("screen"), "game");
  EXPECT_NE(a.rows, b.rows);
}

// Without a window manager to do it, the game moves its borderless window by the top band itself.
TEST_F(ProgramTest, TheTopBandDragsTheWindowButNotOverTheName) {
  const std::string script =
      "3000 state a.txt\n3100 down 10 5\n3200 move 60 45\n3300 up 60 45\n3400 state b.txt\n"
      "3500 down 350 5\n3600 move 380 60\n3700 up 380 60\n3800 state c.txt\n3900 close\n";
  ASSERT_EQ(Play(script), 0) << Slurp(Path("stderr.txt"));
  int32_t ax = 0, ay = 0, bx = 0, by = 0;
  std::istringstream(State("a.txt").values.at("window")) >> ax >> ay;
  std::istringstream(State("b.txt").values.at("window")) >> bx >> by;
  EXPECT_EQ(bx - ax, 50);
  EXPECT_EQ(by - ay, 40);
  EXPECT_EQ(State("c.txt").values.at("window"), State("b.txt").values.at("window"));
}

TEST_F(ProgramTest, TwoComputerPlayersPlayAndTheGameIsSaved) {
  WriteOptions({{"Game.Options.GameKind", 6}, {"Game.Options.Autosave", 1}, {"field.player1", 1},
                {"field.player2", 1}});
  ASSERT_EQ(Play("12000 state s.txt\n12100 close\n"), 0) << Slurp(Path("stderr.txt"));
  EXPECT_GE(Sounds("g0.wav"), 2);
  EXPECT_EQ(State("s.txt").Int("variant"), 6);
  OConfig settings = ReadSettings();
  EXPECT_EQ(settings.GetInt("field.saved", 0), 1);
  EXPECT_EQ(settings.GetInt("field.player1", 0), 1);
}

TEST_F(ProgramTest, DemoStartsAndAKeyStopsItWithBoardAndOptionsBack) {
  WriteOptions({{"Game.Options.Level", 1}, {"Game.Options.GameSpeed", 5}, {"Game.Options.Sound", 1}});
  const std::string script = std::string("3000 state a.txt\n3000 shot a.png ") + kBoardArea +
                             "\n3100 click 700 140\n6000 state demo.txt\n6100 key 32\n6200 state b.txt\n"
                             "10000 shot b.png " + kBoardArea + "\n10100 close\n";
  ASSERT_EQ(Play(script), 0) << Slurp(Path("stderr.txt"));
  const GameState a = State("a.txt"), demo = State("demo.txt"), b = State("b.txt");
  EXPECT_EQ(demo.Int("demo"), 1);
  EXPECT_EQ(b.Int("demo"), 0);
  for (const char* key : {"variant", "level", "speed", "sound", "autosave", "player", "shooter", "scores", "next"}) {
    EXPECT_EQ(a.values.at(key), b.values.at(key)) << key;
  }
  EXPECT_EQ(a.rows, b.rows);
  EXPECT_EQ(Slurp(Path("a.png")), Slurp(Path("b.png")));
}

TEST_F(ProgramTest, AutosaveKeepsTheGameAcrossRunsAndWithoutItANewBoardIsDealt) {
  for (const bool autosave : {true, false}) {
    WriteOptions({{"Game.Options.Autosave", autosave ? 1 : 0}});
    const std::string first = Shot(3000, 0, 300, 330) + "9000 state end.txt\n9000 shot end.png " + kBoardArea +
                              "\n9100 close\n";
    ASSERT_EQ(Play(first, 1), 0) << Slurp(Path("stderr.txt"));
    EXPECT_EQ(ReadSettings().GetInt("field.saved", -1), autosave ? 1 : 0);
    ASSERT_EQ(Play(std::string("4000 state start.txt\n4000 shot start.png ") + kBoardArea + "\n4100 close\n", 2),
              0);
    const GameState end = State("end.txt"), start = State("start.txt");
    if (autosave) {
      EXPECT_EQ(end.rows, start.rows);
      EXPECT_EQ(end.values.at("scores"), start.values.at("scores"));
      EXPECT_EQ(end.values.at("next"), start.values.at("next"));
      EXPECT_EQ(Slurp(Path("end.png")), Slurp(Path("start.png")));
    } else {
      EXPECT_NE(end.rows, start.rows);
      EXPECT_EQ(std::atoi(start.values.at("scores").c_str()), 0);
    }
  }
}

// Every fault a damaged or hand-edited settings file can carry starts a playable game: no crash, a board on
// the screen, a shooter to pick, and a click fires.
TEST_F(ProgramTest, DamagedSettingsStillGiveAPlayableGame) {
  WriteOptions({{"Game.Options.Autosave", 1}});
  ASSERT_EQ(Play(Shot(3000, 0, 300, 330) + "9000 close\n"), 0);
  const std::string good = Slurp(Settings());
  using Edit = std::function<void(OConfig&)>;
  auto cell = [](int32_t index, int32_t value) {
    return Edit([=](OConfig& s) {
      std::vector<int32_t> cells = s.GetIntArray("field.ball_colors");
      cells[index] = value;
      s.SetIntArray("field.ball_colors", cells);
    });
  };
  auto set = [](const char* key, int32_t value) { return Edit([=](OConfig& s) { s.SetInt(key, value); }); };
  const int32_t ring = 11 * 23 + 6, offBoard = 0;
  struct Case {
    const char* what;
    Edit edit;
  };
  const Case cases[] = {
      {"a cell of 9", cell(ring, 9)},
      {"a cell of -3", cell(ring, -3)},
      {"a cell of 356", cell(ring, 356)},
      {"100 on a ring", cell(ring, 100)},
      {"a sphere off the board", cell(offBoard, 3)},
      {"528 cells", [](OConfig& s) {
         std::vector<int32_t> cells = s.GetIntArray("field.ball_colors");
         cells.pop_back();
         s.SetIntArray("field.ball_colors", cells);
       }},
      {"current shooter 7", set("field.current_shooter", 7)},
      {"current player 5", set("field.current_player", 5)},
      {"last colour 50", set("field.shooter0.last_color", 50)},
      {"a bad state", set("field.shooter1.state", 9)},
      {"a negative score", [](OConfig& s) { s.SetIntArray("field.player_scores", std::vector<int32_t>{-5, 0, 0, 0, 0, 0}); }},
      {"a huge score", [](OConfig& s) {
         s.SetString("field.player_scores", "[99999999999 0 0 0 0 0]");
       }},
      {"no armed shooter", [](OConfig& s) {
         for (int32_t i = 0; i < 6; ++i) s.SetInt("field.shooter" + std::to_string(i) + ".state", 0);
       }},
      {"level 7", set("Game.Options.Level", 7)},
      {"variant 42", set("Game.Options.GameKind", 42)},
      {"speed -5", set("Game.Options.GameSpeed", -5)},
      {"speed 100", set("Game.Options.GameSpeed", 100)},
      {"a name with tabs and new lines", [](OConfig& s) { s.SetString("Game.Options.PlayerName", "a\tb\nc\r\x7f"); }},
      {"a flipped byte", nullptr},
  };
  for (const Case& c : cases) {
    Spit(Settings(), good);
    if (c.edit) {
      OConfig settings = ReadSettings();
      c.edit(settings);
      WriteSettings(settings);
    } else {
      std::string bytes = good;
      bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x20);
      Spit(Settings(), bytes);
    }
    std::filesystem::remove(Path("s.txt"));
    const int status = Play("3000 state s.txt\n" + Shot(3100, 0, 300, 330) + Shot(3600, 3, 300, 330) +
                            "9000 state after.txt\n9100 close\n");
    ASSERT_EQ(status, 0) << c.what << ": " << Slurp(Path("stderr.txt"));
    const GameState s = State("s.txt");
    bool armed = false;
    for (int32_t i = 0; i < 6; ++i) armed = armed || s.ShooterState(i) != 0;
    EXPECT_TRUE(armed) << c.what;
    EXPECT_EQ(s.values.at("screen"), "game") << c.what;
    EXPECT_GE(s.Int("level"), 0) << c.what;
    EXPECT_LE(s.Int("level"), 2) << c.what;
    EXPECT_GE(Sounds("g0.wav"), 1) << c.what << ": no shot was fired";
    if (!c.edit) {
      EXPECT_TRUE(std::filesystem::exists(Settings() + ".bad")) << c.what;
      EXPECT_NE(Slurp(Path("stderr.txt")).find("damaged"), std::string::npos);
    }
  }
}

}  // namespace
