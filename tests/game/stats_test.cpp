// The player's statistics in the real program on the headless desktop: a scripted series of games over several
// runs, what each game adds to its list in the settings file, and the screen that shows them.
#include <filesystem>

#include "lang/tr.h"
#include "persist/statistics.h"
#include "program_fixture.h"

namespace {

constexpr StatsList kClassic{0, 0, Opponent::None};
constexpr StatsList kHalvesAgainstComputer{6, 0, Opponent::Computer};
constexpr StatsList kHalvesAgainstPerson{6, 0, Opponent::Person};

class StatsTest : public ProgramTest {
 protected:
  ListFigures InFile(const StatsList& list) const {
    OConfig settings = ReadSettings();
    TStatistics statistics;
    statistics.Read(settings);
    return statistics.Figures(list);
  }
  // The texts a row of the statistics screen shows, its columns apart by a tab.
  static std::string Row(const GameState& state, int32_t row) {
    const auto it = state.values.find("statsrow" + std::to_string(row));
    return it == state.values.end() ? "(none)" : it->second;
  }
  void KeepForReview(std::initializer_list<const char*> names) const {
    const std::filesystem::path folder = "review/stats";
    std::filesystem::create_directories(folder);
    for (const char* name : names) {
      std::filesystem::copy_file(Path(name), folder / name, std::filesystem::copy_options::overwrite_existing);
    }
  }
};

TEST_F(StatsTest, AScriptedSeriesOfGamesIsCountedAsItWasPlayed) {
  // 1. A kept game from a file without statistics, as older programs leave it, ends at its next shot: played, the
  //    board overflowed, not won. The next game is shot at once, and the program closes keeping it.
  WriteNearlyOverGame(0, {4321}, kScoresTable);
  std::ostringstream first;
  first << kFinalShot << kOverBy << " key 27\n"
        << Shot(kOverBy + 1000, 0, 300, 330) << kOverBy + 5000 << " state shot.txt\n"
        << kOverBy + 5100 << " close\n";
  ASSERT_EQ(Play(first.str()), 0) << Slurp(Path("stderr.txt"));
  const GameState shot = State("shot.txt");
  ASSERT_EQ(shot.Int("result"), 0);
  const int32_t givenUp = shot.Int("final");
  const ListFigures once = InFile(kClassic);
  EXPECT_EQ(once.played, 1);
  EXPECT_EQ(once.won, 0);
  EXPECT_EQ(once.total_score, 4321);
  EXPECT_EQ(once.best_score, 4321);
  EXPECT_EQ(once.shots, 1) << "the shot that ended it; the kept game's earlier shots were never told";
  EXPECT_EQ(once.most_fallen, 0);

  // 2. Started again, the kept game with its shot is given up for a new game (a game with points asks first), which
  //    is given up in turn before any shot: only the first counts.
  std::string second = givenUp > 0 ? "1000 key 78\n1300 key 13\n" : "1000 key 78\n";
  second += "2000 key 78\n2500 state again.txt\n2600 close\n";
  ASSERT_EQ(Play(second), 0) << Slurp(Path("stderr.txt"));
  EXPECT_EQ(State("again.txt").values.at("screen"), "game");
  const ListFigures twice = InFile(kClassic);
  EXPECT_EQ(twice.played, 2);
  EXPECT_EQ(twice.won, 0);
  EXPECT_EQ(twice.total_score, 4321 + givenUp);
  EXPECT_EQ(twice.best_score, std::max(4321, givenUp));
  EXPECT_EQ(twice.shots, 2);

  // 3. A two-player game kept with the computer as player 1, which overflows its half at its move: won by player 2,
  //    the person, who fired nothing. Then the statistics by their key from the game, and from the top ten by the
  //    same key, turned to the first variant.
  OConfig before = ReadSettings();
  WriteNearlyOverGame(6, {300, 700}, "");
  OConfig store = ReadSettings();
  for (const char* key : {"Game.Statistics.Lists", "Game.Statistics.Cleared"}) {
    store.SetString(key, before.GetString(key, ""));
  }
  store.SetInt("field.player1", 1);
  WriteSettings(store);
  std::ostringstream third;
  third << kOverBy << " state over.txt\n"
        << kOverBy + 100 << " key 13\n"
        << kOverBy + 1000 << " key 83\n"
        << kOverBy + 1200 << " state halves.txt\n"
        << kOverBy + 1200 << " shot from-game.png\n"
        << kOverBy + 1300 << " key 27\n"
        << kOverBy + 1400 << " key 84\n"
        << kOverBy + 1600 << " key 83\n";
  // From Halves round to the first variant.
  for (int32_t i = 0; i < 3; ++i) third << kOverBy + 1700 + 100 * i << " key 34\n";
  third << kOverBy + 2100 << " state classic.txt\n"
        << kOverBy + 2100 << " shot from-top-ten.png\n"
        << kOverBy + 2200 << " close\n";
  ASSERT_EQ(Play(third.str()), 0) << Slurp(Path("stderr.txt"));
  const GameState over = State("over.txt");
  ASSERT_EQ(over.values.at("screen"), "gameover2");
  ASSERT_EQ(over.values.at("outcome"), "2 overflowed");
  const int32_t won = std::atoi(over.values.at("final").substr(over.values.at("final").find(' ')).c_str());
  const ListFigures halves = InFile(kHalvesAgainstComputer);
  EXPECT_EQ(halves.played, 1);
  EXPECT_EQ(halves.won, 1);
  EXPECT_EQ(halves.best_score, won);
  EXPECT_EQ(halves.total_score, won);
  EXPECT_EQ(halves.shots, 0) << "the computer's shot is not the person's";
  EXPECT_TRUE(InFile(kHalvesAgainstPerson).Empty());
  EXPECT_EQ(InFile(kClassic), twice);

  const GameState shown = State("halves.txt");
  EXPECT_EQ(shown.values.at("screen"), "stats");
  EXPECT_EQ(shown.values.at("stats"), "6 0");
  EXPECT_EQ(Row(shown, 0), "0\t1") << "against a person, against the computer";
  EXPECT_EQ(Row(shown, 1), "0\t1 (100%)");
  const GameState classic = State("classic.txt");
  EXPECT_EQ(classic.values.at("screen"), "stats");
  EXPECT_EQ(classic.values.at("stats"), "0 0");
  EXPECT_EQ(Row(classic, 0), "2\t");
  EXPECT_EQ(Row(classic, 1), "0 (0%)\t");
  EXPECT_EQ(Row(classic, 2), lang::Number(std::max(4321, givenUp)) + "\t") << "with the thousands separator";
  EXPECT_EQ(Row(classic, 4), "2\t");
  KeepForReview({"from-game.png", "from-top-ten.png"});
}

// Two copies on one settings file, each ending the same kept game and saving again at exit: both games are in the
// file, each once.
TEST_F(StatsTest, TwoCopiesAddTheirGamesUpEachOnce) {
  WriteNearlyOverGame(0, {4321}, kScoresTable);
  const auto copy = [](const char* self, const char* other, bool first) {
    std::ostringstream s;
    s << "500 signal " << self << "-started\n600 wait " << other << "-started\n";
    if (!first) s << "700 wait " << other << "-ended-game\n";
    s << kFinalShot << kOverBy << " key 27\n" << kOverBy + 200 << " signal " << self << "-ended-game\n";
    if (first) s << kOverBy + 300 << " wait " << other << "-ended\n";
    s << kOverBy + 400 << " close\n";
    return s.str();
  };
  const auto [a, b] = PlayTogether(copy("a", "b", true), copy("b", "a", false));
  EXPECT_EQ(a, 0) << Slurp(Path("stderr-a.txt"));
  EXPECT_EQ(b, 0) << Slurp(Path("stderr-b.txt"));
  const ListFigures both = InFile(kClassic);
  EXPECT_EQ(both.played, 2);
  EXPECT_EQ(both.total_score, 2 * 4321);
  EXPECT_EQ(both.shots, 2);
}

}  // namespace
