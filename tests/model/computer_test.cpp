// The computer player: its evaluation on hand-made boards, and the fast search against the plain one on many
// random boards.
#include <array>

#include "board_fixture.h"
#include "computer_reference.h"

namespace {

using ComputerTest = BoardTest;

// Some rule values of every kind a variant can have, and a board dealt and thinned out at random with them.
void randomPosition(RField*& f) {
  GameDefinition& d = gameDefinition;
  d.start_row_count = 2 + randomNumber() % 8;
  d.start_color_count = 2 + randomNumber() % 5;
  d.mouse_select = randomNumber() % 4 != 0;
  d.multicolor = randomNumber() % 2 == 0;
  d.change_all_colors = randomNumber() % 2 == 0;
  constexpr std::array<int32_t, 6> groups[] = {{0, 0, 0, 0, 0, 0}, {0, 1, 0, 1, 0, 1}, {0, 1, 2, 0, 1, 2}, {0, 0, 1, 1, 2, 2}};
  d.shooter_groups = groups[randomNumber() % 4];
  constexpr std::array<int32_t, 6> owners[] = {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 1, 1}, {0, 1, 0, 1, 0, 1}, {0, 0, -1, 1, 1, -1}};
  const int32_t split = randomNumber() % 4;
  d.player_by_segment = owners[split];
  d.playerCount = split == 0 ? 1 : 2;

  f = new RField;
  const int32_t holes = randomNumber() % 60;
  for (auto& column : f->ball_colors) {
    for (int8_t& v : column) {
      if (v > 0 && v <= kColorCount && randomNumber() % 100 < holes) v = 0;
    }
  }
  f->color_kinds = 0;
  f->recount();
  f->current_player = randomNumber() % d.playerCount;
  f->current_shooter = randomNumber() % kSectorCount;
  for (RShooter* sh : f->shooters) sh->last_color = f->randomPresentColor();
}

}  // namespace

TEST_F(ComputerTest, TheFastSearchChoosesWhatThePlainSearchChooses) {
  for (int32_t board = 0; board < 40; ++board) {
    SCOPED_TRACE(board);
    seedRandom(7000 + board);
    RField* fast = nullptr;
    randomPosition(fast);
    RField plain;
    plain.copyFrom(*fast);

    // Every shooter's best angle and its evaluation, and the random numbers the scratch fields drew.
    for (int32_t i = 0; i < kSectorCount; ++i) {
      fast->current_shooter = plain.current_shooter = i;
      seedRandom(board);
      const int32_t v = bestAngleFor(*fast);
      const int32_t afterFast = randomNumber();
      seedRandom(board);
      EXPECT_EQ(v, reference::bestAngleFor(plain)) << "shooter " << i;
      EXPECT_EQ(randomNumber(), afterFast);
      EXPECT_EQ(fast->shooters[i]->angle, plain.shooters[i]->angle) << "shooter " << i;
    }
    fast->current_shooter = plain.current_shooter = board % kSectorCount;
    chooseShot(*fast);
    reference::chooseShot(plain);
    EXPECT_EQ(fast->current_shooter, plain.current_shooter);
    EXPECT_EQ(fast->currentShooter()->angle, plain.currentShooter()->angle);
    // The search leaves the real field as it found it.
    EXPECT_EQ(std::memcmp(fast->ball_colors, plain.ball_colors, sizeof plain.ball_colors), 0);
    delete fast;
  }
}

TEST_F(ComputerTest, NothingLandsOnABoardWithoutSpheres) {
  RField f;
  std::memset(f.ball_colors, 0, sizeof f.ball_colors);
  f.current_shooter = 2;
  RShooter& s = *f.shooters[2];
  s.angle = 1.0;
  EXPECT_EQ(bestAngleFor(f), kNothingLands);
  EXPECT_EQ(s.angle, s.angle_min);
  // With nothing to gain anywhere the shooter that was current keeps the turn.
  gameDefinition.mouse_select = true;
  chooseShot(f);
  EXPECT_EQ(f.current_shooter, 2);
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
    gameDefinition.player_by_segment = c.players == 1 ? std::array<int32_t, 6>{0, 0, 0, 0, 0, 0}
                                                      : std::array<int32_t, 6>{0, 0, 1, 1, 1, 0};
    gameDefinition.playerCount = c.players;
    RField f;
    emptyBoard(f);
    // Far spheres for the colour counts, in sector 3's outer rows.
    int32_t slot = 0;
    for (int32_t colour = 1; colour <= kColorCount; ++colour) {
      for (int32_t n = 0; n < c.left[colour]; ++n, ++slot) {
        const CellPos p = sectorCells[3][6 + slot / 9][slot % 9];
        put(f, p.col, p.row, static_cast<int8_t>(colour));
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
