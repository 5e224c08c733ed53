// The rules of a move on hand-made boards: removal and falling spheres, attempts, lines, cleared colours, the
// end of the game, and the computer player's turn, played through the headless board.
#include <array>
#include <vector>

#include "board_fixture.h"
#include "model/headless_board.h"
#include "model/rules.h"

namespace {

using Sounds = std::vector<int32_t>;

struct Sphere {
  int32_t col, row, color;
};

// Spheres that keep colours 1..3 on the board, each touching the top of the centre hexagon, far from the shots.
constexpr Sphere kKeepers[] = {{11, 8, 1}, {12, 8, 2}, {13, 8, 3}};

// Straight up from the bottom shooter: (11, 14) and (12, 14) are touched first and the sphere rests in (11, 15).
// With a sphere of colour 1 it joins those two, and the chain (12..15, 15) hangs only from them.
constexpr Sphere kGroupAndChain[] = {{11, 14, 1}, {12, 14, 1}, {12, 15, 2}, {13, 15, 2}, {14, 15, 2}, {15, 15, 2}};

class RulesTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    onePlayer();
  }

  void onePlayer() {
    rules.player_by_segment = {0, 0, 0, 0, 0, 0};
    rules.playerCount = 1;
  }
  void twoPlayers() {
    rules.player_by_segment = {0, 0, 1, 1, 1, 0};
    rules.playerCount = 2;
  }

  // Leaves only the given spheres on the board; the bottom shooter holds colour 1, aims straight up and is armed.
  template <class... Lists>
  static void setUpBoard(RField& f, const Lists&... lists) {
    emptyBoard(f);
    auto place = [&f](const auto& list) {
      for (const Sphere& s : list) put(f, s.col, s.row, static_cast<int8_t>(s.color));
    };
    (place(lists), ...);
    f.recount();
    f.current_shooter = 0;
    for (auto& sh : f.shooters) sh->last_color = 1;
    RShooter& s = *f.shooters[0];
    s.angle = 0;
    s.setState(kShooterActive);
  }

  // Fires the current shooter at the angle it is turned to and ticks until the move is complete or the game
  // has finished.
  static void playMove(const RField& f, RMoveRules& rules) {
    ASSERT_TRUE(rules.readyForInput());
    ASSERT_TRUE(rules.fire(Shot{f.current_shooter, f.currentShooter()->angle}));
    for (int32_t i = 0; i < 100 && rules.phase != kPhaseIdle && rules.phase != kPhaseFinished; ++i) rules.tick(10);
    ASSERT_TRUE(rules.phase == kPhaseIdle || rules.phase == kPhaseFinished) << rules.phase;
  }
};

TEST_F(RulesTest, AGroupOfThreeWithFourFallingScores430) {
  DealtField f(rules);
  setUpBoard(f, kKeepers, kGroupAndChain);
  RHeadlessBoard board(f);
  RMoveRules rules(f, board);
  playMove(f, rules);

  EXPECT_EQ(f.player_scores[0], 430);
  EXPECT_EQ(board.sounds, (Sounds{kSoundFire, kSoundLand, kSoundGroupVanishes, kSoundSpheresFall}));
  for (const Sphere& s : kGroupAndChain) EXPECT_EQ(f.sphere_colors[s.col][s.row], 0) << s.col << "," << s.row;
  EXPECT_EQ(f.sphere_colors[11][15], 0);
  EXPECT_EQ(f.sphere_count, 3);
  EXPECT_EQ(f.color_kinds, 3);
  EXPECT_EQ(f.group_size, 0);
  EXPECT_EQ(f.fallen_count, 0);
  EXPECT_EQ(board.line_pushes, 0);
  EXPECT_EQ(board.moves_completed, 1);
  // The turn has passed to the other colour group.
  EXPECT_EQ(f.currentShooter()->group, 1);
  EXPECT_FALSE(f.game_over);
}

TEST_F(RulesTest, ClearingAColorDoublesTheScoreLimitsAttemptsAndPushesLines) {
  rules.max_try_count = {0, 1, 2, 3, 4, 5, 6};
  rules.lines_to_add = {0, 6, 5, 4, 3, 2, 1};
  DealtField f(rules);
  // Without the keeper of colour 1, the shot removes the last spheres of colour 1.
  setUpBoard(f, std::array{kKeepers[1], kKeepers[2]}, kGroupAndChain);
  for (auto& sh : f.shooters) sh->max_try_count = sh->try_count = 5;
  RHeadlessBoard board(f);
  RMoveRules rules(f, board);
  playMove(f, rules);

  EXPECT_EQ(f.player_scores[0], 860);
  EXPECT_EQ(f.color_kinds, 2);
  for (const auto& sh : f.shooters) {
    EXPECT_EQ(sh->max_try_count, 2);
    EXPECT_EQ(sh->try_count, 2);
    EXPECT_FALSE(sh->needs_lines);
    EXPECT_NE(sh->last_color, 1);  // recoloured from the colours left
  }
  // Five lines (the table's value for two colours) into every sector of the one player.
  EXPECT_EQ(board.line_pushes, 5);
  for (int32_t s = 0; s < kSectorCount; ++s) {
    for (int32_t k = 0; k < 3; ++k) {
      const int8_t v = at(f, sectorCells[s][0][k]);
      EXPECT_TRUE(v == 2 || v == 3) << s << " " << k;
    }
  }
  for (const auto& column : f.sphere_colors) {
    for (const int8_t v : column) EXPECT_NE(v, 1);
  }
  EXPECT_EQ(board.sounds, (Sounds{kSoundFire, kSoundLand, kSoundGroupVanishes, kSoundSpheresFall, kSoundColorCleared,
                                  kSoundLineSlides, kSoundLineSlides, kSoundLineSlides, kSoundLineSlides,
                                  kSoundLinesDone}));
  // The turn passed once, with the move, not again after the extra lines; the move is saved after them.
  EXPECT_EQ(f.currentShooter()->group, 1);
  EXPECT_FALSE(f.color_cleared);
  EXPECT_EQ(board.moves_completed, 1);
}

TEST_F(RulesTest, MissesCountAttemptsAndALostSphereEndsTheRoundAtOnce) {
  rules.lines_to_add = {0, 6, 5, 4, 3, 2, 1};
  // A sphere that joins only one of its colour removes nothing and uses up an attempt of its group.
  {
    DealtField f(rules);
    setUpBoard(f, kKeepers, std::array{Sphere{11, 14, 1}});
    for (auto& sh : f.shooters) sh->max_try_count = sh->try_count = 3;
    RHeadlessBoard board(f);
    RMoveRules rules(f, board);
    playMove(f, rules);
    EXPECT_EQ(f.sphere_colors[11][15], 1);
    EXPECT_EQ(board.sounds, (Sounds{kSoundFire, kSoundLand}));
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(f.shooters[i]->try_count, i % 2 == 0 ? 2 : 3) << i;
    EXPECT_EQ(f.player_scores[0], 0);
    EXPECT_EQ(board.line_pushes, 0);
  }
  // A sphere that comes back to its own wall counts no attempt, but its group's sectors get their lines now.
  DealtField f(rules);
  setUpBoard(f, kKeepers);
  for (auto& sh : f.shooters) sh->max_try_count = sh->try_count = 3;
  RShooter& s = *f.shooters[0];
  for (s.angle = s.angle_min; s.angle <= s.angle_max; s.angle += 0.01) {
    s.tracePath();
    if (s.shot_result == kShotLost) break;
  }
  ASSERT_EQ(s.shot_result, kShotLost);
  const int32_t bounces = s.path_count - 2;
  RHeadlessBoard board(f);
  RMoveRules rules(f, board);
  playMove(f, rules);

  for (const auto& sh : f.shooters) EXPECT_EQ(sh->try_count, 3);
  EXPECT_EQ(board.line_pushes, 4);  // the table's value for three colours
  // Shooter 0's attempt group is 0, 2, 4; the keepers sit in sector 3.
  for (const int32_t sector : {0, 1, 2, 4, 5}) {
    const bool lines = sector % 2 == 0;
    for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(at(f, sectorCells[sector][0][k]) != 0, lines) << sector << " " << k;
  }
  Sounds expected{kSoundFire};
  expected.insert(expected.end(), bounces, kSoundBounce);
  expected.insert(expected.end(), {kSoundLost, kSoundLineSlides, kSoundLineSlides, kSoundLineSlides,
                                   kSoundLineSlides, kSoundLinesDone});
  EXPECT_EQ(board.sounds, expected);
}

TEST_F(RulesTest, HowAGameEnds) {
  struct Case {
    const char* what;
    int32_t players;
    std::vector<Sphere> board;
    int32_t tries;
    std::array<int32_t, 2> scores, want;
    int32_t result;
    bool cleared;
  };
  const CellPos ring11 = sectorCells[3][8][0], row7 = sectorCells[0][7][3];
  const std::vector<Sphere> miss{{11, 14, 2}, kKeepers[0], kKeepers[1]};
  auto with = [](std::vector<Sphere> v, CellPos c) {
    v.push_back({c.col, c.row, 3});
    return v;
  };
  const std::vector<Sphere> lastGroup{{11, 14, 1}, {12, 14, 1}};
  const Case cases[] = {
      {"overflow on a miss", 2, with(miss, ring11), 3, {500, 300}, {0, 300}, 1, false},
      {"no room for lines", 2, with(miss, row7), 0, {500, 300}, {0, 300}, 1, false},
      {"both halves cleared", 2, lastGroup, 3, {100, 200}, {520, 400}, 1, true},
      {"board cleared", 1, lastGroup, 3, {0, 0}, {60, 0}, 1, true},
      {"board overflowed", 1, with(miss, ring11), 3, {500, 0}, {500, 0}, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.players == 2) twoPlayers(); else onePlayer();
    DealtField f(rules);
    setUpBoard(f, c.board);
    for (auto& sh : f.shooters) sh->max_try_count = sh->try_count = c.tries;
    f.player_scores[0] = c.scores[0];
    f.player_scores[1] = c.scores[1];
    RHeadlessBoard board(f);
    RMoveRules rules(f, board);
    playMove(f, rules);
    if (rules.phase != kPhaseFinished) rules.tick(10);
    EXPECT_EQ(rules.phase, kPhaseFinished);
    EXPECT_TRUE(f.game_over);
    EXPECT_EQ(f.board_cleared, c.cleared);
    EXPECT_EQ(f.player_scores[0], c.want[0]);
    EXPECT_EQ(f.player_scores[1], c.want[1]);
    EXPECT_EQ(rules.gameResult(), c.result);
    EXPECT_EQ(board.line_pushes, 0);
    EXPECT_EQ(board.games_ended, 1);
    EXPECT_EQ(board.moves_completed, 0);
    for (const auto& sh : f.shooters) EXPECT_EQ(sh->state, kShooterInactive);
    for (const auto& column : f.sphere_colors) {
      for (const int8_t v : column) EXPECT_EQ(v, 0);
    }
  }
}

TEST_F(RulesTest, TheOverflowRemovesOnlyTheMoversEdgeRows) {
  twoPlayers();
  DealtField f(rules);
  const CellPos theirs = sectorCells[3][8][2], mine = sectorCells[0][7][1];
  setUpBoard(f, kKeepers, std::array{Sphere{11, 14, 2}, Sphere{theirs.col, theirs.row, 1}, Sphere{mine.col, mine.row, 1}});
  for (auto& sh : f.shooters) sh->max_try_count = sh->try_count = 3;
  RHeadlessBoard board(f);
  RMoveRules rules(f, board);
  ASSERT_TRUE(rules.fire(Shot{0, 0.0}));
  for (int32_t i = 0; i < 10 && rules.phase != kPhaseOverflow; ++i) rules.tick(10);
  ASSERT_EQ(rules.phase, kPhaseOverflow);
  EXPECT_EQ(f.move_player, 0);
  EXPECT_EQ(at(f, mine), 0);
  EXPECT_EQ(at(f, theirs), 1);
}

TEST_F(RulesTest, TheComputerThinksArmsAndFires) {
  struct Case {
    bool mouseSelect;
    Sounds sounds;
    int32_t aimingWait;
  };
  for (const Case& c : {Case{true, {kSoundArm}, kAimingMs}, Case{false, {}, 0}}) {
    SCOPED_TRACE(c.mouseSelect);
    rules.mouse_select = c.mouseSelect;
    DealtField f(rules);
    setUpBoard(f, kKeepers, kGroupAndChain);
    if (c.mouseSelect) f.shooters[0]->setState(kShooterSelectable);
    RHeadlessBoard board(f);
    RMoveRules rules(f, board);
    rules.armComputer();
    EXPECT_EQ(rules.phase, kPhaseThinking);
    EXPECT_FALSE(rules.readyForInput());
    rules.armComputer();  // already thinking: nothing changes
    rules.tick(kThinkingMs - 1);
    EXPECT_EQ(rules.phase, kPhaseThinking);
    rules.tick(1);
    EXPECT_EQ(rules.phase, kPhaseAiming);
    EXPECT_EQ(f.currentShooter()->state, kShooterActive);
    EXPECT_EQ(board.sounds, c.sounds);
    if (c.aimingWait > 0) {
      rules.tick(c.aimingWait - 1);
      EXPECT_EQ(rules.phase, kPhaseAiming);
    }
    rules.tick(1);
    EXPECT_EQ(rules.phase, kPhaseFlight);
    // The best shot on this board is the one that brings the chain down.
    for (int32_t i = 0; i < 10 && rules.phase != kPhaseIdle; ++i) rules.tick(10);
    EXPECT_GE(f.player_scores[0], 430);
  }
}

}  // namespace

// A shot is taken only from a shooter the player may fire, within its range, while the rules take input; a
// refused shot changes nothing. A shot from another shooter of the group picks it first.
TEST_F(RulesTest, OnlyShotsThePlayerCouldFireAreTaken) {
  for (const bool mouseSelect : {true, false}) {
    SCOPED_TRACE(mouseSelect);
    rules.mouse_select = mouseSelect;
    rules.shooter_groups = {0, 1, 0, 1, 0, 1};
    DealtField f(rules);
    setUpBoard(f, kKeepers);
    for (auto& sh : f.shooters) sh->setState(kShooterInactive);
    f.shooters[0]->setState(mouseSelect ? kShooterSelectable : kShooterActive);
    f.shooters[2]->setState(mouseSelect ? kShooterSelectable : kShooterInactive);
    RHeadlessBoard board(f);
    RMoveRules rules(f, board);
    const RShooter& bottom = *f.shooters[0];
    const struct {
      const char* what;
      Shot shot;
    } refused[] = {
        {"an idle shooter", {1, f.shooters[1]->angle_min + 0.1}},
        {"no such shooter", {6, 0.0}},
        {"below the range", {0, bottom.angle_min - 0.01}},
        {"above the range", {0, bottom.angle_max + 0.01}},
    };
    for (const auto& r : refused) {
      EXPECT_FALSE(rules.canFire(r.shot)) << r.what;
      EXPECT_FALSE(rules.fire(r.shot)) << r.what;
    }
    EXPECT_EQ(rules.phase, kPhaseIdle);
    EXPECT_TRUE(board.sounds.empty());
    EXPECT_TRUE(rules.shots().empty());

    // Shooter 2 takes its turn only where the player picks among the group.
    const Shot second{2, f.shooters[2]->angle_min + 0.2};
    EXPECT_EQ(rules.fire(second), mouseSelect);
    if (mouseSelect) {
      EXPECT_EQ(f.current_shooter, 2);
      EXPECT_EQ(board.sounds, (Sounds{kSoundArm, kSoundFire}));
      EXPECT_EQ(rules.shots(), std::vector<Shot>{second});
      // In flight nothing more is taken.
      EXPECT_FALSE(rules.fire(Shot{0, 0.0}));
    }
  }
}
