// A game is its board number and its shots: the same shots on the same board end the same way, headless or drawn
// at any frame timing, when the game is saved after any shot and restored on a board of its own, and beside another
// game of its own rules and pace.
#include <cstring>
#include <optional>
#include <vector>

#include "board_fixture.h"
#include "model/headless_board.h"
#include "model/replay.h"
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

// The moves of a game the computer plays from board `number` under the given rules, headless.
std::vector<Shot> computerGame(const GameDefinition& rules, uint32_t number) {
  RHeadlessGame game(rules, number);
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
    ASSERT_TRUE(readGameDefinitions(dataPath("main.dat").c_str(), definitions));
  }

  OConfig definitions;
};

}  // namespace

TEST_F(SeedAndShotsTest, TheSameShotsOnTheSameBoardEndTheSameWayHowever) {
  for (int32_t variant = 0; variant < kGameVariantCount; ++variant) {
    const int32_t level = variant % kSkillLevelCount;
    SCOPED_TRACE("variant " + std::to_string(variant) + " level " + std::to_string(level));
    const GameDefinition rules = definitionOf(definitions, variant, level);
    const uint32_t number = 31000u + static_cast<uint32_t>(variant);
    const std::vector<Shot> shots = computerGame(rules, number);
    ASSERT_GT(shots.size(), 3u);

    // Headless, each shot as a person's.
    RField headless(rules);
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
      drawn.definition = rules;
      drawn.start(number);
      playOnDrawn(drawn, shots, 0, shots.size(), ms);
      EXPECT_EQ(Ending(*drawn.field, drawn.rules->shots().size()), ending);
    }

    // Saved after every shot and restored on a board of its own, as the next start of the program restores
    // it: the remaining shots end the game where it would have ended.
    for (size_t k = 1; k < shots.size(); ++k) {
      SCOPED_TRACE("saved after shot " + std::to_string(k));
      RField played(rules);
      played.deal(number);
      armFirstShooter(played);
      const std::vector<Shot> first(shots.begin(), shots.begin() + static_cast<std::ptrdiff_t>(k));
      {
        RHeadlessBoard board(played);
        RMoveRules moves(played, board);
        for (const Shot& shot : first) {
          for (int32_t t = 0; t < 1000 && !moves.readyForInput(); ++t) moves.tick(kThinkingMs);
          ASSERT_TRUE(moves.fire(shot));
        }
        // The game is saved between moves, once the last one is complete.
        for (int32_t t = 0; t < 1000 && !moves.atRest(); ++t) moves.tick(kThinkingMs);
        ASSERT_TRUE(moves.atRest());
      }
      OConfig store;
      played.save(store);
      RField restored(rules);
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
      first.definition = rules;
      first.start(number);
      playOnDrawn(first, shots, 0, shots.size() / 2, 10);
      ASSERT_EQ(first.events.moves_completed, static_cast<int32_t>(shots.size() / 2));
      first.session->save(store);
    }
    DrawnGame second;
    ASSERT_TRUE(second.loadData());
    second.computerPlays = false;
    second.start(1);  // another board, replaced by the restored one
    ASSERT_TRUE(second.session->restore(rules, store, SessionPlayers{}));
    EXPECT_EQ(second.session->boardNumber(), number);
    playOnDrawn(second, shots, shots.size() / 2, shots.size(), 10);
    EXPECT_EQ(Ending(*second.session->board(), shots.size()), ending);
  }
}

// Two games alive at once, each with its own variant, level and pace, ticked in turn at frames of their own: each
// ends exactly as it ends alone. Half-way, a replay of a third variant is checked, as the top ten checks one before
// it is watched, and neither game notices.
TEST_F(SeedAndShotsTest, TwoGamesTickedInTurnEndAsEachEndsAlone) {
  struct Side {
    int32_t variant, level, speed, ms;
    uint32_t number;
    GameDefinition rules;
    std::vector<Shot> shots;
    std::optional<Ending> alone;
    DrawnGame drawn;
    size_t fired = 0;
  };
  Side sides[2];
  const int32_t settings[2][5] = {{2, kNovice, 1, 10, 52000}, {7, kMaster, 6, 7, 52001}};
  for (int32_t i = 0; i < 2; ++i) {
    Side& side = sides[i];
    side.variant = settings[i][0];
    side.level = settings[i][1];
    side.speed = settings[i][2];
    side.ms = settings[i][3];
    side.number = static_cast<uint32_t>(settings[i][4]);
    side.rules = definitionOf(definitions, side.variant, side.level);
    side.shots = computerGame(side.rules, side.number);
    ASSERT_GT(side.shots.size(), 3u);
    RField headless(side.rules);
    headless.deal(side.number);
    armFirstShooter(headless);
    playOnHeadless(headless, side.shots, 0);
    side.alone.emplace(headless, side.shots.size());

    ASSERT_TRUE(side.drawn.loadData());
    side.drawn.computerPlays = false;
    side.drawn.definition = side.rules;
    side.drawn.start(side.number);
    side.drawn.session->setPace(paceFor(side.speed));
  }
  ASSERT_NE(sides[0].rules.playerCount, sides[1].rules.playerCount);

  // A replay of yet another variant, checked while both games are under way.
  const GameDefinition thirdRules = definitionOf(definitions, 4, kExpert);
  Replay third;
  {
    RHeadlessGame game(thirdRules, 53000);
    const bool people[2] = {false, false};
    third = beginReplay(game.field, true, 4, kExpert, people, 2, "test", 0);
    while (game.tick() && game.shots < 3) {
    }
    for (const Shot& shot : game.rules.shots()) third.shots.push_back({500, shot});
  }

  bool checked = false;
  for (int32_t frame = 0; frame < 400000; ++frame) {
    bool going = false;
    for (Side& side : sides) {
      RGameSession& session = *side.drawn.session;
      if (session.finished()) continue;
      going = true;
      if (side.fired < side.shots.size() && session.rules()->readyForInput()) {
        ASSERT_TRUE(session.fire(side.shots[side.fired])) << "variant " << side.variant << " shot " << side.fired;
        ++side.fired;
      }
      side.drawn.tick(side.ms);
    }
    if (!going) break;
    if (!checked && sides[0].fired * 2 >= sides[0].shots.size()) {
      const uint32_t generators[2] = {sides[0].drawn.field->random.state(), sides[1].drawn.field->random.state()};
      const ReplayRun run = runReplay(third, definitions);
      EXPECT_FALSE(run.problem);
      EXPECT_EQ(run.shots, 3);
      for (int32_t i = 0; i < 2; ++i) {
        const RDrawnBoard& board = *sides[i].drawn.field;
        EXPECT_EQ(rulesDigest(board.rules()), rulesDigest(sides[i].rules));
        EXPECT_EQ(board.pace.flight_speed, paceFor(sides[i].speed).flight_speed);
        EXPECT_EQ(board.random.state(), generators[i]);
      }
      checked = true;
    }
  }
  EXPECT_TRUE(checked);
  for (Side& side : sides) {
    SCOPED_TRACE("variant " + std::to_string(side.variant));
    EXPECT_TRUE(side.drawn.session->finished());
    EXPECT_EQ(side.fired, side.shots.size());
    EXPECT_EQ(Ending(*side.drawn.field, side.drawn.rules->shots().size()), *side.alone);
  }
}
