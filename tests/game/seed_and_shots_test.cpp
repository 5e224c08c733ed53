// A game is its board number and its shots: the same shots on the same board end the same way, headless or drawn
// at any frame timing, and when the game is saved after any shot and restored on a board of its own.
#include <cstring>
#include <optional>
#include <vector>

#include "board_fixture.h"
#include "model/headless_board.h"
#include "persist/config.h"

namespace {

// What a player sees at the end of a game: the cells, the scores and the colours to come.
struct Ending {
  CellGrid cells{};
  int32_t scores[kSectorCount]{};
  int32_t next[kSectorCount]{};
  int32_t shots = 0;

  explicit Ending(const RField& f, size_t shotCount) : shots(static_cast<int32_t>(shotCount)) {
    std::memcpy(cells, f.sphere_colors, sizeof cells);
    std::memcpy(scores, f.player_scores, sizeof scores);
    std::memcpy(next, f.next_colors, sizeof next);
  }
  bool operator==(const Ending& o) const {
    return std::memcmp(cells, o.cells, sizeof cells) == 0 && std::memcmp(scores, o.scores, sizeof scores) == 0 &&
           std::memcmp(next, o.next, sizeof next) == 0 && shots == o.shots;
  }
};

std::ostream& operator<<(std::ostream& out, const Ending& e) {
  return out << "scores " << e.scores[0] << " " << e.scores[1] << " after " << e.shots << " shots, next "
             << e.next[0] << e.next[1] << e.next[2] << e.next[3] << e.next[4] << e.next[5];
}

// The moves of a game the computer plays from board `number`, headless.
std::vector<Shot> computerGame(uint32_t number) {
  RHeadlessGame game(number);
  while (game.tick()) {
  }
  return game.rules.shots();
}

// Plays shots[from..] on a field whose turn is armed, as a person would: each shot once the rules take input.
// The field as it is at the end (finished, or between moves when the shots run out first).
void playOnHeadless(RField& f, const std::vector<Shot>& shots, size_t from) {
  RHeadlessBoard board(f);
  RMoveRules rules(f, board);
  for (size_t i = from; i < shots.size(); ++i) {
    for (int32_t t = 0; t < 1000 && !rules.readyForInput(); ++t) rules.tick(kThinkingMs);
    ASSERT_TRUE(rules.fire(shots[i])) << "shot " << i << " refused";
  }
  for (int32_t t = 0; t < 1000 && rules.phase != kPhaseFinished; ++t) rules.tick(kThinkingMs);
  EXPECT_EQ(rules.phase, kPhaseFinished);
}

// Plays shots[from..to) on the drawn session's board, ticking ms at a time as the game screen would, then until
// the game has finished (when `to` is the last shot) or the last move is complete.
void playOnDrawn(DrawnGame& game, const std::vector<Shot>& shots, size_t from, size_t to, int32_t ms) {
  RGameSession& session = *game.session;
  for (size_t i = from; i < to; ++i) {
    for (int32_t t = 0; t < 600000 && !session.rules()->readyForInput(); t += ms) session.tick(ms);
    ASSERT_TRUE(session.fire(shots[i])) << "shot " << i << " refused";
  }
  const bool toTheEnd = to == shots.size();
  for (int32_t t = 0; t < 600000 && !(toTheEnd ? session.finished() : session.rules()->atRest()); t += ms) session.tick(ms);
  EXPECT_TRUE(toTheEnd ? session.finished() : session.rules()->atRest());
}

class SeedAndShotsTest : public DrawnBoardTest {
 protected:
  void SetUp() override {
    DrawnBoardTest::SetUp();
    ASSERT_TRUE(readGameDefinitions(dataPath("main.dat").c_str()));
  }
};

}  // namespace

TEST_F(SeedAndShotsTest, TheSameShotsOnTheSameBoardEndTheSameWayHowever) {
  for (int32_t variant = 0; variant < kGameVariantCount; ++variant) {
    const int32_t level = variant % kSkillLevelCount;
    SCOPED_TRACE("variant " + std::to_string(variant) + " level " + std::to_string(level));
    selectGameDefinition(variant, level);
    const uint32_t number = 31000u + static_cast<uint32_t>(variant);
    const std::vector<Shot> shots = computerGame(number);
    ASSERT_GT(shots.size(), 3u);

    // Headless, each shot as a person's.
    RField headless;
    headless.deal(number);
    armFirstShooter(headless);
    playOnHeadless(headless, shots, 0);
    const Ending ending(headless, shots.size());

    // Drawn at a fast and a slow frame: the sparkles and fades draw what they like, the game stays the same.
    for (const int32_t ms : {7, 41}) {
      SCOPED_TRACE("frames of " + std::to_string(ms) + " ms");
      DrawnGame drawn;
      ASSERT_TRUE(drawn.loadData());
      drawn.computerPlays = false;
      drawn.start(number);
      playOnDrawn(drawn, shots, 0, shots.size(), ms);
      EXPECT_EQ(Ending(*drawn.field, drawn.rules->shots().size()), ending);
    }

    // Saved after every shot and restored on a board of its own, as the next start of the program restores
    // it: the remaining shots end the game where it would have ended.
    for (size_t k = 1; k < shots.size(); ++k) {
      SCOPED_TRACE("saved after shot " + std::to_string(k));
      RField played;
      played.deal(number);
      armFirstShooter(played);
      const std::vector<Shot> first(shots.begin(), shots.begin() + static_cast<std::ptrdiff_t>(k));
      {
        RHeadlessBoard board(played);
        RMoveRules rules(played, board);
        for (const Shot& shot : first) {
          for (int32_t t = 0; t < 1000 && !rules.readyForInput(); ++t) rules.tick(kThinkingMs);
          ASSERT_TRUE(rules.fire(shot));
        }
        // The game is saved between moves, once the last one is complete.
        for (int32_t t = 0; t < 1000 && !rules.atRest(); ++t) rules.tick(kThinkingMs);
        ASSERT_TRUE(rules.atRest());
      }
      OConfig store;
      played.save(store);
      RField restored;
      ASSERT_TRUE(restored.load(store));
      armIfIdle(restored);
      playOnHeadless(restored, shots, k);
      EXPECT_EQ(Ending(restored, shots.size()), ending);
    }

    // The same through the drawn session: saved half-way, restored in a new one.
    OConfig store;
    {
      DrawnGame first;
      ASSERT_TRUE(first.loadData());
      first.computerPlays = false;
      first.start(number);
      playOnDrawn(first, shots, 0, shots.size() / 2, 10);
      ASSERT_EQ(first.events.moves_completed, static_cast<int32_t>(shots.size() / 2));
      first.session->save(store);
    }
    DrawnGame second;
    ASSERT_TRUE(second.loadData());
    second.computerPlays = false;
    second.start(1);  // another board, replaced by the restored one
    ASSERT_TRUE(second.session->restore(store, SessionPlayers{}));
    EXPECT_EQ(second.session->boardNumber(), number);
    playOnDrawn(second, shots, shots.size() / 2, shots.size(), 10);
    EXPECT_EQ(Ending(*second.session->board(), shots.size()), ending);
  }
}
