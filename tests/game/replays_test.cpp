// Replays of the player's games: the folder's keep rules, a finished game leaving its replay (tied to the record
// it earned) even when other copies end theirs at the same moment, a game taken up again going on with its own
// replay, the demo asked for while a shot flies leaving the game and its replay in step, and replays watched from
// the top ten and the command line leaving everything of the player's as it was.
#include <cmath>
#include <latch>
#include <regex>
#include <set>
#include <thread>

#include "game/replays.h"
#include "model/definitions_file.h"
#include "model/headless_board.h"
#include "program_fixture.h"
#include "screens/layout.h"

namespace {

class ReplaysTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    const char* data = std::getenv("HEX_DATA_DIR");
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(readGameDefinitions((std::string(data) + "/main.dat").c_str(), definitions));
  }

  OConfig definitions;

  std::string Folder() const { return Path("replays"); }

  // The replay of a game in progress plays to the very position the settings file keeps as its saved game.
  void ExpectPlaysToTheSavedGame(const Replay& replay) {
    const ReplayRun run = runReplay(replay, definitions);
    ASSERT_FALSE(run.problem);
    RField saved(definitionOf(definitions, replay.variant, replay.level));
    OConfig settings = ReadSettings(), savedKeys;
    ASSERT_TRUE(saved.load(settings));
    saved.save(savedKeys);
    EXPECT_EQ(run.position, savedKeys.ToText());
  }

  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    if (!std::filesystem::exists(Folder())) return names;
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  Replay ReadFile(const std::string& name) const {
    Replay replay;
    EXPECT_FALSE(readReplay(Slurp((std::filesystem::path(Folder()) / name).string()), replay)) << name;
    return replay;
  }

  // The replay the settings file keeps with the game in progress.
  Replay InProgress() const {
    OConfig settings = ReadSettings();
    Replay replay;
    EXPECT_FALSE(readReplay(settings.GetString("field.replay", ""), replay));
    return replay;
  }

  // The file with the board, the options and the saved game: all but the times of the last changes.
  std::string PlayersFile() const {
    std::string text;
    EXPECT_TRUE(ReadEncryptedFile(Settings().c_str(), text, kSettingsKey));
    return text;
  }

  // The game one shot from its end (kept with autosave on) played out, a record entered under the name Zed and the
  // top ten closed; then a shot of the next game, which is kept when the program closes. The replay file's name.
  std::string FinishNearlyOverGame() {
    WriteNearlyOverGame(0, {4321}, kScoresTable);
    std::ostringstream script;
    script << kFinalShot << kOverBy << " type Zed\n"
           << kOverBy + 100 << " key 13\n"
           << kOverBy + 300 << " state top.txt\n"
           << kOverBy + 400 << " key 13\n"
           << Shot(kOverBy + 4000, 0, 300, 200) << kOverBy + 8000 << " close\n";
    EXPECT_EQ(Play(script.str()), 0) << Slurp(Path("stderr.txt"));
    EXPECT_EQ(Files().size(), 1u);
    return Files().empty() ? std::string() : Files()[0];
  }

  // The lines of a state file that say what the player's game is: all but the screen on top, the pointer, the
  // rest and the top ten's lists (which fill their empty places when shown).
  static std::string GameLines(const GameState& state) {
    std::string kept;
    std::istringstream in(state.Text());
    for (std::string line; std::getline(in, line);) {
      if (!line.starts_with("screen") && !line.starts_with("pointer") && !line.starts_with("rest") &&
          !line.starts_with("top ") && !line.starts_with("clear ")) {
        kept += line + "\n";
      }
    }
    return kept;
  }

  // A finished one-player game's replay (the computer took its shots), ended at `ended` ms of the wall clock.
  Replay FinishedGame(uint32_t board, int64_t ended) {
    RField field(definitionOf(definitions, 0, 0));
    field.deal(board);
    armFirstShooter(field);
    RHeadlessBoard view(field);
    RMoveRules rules(field, view);
    const bool people[2] = {false, false};
    Replay replay = beginReplay(field, true, 0, 0, people, 3, "test", ended - 60'000);
    replay.variant_name = gameDefinitionName(definitions, 0);
    for (int32_t step = 0; step < 100'000 && rules.phase != kPhaseFinished; ++step) {
      rules.tick(kThinkingMs);
      if (rules.atRest()) rules.armComputer();
    }
    for (const ::Shot& shot : rules.shots()) replay.shots.push_back({900, shot});
    replay.ending = ReplayEnding{field.board_cleared, {field.player_scores[0], 0}, boardDigest(rules.endingCells()),
                                ended};
    return replay;
  }
};

// Adds `count` copies of the game to the shelf, ended a minute apart; the first `recorded` earned records, in the
// lists in turn, scoring 10, 20, ... (entered a little after each ended). The paths written, in order.
std::vector<std::string> AddGames(ReplayShelf& shelf, TScoresTable& scores, const Replay& game, int32_t count,
                                  int32_t recorded, const std::vector<std::string>& lists) {
  std::vector<std::string> paths;
  for (int32_t i = 0; i < count; ++i) {
    Replay r = game;
    r.ending->ended_ms += 60'000 * i;
    paths.push_back(shelf.Add(r, scores));
    EXPECT_FALSE(paths.back().empty()) << i;
    if (i < recorded) {
      const int64_t entered = r.ending->ended_ms + 5'000;
      scores.AddRecord("1-1-125\tAnn\t" + lists[static_cast<size_t>(i) % lists.size()] + "\t" +
                           std::to_string(10 * (i + 1)),
                       false, entered);
      EXPECT_TRUE(shelf.MarkRecord(paths.back(), entered, "Ann")) << i;
    }
  }
  return paths;
}

// Every record in any list keeps its replay; of the other games the newest fifty stay.
TEST_F(ReplaysTest, TheFolderKeepsEveryRecordsReplayAndTheNewestFiftyOthers) {
  ReplayShelf shelf(Folder());
  TScoresTable scores;
  const Replay game = FinishedGame(3, 1'700'000'000'000);
  // 60 games a minute apart; games 0..11 earned records of list 0, so the two lowest of them (games 0 and 1, with
  // scores 10 and 20) drop out of the ten shown.
  std::vector<std::string> paths = AddGames(shelf, scores, game, 60, 12, {"0"});
  // A file of another kind is not the folder's to remove.
  Spit((std::filesystem::path(Folder()) / "notes.txt").string(), "mine");
  Replay last = game;
  last.ending->ended_ms += 60'000 * 60;
  paths.push_back(shelf.Add(last, scores));

  // 61 games: the ten records shown, and of the 51 others the newest 50 (the oldest, game 0, goes).
  EXPECT_EQ(Files().size(), 10u + 50u + 1u);
  EXPECT_FALSE(std::filesystem::exists(paths[0]));
  EXPECT_TRUE(std::filesystem::exists(paths[1]));
  for (int32_t i = 2; i < 12; ++i) EXPECT_TRUE(std::filesystem::exists(paths[static_cast<size_t>(i)])) << i;
  EXPECT_TRUE(std::filesystem::exists((std::filesystem::path(Folder()) / "notes.txt")));
  // Records, by the time they were entered, find their files; a record shown keeps its replay however old.
  const std::map<int64_t, std::string> records = shelf.Records();
  EXPECT_EQ(records.size(), 11u);
  EXPECT_EQ(records.at(1'700'000'005'000 + 60'000 * 5), paths[5]);
  // The name tells the game apart: its date and time, variant, level and score.
  const std::string name = std::filesystem::path(paths[5]).filename().string();
  EXPECT_TRUE(std::regex_match(name, std::regex(R"(\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d_classic_novice_)" +
                                                 std::to_string(game.ending->scores[0]) + R"(\.replay)")))
      << name;
}

// With records in several lists, each list's ten shown keep their replays, and a record fallen out of its list's ten
// counts among the others.
TEST_F(ReplaysTest, EveryListsTenKeepTheirReplays) {
  ReplayShelf shelf(Folder());
  TScoresTable scores;
  const Replay game = FinishedGame(3, 1'700'000'000'000);
  // Games 0..32 earned records, eleven in each list, so that each list's lowest (games 0, 1 and 2) drops out of its
  // ten; games 33..83 earned none.
  const std::vector<std::string> paths = AddGames(shelf, scores, game, 84, 33, {"0", "101", "402"});
  // 30 shown, and of the 54 others the newest 50: games 0, 1, 2 and 33 go.
  EXPECT_EQ(Files().size(), 30u + 50u);
  for (int32_t i = 0; i < 84; ++i) {
    const bool gone = i < 3 || i == 33;
    EXPECT_EQ(std::filesystem::exists(paths[static_cast<size_t>(i)]), !gone) << i;
  }
}

// Copies of the game ending games at the same moment under one name (the same second, variant, level and score)
// keep a replay each: the name is claimed together with the file, never looked at first and written over after.
TEST_F(ReplaysTest, CopiesEndingGamesAtOnceKeepAReplayEach) {
  const Replay game = FinishedGame(3, 1'700'000'000'000);
  constexpr size_t kCopies = 12;
  std::latch start(kCopies);
  std::vector<std::string> paths(kCopies);
  std::vector<std::thread> copies;
  for (size_t i = 0; i < kCopies; ++i) {
    copies.emplace_back([&, i] {
      ReplayShelf shelf(Folder());
      const TScoresTable scores;
      start.arrive_and_wait();
      paths[i] = shelf.Add(game, scores);
    });
  }
  for (std::thread& copy : copies) copy.join();
  const std::set<std::string> distinct(paths.begin(), paths.end());
  EXPECT_EQ(distinct.size(), kCopies);
  EXPECT_FALSE(distinct.count(""));
  ASSERT_EQ(Files().size(), kCopies);
  for (const std::string& name : Files()) EXPECT_EQ(writeReplay(ReadFile(name)), writeReplay(game)) << name;
}

// A game played to its end with a name typed leaves its replay, which is the record's and plays to its score.
TEST_F(ReplaysTest, AFinishedGameLeavesAReplayTiedToItsRecord) {
  const std::string name = FinishNearlyOverGame();
  ASSERT_FALSE(name.empty());
  const Replay replay = ReadFile(name);
  // Taken up from a saved game: it starts from the whole position, the generator's state with it.
  EXPECT_FALSE(replay.board);
  EXPECT_TRUE(std::any_of(replay.position.begin(), replay.position.end(),
                          [](const auto& key) { return key.first == "field.random"; }));
  EXPECT_EQ(replay.shots.size(), 1u);
  ASSERT_TRUE(replay.ending && replay.record);
  EXPECT_EQ(replay.record->name, "Zed");
  EXPECT_EQ(replay.ending->scores[0], State("top.txt").Int("final"));
  const ReplayRun run = runReplay(replay, definitions);
  EXPECT_FALSE(run.problem);
  EXPECT_EQ(run.scores[0], replay.ending->scores[0]);
  // The record in the file is the one the replay names.
  TScoresTable table;
  OConfig settings = ReadSettings();
  table.Read(settings);
  size_t zeds = 0;
  for (const auto& [score, record] : table.records()) {
    if (record.name != "Zed") continue;
    ++zeds;
    EXPECT_EQ(record.entered, replay.record->entered_ms);
    EXPECT_EQ(score, replay.ending->scores[0]);
  }
  EXPECT_EQ(zeds, 1u);
}

// A dealt game is recorded from its board's number; quit and started again, it goes on with the same replay, and
// the whole replay plays to the position the game was saved at.
TEST_F(ReplaysTest, AGameTakenUpAgainGoesOnWithItsOwnReplay) {
  WriteOptions({{"Game.Options.Autosave", 1}});
  ASSERT_EQ(Play(Shot(5000, 0, 300, 200) + Shot(9000, 3, 340, 380) + "14000 close\n", 1, "--board 777"), 0)
      << Slurp(Path("stderr.txt"));
  const Replay first = InProgress();
  ASSERT_EQ(first.board, 777u);
  ASSERT_EQ(first.shots.size(), 2u);
  // The first shot was fired at 5.2 s of the game's clock, the second 4 s after it.
  EXPECT_NEAR(static_cast<double>(first.shots[0].ms), 5200, 60);
  EXPECT_NEAR(static_cast<double>(first.shots[1].ms), 4000, 60);

  ASSERT_EQ(Play(Shot(5000, 0, 360, 250) + "10000 close\n", 2), 0) << Slurp(Path("stderr.txt"));
  const Replay both = InProgress();
  ASSERT_EQ(both.board, 777u);
  ASSERT_EQ(both.shots.size(), 3u);
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(both.shots[i].shot, first.shots[i].shot);
  // The clock counts again from the second start.
  EXPECT_NEAR(static_cast<double>(both.shots[2].ms), 5200, 60);
  ExpectPlaysToTheSavedGame(both);

  // A replay that does not play to the saved game (an older program played on without it) gives way to one that
  // starts from the saved position.
  OConfig settings = ReadSettings();
  settings.SetString("field.replay", writeReplay(first));
  WriteSettings(settings);
  // Three shots in, the other group of shooters is to move.
  ASSERT_EQ(Play(Shot(5000, 3, 340, 380) + "10000 close\n", 3), 0) << Slurp(Path("stderr.txt"));
  const Replay restarted = InProgress();
  EXPECT_FALSE(restarted.board);
  EXPECT_EQ(restarted.shots.size(), 1u);
  EXPECT_FALSE(runReplay(restarted, definitions).problem);
}

// Demo pressed while a shot flies takes the board only once the shot's move has completed: the game it puts aside
// and brings back holds every shot its replay holds. Pressed 30 to 600 ms after a shot, the game goes on from after
// that shot, and its replay plays to the very position saved; pressed while the shot that ends the game flies, the
// game-over screen comes instead, and the finished game's replay plays to its score.
TEST_F(ReplaysTest, TheDemoAskedForWhileAShotFliesWaitsForItsMove) {
  for (const int32_t delay : {30, 250, 600}) {
    SCOPED_TRACE(delay);
    WriteOptions({{"Game.Options.Autosave", 1}});
    std::ostringstream script;
    script << Shot(5000, 0, 300, 200) << 5200 + delay << " key 68\n"
           << 5200 + delay + 10 << " state asked.txt\n"
           << "8000 state demo.txt\n8100 click 300 300\n8600 state back.txt\n"
           << Shot(9000, 3, 340, 380) << "14000 close\n";
    ASSERT_EQ(Play(script.str(), 1, "--board 777"), 0) << Slurp(Path("stderr.txt"));
    if (delay == 30) EXPECT_EQ(State("asked.txt").Int("demo"), 0);
    EXPECT_EQ(State("demo.txt").Int("demo"), 1);
    EXPECT_EQ(State("back.txt").Int("demo"), 0);
    const Replay replay = InProgress();
    ASSERT_EQ(replay.shots.size(), 2u);
    ExpectPlaysToTheSavedGame(replay);
  }

  WriteNearlyOverGame(0, {4321}, kScoresTable);
  std::ostringstream ending;
  ending << kFinalShot << "3100 key 68\n"
         << kOverBy << " state over.txt\n"
         << kOverBy + 100 << " type Zed\n"
         << kOverBy + 200 << " key 13\n"
         << kOverBy + 400 << " key 13\n"
         << kOverBy + 1000 << " close\n";
  ASSERT_EQ(Play(ending.str()), 0) << Slurp(Path("stderr.txt"));
  const GameState over = State("over.txt");
  EXPECT_EQ(over.values.at("screen"), "gameover");
  EXPECT_EQ(over.Int("demo"), 0);
  ASSERT_EQ(Files().size(), 1u);
  Replay replay;
  std::string problem;
  ASSERT_TRUE(ReadReplayFile((std::filesystem::path(Folder()) / Files()[0]).string(), definitions, replay, problem)) << problem;
  EXPECT_EQ(replay.ending->scores[0], over.Int("final"));
}

// The top ten plays a record's replay and gives the player's game back as it was: the same board, options and
// saved game, the settings file untouched; Escape ends it early, the game's end by itself.
TEST_F(ReplaysTest, WatchingFromTheTopTenLeavesThePlayersGameAsItWas) {
  ASSERT_FALSE(FinishNearlyOverGame().empty());
  const std::string before = Slurp(Settings());
  // Zed's record is the second row of the list (Ann's and Bob's have no replay): its play button is the stop above
  // OK, where the list opens.
  const layout::Point topTen = layout::kTopTenButton;
  const std::string openTopTen =
      "1000 state before.txt\n1500 click " + std::to_string(topTen.x + 20) + " " + std::to_string(topTen.y + 10) + "\n";
  // The first Up shows the focus on OK, the second walks onto the row's button, and Enter plays it; the replay is
  // sped up and paused, and Escape ends it. The process then ends at once, so anything written meanwhile would
  // show in the file.
  std::ostringstream early;
  early << openTopTen << "2500 key 38\n2550 key 38\n2580 shot top-ten.png\n2600 key 13\n"
        << "4000 state watching.txt\n"
        << "4100 key 39\n4200 key 32\n"
        << "4300 state paused.txt\n"
        << "4400 key 27\n"
        << "5000 state after.txt\n"
        << "5100 kill\n";
  ASSERT_EQ(Play(early.str(), 2), 0) << Slurp(Path("stderr.txt"));
  EXPECT_EQ(State("watching.txt").values.at("watching"), "1 0");
  EXPECT_EQ(State("paused.txt").values.at("watching"), "2 1");
  EXPECT_EQ(State("after.txt").values.at("watching"), "0 0");
  EXPECT_EQ(Slurp(Settings()), before);
  EXPECT_EQ(GameLines(State("after.txt")), GameLines(State("before.txt")));
  std::filesystem::create_directories("review/replay");
  std::filesystem::copy_file(Path("top-ten.png"), "review/replay/top-ten.png",
                             std::filesystem::copy_options::overwrite_existing);

  // Clicked, and left to play, it ends with the game and gives the game back by itself; a normal close then writes
  // the game as it was.
  std::ostringstream whole;
  whole << openTopTen << "2600 click " << layout::kTopTenFrame.x + layout::kTopTenWatchX + 14 << ' '
        << layout::kTopTenFrame.y + static_cast<int32_t>(std::round(layout::TopTenRowY(1))) + 15 << '\n'
        << "20000 state end.txt\n20100 close\n";
  ASSERT_EQ(Play(whole.str(), 3), 0) << Slurp(Path("stderr.txt"));
  EXPECT_EQ(State("end.txt").values.at("watching"), "0 0");
  EXPECT_EQ(GameLines(State("end.txt")), GameLines(State("before.txt")));
  // A replay watched to its end is nobody's new game: the folder holds Zed's alone.
  EXPECT_EQ(Files().size(), 1u);
  OConfig after = ReadSettings();
  OConfig was;
  std::string text;
  ASSERT_TRUE(DecodeEncryptedFile(before, text, kSettingsKey));
  was.Parse(text);
  for (const char* key : {"field.ball_colors", "field.random", "field.replay", "Game.Options.GameSpeed"}) {
    EXPECT_EQ(after.Values().at(key), was.Values().at(key)) << key;
  }
}

// The command line's replay plays (here until it is sped up, paused and left with Escape) and the program ends by itself, writing nothing; a
// file it cannot show is refused with the reason and a status that says so.
TEST_F(ReplaysTest, ACommandLineReplayPlaysAndEndsAndABadOneIsRefused) {
  WriteOptions({});
  const std::string before = Slurp(Settings());
  const Replay replay = FinishedGame(21, 1'700'000'000'000);
  Spit(Path("game.replay"), writeReplay(replay));
  ASSERT_EQ(Play("6000 shot replay.png\n6100 key 39\n6200 key 32\n6300 shot paused.png\n6400 key 27\n"
                 "300000 state late.txt\n",
                 1, "--replay '" + Path("game.replay") + "'"),
            0)
      << Slurp(Path("stderr.txt"));
  // It ended before the script's last line.
  EXPECT_FALSE(std::filesystem::exists(Path("late.txt")));
  EXPECT_EQ(Slurp(Settings()), before);
  EXPECT_FALSE(std::filesystem::exists(Folder()));
  std::filesystem::create_directories("review/replay");
  for (const char* name : {"replay.png", "paused.png"}) {
    std::filesystem::copy_file(Path(name), std::filesystem::path("review/replay") / name,
                               std::filesystem::copy_options::overwrite_existing);
  }

  const std::string text = writeReplay(replay);
  const struct {
    const char* what;
    std::string text;
    const char* says;
  } refused[] = {
      {"cut short", text.substr(0, text.size() / 2), "cut short"},
      {"damaged", std::string(text).replace(text.find("speed 3"), 7, "speed 4"), "damaged"},
      {"from a later program", std::string(text).replace(text.find("format 1"), 8, "format 2"), "newer version"},
  };
  for (const auto& bad : refused) {
    SCOPED_TRACE(bad.what);
    Spit(Path("bad.replay"), bad.text);
    EXPECT_NE(Play("1000 close\n", 1, "--replay '" + Path("bad.replay") + "'"), 0);
    EXPECT_NE(Slurp(Path("stderr.txt")).find(bad.says), std::string::npos) << Slurp(Path("stderr.txt"));
    EXPECT_EQ(Slurp(Settings()), before);
  }
}

}  // namespace
