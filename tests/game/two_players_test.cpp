// The game read at a glance: two players' counters, badges and the winner of their game, the pointer's shape
// for what a press would do, and the sign a press that does nothing gives; on the real program, by hexplay.
#include "program_fixture.h"
#include "screens/layout.h"

namespace {

// The board's picture in a rectangle of a screenshot, for comparing two moments.
std::string Area(const std::string& png, int32_t left, int32_t top, int32_t width, int32_t height) {
  return png + " " + std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(width) + " " +
         std::to_string(height);
}

class TwoPlayersTest : public ProgramTest {
 protected:
  void KeepForTwoplayReview(std::initializer_list<const char*> names) const {
    const std::filesystem::path folder = "review/twoplay";
    std::filesystem::create_directories(folder);
    for (const char* name : names) {
      std::filesystem::copy_file(Path(name), folder / name, std::filesystem::copy_options::overwrite_existing);
    }
  }
};

TEST_F(TwoPlayersTest, BothBadgesCountersAndScoresStandByTheirPlayer) {
  // What shows only in two-player games: the names under the attempt counters, player 1's score beside their
  // badge, and the badge of player 2 (the computer), dimmed while player 1 is to move.
  const std::pair<const char*, layout::Frame> areas[] = {
      {"labels", {layout::kAttemptsLabels.x, layout::kAttemptsLabels.y, layout::kAttemptsLabelsWidth,
                  layout::kAttemptsLabelsHeight}},
      {"score1", {layout::kScore1TwoPlayers.x, layout::kScore1TwoPlayers.y, 100, 20}},
      {"badge2", {layout::kMarkerPlayer2Computer.x, layout::kMarkerPlayer2Computer.y, 46, 40}},
  };
  for (const char* players : {"one", "two"}) {
    const bool two = players[1] == 'w';
    WriteOptions({{"Game.Options.GameKind", two ? 6 : 0}, {"field.player2", 1}});
    std::ostringstream script;
    for (const auto& [name, f] : areas) {
      script << "3000 shot " << Area(std::string(players) + "-" + name + ".png", f.x, f.y, f.width, f.height) << '\n';
    }
    script << "3000 shot " << players << ".png\n3100 close\n";
    ASSERT_EQ(Play(script.str()), 0) << Slurp(Path("stderr.txt"));
  }
  for (const auto& [name, f] : areas) {
    const std::string two = Slurp(Path(std::string("two-") + name + ".png"));
    ASSERT_FALSE(two.empty()) << name;
    EXPECT_TRUE(two != Slurp(Path(std::string("one-") + name + ".png"))) << name << " shows in two-player games";
  }
  KeepForTwoplayReview({"two.png"});
}

TEST_F(TwoPlayersTest, TheGameOverScreenSaysWhoWonAndWhy) {
  // The player to move overflows their half: the other player wins. A one-player game's end, for comparison,
  // leaves that part of the same panel plain.
  const layout::Frame f = layout::kGameOverFrame;
  for (const int32_t variant : {0, 6}) {
    WriteNearlyOverGame(variant, {300, 700}, "", true);
    const std::string name = variant == 0 ? "one" : "two";
    std::ostringstream script;
    script << kFinalShot << kOverBy << " state " << name << ".txt\n"
           << kOverBy << " shot over-" << name << ".png\n"
           << kOverBy << " shot " << Area("headline-" + name + ".png", f.x + 20, f.y + 22, f.width - 40, 64) << '\n'
           << kOverBy + 100 << " close\n";
    ASSERT_EQ(Play(script.str()), 0) << Slurp(Path("stderr.txt"));
  }
  const GameState over = State("two.txt");
  EXPECT_EQ(over.values.at("screen"), "gameover2");
  EXPECT_EQ(over.values.at("outcome"), "2 overflowed");
  EXPECT_EQ(State("one.txt").values.count("outcome"), 0u);
  const std::string headline = Slurp(Path("headline-two.png"));
  ASSERT_FALSE(headline.empty());
  EXPECT_TRUE(headline != Slurp(Path("headline-one.png"))) << "the winner's line stands over the panel";
  KeepForTwoplayReview({"over-two.png"});
}

TEST_F(TwoPlayersTest, ThePointerShowsWhatAPressWouldDo) {
  // Classic: a new game waits for the player to pick one of the shooters; once one is picked, it fires where the
  // board is pressed, and another may still be picked instead.
  const PointI bottom = shooterPositions[0], other = shooterPositions[2];
  std::ostringstream script;
  script << "3000 move 300 330\n3050 state unpicked.txt\n"
         << "3100 move " << bottom.x << ' ' << bottom.y << "\n3150 state hand.txt\n"
         << "3200 click " << bottom.x << ' ' << bottom.y << "\n3300 move 300 330\n3350 state cross.txt\n"
         << "3400 move 740 300\n3450 state panel.txt\n"
         << "3500 move " << other.x << ' ' << other.y << "\n3550 state other.txt\n"
         << "3600 click 700 175\n3700 state dialog.txt\n3800 close\n";
  ASSERT_EQ(Play(script.str()), 0) << Slurp(Path("stderr.txt"));
  const std::pair<const char*, const char*> cases[] = {
      {"unpicked.txt", "arrow"}, {"hand.txt", "hand"},   {"cross.txt", "cross"},
      {"panel.txt", "arrow"},    {"other.txt", "hand"},  {"dialog.txt", "arrow"},
  };
  for (const auto& [file, pointer] : cases) EXPECT_EQ(State(file).values.at("pointer"), pointer) << file;
  EXPECT_EQ(State("dialog.txt").values.at("screen"), "options");
}

TEST_F(TwoPlayersTest, APressThatDoesNothingFlashesTheShootersBriefly) {
  // Classic waits for a shooter to be picked: a press on the board fires nothing and shows the shooters to pick.
  // Calm effects: nothing else moves round the shooters, so only the sign changes their picture.
  WriteOptions({{"Game.Options.CalmEffects", 1}});
  const PointI shooter = shooterPositions[0];
  // The shooter and what lies round it, down to the window's bottom edge.
  const std::string around = " " + std::to_string(shooter.x - 25) + " " + std::to_string(shooter.y - 25) + " 50 " +
                             std::to_string(600 - (shooter.y - 25));
  std::ostringstream script;
  script << "3000 shot before.png" << around << "\n3000 state before.txt\n3100 click 300 330\n"
         << "3350 shot flash.png" << around << "\n3350 shot flash-board.png\n3350 state during.txt\n"
         << "4500 shot after.png" << around << "\n4500 state after.txt\n4600 close\n";
  ASSERT_EQ(Play(script.str()), 0) << Slurp(Path("stderr.txt"));
  const std::string before = Slurp(Path("before.png"));
  ASSERT_FALSE(before.empty());
  EXPECT_TRUE(Slurp(Path("flash.png")) != before) << "a ring shows round the shooter to pick";
  EXPECT_EQ(State("during.txt").Int("rest"), 0) << "the ring fades: the game does not sleep";
  EXPECT_TRUE(Slurp(Path("after.png")) == before) << "the ring is gone again";
  EXPECT_EQ(State("after.txt").Int("rest"), 1);
  EXPECT_EQ(State("after.txt").values.at("phase"), State("before.txt").values.at("phase"));
  EXPECT_EQ(Sounds("g0.wav"), 0) << "nothing was fired";
  KeepForTwoplayReview({"flash-board.png"});
}

}  // namespace
