// Aiming on the drawn board: the aim guide follows the model's own trace to the cell where the shot rests, with and
// without bounces, and the shot fired at that aim rests there; the mark turns with the aim; calm effects draw no
// sparkle, let the armed shooter rest and halve the fades. Pictures of the mark and the guide go to review/aim.
#include <cmath>
#include <filesystem>
#include <numbers>

#include "board_fixture.h"
#include "game/aim.h"
#include "screens/layout.h"

namespace {

// Colour 4 lies nowhere on these boards: a shot of it rests where it lands and takes nothing with it.
constexpr int32_t kShotColor = 4;

using Spheres = std::vector<std::array<int32_t, 3>>;

// A few spheres round the centre, in every sector, of every colour but the shot's: {sector, row, place, colour}.
Spheres scattered() {
  const int32_t placed[][4] = {{0, 1, 1, 1}, {0, 2, 3, 2}, {1, 0, 1, 3}, {2, 3, 2, 5},
                               {3, 1, 0, 6}, {4, 2, 4, 1}, {5, 0, 2, 2}, {5, 4, 5, 3}};
  Spheres spheres;
  for (const auto& p : placed) {
    const CellPos c = sectorCells[p[0]][p[1]][p[2]];
    spheres.push_back({c.col, c.row, p[3]});
  }
  return spheres;
}

double distance(PointD a, PointD b) { return std::hypot(a.x - b.x, a.y - b.y); }

PointD centreOf(const OClip* clip) { return PointD{clip->x + clip->width / 2.0, clip->y + clip->height / 2.0}; }

// How far p lies from the nearest leg of the line.
double offLine(PointD p, const std::vector<PointD>& line) {
  double nearest = 1e9;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const PointD a = line[i], b = line[i + 1];
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    nearest = std::min(nearest, distance(p, PointD{a.x + t * dx, a.y + t * dy}));
  }
  return nearest;
}

}  // namespace

class AimTest : public DrawnBoardTest {
 protected:
  // A one-player board of hand-placed spheres and three that keep the game going (touching the top of the centre,
  // away from the shots), the bottom shooter armed, a person to move, the guide on.
  void prepare(const Spheres& spheres, bool calm = false) {
    game.definition.player_by_segment = {0, 0, 0, 0, 0, 0};
    game.definition.playerCount = 1;
    game.computerPlays = false;
    game.start();
    game.session->setCalmEffects(calm);
    game.session->setAimGuide(true);
    RDrawnBoard& f = *game.field;
    setCells(f, {});
    for (const auto& s : spheres) f.sphere_colors[s[0]][s[1]] = static_cast<int8_t>(s[2]);
    for (int32_t col = 11; col <= 13; ++col) f.sphere_colors[col][8] = static_cast<int8_t>(col - 10);
    f.color_kinds = 0;
    f.recount();
    for (auto& s : f.shooters) s->try_count = s->max_try_count = 5;
    f.current_shooter = 0;
    for (auto& s : f.shooters) s->setState(kShooterInactive);
    f.shooters[0]->setColor(kShotColor);
    f.shooters[0]->setState(kShooterActive);
    f.syncSpheres(true);
    game.tick(10);
    tickUntil([&] { return game.session->aimedShooter() == 0 && game.session->aim().mark()->visible; });
  }

  // The bottom shooter's trace at this angle, on a copy of the board.
  RShooter& trace(double angle) {
    scratch_.copyFrom(*game.field);
    RShooter& s = *scratch_.shooters[0];
    s.angle = angle;
    s.tracePath();
    return s;
  }

  // The first angle from the middle of the range outwards whose shot lands after `walls` walls; or, for lands
  // false, is lost.
  double angleWith(int32_t walls, bool lands = true) {
    const RShooter& s = *game.field->shooters[0];
    const double middle = (s.angle_min + s.angle_max) / 2;
    for (double d = 0; d < s.angle_max - middle; d += 0.002) {
      for (const double a : {middle + d, middle - d}) {
        const RShooter& t = trace(a);
        if (lands ? t.shot_result == kShotLanded && t.path_count == walls + 2 : t.shot_result == kShotLost) return a;
      }
    }
    ADD_FAILURE() << "no such shot";
    return middle;
  }

  RField scratch_{GameDefinition{}};  // copied from the board, rule values and all
};

TEST_F(AimTest, TheGuideFollowsTheModelsTraceToTheCellWhereTheShotRests) {
  struct Case {
    const char* board;
    Spheres spheres;
    int32_t walls;
    bool lands;
  };
  const Case cases[] = {
      {"empty", {}, 0, true},       {"empty", {}, 1, true},       {"empty", {}, 2, true},
      {"spheres", scattered(), 0, true}, {"spheres", scattered(), 1, true}, {"spheres", scattered(), 3, true},
      {"empty", {}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.board) + (c.lands ? ", lands after " + std::to_string(c.walls) + " walls" : ", lost"));
    prepare(c.spheres);
    const double angle = angleWith(c.walls, c.lands);
    ASSERT_TRUE(game.session->setAim(angle));
    game.tick(10);
    const RAim& aim = game.session->aim();
    ASSERT_TRUE(aim.showing(*game.field, 0));

    const RShooter& model = trace(angle);
    const std::vector<PointD>& line = aim.guideLine();
    ASSERT_GE(line.size(), static_cast<size_t>(model.path_count));
    for (int32_t i = 0; i < model.path_count; ++i) {
      EXPECT_NEAR(line[i].x, model.path[i].x, 1e-9);
      EXPECT_NEAR(line[i].y, model.path[i].y, 1e-9);
    }
    const std::vector<const OClip*> dots = aim.shownDots();
    ASSERT_FALSE(dots.empty());
    EXPECT_NEAR(distance(centreOf(dots.front()), model.path[0]), layout::kAimMarkRadius + 12, 1.5);
    for (const OClip* dot : dots) EXPECT_LT(offLine(centreOf(dot), line), 1.0);

    if (!c.lands) {
      EXPECT_FALSE(aim.restingCell());
      EXPECT_EQ(aim.ring(), nullptr);
      continue;
    }
    ASSERT_TRUE(aim.restingCell());
    EXPECT_EQ(aim.restingCell()->col, model.target_col);
    EXPECT_EQ(aim.restingCell()->row, model.target_row);
    const PointD cell = cellCentre(model.target_col, model.target_row);
    ASSERT_NE(aim.ring(), nullptr);
    EXPECT_LT(distance(centreOf(aim.ring()), cell), 0.6);
    // The dots go on up to the ring.
    EXPECT_LT(distance(centreOf(dots.back()), cell), layout::kAimRingSize / 2.0 + 2 + 12 + 1);

    // Fired at that aim, the sphere rests in that cell.
    ASSERT_EQ(game.field->sphere_colors[model.target_col][model.target_row], 0);
    ASSERT_TRUE(game.session->fireAim());
    EXPECT_EQ(game.rules->shots().back(), (Shot{0, angle}));
    tickUntil([&] { return game.rules->phase != kPhaseFlight; });
    EXPECT_EQ(game.field->sphere_colors[model.target_col][model.target_row], kShotColor);
  }
}

// The mark circles the shooter at its radius, its picture turned as the aim; it goes while the shot flies.
TEST_F(AimTest, TheMarkTurnsWithTheAimAndGoesWhenTheShotIsFired) {
  prepare({});
  const RShooter& s = *game.field->shooters[0];
  for (const double angle : {s.angle_min, -0.5, 0.0, 0.3, s.angle_max}) {
    SCOPED_TRACE(angle);
    ASSERT_TRUE(game.session->setAim(angle) || game.session->aim().angle(0) == angle);
    game.tick(10);
    const OClip* mark = game.session->aim().mark();
    const PointD at = centreOf(mark);
    const double radius = layout::kAimMarkRadius;
    EXPECT_NEAR(at.x, s.position.x + radius * std::sin(angle), 1.0);
    EXPECT_NEAR(at.y, s.position.y - radius * std::cos(angle), 1.0);
    const double step = 2 * std::numbers::pi / layout::kAimMarkFrames;
    const int32_t frame = (static_cast<int32_t>(std::lround(angle / step)) + layout::kAimMarkFrames) %
                          layout::kAimMarkFrames;
    EXPECT_EQ(mark->frameIndex, frame);
  }
  ASSERT_TRUE(game.session->fireAim());
  game.tick(10);
  EXPECT_FALSE(game.session->aim().mark()->visible);
  EXPECT_TRUE(game.session->aim().shownDots().empty());
}

// For review: the aim mark and the guide with a bounce, over a board of spheres.
TEST_F(AimTest, PicturesOfTheMarkAndTheGuideAreWrittenForReview) {
  prepare(scattered(), true);
  std::filesystem::create_directories("review/aim");
  const struct {
    const char* file;
    int32_t walls;
  } shots[] = {{"review/aim/guide-straight.png", 0}, {"review/aim/guide-one-bounce.png", 1},
               {"review/aim/guide-two-bounces.png", 2}};
  for (const auto& shot : shots) {
    ASSERT_TRUE(game.session->setAim(angleWith(shot.walls, true)));
    game.tick(10);
    game.tick(10);
    EXPECT_TRUE(game.platform.SavePng(shot.file));
  }
}

class CalmEffectsTest : public AimTest, public ::testing::WithParamInterface<bool> {};

// An armed shooter twinkles with sparkles, but for calm effects: then nothing round it moves, and a person's turn
// rests until the aim changes.
TEST_P(CalmEffectsTest, CalmEffectsDrawNoSparkleAndTheArmedShooterRests) {
  const bool calm = GetParam();
  prepare({}, calm);
  const RDrawnShooter& s = *game.field->drawnShooter(0);
  bool sparkled = false;
  for (int32_t t = 0; t < 1500; t += 10) {
    game.tick(10);
    for (const auto& sparkle : s.sparkles) {
      for (int32_t d = 0; d < sparkle->digit_count; ++d) sparkled = sparkled || sparkle->digits[d]->visible;
    }
  }
  EXPECT_EQ(sparkled, !calm);
  EXPECT_EQ(game.session->atRest(), calm);
  if (!calm) return;
  ASSERT_TRUE(game.session->turnAim(kAimNormalDegrees));
  EXPECT_FALSE(game.session->atRest()) << "the mark and the guide are to be drawn again";
  game.tick(10);
  EXPECT_TRUE(game.session->atRest());
}

INSTANTIATE_TEST_SUITE_P(Both, CalmEffectsTest, ::testing::Bool());

// Calm effects make every fade of the spheres and the counters half as long.
TEST_F(AimTest, CalmEffectsHalveTheFades) {
  auto sphereFade = [&](bool calm) {
    RDrawnSphere sphere(pace, &game.screen, &game.pictures.board.spheres);
    sphere.calm = calm;
    sphere.showColor(1);
    sphere.startVanish();
    int32_t ms = 0;
    for (; !sphere.done && ms < 5000; ms += 10) sphere.tick(10);
    return ms;
  };
  auto counterFade = [&](bool calm) {
    RFadingPicture counter(&game.screen, &game.pictures.scoreDigits, 0, 0, 0, 15, 3, false);
    counter.calm = calm;
    counter.show();
    int32_t ms = 0;
    for (; !counter.isIdle() && ms < 5000; ms += 10) counter.tick(10);
    return ms;
  };
  EXPECT_NEAR(sphereFade(true), sphereFade(false) / 2, 10);
  EXPECT_NEAR(counterFade(true), counterFade(false) / 2, 10);
}
