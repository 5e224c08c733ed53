// Shooters: attempts and rounds, picking a shooter by click, recolouring, and how the turn passes.
#include <map>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "model/headless_board.h"
#include "model/rules.h"
#include "persist/config.h"

namespace {

// A shooter and a field that record what a drawn board would have to redraw.
struct RecordingShooter : RShooter {
  void colorChanged() override { ++color_changes; }
  void stateChanged() override { ++state_changes; }
  int32_t color_changes = 0;
  int32_t state_changes = 0;
};

struct RecordingField : RField {
  explicit RecordingField(const GameDefinition& rules)
      : RField(rules, []() -> std::unique_ptr<RShooter> { return std::make_unique<RecordingShooter>(); }) {
    deal(12345);
  }
  void refreshNextSpheres(bool all) override { refreshes.push_back(all); }
  RecordingShooter& shooter(int32_t i) { return static_cast<RecordingShooter&>(*shooters[i]); }
  std::vector<bool> refreshes;
};

std::vector<int32_t> states(const RField& f) {
  std::vector<int32_t> v;
  for (const auto& sh : f.shooters) v.push_back(sh->state);
  return v;
}

}  // namespace

using ShooterTest = BoardTest;

TEST_F(ShooterTest, AttemptsCountDownAndRoundsShrink) {
  DealtField f(rules);
  f.color_kinds = 6;
  RShooter& s = *f.shooters[0];
  s.max_try_count = 1;
  s.try_count = 0;
  EXPECT_TRUE(s.countMiss());  // wraps to the table value for six colours
  EXPECT_TRUE(s.needs_lines);
  EXPECT_EQ(s.max_try_count, 6);
  EXPECT_EQ(s.try_count, 6);
  EXPECT_FALSE(s.countMiss());
  EXPECT_FALSE(s.needs_lines);
  EXPECT_EQ(s.try_count, 5);
  s.try_count = 0;
  EXPECT_TRUE(s.countMiss());
  EXPECT_EQ(s.max_try_count, 5);  // every round one attempt shorter
  EXPECT_EQ(s.try_count, 5);

  struct Case { int32_t max, tries, limit, wantMax, wantTries; };
  for (const Case& c : {Case{5, 4, 3, 3, 3}, Case{2, 1, 3, 2, 1}, Case{4, 4, 4, 4, 4}}) {
    s.max_try_count = c.max;
    s.try_count = c.tries;
    s.limitTries(c.limit);
    EXPECT_EQ(s.max_try_count, c.wantMax) << c.max << "/" << c.tries << " limit " << c.limit;
    EXPECT_EQ(s.try_count, c.wantTries) << c.max << "/" << c.tries << " limit " << c.limit;
  }
}

TEST_F(ShooterTest, AttemptGroupsMissAndGetLinesTogether) {
  DealtField f(rules);
  f.color_kinds = 6;
  for (auto& sh : f.shooters) {
    sh->max_try_count = 3;
    sh->try_count = 1;
  }
  f.shooters[4]->try_count = 0;  // only this one ends its round
  EXPECT_TRUE(f.countMissForGroup(0));
  for (int32_t i = 0; i < 6; ++i) {
    const int32_t expected = i == 4 ? 2 : (i % 2 == 0 ? 0 : 1);
    EXPECT_EQ(f.shooters[i]->try_count, expected) << i;  // shooter 4 also counted though 0 fired
  }
  EXPECT_FALSE(f.countMissForGroup(1));

  f.markGroupForLines(3);
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(f.shooters[i]->needs_lines, i % 2 == 1 || i == 4) << i;
}

TEST_F(ShooterTest, SavedUnderItsSideAndLoadedOverItsOwnValues) {
  DealtField f(rules);
  RShooter& s = *f.shooters[3];
  s.max_try_count = 4;
  s.try_count = 2;
  s.last_color = 5;
  s.state = kShooterSelectable;
  OConfig store;
  s.save(store);
  EXPECT_EQ(store.Values(), (std::map<std::string, std::string>{{"field.shooter3.last_color", "5"},
                                                                {"field.shooter3.max_try_count", "4"},
                                                                {"field.shooter3.state", "2"},
                                                                {"field.shooter3.try_count", "2"}}));
  s.max_try_count = s.try_count = s.last_color = s.state = 0;
  EXPECT_TRUE(s.load(store));
  EXPECT_EQ(s.max_try_count, 4);
  EXPECT_EQ(s.try_count, 2);
  EXPECT_EQ(s.last_color, 5);
  EXPECT_EQ(s.state, kShooterSelectable);

  // Keys that are missing leave the shooter's present values.
  RShooter& other = *f.shooters[1];
  other.max_try_count = 3;
  other.try_count = 1;
  other.last_color = 2;
  EXPECT_TRUE(other.load(store));
  EXPECT_EQ(other.max_try_count, 3);
  EXPECT_EQ(other.try_count, 1);
  EXPECT_EQ(other.last_color, 2);
}

TEST_F(ShooterTest, APressPicksAShooterWithinThirtyPixels) {
  RecordingField f(rules);
  for (auto& sh : f.shooters) sh->setState(kShooterSelectable);
  f.current_shooter = 0;
  const PointI p = shooterPositions[2];  // (89, 154)
  EXPECT_EQ(f.shooterAt(p.x + 31, p.y), -1);
  EXPECT_EQ(f.shooterAt(p.x + 22, p.y + 22), -1);  // 31.1 away
  EXPECT_EQ(f.shooterAt(p.x + 18, p.y - 24), 2);   // exactly 30 away
  // Far outside the window, as a pointer dragged away reports it: no overflow, no shooter.
  EXPECT_EQ(f.shooterAt(-65000, -65000), -1);
  EXPECT_EQ(f.shooterAt(INT32_MAX, INT32_MIN), -1);
  RHeadlessBoard board(f);
  RMoveRules moves(f, board);
  EXPECT_TRUE(moves.pick(2));
  EXPECT_EQ(f.current_shooter, 2);
  EXPECT_EQ(states(f), (std::vector<int32_t>{2, 2, 1, 2, 2, 2}));
  EXPECT_EQ(f.shooter(2).state_changes, 2);
  EXPECT_EQ(board.sounds, std::vector<int32_t>{kSoundArm});

  // An inactive shooter cannot be picked, nor any in a game without picking.
  f.shooters[4]->setState(kShooterInactive);
  EXPECT_EQ(f.shooterAt(shooterPositions[4].x, shooterPositions[4].y), -1);
  EXPECT_FALSE(moves.pick(4));
  rules.mouse_select = false;
  RecordingField turns(rules);
  for (auto& sh : turns.shooters) sh->setState(kShooterSelectable);
  RHeadlessBoard turnsBoard(turns);
  RMoveRules turnMoves(turns, turnsBoard);
  EXPECT_EQ(turns.shooterAt(p.x, p.y), -1);
  EXPECT_FALSE(turnMoves.pick(3));
  EXPECT_EQ(turns.current_shooter, 0);
}

TEST_F(ShooterTest, RecolorAllAfterAColorDisappeared) {
  RecordingField f(rules);
  emptyBoard(f);
  put(f, 11, 14, 5);
  put(f, 12, 14, 2);
  f.recount();
  f.recolorAll();
  const int32_t c = f.shooters[0]->last_color;
  EXPECT_TRUE(c == 2 || c == 5);
  for (int32_t i = 0; i < 6; ++i) {
    EXPECT_EQ(f.shooters[i]->last_color, c) << i;
    EXPECT_EQ(f.next_colors[i], f.next_colors[0]) << i;
    EXPECT_TRUE(f.next_color_changed[i]) << i;
    EXPECT_EQ(f.shooter(i).color_changes, 1) << i;
  }
  EXPECT_EQ(f.refreshes, std::vector<bool>{true});

  // Without picking, only the shooter to move gets a new sphere.
  rules.mouse_select = false;
  RecordingField turns(rules);
  emptyBoard(turns);
  put(turns, 11, 14, 5);
  put(turns, 12, 14, 2);
  turns.recount();
  turns.current_shooter = 3;
  turns.recolorAll();
  EXPECT_EQ(turns.shooter(3).color_changes, 1);
  EXPECT_EQ(turns.shooter(0).color_changes, 0);
}

TEST_F(ShooterTest, TurnsWithoutPickingSkipDisabledShooters) {
  rules.mouse_select = false;
  rules.shooter_enabled = {true, false, true, false, false, true};
  RecordingField f(rules);
  f.current_shooter = 0;
  f.current_player = 0;
  f.nextTurn(false);  // a new game: the first shooter is armed where it is
  EXPECT_EQ(f.current_shooter, 0);
  EXPECT_EQ(f.current_player, 0);
  EXPECT_EQ(states(f), (std::vector<int32_t>{1, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(f.refreshes.empty());

  const int32_t expected[] = {2, 5, 0, 2};
  for (const int32_t want : expected) {
    const int32_t next = f.next_colors[want];
    f.nextTurn(true);
    EXPECT_EQ(f.current_shooter, want);
    EXPECT_EQ(f.shooters[want]->last_color, next);
    EXPECT_EQ(f.shooters[want]->state, kShooterActive);
  }
  EXPECT_EQ(f.current_player, 0);  // two players alternate: four moves later it is player 0 again
  EXPECT_EQ(f.refreshes.size(), 4u);

  // With a single enabled shooter the search goes all the way round back to it.
  rules.shooter_enabled = {false, false, true, false, false, false};
  DealtField lone(rules);
  lone.current_shooter = 2;
  lone.nextTurn(true);
  EXPECT_EQ(lone.current_shooter, 2);
  EXPECT_EQ(lone.shooters[2]->state, kShooterActive);
  EXPECT_EQ(lone.current_player, 1);
}

TEST_F(ShooterTest, TurnsWithPickingPassToTheOtherGroup) {
  RecordingField f(rules);  // groups 0 1 0 1 0 1, one shared colour
  f.current_shooter = 2;
  for (int32_t i : {0, 2, 4}) f.shooters[i]->setState(kShooterSelectable);
  f.shooters[2]->setState(kShooterActive);
  const int32_t next = f.next_colors[3];
  f.nextTurn(true);
  EXPECT_EQ(f.current_shooter, 3);
  EXPECT_EQ(f.current_player, 1);
  EXPECT_EQ(states(f), (std::vector<int32_t>{0, 2, 0, 2, 0, 2}));
  for (int32_t i : {1, 3, 5}) EXPECT_EQ(f.shooters[i]->last_color, next) << i;
  EXPECT_EQ(f.refreshes, std::vector<bool>{false});

  // The move that cleared a colour already passed the turn: the next call only consumes the flag.
  f.color_cleared = true;
  f.nextTurn(true);
  EXPECT_FALSE(f.color_cleared);
  EXPECT_EQ(f.current_shooter, 3);
  EXPECT_EQ(f.current_player, 1);

  // Multicolour shooters keep their own colours: the one that fired takes its next colour.
  rules.multicolor = true;
  RecordingField colours(rules);
  colours.current_shooter = 3;
  colours.current_player = 1;
  for (int32_t i : {1, 3, 5}) colours.shooters[i]->setState(kShooterSelectable);
  colours.next_colors[3] = 6;
  colours.nextTurn(true);
  EXPECT_EQ(colours.shooters[3]->last_color, 6);
  EXPECT_EQ(colours.current_shooter, 4);
  EXPECT_EQ(states(colours), (std::vector<int32_t>{2, 0, 2, 0, 2, 0}));
}
