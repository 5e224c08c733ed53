// Whole games of the real program on the headless desktop, driven by hexplay scripts: a shot where the model
// says it lands, computer players, the demo, the saved game across runs, damaged settings files, and the end
// of a game with its game-over screen and the top ten.
#include "program_fixture.h"

namespace {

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

// Waiting for the player, the program sleeps until input; that wait changes nothing of what follows.
TEST_F(ProgramTest, TheGameRestsWhileItWaitsAndALongWaitChangesNothingAfterwards) {
  for (const uint32_t start : {3000u, 43000u}) {
    std::ostringstream script;
    script << start << " state rest.txt\n" << Shot(start, 0, 300, 330);
    // The pick, then the flight and what the landing starts, frame by frame.
    for (const uint32_t t : {150u, 220u, 240u, 300u, 400u, 700u, 1500u, 4000u}) {
      script << start + t << " shot " << start << '-' << t << ".png\n";
    }
    script << start + 150 << " state picked.txt\n" << start + 5000 << " close\n";
    ASSERT_EQ(Play(script.str()), 0) << Slurp(Path("stderr.txt"));
    EXPECT_EQ(State("rest.txt").Int("rest"), 1) << "the settled board waits for the player";
    EXPECT_EQ(State("picked.txt").Int("rest"), 0) << "an armed shooter twinkles";
  }
  for (const uint32_t t : {150u, 220u, 240u, 300u, 400u, 700u, 1500u, 4000u}) {
    const std::string early = Slurp(Path("3000-" + std::to_string(t) + ".png"));
    EXPECT_FALSE(early.empty());
    EXPECT_EQ(early, Slurp(Path("43000-" + std::to_string(t) + ".png"))) << t << " ms after the shot";
  }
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

TEST_F(ProgramTest, TheStartUpPictureGivesWayToTheGameAfterSixSecondsOrAtOnceOnAKey) {
  ASSERT_EQ(Play("100 state a.txt\n1000 state r.txt\n5990 state b.txt\n6100 state c.txt\n6200 close\n", 1,
                 "--intro"),
            0)
      << Slurp(Path("stderr.txt"));
  const GameState a = State("a.txt"), b = State("b.txt"), c = State("c.txt");
  EXPECT_EQ(a.values.at("screen"), "intro");
  EXPECT_EQ(a.values.at("size"), "400 400");
  EXPECT_EQ(a.values.at("window"), "760 340");
  EXPECT_EQ(State("r.txt").Int("rest"), 1) << "once drawn, the still picture sleeps through its six seconds";
  EXPECT_EQ(b.values.at("screen"), "intro");
  EXPECT_EQ(c.values.at("screen"), "game");
  EXPECT_EQ(c.values.at("size"), "800 600");
  EXPECT_EQ(c.values.at("window"), "560 240");

  // F1 on the picture only ends it: the help does not open.
  ASSERT_EQ(Play("1000 key 112\n1100 state d.txt\n1200 close\n", 1, "--intro"), 0);
  EXPECT_EQ(State("d.txt").values.at("screen"), "game");
  EXPECT_EQ(State("d.txt").values.at("size"), "800 600");
}

TEST_F(ProgramTest, F1OpensTheHelpAtItsFirstPageAndTheManualButtonsOpenTheManual) {
  const std::string panel = " 180 40 328 519\n";
  const std::string script = "3000 key 112\n3100 state a.txt\n3100 shot first.png" + panel +
                             "3200 key 34\n3300 shot second.png" + panel + "3400 key 27\n3500 state b.txt\n"
                             "3600 key 112\n3700 shot again.png" + panel + "3800 key 27\n"
                             "4000 click 739 508\n4100 click 739 205\n4200 state c.txt\n4300 close\n";
  ASSERT_EQ(Play(script), 0) << Slurp(Path("stderr.txt"));
  EXPECT_EQ(State("a.txt").values.at("screen"), "help");
  EXPECT_EQ(State("a.txt").Int("rest"), 1) << "the open help waits for input without ticking";
  EXPECT_EQ(State("b.txt").values.at("screen"), "game");
  EXPECT_EQ(State("c.txt").values.at("screen"), "game");
  EXPECT_NE(Slurp(Path("first.png")), Slurp(Path("second.png")));
  EXPECT_EQ(Slurp(Path("first.png")), Slurp(Path("again.png")));
  // Both the logo and the Manual button, through the desktop, to the manual beside the program.
  const std::string manual = std::filesystem::canonical("share/doc/hexorbia/manual.html").string();
  const std::string opened = "opened: file://" + manual + "\n";
  EXPECT_EQ(Slurp(Path("stderr.txt")), opened + opened);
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


// What the game repaired or refused when it started is in the file after its next write, here at exit without a
// move: otherwise a variant out of range stays, and a refused saved game comes back, refused again, at every start.
TEST_F(ProgramTest, WhatTheStartRepairedIsWrittenBack) {
  WriteOptions({{"Game.Options.Autosave", 1}});
  ASSERT_EQ(Play(Shot(3000, 0, 300, 330) + "9000 close\n"), 0);
  const std::string good = Slurp(Settings());
  const int32_t ring = 11 * 23 + 6;
  struct Case { const char* what; const char* key; int32_t value; int32_t repaired; };
  for (const Case& c : {Case{"variant 42", "Game.Options.GameKind", 42, 0},
                        Case{"level 7", "Game.Options.Level", 7, 0},
                        Case{"a cell of 9", "field.saved", 1, 0}}) {
    SCOPED_TRACE(c.what);
    Spit(Settings(), good);
    OConfig settings = ReadSettings();
    ASSERT_EQ(settings.GetInt("field.saved", 0), 1);
    settings.SetInt(c.key, c.value);
    if (std::string(c.key) == "field.saved") {
      std::vector<int32_t> cells = settings.GetIntArray("field.ball_colors");
      cells[ring] = 9;
      settings.SetIntArray("field.ball_colors", cells);
    }
    WriteSettings(settings);
    ASSERT_EQ(Play("3000 close\n"), 0) << Slurp(Path("stderr.txt"));
    const OConfig after = ReadSettings();
    EXPECT_EQ(OConfig(after).GetInt(c.key, -1), c.repaired);
    if (std::string(c.key) == "field.saved") {
      EXPECT_FALSE(after.Has("field.ball_colors"));
    }
  }
}

TEST_F(ProgramTest, AFinishedGameAsksForTheNameOnceAndTheResultEntersItsList) {
  WriteNearlyOverGame(0, {4321}, kScoresTable);
  std::ostringstream script;
  const int32_t t = kOverBy;
  script << kFinalShot << t << " state over.txt\n" << t << " shot over.png\n";
  // The entry offers "Anonymous", selected: End, rubbed out, then a name with a Latin-1 letter.
  script << t + 100 << " key 35\n";
  for (int32_t i = 0; i < 9; ++i) script << t + 100 << " key 8\n";
  script << t + 200 << " type Zo\xEB\n" << t + 300 << " shot name.png\n" << t + 1000 << " state still.txt\n"
         << t + 1100 << " key 13\n" << t + 1500 << " state top.txt\n" << t + 1500 << " shot top.png\n"
         << t + 1600 << " key 13\n" << t + 2500 << " state next.txt\n" << t + 2600 << " close\n";
  ASSERT_EQ(Play(script.str()), 0) << Slurp(Path("stderr.txt"));

  const GameState over = State("over.txt");
  EXPECT_EQ(over.values.at("screen"), "gameover");
  EXPECT_EQ(over.Int("result"), 2);
  EXPECT_EQ(over.values.at("final"), "4321 0");
  EXPECT_EQ(State("still.txt").values.at("screen"), "gameover");
  EXPECT_EQ(State("still.txt").Int("rest"), 0) << "the name entry's caret blinks";
  // The screen opened once: its overflow sound started once, however many ticks passed under it.
  EXPECT_EQ(Sounds("i1.wav"), 1);

  const GameState top = State("top.txt");
  EXPECT_EQ(top.values.at("screen"), "top10");
  const std::vector<std::string> list = TopList(top);
  ASSERT_EQ(list.size(), 10u);
  EXPECT_EQ(list[0], "Ann 9000");
  EXPECT_EQ(list[1], "Zo\xEB 4321");
  EXPECT_EQ(list[2], "Bob 1000");
  EXPECT_EQ(list[3], "NOBODY 0");
  EXPECT_EQ(top.values.at("clear").substr(0, 1), "1");

  const GameState next = State("next.txt");
  EXPECT_EQ(next.values.at("screen"), "game");
  EXPECT_EQ(next.Int("result"), 0);
  EXPECT_EQ(next.values.at("final"), "0 0");

  OConfig settings = ReadSettings();
  const std::string table = settings.GetString("Game.Scores.Table", "");
  // Day, month and years since 1900 of the desktop's date (15 December 2026).
  EXPECT_NE(table.find("15-12-126\tZo\xEB\t0\t4321\n"), std::string::npos) << table;
  EXPECT_NE(table.find("3-4-120\tCid\t100\t50000\n"), std::string::npos) << table;
  EXPECT_EQ(settings.GetString("Game.Options.PlayerName", ""), "Zo\xEB");
  EXPECT_EQ(settings.GetString("Game.Scores.Guided", ""), "") << "played without the aim guide";
  KeepForReview({"over.png", "name.png", "top.png"});
}

TEST_F(ProgramTest, EscapeOnTheGameOverScreenStoresNothingAndDealsTheNextGame) {
  WriteNearlyOverGame(0, {4321}, kScoresTable);
  std::ostringstream script;
  script << kFinalShot << kOverBy << " state over.txt\n" << kOverBy + 100 << " type Eve\n" << kOverBy + 200
         << " key 27\n" << kOverBy + 300 << " state next.txt\n" << kOverBy + 400 << " close\n";
  ASSERT_EQ(Play(script.str()), 0) << Slurp(Path("stderr.txt"));
  EXPECT_EQ(State("over.txt").values.at("screen"), "gameover");
  const GameState next = State("next.txt");
  EXPECT_EQ(next.values.at("screen"), "game");
  EXPECT_EQ(next.Int("result"), 0);
  EXPECT_EQ(TopList(next), (std::vector<std::string>{"Ann 9000", "Bob 1000"}));
  EXPECT_EQ(ReadSettings().GetString("Game.Scores.Table", ""),
            "3-4-120\tCid\t100\t50000\n3-4-120\tAnn\t0\t9000\n3-4-120\tBob\t0\t1000\n");
}

TEST_F(ProgramTest, ATwoPlayerGameOverShowsBothPlayersAndEnterStartsTheNextGame) {
  // The player to move overflows the board and loses their points; the other keeps theirs.
  WriteNearlyOverGame(6, {300, 700}, "", true);
  std::ostringstream script;
  script << kFinalShot << kOverBy << " state over.txt\n" << kOverBy << " shot over2.png\n" << kOverBy + 100
         << " key 13\n" << kOverBy + 1000 << " state next.txt\n" << kOverBy + 1100 << " close\n";
  ASSERT_EQ(Play(script.str()), 0) << Slurp(Path("stderr.txt"));
  const GameState over = State("over.txt");
  EXPECT_EQ(over.values.at("screen"), "gameover2");
  EXPECT_EQ(over.Int("result"), 1);
  EXPECT_EQ(over.values.at("final"), "0 700");
  const GameState next = State("next.txt");
  EXPECT_EQ(next.values.at("screen"), "game");
  EXPECT_EQ(next.Int("result"), 0);
  EXPECT_EQ(next.Int("variant"), 6);
  EXPECT_EQ(next.values.at("final"), "0 0");
  // Two-player games keep no top ten.
  EXPECT_EQ(ReadSettings().GetString("Game.Scores.Table", "?"), "");
  KeepForReview({"over2.png"});
}

TEST_F(ProgramTest, TheTopTenButtonShowsTheListAndClearEmptiesItInTheFileAtOnce) {
  const char* openTopTen = "3000 click 700 478\n3300 state top.txt\n3300 shot top.png\n";
  // A first start: ten fillers and nothing to clear.
  ASSERT_EQ(Play(std::string(openTopTen) + "3400 key 27\n3500 state back.txt\n3600 close\n"), 0);
  GameState top = State("top.txt");
  EXPECT_EQ(top.values.at("screen"), "top10");
  EXPECT_EQ(TopList(top), std::vector<std::string>(10, "NOBODY 0"));
  EXPECT_EQ(top.values.at("clear").substr(0, 1), "0");
  EXPECT_EQ(top.Int("rest"), 1);
  EXPECT_EQ(State("back.txt").values.at("screen"), "game");
  std::filesystem::rename(Path("top.png"), Path("top-fresh.png"));

  // With results: Clear asks, and once confirmed the list is gone from the file before anything else is saved.
  WriteOptions({});
  OConfig store = ReadSettings();
  store.SetString("Game.Scores.Table", kScoresTable);
  WriteSettings(store);
  ASSERT_EQ(Play(std::string(openTopTen) + "3400 state top-again.txt\n3500 close\n"), 0);
  int32_t clearX = 0, clearY = 0, shown = 0;
  std::istringstream(State("top-again.txt").values.at("clear")) >> shown >> clearX >> clearY;
  ASSERT_EQ(shown, 1);
  std::ostringstream script;
  script << openTopTen << "3400 click " << clearX << ' ' << clearY << "\n3500 state ask.txt\n3600 key 13\n"
         << "3700 state cleared.txt\n3700 shot cleared.png\n3800 kill\n";
  ASSERT_EQ(Play(script.str()), 0) << Slurp(Path("stderr.txt"));
  EXPECT_EQ(State("ask.txt").values.at("screen"), "cleartop10");
  const GameState cleared = State("cleared.txt");
  EXPECT_EQ(cleared.values.at("screen"), "top10");
  EXPECT_EQ(TopList(cleared), std::vector<std::string>(10, "NOBODY 0"));
  EXPECT_EQ(cleared.values.at("clear").substr(0, 1), "0");
  const std::string table = ReadSettings().GetString("Game.Scores.Table", "");
  EXPECT_EQ(table.find("Ann"), std::string::npos) << table;
  EXPECT_NE(table.find("3-4-120\tCid\t100\t50000\n"), std::string::npos) << table;
  KeepForReview({"top-fresh.png", "cleared.png"});
}

}  // namespace

// Without a file it cannot do without, the program says which and ends with status 1 before anything is played,
// leaving the player's settings file exactly as it was.
TEST_F(ProgramTest, MissingGameDataEndsTheProgramAndKeepsTheSettings) {
  const char* data = std::getenv("HEX_DATA_DIR");
  ASSERT_NE(data, nullptr);
  struct Case {
    const char* missing;
    const char* message;
  };
  for (const Case& c : {Case{"clp/i1.clp", "i1.clp"}, Case{"clp/but0.clp", "clp/but0.clp"},
                        Case{"main.dat", "Game init error"}}) {
    SCOPED_TRACE(c.missing);
    const std::filesystem::path copy = Path("data");
    std::filesystem::remove_all(copy);
    std::filesystem::copy(data, copy, std::filesystem::copy_options::recursive);
    std::filesystem::remove(copy / c.missing);
    WriteOptions({{"Game.Options.Autosave", 1}, {"Game.Options.Level", 2}});
    const std::string before = Slurp(Settings());
    EXPECT_EQ(Play("100 click 344 595\n200 close\n", 1, "--data '" + copy.string() + "'"), 1);
    // The message box the player sees names what is missing.
    EXPECT_NE(Slurp(Path("stderr.txt")).find(std::string("message: ")), std::string::npos);
    EXPECT_NE(Slurp(Path("stderr.txt")).find(c.message), std::string::npos) << Slurp(Path("stderr.txt"));
    EXPECT_EQ(Slurp(Settings()), before);
  }
}

// A result is marked when the aim guide was on at one of the game's moves: at the last one, or at one before
// the game was kept and the program started again.
TEST_F(ProgramTest, AResultPlayedWithTheAimGuideIsMarkedBesideTheTable) {
  const struct {
    int32_t aimGuide, usedBefore;
    bool marked;
  } cases[] = {{1, 0, true}, {0, 1, true}, {0, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.aimGuide << c.usedBefore);
    WriteNearlyOverGame(0, {4321}, kScoresTable);
    OConfig store = ReadSettings();
    store.SetInt("Game.Options.AimGuide", c.aimGuide);
    store.SetInt("Game.GuideUsed", c.usedBefore);
    WriteSettings(store);
    std::ostringstream script;
    script << kFinalShot << kOverBy << " key 13\n" << kOverBy + 500 << " key 13\n" << kOverBy + 1000 << " close\n";
    ASSERT_EQ(Play(script.str()), 0) << Slurp(Path("stderr.txt"));
    OConfig settings = ReadSettings();
    EXPECT_NE(settings.GetString("Game.Scores.Table", "").find("\tAnonymous\t0\t4321\n"), std::string::npos);
    EXPECT_EQ(settings.GetString("Game.Scores.Guided", ""), c.marked ? "15-12-126\tAnonymous\t0\t4321\n" : "");
  }
}

// Keys changed on the controls screen are kept with the settings, read again at the next start, and a damaged
// binding falls back to its own default while the others stay.
TEST_F(ProgramTest, ControlsChangedOnTheScreensAreKeptAcrossRuns) {
  // Options, its second page, Controls; the Demo key's cell, Q; OK on the controls, OK on the options.
  const std::string script =
      "3000 click 739 172\n3200 key 34\n3300 shot more.png\n3400 click 315 398\n3600 click 307 332\n"
      "3700 key 81\n3800 shot controls.png\n3900 state controls.txt\n4000 click 434 550\n4200 click 275 526\n"
      "4400 state game.txt\n4500 close\n";
  ASSERT_EQ(Play(script), 0) << Slurp(Path("stderr.txt"));
  EXPECT_EQ(State("controls.txt").values.at("screen"), "controls");
  EXPECT_EQ(State("game.txt").values.at("screen"), "game");
  EXPECT_EQ(ReadSettings().GetString("Game.Keys.Demo", ""), "Q -");
  std::filesystem::create_directories("review/options");
  for (const char* name : {"more.png", "controls.png"}) {
    std::filesystem::copy_file(Path(name), std::string("review/options/") + name,
                               std::filesystem::copy_options::overwrite_existing);
  }

  // The next start reads them back (and writes them again as they are).
  ASSERT_EQ(Play("3000 close\n"), 0);
  EXPECT_EQ(ReadSettings().GetString("Game.Keys.Demo", ""), "Q -");

  OConfig damaged = ReadSettings();
  damaged.SetString("Game.Keys.Demo", "Q Q Q");
  damaged.SetString("Game.Keys.Manual", "K -");
  damaged.SetString("Game.Pad.Fire", "Trigger");
  WriteSettings(damaged);
  ASSERT_EQ(Play("3000 close\n"), 0);
  OConfig settings = ReadSettings();
  EXPECT_EQ(settings.GetString("Game.Keys.Demo", ""), "D -");
  EXPECT_EQ(settings.GetString("Game.Keys.Manual", ""), "K -");
  EXPECT_EQ(settings.GetString("Game.Pad.Fire", ""), "A");
}

