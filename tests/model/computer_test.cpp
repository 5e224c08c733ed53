// The computer player: its evaluation on hand-made boards, and the fast search against the plain one on many
// random boards.
#include <array>
#include <memory>

#include "board_fixture.h"
#include "computer_reference.h"

namespace {

using ComputerTest = BoardTest;

// Some rule values of every kind a variant can have, and a board dealt and thinned out at random with them.
std::unique_ptr<RField> randomPosition(RRandom& random) {
  GameDefinition d;
  d.start_row_count = 2 + random.next() % 8;
  d.start_color_count = 2 + random.next() % 5;
  d.mouse_select = random.next() % 4 != 0;
  d.multicolor = random.next() % 2 == 0;
  d.change_all_colors = random.next() % 2 == 0;
  constexpr std::array<int32_t, 6> groups[] = {{0, 0, 0, 0, 0, 0}, {0, 1, 0, 1, 0, 1}, {0, 1, 2, 0, 1, 2}, {0, 0, 1, 1, 2, 2}};
  d.shooter_groups = groups[random.next() % 4];
  constexpr std::array<int32_t, 6> owners[] = {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 1, 1}, {0, 1, 0, 1, 0, 1}, {0, 0, -1, 1, 1, -1}};
  const int32_t split = random.next() % 4;
  d.player_by_segment = owners[split];
  d.playerCount = split == 0 ? 1 : 2;

  auto f = std::make_unique<RField>(d);
  f->deal(static_cast<uint32_t>(random.next()));
  const int32_t holes = random.next() % 60;
  for (auto& column : f->sphere_colors) {
    for (int8_t& v : column) {
      if (v > 0 && v <= kColorCount && random.next() % 100 < holes) v = 0;
    }
  }
  f->color_kinds = 0;
  f->recount();
  f->current_player = random.next() % d.playerCount;
  f->current_shooter = random.next() % kSectorCount;
  for (auto& sh : f->shooters) sh->last_color = f->randomPresentColor();
  return f;
}

}  // namespace

TEST_F(ComputerTest, TheFastSearchChoosesWhatThePlainSearchChooses) {
  for (int32_t board = 0; board < 40; ++board) {
    SCOPED_TRACE(board);
    RRandom random(static_cast<uint32_t>(7000 + board));
    const std::unique_ptr<RField> fast = randomPosition(random);
    RField plain(fast->rules());
    plain.copyFrom(*fast);
    const uint32_t dealing = fast->random.state();

    // Every shooter's best angle and its evaluation.
    for (int32_t i = 0; i < kSectorCount; ++i) {
      plain.current_shooter = i;
      double angle = 0.0;
      const int32_t v = bestAngleFor(*fast, i, angle);
      EXPECT_EQ(v, reference::bestAngleFor(plain)) << "shooter " << i;
      EXPECT_EQ(angle, plain.shooters[i]->angle) << "shooter " << i;
    }
    fast->current_shooter = plain.current_shooter = board % kSectorCount;
    const Shot shot = chooseShot(*fast);
    reference::chooseShot(plain);
    EXPECT_EQ(shot.shooter, plain.current_shooter);
    EXPECT_EQ(shot.angle, plain.currentShooter()->angle);
    // The search leaves the real field as it found it, its generator included: the computer's thinking never
    // changes what the game deals next.
    EXPECT_EQ(fast->current_shooter, board % kSectorCount);
    EXPECT_EQ(fast->random.state(), dealing);
    EXPECT_EQ(std::memcmp(fast->sphere_colors, plain.sphere_colors, sizeof plain.sphere_colors), 0);
  }
}

TEST_F(ComputerTest, NothingLandsOnABoardWithoutSpheres) {
  rules.mouse_select = true;
  DealtField f(rules);
  std::memset(f.sphere_colors, 0, sizeof f.sphere_colors);
  f.current_shooter = 2;
  const RShooter& s = *f.shooters[2];
  double angle = 1.0;
  EXPECT_EQ(bestAngleFor(f, 2, angle), kNothingLands);
  EXPECT_EQ(angle, s.angle_min);
  // With nothing to gain anywhere the shooter that was current keeps the turn.
  EXPECT_EQ(chooseShot(f), (Shot{2, s.angle_min}));
}

TEST_F(ComputerTest, EvaluationOfATrialShot) {
  struct Case {
    const char* what;
    int32_t players;
    int32_t mover;
    CellPos landing;
    int32_t group, fallen;
    // Spheres left on the board after the trial, as (colour, count) on cells away from the landing cell.
    std::array<int32_t, 7> left;
    int32_t kindsBefore;
    int32_t want;
  };
  const CellPos bottom{11, 15};                  // sector 0, (0, 4) from the centre
  const CellPos spoke = sectorCells[1][1][0];    // between sectors 1 (own) and 2 (the opponent's)
  const CellPos theirs = sectorCells[3][1][1];   // inside sector 3
  const int32_t pathCount = 3;
  const Case cases[] = {
      // No removal: 100 per neighbour of the shooter's colour (colour 1; two are placed beside every landing
      // cell below), less the squared distance from the centre.
      {"no removal", 1, 0, bottom, 1, 0, {0, 0, 0, 0, 0, 0, 0}, 0, (200 - 16) - pathCount},
      // 3 + 10 x 2 = 23, one colour left entirely: no balance factor.
      {"removal", 1, 0, bottom, 3, 2, {0, 0, 5, 0, 0, 0, 0}, 1, 23000 - pathCount},
      // Colours 2 and 3 at 1 : 3, so the rarest has a quarter: 23 x 0.75 = 17.25, truncated.
      {"unbalanced", 1, 0, bottom, 3, 2, {0, 0, 1, 3, 0, 0, 0}, 2, 17000 - pathCount},
      // A colour vanished with the trial: ten times as much.
      {"colour cleared", 1, 0, bottom, 3, 2, {0, 0, 5, 0, 0, 0, 0}, 2, 230000 - pathCount},
      // A removal in the opponent's sector counts against the player.
      {"for the opponent", 2, 0, theirs, 3, 0, {0, 0, 5, 0, 0, 0, 0}, 1, -3000 - pathCount},
      // On a spoke beside one's own sector the credit is shared: 10 more.
      {"shared removal", 2, 0, spoke, 3, 0, {0, 0, 5, 0, 0, 0, 0}, 1, 13000 - pathCount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rules.player_by_segment = c.players == 1 ? std::array<int32_t, 6>{0, 0, 0, 0, 0, 0}
                                                      : std::array<int32_t, 6>{0, 0, 1, 1, 1, 0};
    rules.playerCount = c.players;
    DealtField f(rules);
    emptyBoard(f);
    // Far spheres for the colour counts, in sector 3's outer rows.
    int32_t slot = 0;
    for (int32_t color = 1; color <= kColorCount; ++color) {
      for (int32_t n = 0; n < c.left[color]; ++n, ++slot) {
        const CellPos p = sectorCells[3][6 + slot / 9][slot % 9];
        put(f, p.col, p.row, static_cast<int8_t>(color));
      }
    }
    if (c.group <= 2) {
      // Two neighbours of the shooter's colour: east and west of the landing cell.
      put(f, c.landing.col - 1, c.landing.row, 1);
      put(f, c.landing.col + 1, c.landing.row, 1);
    }
    f.color_kinds = c.kindsBefore;
    f.current_player = c.mover;
    f.current_shooter = 0;
    RShooter& s = *f.shooters[0];
    s.last_color = 1;
    s.shot_result = kShotLanded;
    s.target_col = c.landing.col;
    s.target_row = c.landing.row;
    s.path_count = pathCount;
    f.group_size = c.group;
    f.fallen_count = c.fallen;
    EXPECT_EQ(evaluateMove(f), c.want);
  }
}
