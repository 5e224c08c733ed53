// The simulated learner: its choices leave the game's own generator alone, its hand is what makes it miss, and
// on a fixed set of boards every variant at novice keeps the promise made to a newcomer.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "model/definitions_file.h"
#include "model/headless_board.h"
#include "model/learner.h"

namespace {

using LearnerTest = BoardTest;

// Whether a shot at this angle from the field's current shooter would make a group vanish.
bool removes(const RField& f, const Shot& shot) {
  RField trial(f.rules());
  trial.copyFrom(f);
  trial.current_shooter = shot.shooter;
  RShooter& sh = *trial.currentShooter();
  sh.angle = shot.angle;
  sh.tracePath();
  if (sh.shot_result != kShotLanded) return false;
  sh.placeShotSphere();
  trial.markGroup();
  return trial.group_size > 2;
}

}  // namespace

TEST_F(LearnerTest, ChoosesFromItsOwnGeneratorAndLeavesTheFieldAlone) {
  DealtField f(rules, 4242);
  armFirstShooter(f);
  const uint32_t dealing = f.random.state();
  CellGrid cells;
  std::memcpy(cells, f.sphere_colors, sizeof cells);

  RLearner a(7), b(7), other(8);
  std::vector<Shot> first, again, elsewhere;
  for (int i = 0; i < 20; ++i) {
    first.push_back(a.chooseShot(f));
    again.push_back(b.chooseShot(f));
    elsewhere.push_back(other.chooseShot(f));
  }
  EXPECT_EQ(first, again);
  EXPECT_NE(first, elsewhere);
  EXPECT_EQ(f.random.state(), dealing);
  EXPECT_EQ(std::memcmp(cells, f.sphere_colors, sizeof cells), 0);
}

// A pair of the shooter's colour straight ahead of the bottom shooter, a lone sphere of that colour off to the
// side: the learner goes for the pair, and how often it removes it depends on its hand.
TEST_F(LearnerTest, GoesForTheGroupItCanRemoveAndMissesByItsHand) {
  rules.mouse_select = false;
  RField f(rules);
  emptyBoard(f);
  constexpr int32_t kSpheres[][3] = {{11, 14, 1}, {12, 14, 1}, {15, 13, 1}, {11, 8, 2}, {12, 8, 3}};
  for (const auto& s : kSpheres) put(f, s[0], s[1], static_cast<int8_t>(s[2]));
  f.recount();
  f.current_shooter = 0;
  for (auto& sh : f.shooters) sh->last_color = 1;
  f.shooters[0]->setState(kShooterActive);

  auto removals = [&f](double spreadScale) {
    LearnerHabits habits;
    habits.press_spread_px *= spreadScale;
    habits.line_spread_deg *= spreadScale;
    RLearner learner(99, habits);
    int32_t removed = 0;
    for (int i = 0; i < 200; ++i) removed += removes(f, learner.chooseShot(f)) ? 1 : 0;
    return removed;
  };
  // A poor target now and then, a stray hand now and then: most shots still find the pair. A hand eight times as
  // unsteady misses it far more often.
  const int32_t usual = removals(1.0), shaky = removals(8.0);
  EXPECT_GE(usual, 160);
  EXPECT_LT(shaky, usual - 40);
}

// The promise of the novice level, on the same boards every run: a learner who aims by hand loses no game
// before its sixth miss, and its games last a median of at least 30 shots. `hexsim --player learner` plays
// hundreds of boards for the full tables.
class NovicePromise : public LearnerTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(NovicePromise, FiveMissesSurvivedAndLongGames) {
  const char* dataDir = std::getenv("HEX_DATA_DIR");
  ASSERT_NE(dataDir, nullptr);
  ASSERT_TRUE(readGameDefinitions((std::string(dataDir) + "/main.dat").c_str(), definitions));
  rules = definitionOf(definitions, GetParam(), kNovice);

  constexpr uint32_t kBoards = 8;
  std::vector<int32_t> shots;
  for (uint32_t board = 1; board <= kBoards; ++board) {
    SCOPED_TRACE("board " + std::to_string(board));
    RLearner learner(learnerSeedFor(board));
    RHeadlessGame game(rules, board, &learner);
    while (game.tick() && game.shots < 3000) {
    }
    ASSERT_EQ(game.rules.phase, kPhaseFinished);
    EXPECT_EQ(game.refused, 0);
    // Every shot that made no group vanish is a miss.
    const auto vanished = std::count(game.board.sounds.begin(), game.board.sounds.end(), kSoundGroupVanishes);
    EXPECT_EQ(game.misses, game.shots - vanished);
    if (game.overflowed) {
      EXPECT_GE(game.missesSurvived(), 5) << game.misses << " misses in " << game.shots << " shots";
    }
    shots.push_back(game.shots);
  }
  std::sort(shots.begin(), shots.end());
  EXPECT_GE((shots[kBoards / 2 - 1] + shots[kBoards / 2]) / 2, 30);
}

INSTANTIATE_TEST_SUITE_P(EveryVariant, NovicePromise, ::testing::Range(0, kGameVariantCount));
