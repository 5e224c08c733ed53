// The drawn board driven by the rules on the headless desktop: timing from the window's frames, the sounds of a
// flight, the line push, whole games of every variant, and frames of computer moves written for a person to see.
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "board_fixture.h"
#include "game/rising_points.h"
#include "screens/layout.h"

namespace {

// Spheres that keep colours 1..3 on the board, touching the top of the centre hexagon, away from the shots.
constexpr std::array<int32_t, 3> kKeepers[] = {{11, 8, 1}, {12, 8, 2}, {13, 8, 3}};

bool differsFrom(const HeadlessPlatform& p, PointD at, uint32_t color) {
  return p.Pixel(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y)) != color;
}

}  // namespace

class PlayTest : public DrawnBoardTest {
 protected:
  // One player owning the whole board: a game on a few hand-placed spheres goes on until they are gone.
  void onePlayer() {
    game.definition.player_by_segment = {0, 0, 0, 0, 0, 0};
    game.definition.playerCount = 1;
  }

  // A one-player board of hand-placed spheres, the bottom shooter armed with colour 1 and attempts to spare.
  void prepare(std::initializer_list<std::array<int32_t, 3>> spheres) {
    onePlayer();
    game.computerPlays = false;
    game.start();
    RDrawnBoard& f = *game.field;
    setCells(f, spheres);
    for (const auto& k : kKeepers) f.sphere_colors[k[0]][k[1]] = static_cast<int8_t>(k[2]);
    f.recount();
    for (auto& s : f.shooters) s->try_count = s->max_try_count = 5;
    f.current_shooter = 0;
    f.shooters[0]->setColor(1);
    f.shooters[0]->setState(kShooterActive);
    f.syncSpheres(true);
    tickUntil([&] { return f.animationsDone(); });
    game.platform.audio.starts.clear();
  }

  // An angle of the bottom shooter whose shot lands after exactly `walls` walls.
  double landingAfter(int32_t walls) {
    RShooter& s = *game.field->shooters[0];
    for (double a = s.angle_min; a <= s.angle_max; a += 0.002) {
      s.angle = a;
      s.tracePath();
      if (s.shot_result == kShotLanded && s.path_count == walls + 2) return a;
    }
    ADD_FAILURE() << "no shot lands after " << walls << " walls";
    return 0;
  }

  // The angle of the bottom shooter whose sphere is lost after the fewest walls.
  double lostShot() {
    RShooter& s = *game.field->shooters[0];
    double best = 0;
    int32_t fewest = kPathLimit;
    for (double a = s.angle_min; a <= s.angle_max; a += 0.002) {
      s.angle = a;
      s.tracePath();
      if (s.shot_result == kShotLost && s.path_count < fewest) {
        fewest = s.path_count;
        best = a;
      }
    }
    EXPECT_LT(fewest, kPathLimit) << "no shot is lost";
    return best;
  }

  // Fires the bottom shooter and plays the flight out; the sounds it made.
  std::vector<std::string> fly(double angle) {
    EXPECT_TRUE(game.rules->fire(Shot{0, angle}));
    tickUntil([&] { return game.rules->phase != kPhaseFlight; });
    return started();
  }
};

TEST_F(PlayTest, ANewBoardAppearsRingByRingAndTheNextColorsAfterASecond) {
  game.definition.start_row_count = 3;
  const uint32_t background = kBackdrop;
  game.start();
  // The clock of the first frame in which any cell of a ring shows a sphere.
  std::map<int32_t, uint32_t> firstSeen;
  uint32_t nextSeen = 0;
  while (game.platform.clock < 1500) {
    game.tick(10);
    for (int32_t ring = 3; ring <= 5; ++ring) {
      if (firstSeen.count(ring) != 0) continue;
      for (int32_t k = 0; k <= ring - 1; ++k) {
        const CellPos c = sectorCells[0][ring - 3][k];
        if (differsFrom(game.platform, cellCentre(c.col, c.row), background)) {
          firstSeen[ring] = game.platform.clock;
          break;
        }
      }
    }
    const PointI n = nextColorPositions[0];
    if (nextSeen == 0 && differsFrom(game.platform, PointD{double(n.x), double(n.y)}, background)) {
      nextSeen = game.platform.clock;
    }
  }
  ASSERT_EQ(firstSeen.size(), 3u);
  // A fade starts in the tick its delay runs out (ring 3: the first tick); the screen draws before the board
  // ticks, and the first step is still fully transparent, so a sphere is seen two ticks after its start.
  EXPECT_EQ(firstSeen[3], 10u + 20u);
  EXPECT_EQ(firstSeen[4], 200u + 20u);
  EXPECT_EQ(firstSeen[5], 400u + 20u);
  EXPECT_EQ(nextSeen, 1000u + 20u);
  EXPECT_EQ(drawnBoardFaults(*game.field), "");
}

// Four spheres of colour 1 in a row once the shot lands in (11, 15): they vanish 100 ms apart, each in 290 ms.
TEST_F(PlayTest, AGroupOfFourVanishesOverThreeDelaysAndOneFade) {
  prepare({{11, 14, 1}, {12, 14, 1}, {13, 14, 1}});
  ASSERT_TRUE(game.rules->fire(Shot{0, game.field->shooters[0]->angle}));
  tickUntil([&] { return game.rules->phase == kPhaseGroupVanishing; });
  ASSERT_EQ(game.field->group_size, 4);
  const uint32_t start = game.platform.clock;
  // The rules go on in the tick in which the last sphere has vanished.
  tickUntil([&] { return game.rules->phase != kPhaseGroupVanishing; });
  // The fade of the last sphere starts in the tick its delay runs out, so one tick of the fade is within it.
  const int32_t fade = 290;
  EXPECT_EQ(static_cast<int32_t>(game.platform.clock - start), 3 * paceFor(kDefaultGameSpeed).vanish_delay + fade - 10);
  tickUntil([&] { return game.rules->readyForInput(); });
  EXPECT_EQ(drawnBoardFaults(*game.field), "");
  EXPECT_EQ(game.session->scoreCounter(1).getValue(), 40);
}

// Points rise where a move won them and a cleared colour's doubling shows as "x2"; for show only: with calm
// effects nothing rises and the rules score the same.
TEST_F(PlayTest, PointsRiseFromTheGroupAndAClearedColourShowsItsDoubling) {
  for (const bool calm : {false, true}) {
    SCOPED_TRACE(calm ? "calm effects" : "lively effects");
    prepare({{11, 14, 1}, {12, 14, 1}, {13, 14, 1}});
    RDrawnBoard& f = *game.field;
    // The group is then the last of its colour.
    f.sphere_colors[11][8] = 0;
    f.recount();
    f.syncSpheres(true);
    tickUntil([&] { return f.animationsDone(); });
    game.session->setCalmEffects(calm);
    ASSERT_TRUE(game.rules->fire(Shot{0, f.shooters[0]->angle}));
    tickUntil([&] { return game.rules->phase == kPhaseGroupVanishing; });
    const RRisingPoints& rising = *f.risingPoints();
    if (calm) {
      EXPECT_EQ(rising.count(), 0);
    } else {
      ASSERT_EQ(rising.count(), 1);
      EXPECT_EQ(rising.textOf(0), "+40");
      const double start = rising.topOf(0);
      EXPECT_NEAR(start, cellCentre(12, 14).y - layout::kRisingFigureHeight / 2.0, 15.0) << "over the group";
      game.tick(200);
      EXPECT_LT(rising.topOf(0), start);
    }
    std::set<std::string> shown;
    int32_t untilPicture = -1;
    tickUntil([&] {
      for (int32_t i = 0; i < rising.count(); ++i) {
        if (shown.insert(rising.textOf(i)).second && rising.textOf(i) == "x2") untilPicture = 150;
      }
      // The doubling a little risen, for a person to look at.
      if (untilPicture >= 0 && (untilPicture -= 10) < 0) {
        std::filesystem::create_directories("review/twoplay");
        game.platform.SavePng("review/twoplay/points-rise.png");
      }
      return game.rules->readyForInput() && rising.idle();
    });
    EXPECT_EQ(shown.count("x2"), calm ? 0u : 1u);
    EXPECT_EQ(game.session->scoreCounter(1).getValue(), 80);
  }
}

// New lines can cut spheres loose; they fall for nothing, so no points rise over them.
TEST_F(PlayTest, SpheresCutOffByNewLinesRaiseNoPoints) {
  prepare({{13, 15, 3}, {14, 16, 3}});
  RDrawnBoard& f = *game.field;
  f.group_size = 0;
  f.markLoose();
  ASSERT_EQ(f.fallen_count, 2);
  f.vanishMarked();
  EXPECT_EQ(f.risingPoints()->count(), 0);
}

// The statistics hear each shot with the player who fired it, and what a scoring shot brought down with its group.
TEST_F(PlayTest, EachShotIsToldWithItsPlayerAndTheSpheresItsGroupBroughtDown) {
  // The group in row 14 holds up two spheres of colour 3 under it, which fall once it goes.
  prepare({{11, 14, 1}, {12, 14, 1}, {13, 14, 1}, {13, 15, 3}, {14, 16, 3}});
  ASSERT_TRUE(game.session->fire(Shot{0, game.field->shooters[0]->angle}));
  tickUntil([&] { return game.rules->atRest(); });
  EXPECT_EQ(game.events.shots, std::vector<int32_t>{0});
  EXPECT_EQ(game.events.falls, (std::vector<std::pair<int32_t, int32_t>>{{0, 2}}));
  // A shot that removes nothing is told, and brings nothing down.
  game.field->shooters[0]->setState(kShooterActive);
  game.field->current_shooter = 0;
  fly(lostShot());
  tickUntil([&] { return game.rules->atRest(); });
  EXPECT_EQ(game.events.shots, (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(game.events.falls.size(), 1u);
}

TEST_F(PlayTest, AStraightShotPlaysFireAndLandWithoutABounce) {
  prepare({});
  EXPECT_EQ(fly(0), (std::vector<std::string>{"g0.wav", "g2.wav"}));
  tickUntil([&] { return game.rules->readyForInput(); });
  EXPECT_EQ(drawnBoardFaults(*game.field), "");
}

TEST_F(PlayTest, AShotOffTwoWallsPlaysTwoBounces) {
  prepare({});
  const double angle = landingAfter(2);
  EXPECT_EQ(fly(angle), (std::vector<std::string>{"g0.wav", "g1.wav", "g1.wav", "g2.wav"}));
  tickUntil([&] { return game.rules->readyForInput(); });
  EXPECT_EQ(drawnBoardFaults(*game.field), "");
}

TEST_F(PlayTest, ALostSphereVanishesAndTheShootersSphereComesBack) {
  prepare({});
  const double angle = lostShot();
  RDrawnShooter& s = *game.field->drawnShooter(0);
  ASSERT_TRUE(game.rules->fire(Shot{0, angle}));
  // The sphere vanishes at the wall of its own side.
  tickUntil([&] { return s.sphere->mode == RDrawnSphere::kVanishing; });
  EXPECT_NEAR(s.sphere->clip()->y + 15, s.path[s.path_count - 1].y, 1.0);
  tickUntil([&] { return game.rules->phase != kPhaseFlight; });
  // A bounce at every wall before its own, then the lost sphere.
  std::vector<std::string> sounds{"g0.wav"};
  for (int32_t i = 2; i < s.path_count; ++i) sounds.push_back("g1.wav");
  sounds.push_back("g3.wav");
  // The lost sphere ends the round at once: the first line slides out.
  sounds.push_back("g6.wav");
  EXPECT_EQ(started(), sounds);
  EXPECT_EQ(s.sphere->clip()->x, s.position.x - 15);
  EXPECT_EQ(s.sphere->clip()->y, s.position.y - 15);
  EXPECT_EQ(s.sphere->transparency(), 0);
  // The lost sphere ended the round: lines came, and once the shooter is armed again its sphere shows.
  tickUntil([&] { return game.rules->readyForInput(); });
  EXPECT_EQ(drawnBoardFaults(*game.field), "");
  s.setState(kShooterActive);
  EXPECT_TRUE(s.sphere->clip()->visible);
}

// A sector whose rows 0..4 are full slides five times, outermost row first, before the model moves a sphere.
TEST_F(PlayTest, ALinePushSlidesRowByRowBeforeTheCellsChange) {
  onePlayer();
  game.computerPlays = false;
  game.start();
  RDrawnBoard& f = *game.field;
  setCells(f, {});
  for (int32_t j = 0; j < 5; ++j) {
    for (int32_t k = 0; k <= j + 2; ++k) {
      const CellPos c = sectorCells[0][j][k];
      f.sphere_colors[c.col][c.row] = static_cast<int8_t>(1 + (j + k) % 3);
    }
  }
  f.recount();
  f.syncSpheres(true);
  tickUntil([&] { return f.animationsDone(); });
  CellGrid before;
  std::memcpy(before, f.sphere_colors, sizeof before);

  f.shooters[0]->needs_lines = true;
  f.lines_left = 1;
  f.startLinePush();
  game.rules->phase = kPhaseLineMoving;
  std::vector<int32_t> rows{f.drawnShooter(0)->line_row};
  while (game.rules->phase == kPhaseLineMoving) {
    game.tick(10);
    const int32_t row = f.drawnShooter(0)->line_row;
    if (row != rows.back() && row >= 0) rows.push_back(row);
    if (game.rules->phase == kPhaseLineMoving) {
      ASSERT_EQ(std::memcmp(before, f.sphere_colors, sizeof before), 0) << "the cells changed during the slide";
    }
  }
  EXPECT_EQ(rows, (std::vector<int32_t>{4, 3, 2, 1, 0}));
  // The model's new row 0 fades in afterwards; then the drawn board is the cells again.
  const CellPos first = sectorCells[0][0][0];
  ASSERT_NE(f.spheres[first.col][first.row], nullptr);
  EXPECT_EQ(f.spheres[first.col][first.row]->mode, RDrawnSphere::kAppearing);
  tickUntil([&] { return game.rules->readyForInput(); });
  EXPECT_EQ(drawnBoardFaults(f), "");
  for (int32_t k = 0; k < 3; ++k) {
    const CellPos c = sectorCells[0][5][k];
    EXPECT_NE(f.sphere_colors[c.col][c.row], 0);
  }
}

// Every variant of the generated main.dat, the computer playing every shot through the drawn board: after each
// move the drawn spheres are the cells and the counters show the scores and attempts.
TEST_F(PlayTest, EveryVariantPlaysToItsEndWithTheBoardShowingTheCells) {
  OConfig definitions;
  ASSERT_TRUE(readGameDefinitions(dataPath("main.dat").c_str(), definitions));
  for (int32_t variant = 0; variant < kGameVariantCount; ++variant) {
    const int32_t level = variant % kSkillLevelCount;
    SCOPED_TRACE("variant " + std::to_string(variant) + " level " + std::to_string(level));
    game.definition = definitionOf(definitions, variant, level);
    game.start(static_cast<uint32_t>(700 + variant));
    RDrawnBoard& f = *game.field;
    int32_t moves = 0;
    int32_t lastPhase = game.rules->phase;
    for (int32_t t = 0; t < 3600 * 1000 && game.rules->phase != kPhaseFinished; t += 10) {
      game.tick(10);
      const int32_t phase = game.rules->phase;
      // The computer takes its turn only once the last move is complete and every animation is done.
      if (phase == kPhaseThinking && lastPhase != kPhaseThinking) {
        ++moves;
        ASSERT_EQ(drawnBoardFaults(f), "") << "after move " << moves;
        EXPECT_EQ(game.session->scoreCounter(1).getValue(), f.player_scores[0]);
        if (game.definition.playerCount > 1) {
          EXPECT_EQ(game.session->scoreCounter(2).getValue(), f.player_scores[1]);
        }
        // The player to move sees the attempts of the shooter about to fire.
        const RShooter& sh = *f.currentShooter();
        const int32_t p = game.definition.player_by_segment[sh.side];
        if (p == 0 || p == 1) {
          EXPECT_EQ(game.session->attemptCounter(p + 1).getValue(), sh.try_count) << "after move " << moves;
        }
      }
      lastPhase = phase;
    }
    ASSERT_EQ(game.rules->phase, kPhaseFinished);
    EXPECT_GT(moves, 3);
    // At the end nothing is left on the board, drawn or not.
    EXPECT_EQ(drawnBoardFaults(f), "");
    EXPECT_TRUE(game.session->countersIdle());
  }
}

// A person's view of the drawn board: frames of the first moves of a game, every 60 ms from the shot until
// the next shooter is armed, written as PNG files into the build's review/board-frames folder.
TEST_F(PlayTest, FramesOfComputerMovesAreWrittenForViewing) {
  const std::filesystem::path folder = "review/board-frames";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // Few attempts and many colours: the first moves bring a line push as well as removals.
  onePlayer();
  game.definition.start_row_count = 5;
  game.definition.start_color_count = 4;
  game.definition.lines_to_add = {0, 1, 1, 1, 1, 1, 1};
  game.definition.max_try_count = {0, 1, 1, 1, 1, 1, 1};
  game.start(1);  // board 1 brings a line push within its first moves
  std::set<int32_t> phasesSeen;
  int32_t written = 0;
  for (int32_t t = 0; t < 120 * 1000 && written < 150; t += 10) {
    game.tick(10);
    const int32_t phase = game.rules->phase;
    const bool moving = phase >= kPhaseFlight && phase <= kPhaseOverflow;
    if (!moving || t % 60 != 0) continue;
    phasesSeen.insert(phase);
    char name[64];
    std::snprintf(name, sizeof name, "frame-%03d-t%05d-phase%d.png", written++, t, phase);
    ASSERT_TRUE(game.platform.SavePng((folder / name).string()));
    const bool everything = phasesSeen.count(kPhaseGroupVanishing) != 0 &&
                            phasesSeen.count(kPhaseFallingVanishing) != 0 && phasesSeen.count(kPhaseLineMoving) != 0;
    if (everything && game.rules->readyForInput()) {
      break;
    }
  }
  EXPECT_GT(written, 10);
  EXPECT_TRUE(phasesSeen.count(kPhaseFlight) != 0);
  EXPECT_TRUE(phasesSeen.count(kPhaseLineMoving) != 0);
}
