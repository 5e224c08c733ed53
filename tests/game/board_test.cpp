// The drawn board's pieces one by one: the spiral walk, a sphere's fades and movement, counters, and the flight
// path's turn into the resting cell.
#include <cmath>
#include <set>
#include <utility>

#include "board_fixture.h"

using BoardPiecesTest = DrawnBoardTest;

TEST(SpiralWalk, VisitsEveryBoardCellOnceFromTheCentreOutwards) {
  const SpiralCell* walk = spiralWalk();
  std::set<std::pair<int32_t, int32_t>> seen;
  int32_t lastRadius = 0;
  for (int32_t n = 0; n < kBoardCells; ++n) {
    const SpiralCell c = walk[n];
    ASSERT_TRUE(insideGrid(c.col, c.row)) << n;
    EXPECT_TRUE(seen.insert({c.col, c.row}).second) << "twice: " << int(c.col) << "," << int(c.row);
    EXPECT_TRUE(segmentOf[c.col][c.row] >= 0 || centreTemplate[c.col][c.row] != 0) << "off the board: " << n;
    EXPECT_GE(c.radius, lastRadius);
    lastRadius = c.radius;
  }
  EXPECT_EQ(walk[0].col, 11);
  EXPECT_EQ(walk[0].radius, 1);
  // Ring 1 from its north-east cell clockwise; ring n is walked with radius n + 1.
  const std::pair<int32_t, int32_t> ring1[] = {{12, 10}, {12, 11}, {12, 12}, {11, 12}, {10, 11}, {11, 10}};
  for (int32_t i = 0; i < 6; ++i) {
    EXPECT_EQ(std::make_pair(int32_t{walk[1 + i].col}, int32_t{walk[1 + i].row}), ring1[i]);
    EXPECT_EQ(walk[1 + i].radius, 2);
  }
  // Sector rows are rings 3..11, walked with radius 4..12.
  for (int32_t n = 0; n < kBoardCells; ++n) {
    const int32_t g = segmentOf[walk[n].col][walk[n].row];
    if (g < 0) continue;
    bool found = false;
    for (int32_t j = 0; j < kSectorRows && !found; ++j) {
      for (int32_t k = 0; k <= j + 2; ++k) {
        const CellPos c = sectorCells[g / 2][j][k];
        if (c.col == walk[n].col && c.row == walk[n].row) {
          EXPECT_EQ(walk[n].radius, j + 4);
          found = true;
          break;
        }
      }
    }
    EXPECT_TRUE(found);
  }
}

TEST_F(BoardPiecesTest, ASphereFadesMovesAndChangesColorInItsOwnTime) {
  RDrawnSphere sphere(pace, &game.screen, &game.pictures.board.spheres);
  sphere.placeAtCell(11, 14);
  sphere.showColor(3);
  EXPECT_EQ(sphere.clip()->frameIndex, 2);
  EXPECT_EQ(sphere.clip()->x, cellCentre(11, 14).x - 15);

  // At speed 3 a fade changes the transparency by 0.9 per millisecond: 29 ticks of 10 ms.
  sphere.startVanish();
  int32_t ticks = 0;
  while (!sphere.done && ticks < 1000) {
    sphere.tick(10);
    ++ticks;
  }
  EXPECT_EQ(ticks, 29);
  EXPECT_EQ(sphere.transparency(), 255);
  EXPECT_FALSE(sphere.clip()->visible);
  EXPECT_EQ(sphere.mode, RDrawnSphere::kIdle);

  // A long tick counts as 30 ms.
  RDrawnSphere slow(pace, &game.screen, &game.pictures.board.spheres), quick(pace, &game.screen, &game.pictures.board.spheres);
  slow.showColor(1);
  quick.showColor(1);
  slow.startAppear();
  quick.startAppear();
  for (int32_t i = 0; i < 3; ++i) {
    slow.tick(100);
    quick.tick(30);
    EXPECT_EQ(slow.alpha, quick.alpha) << i;
  }

  // A delay holds the animation back by whole ticks.
  sphere.delay = 25;
  sphere.startAppear();
  sphere.tick(10);
  sphere.tick(10);
  EXPECT_EQ(sphere.alpha, 255);
  sphere.tick(10);
  EXPECT_EQ(sphere.alpha, 255 - 9);

  // Moving: flight speed 7 pixels per 10 ms, arriving exactly.
  sphere.finish();
  sphere.placeAt(100, 100);
  sphere.moveTo(170.5, 100);
  for (int32_t i = 0; i < 10; ++i) sphere.tick(10);
  EXPECT_FALSE(sphere.done);
  EXPECT_DOUBLE_EQ(sphere.clip()->x, 85 + 70);
  sphere.tick(30);
  EXPECT_TRUE(sphere.done);
  EXPECT_DOUBLE_EQ(sphere.clip()->x, 155.5);

  // A colour change fades the old colour out and the new one in.
  sphere.makeOpaque();
  sphere.changeColor(5);
  while (sphere.mode == RDrawnSphere::kVanishing) sphere.tick(10);
  EXPECT_EQ(sphere.color(), 5);
  EXPECT_EQ(sphere.clip()->frameIndex, 4);
  while (!sphere.done) sphere.tick(10);
  EXPECT_EQ(sphere.transparency(), 0);
  EXPECT_TRUE(sphere.clip()->visible);
}

TEST_F(BoardPiecesTest, ASphereWithoutPicturesAnimatesAndDrawsNothing) {
  OClip empty;
  const size_t clips = game.screen.clips.size();
  RDrawnSphere sphere(pace, &game.screen, &empty);
  EXPECT_EQ(sphere.clip(), nullptr);
  EXPECT_EQ(game.screen.clips.size(), clips);
  sphere.moveTo(10, 10);
  sphere.tick(10);
  EXPECT_TRUE(sphere.done);
  sphere.startVanish();
  for (int32_t i = 0; i < 40; ++i) sphere.tick(10);
  EXPECT_TRUE(sphere.done);
}

TEST_F(BoardPiecesTest, CountersShowDigitsFadeAndHideLeadingZeros) {
  RFadingPicture score(&game.screen, &game.pictures.scoreDigits, 100, 50, -10, 15, 7, true);
  score.setValue(430);
  score.show();
  EXPECT_EQ(score.counter_state, RFadingPicture::kAppearing);
  const int32_t frames[] = {4, 3, 0};
  for (int32_t i = 0; i < 7; ++i) {
    EXPECT_EQ(score.digitShown(i), i >= 4) << i;
    if (i >= 4) {
      EXPECT_EQ(score.digits[i]->frameIndex, frames[i - 4]) << i;
    }
    EXPECT_EQ(score.digits[i]->x, 100 + 15 * i);
  }
  // A full fade takes 255 ms.
  for (int32_t t = 0; t < 250; t += 10) score.tick(10);
  EXPECT_FALSE(score.isIdle());
  score.tick(10);
  EXPECT_EQ(score.counter_state, RFadingPicture::kShown);
  EXPECT_TRUE(score.digits[6]->visible);
  EXPECT_FALSE(score.digits[0]->visible);

  // The same value again changes nothing; a new one fades out and back in.
  score.setValue(430);
  EXPECT_EQ(score.counter_state, RFadingPicture::kShown);
  score.setValue(7);
  EXPECT_EQ(score.counter_state, RFadingPicture::kReappearing);
  for (int32_t t = 0; t < 260; t += 10) score.tick(10);
  EXPECT_EQ(score.counter_state, RFadingPicture::kAppearing);
  EXPECT_EQ(score.digits[6]->frameIndex, 7);
  EXPECT_FALSE(score.digitShown(5));

  // setPosition always shows the value anew at the new place.
  score.setPosition(300, 80, -10);
  for (int32_t t = 0; t < 600 && !score.isIdle(); t += 10) score.tick(10);
  EXPECT_EQ(score.counter_state, RFadingPicture::kShown);
  EXPECT_EQ(score.digits[6]->x, 300 + 90);
  EXPECT_EQ(score.digits[6]->y, 80);

  // Attempt digits are a sequence per digit: sub-clip d shows d.
  RFadingPicture attempts(&game.screen, &game.pictures.attemptDigits, 733, 325, -10, 0, 1, false);
  attempts.setValue(4);
  attempts.show();
  EXPECT_EQ(attempts.digits[0]->subClipIndex, 4);
  attempts.hide();
  for (int32_t t = 0; t < 300; t += 10) attempts.tick(10);
  EXPECT_EQ(attempts.counter_state, RFadingPicture::kHidden);
  EXPECT_FALSE(attempts.digits[0]->visible);

  // A player without a counter, or a sector of nobody, shows no attempts and reads nothing.
  game.start();
  game.definition.player_by_segment = {-1, 2, 5, 0, 0, 0};
  game.field->attempt_counters[0] = nullptr;
  for (int32_t i = 0; i < 6; ++i) game.field->drawnShooter(i)->updateAttemptCounter();
}

// The last leg of a landed flight turns into the resting cell from at most 40 pixels before the contact.
TEST_F(BoardPiecesTest, TheFlightTurnsIntoItsCellBeforeTheContact) {
  game.start();
  RDrawnShooter& s = *game.field->drawnShooter(0);
  struct Case {
    double lastLeg;
    bool approach;
    double before;  // pixels between the approach point and the contact
  };
  for (const Case c : {Case{60, true, 30}, Case{100, true, 40}, Case{40, false, 0}, Case{0, false, 0}}) {
    SCOPED_TRACE(c.lastLeg);
    s.path_count = 3;
    s.path[0] = PointD{344, 595};
    s.path[1] = PointD{344, 500};
    s.path[2] = PointD{344, 500 - c.lastLeg};
    s.path_dirs[1] = PointD{0, -1};
    s.path_dirs[2] = PointD{0, -1};
    s.shot_result = kShotLanded;
    s.target_col = 11;
    s.target_row = c.lastLeg == 0 ? 18 : 17;
    // The zero-length leg ends exactly on its cell's centre.
    if (c.lastLeg == 0) s.path[1] = s.path[2] = cellCentre(11, 18);
    s.startFlight();
    EXPECT_EQ(s.approach_point_added, c.approach);
    ASSERT_EQ(s.path_count, c.approach ? 4 : 3);
    const PointD cell = cellCentre(s.target_col, s.target_row);
    EXPECT_EQ(s.path[s.path_count - 1].x, cell.x);
    EXPECT_EQ(s.path[s.path_count - 1].y, cell.y);
    if (c.approach) {
      EXPECT_DOUBLE_EQ(s.path[2].y, 500 - c.lastLeg + c.before);
    }
    const PointD dir = s.path_dirs[s.path_count - 1];
    EXPECT_TRUE(std::isfinite(dir.x) && std::isfinite(dir.y));
    EXPECT_NEAR(std::hypot(dir.x, dir.y), 1.0, 1e-9);
    EXPECT_EQ(s.flight_index, 1);
  }

  // A path with every point used gets no point past its end.
  s.path_count = kPathLimit;
  for (int32_t i = 0; i < kPathLimit; ++i) s.path[i] = PointD{344.0 - 100 * (i % 2), 595.0 - 30 * i};
  s.target_col = 11;
  s.target_row = 2;
  s.startFlight();
  EXPECT_FALSE(s.approach_point_added);
  EXPECT_EQ(s.path_count, kPathLimit);
  EXPECT_EQ(s.path[kPathLimit - 1].y, cellCentre(11, 2).y);
  s.path_count = 0;
}

// A restored game sets colours and states while the field is still being built, before anything is drawn.
TEST_F(BoardPiecesTest, BeforeItsPiecesExistTheBoardDrawsNothing) {
  const size_t clips = game.screen.clips.size();
  RDrawnBoard field(game.definition, paceFor(kDefaultGameSpeed), &game.screen, &game.pictures.board, &game.pictures.sounds);
  field.deal(4242);
  for (auto& s : field.shooters) {
    s->setColor(2);
    s->setState(kShooterActive);
  }
  field.recolorAll();
  field.refreshNextSpheres(true);
  field.drawnShooter(0)->updateAttemptCounter();
  field.drawnShooter(0)->tickSparkles(10);
  EXPECT_FALSE(field.drawnShooter(0)->flightTick(10));
  EXPECT_EQ(game.screen.clips.size(), clips);

  // Once created, the pieces show what was set: an active shooter holds its sphere.
  field.createPictures(true);
  EXPECT_TRUE(field.drawnShooter(0)->sphere->clip()->visible);
  EXPECT_EQ(field.drawnShooter(0)->sphere->color(), field.shooters[0]->last_color);
}
