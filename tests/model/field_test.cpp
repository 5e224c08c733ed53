// The logical board: dealing, counting, marking and removing, sector tests, new lines and who a landing credits.
#include <set>

#include "board_fixture.h"

using FieldTest = BoardTest;

TEST_F(FieldTest, DealsThreeFullRingsAndArmsNothingYet) {
  DealtField f(rules);
  int32_t total = 0;
  std::set<int32_t> colors;
  for (int32_t s = 0; s < 6; ++s) {
    int32_t inSector = 0;
    for (int32_t j = 0; j < kSectorRows; ++j) {
      for (int32_t k = 0; k <= j + 2; ++k) {
        const int8_t v = at(f, sectorCells[s][j][k]);
        if (j < 3) {
          EXPECT_GE(v, 1);
          EXPECT_LE(v, 6);
          colors.insert(v);
          ++inSector;
        } else {
          EXPECT_EQ(v, 0);
        }
      }
    }
    EXPECT_EQ(inSector, 12);
    total += inSector;
  }
  EXPECT_EQ(total, 72);
  EXPECT_EQ(f.sphere_count, 72);
  EXPECT_EQ(f.color_kinds, static_cast<int32_t>(colors.size()));
  EXPECT_FALSE(f.color_cleared);

  // One shared colour for the shooters and one for all next colours, both present on the board.
  for (int32_t i = 0; i < 6; ++i) {
    const RShooter& sh = *f.shooters[i];
    EXPECT_EQ(sh.field, &f);
    EXPECT_EQ(sh.side, i);
    EXPECT_EQ(sh.position.x, shooterPositions[i].x);
    EXPECT_EQ(sh.group, i % 2);
    EXPECT_EQ(sh.try_count, 0);
    EXPECT_EQ(sh.max_try_count, f.color_kinds);
    EXPECT_EQ(sh.last_color, f.shooters[0]->last_color);
    EXPECT_EQ(f.next_colors[i], f.next_colors[0]);
  }
  EXPECT_TRUE(f.color_present[f.shooters[0]->last_color]);
  EXPECT_TRUE(f.color_present[f.next_colors[0]]);

  // The same number deals the same board, and the board remembers it; another number deals another board.
  DealtField again(rules);
  EXPECT_EQ(std::memcmp(f.sphere_colors, again.sphere_colors, sizeof f.sphere_colors), 0);
  EXPECT_EQ(again.next_colors[3], f.next_colors[3]);
  EXPECT_EQ(f.board_number, 12345u);
  DealtField other(rules, 12346);
  EXPECT_NE(std::memcmp(f.sphere_colors, other.sphere_colors, sizeof f.sphere_colors), 0);
}

TEST_F(FieldTest, MulticolorDealsGiveNextColorsPerShooterOrPerGroup) {
  rules.multicolor = true;
  rules.shooter_groups = {0, 1, 2, 0, 1, 2};
  rules.start_color_count = 2;
  rules.change_all_colors = false;
  for (uint32_t attempt = 0; attempt < 20; ++attempt) {
    DealtField f(rules, attempt);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(f.next_colors[i], f.next_colors[i + 3]);
  }
  rules.change_all_colors = true;
  bool differ = false;
  for (uint32_t attempt = 0; attempt < 20; ++attempt) {
    DealtField f(rules, attempt);
    differ = differ || f.next_colors[0] != f.next_colors[3];
  }
  EXPECT_TRUE(differ);
}

TEST_F(FieldTest, RecountDetectsAClearedColor) {
  DealtField f(rules);
  emptyBoard(f);
  put(f, 11, 14, 2);
  put(f, 12, 14, 2);
  put(f, 13, 14, 5);
  f.color_kinds = 0;
  f.recount();
  EXPECT_EQ(f.color_kinds, 2);
  EXPECT_EQ(f.sphere_count, 3);
  EXPECT_EQ(f.color_count[2], 2);
  EXPECT_TRUE(f.color_present[5]);
  EXPECT_FALSE(f.color_cleared);

  // Removing the last 5 lowers the attempt limits, doubles the mover's score and flags the cleared colour.
  for (auto& sh : f.shooters) {
    sh->max_try_count = 4;
    sh->try_count = 3;
  }
  f.move_player = 1;
  f.player_scores[1] = 215;
  put(f, 13, 14, 0);
  f.recount();
  EXPECT_EQ(f.color_kinds, 1);
  EXPECT_TRUE(f.color_cleared);
  EXPECT_EQ(f.player_scores[1], 430);
  EXPECT_EQ(f.player_scores[0], 0);
  EXPECT_EQ(f.shooters[4]->max_try_count, 1);
  EXPECT_EQ(f.shooters[4]->try_count, 1);
}

TEST_F(FieldTest, RandomPresentColorDrawsOnlyColorsOnTheBoard) {
  DealtField f(rules);
  emptyBoard(f);
  EXPECT_EQ(f.randomPresentColor(), 0);
  put(f, 11, 14, 4);
  put(f, 12, 14, 6);
  f.recount();
  std::set<int32_t> drawn;
  for (int32_t i = 0; i < 200; ++i) drawn.insert(f.randomPresentColor());
  EXPECT_EQ(drawn, (std::set<int32_t>{4, 6}));
}

TEST_F(FieldTest, TakeNextColorRefillsTheShootersGroup) {
  DealtField f(rules);
  emptyBoard(f);
  put(f, 11, 14, 3);
  f.recount();
  for (int32_t i = 0; i < 6; ++i) f.next_colors[i] = 10 + i;
  EXPECT_EQ(f.takeNextColor(2), 12);
  for (int32_t i = 0; i < 6; ++i) {
    EXPECT_EQ(f.next_colors[i], i % 2 == 0 ? 3 : 10 + i) << i;
    EXPECT_EQ(f.next_color_changed[i], i % 2 == 0) << i;
  }
  // Shooters that all change colour at once have no next colour of their own to deal.
  rules.multicolor = true;
  rules.change_all_colors = true;
  DealtField all(rules);
  emptyBoard(all);
  put(all, 11, 14, 3);
  all.recount();
  all.next_colors[0] = 3;
  all.next_colors[4] = 9;
  EXPECT_EQ(all.takeNextColor(0), 3);
  EXPECT_EQ(all.next_colors[4], 9);
}

TEST_F(FieldTest, MarkGroupUnmarkAndClear) {
  DealtField f(rules);
  emptyBoard(f);
  // A chain of three 2s with a 3 in between elsewhere; the shot sphere is at (11, 14).
  put(f, 11, 14, 2);
  put(f, 12, 14, 2);
  put(f, 12, 15, 2);
  put(f, 10, 14, 3);
  put(f, 14, 14, 2);  // same colour, not adjacent
  RShooter& s = *f.currentShooter();
  s.last_color = 2;
  s.target_col = 11;
  s.target_row = 14;
  f.fallen_count = 7;
  f.markGroup();
  EXPECT_EQ(f.group_size, 3);
  EXPECT_EQ(f.fallen_count, 0);
  EXPECT_EQ(f.sphere_colors[12][15], -2);
  EXPECT_EQ(f.sphere_colors[14][14], 2);
  EXPECT_EQ(f.sphere_colors[10][14], 3);

  f.unmarkAll();
  EXPECT_EQ(f.sphere_colors[12][15], 2);
  f.markGroup();
  f.clearMarked();
  EXPECT_EQ(f.sphere_colors[11][14], 0);
  EXPECT_EQ(f.sphere_colors[12][15], 0);
  EXPECT_EQ(f.sphere_colors[14][14], 2);

  // A lone sphere is a group of one; a shooter without a sphere marks nothing.
  s.target_col = 14;
  f.markGroup();
  EXPECT_EQ(f.group_size, 1);
  f.unmarkAll();
  s.last_color = 0;
  f.markGroup();
  EXPECT_EQ(f.group_size, 0);
}

TEST_F(FieldTest, LooseSpheresAreThoseNotConnectedToTheCentre) {
  DealtField f(rules);
  emptyBoard(f);
  put(f, 11, 14, 1);   // touches the centre hexagon only
  put(f, 11, 15, 4);   // hangs on it, another colour
  put(f, 11, 17, 2);   // group reaching the centre only across an empty cell
  put(f, 12, 17, 2);
  put(f, 11, 18, 5);
  f.markLoose();
  EXPECT_EQ(f.fallen_count, 3);
  EXPECT_EQ(f.sphere_colors[11][14], 1);
  EXPECT_EQ(f.sphere_colors[11][15], 4);
  EXPECT_EQ(f.sphere_colors[11][17], -2);
  EXPECT_EQ(f.sphere_colors[11][18], -5);
  f.clearMarked();
  EXPECT_EQ(f.sphere_colors[12][17], 0);
  for (int32_t col = 0; col < kGridSize; ++col) {
    for (int32_t row = 0; row < kGridSize; ++row) {
      if (centreTemplate[col][row] != 0) {
        EXPECT_EQ(f.sphere_colors[col][row], kCentreCellValue);
      }
    }
  }

  // On a fully connected board nothing falls and nothing changes.
  DealtField dealt(rules);
  int8_t before[kGridSize][kGridSize];
  std::memcpy(before, dealt.sphere_colors, sizeof before);
  dealt.markLoose();
  EXPECT_EQ(dealt.fallen_count, 0);
  EXPECT_EQ(std::memcmp(before, dealt.sphere_colors, sizeof before), 0);
}

TEST_F(FieldTest, SectorTests) {
  rules.player_by_segment = {0, 0, 1, 1, -1, 0};
  DealtField f(rules);
  emptyBoard(f);
  for (int32_t s = 0; s < 6; ++s) EXPECT_TRUE(f.sectorEmpty(s));
  EXPECT_TRUE(f.playerCleared(0));
  EXPECT_TRUE(f.playerCleared(3));  // a player without sectors

  // The far corner of a row belongs to the next sector but still makes this one non-empty.
  const CellPos corner = sectorCells[2][4][7];
  put(f, corner.col, corner.row, 3);
  EXPECT_FALSE(f.sectorEmpty(2));
  EXPECT_FALSE(f.sectorEmpty(1));
  EXPECT_FALSE(f.playerCleared(0));
  EXPECT_FALSE(f.playerCleared(1));
  EXPECT_FALSE(f.sectorNearEdge(2));

  const CellPos row7 = sectorCells[4][7][5];
  put(f, row7.col, row7.row, 1);
  EXPECT_TRUE(f.sectorNearEdge(4));
  EXPECT_FALSE(f.overflowed());
  EXPECT_FALSE(f.playerNearEdge(1));  // sector 4 belongs to nobody
  EXPECT_FALSE(f.game_over);

  const CellPos row8 = sectorCells[3][8][11];  // a corner of ring 11, owned by sector 4
  put(f, row8.col, row8.row, 1);
  EXPECT_TRUE(f.sectorNearEdge(3));
  EXPECT_TRUE(f.playerNearEdge(1));
  EXPECT_TRUE(f.game_over);
  f.game_over = false;
  EXPECT_TRUE(f.overflowed());
  EXPECT_TRUE(f.game_over);
}

TEST_F(FieldTest, InsertLinePushesTheSectorOutwards) {
  DealtField f(rules);
  emptyBoard(f);
  put(f, 11, 14, 3);  // sector 0 row 0, k = 1
  const CellPos r1 = sectorCells[0][1][2];
  put(f, r1.col, r1.row, 4);
  const CellPos r7 = sectorCells[0][7][9];
  put(f, r7.col, r7.row, 5);
  const CellPos r8 = sectorCells[0][8][4];
  put(f, r8.col, r8.row, 6);
  const CellPos corner = sectorCells[0][3][6];  // the next sector's spoke: left alone
  put(f, corner.col, corner.row, 2);
  f.recount();

  f.insertLine(0);
  EXPECT_EQ(at(f, sectorCells[0][1][1]), 3);   // even row: same position
  EXPECT_EQ(at(f, sectorCells[0][2][3]), 4);   // odd row: one position on
  EXPECT_EQ(at(f, sectorCells[0][8][10]), 5);  // into ring 11
  EXPECT_EQ(at(f, r8), 0);                     // pushed off the board
  EXPECT_EQ(at(f, corner), 2);
  EXPECT_EQ(at(f, r1), 0);
  for (int32_t k = 0; k < 3; ++k) {
    const int8_t v = at(f, sectorCells[0][0][k]);
    EXPECT_TRUE(v >= 2 && v <= 6 && f.color_present[v]) << k;
  }
  EXPECT_TRUE(f.overflowed());

  // Without colours on the board the new row stays empty.
  RField bare(rules);
  emptyBoard(bare);
  bare.insertLine(3);
  for (int32_t s = 0; s < 6; ++s) EXPECT_TRUE(bare.sectorEmpty(s));
}

TEST_F(FieldTest, LandingOwnerCreditsSectorsAndSpokes) {
  struct Case {
    std::array<int32_t, 6> owners;
    int32_t current;
    CellPos cell;
    int32_t result;
    bool shared;
  };
  const CellPos inside3 = sectorCells[3][2][2];   // segment 6
  const CellPos spoke23 = sectorCells[2][4][0];   // segment 5: between sectors 2 and 3
  const CellPos spoke50 = sectorCells[5][1][0];   // segment 11: between sectors 5 and 0
  const Case cases[] = {
      {{0, 0, 1, 1, 1, 0}, 0, inside3, 1, false},
      {{0, 0, 1, 1, 1, 0}, 1, inside3, 1, false},
      {{0, 0, -1, -1, 1, 0}, 1, inside3, 1, true},   // a sector of nobody
      {{0, 0, 1, 1, 1, 0}, 0, spoke23, 1, false},    // between two of the opponent's sectors
      {{0, 0, 1, 1, 1, 0}, 1, spoke23, 1, false},    // between two of one's own
      {{0, 1, 1, 0, 1, 0}, 0, spoke23, 0, true},     // next to one's own sector
      {{0, 0, -1, 1, 1, 0}, 0, spoke23, 0, true},    // next to a sector of nobody
      {{1, 0, 1, 1, 1, 0}, 0, spoke50, 0, true},
  };
  for (const Case& c : cases) {
    rules.player_by_segment = c.owners;
    DealtField f(rules);
    RShooter& s = *f.shooters[2];
    s.shot_result = kShotLanded;
    f.current_player = c.current;
    s.target_col = c.cell.col;
    s.target_row = c.cell.row;
    bool shared = !c.shared;
    EXPECT_EQ(f.landingOwner(2, shared), c.result) << int(c.cell.col) << "," << int(c.cell.row) << " p" << c.current;
    EXPECT_EQ(shared, c.shared) << int(c.cell.col) << "," << int(c.cell.row) << " p" << c.current;
  }
  // A lost sphere counts for the player to move and leaves the flag alone.
  DealtField f(rules);
  RShooter& s = *f.shooters[2];
  s.shot_result = kShotLost;
  f.current_player = 1;
  bool shared = true;
  EXPECT_EQ(f.landingOwner(2, shared), 1);
  EXPECT_TRUE(shared);
}

TEST_F(FieldTest, CopyFromMakesAnIndependentPosition) {
  DealtField real(rules);
  real.player_scores[1] = 77;
  real.current_player = 1;
  real.current_shooter = 3;
  real.move_player = 1;
  real.color_cleared = true;
  real.shooters[3]->last_color = 6;
  real.shooters[3]->try_count = 2;
  real.shooters[3]->state = kShooterActive;
  put(real, 11, 14, 6);
  real.recount();

  RField scratch(rules);
  scratch.copyFrom(real);
  EXPECT_EQ(scratch.random.state(), real.random.state());
  EXPECT_EQ(scratch.board_number, real.board_number);
  EXPECT_EQ(std::memcmp(scratch.sphere_colors, real.sphere_colors, sizeof real.sphere_colors), 0);
  EXPECT_EQ(scratch.player_scores[1], 77);
  EXPECT_EQ(scratch.current_player, 1);
  EXPECT_EQ(scratch.current_shooter, 3);
  EXPECT_EQ(scratch.move_player, 1);
  EXPECT_TRUE(scratch.color_cleared);
  EXPECT_EQ(scratch.color_kinds, real.color_kinds);
  EXPECT_EQ(scratch.next_colors[5], real.next_colors[5]);
  EXPECT_EQ(scratch.shooters[3]->last_color, 6);
  EXPECT_EQ(scratch.shooters[3]->try_count, 2);
  EXPECT_EQ(scratch.shooters[3]->state, kShooterActive);
  EXPECT_EQ(scratch.shooters[3]->field, &scratch);

  put(scratch, 12, 14, 0);
  EXPECT_NE(real.sphere_colors[12][14], 0);
}
