// Whole games of every variant in the generated main.dat, the computer playing both sides, with the field
// checked between all moves and every saved position restored. The simulator plays thousands of these; here a short run guards the rules.
#include <cstdlib>
#include <string>

#include "board_fixture.h"
#include "model/definitions_file.h"
#include "model/headless_board.h"
#include "persist/config.h"

namespace {

// No game of any variant comes anywhere near this many shots.
constexpr int32_t kShotLimit = 3000;

}  // namespace

using GamesTest = BoardTest;

TEST_F(GamesTest, EveryVariantPlaysToItsEndWithASoundFieldAfterEveryMove) {
  const char* dataDir = std::getenv("HEX_DATA_DIR");
  ASSERT_NE(dataDir, nullptr);
  ASSERT_TRUE(readGameDefinitions((std::string(dataDir) + "/main.dat").c_str(), definitions));
  for (int32_t variant = 0; variant < kGameVariantCount; ++variant) {
    const int32_t level = variant % kSkillLevelCount;
    SCOPED_TRACE("variant " + std::to_string(variant) + " level " + std::to_string(level));
    rules = definitionOf(definitions, variant, level);
    RHeadlessGame game(rules, static_cast<uint32_t>(100 + variant));
    ASSERT_EQ(findFieldFaults(game.field), "");
    while (game.tick() && game.shots <= kShotLimit) {
      if (!game.between_moves) continue;
      ASSERT_EQ(findFieldFaults(game.field), "") << "after shot " << game.shots;
      // The game saves here, and the position must restore as it was saved.
      OConfig store, again;
      game.field.save(store);
      RField restored(rules);
      ASSERT_TRUE(restored.load(store)) << "after shot " << game.shots;
      restored.save(again);
      ASSERT_EQ(again.ToText(), store.ToText()) << "after shot " << game.shots;
    }
    EXPECT_EQ(game.rules.phase, kPhaseFinished) << game.shots << " shots";
    EXPECT_TRUE(game.field.game_over);
    EXPECT_EQ(game.board.games_ended, 1);
    // Every shot but the last completed a move and was saved.
    EXPECT_EQ(game.board.moves_completed, game.shots - 1);
    const int32_t result = game.rules.gameResult();
    EXPECT_TRUE(result == 1 || result == 2);
    if (rules.playerCount == 1) {
      EXPECT_EQ(result == 1, game.field.board_cleared);
    }
  }
}
