// Default rule values, the pace of each speed setting, and the random generator's contract.
#include <gtest/gtest.h>

#include <set>

#include "model/definitions.h"
#include "model/random.h"

TEST(GameSpeed, FollowsTheSpeedSetting) {
  struct Case { int32_t s; double flight; double fade; int32_t ring; int32_t vanish; };
  for (const Case& c : {Case{1, 3.0, 0.5, 300, 150}, Case{3, 7.0, 0.9, 200, 100}, Case{6, 13.0, 1.5, 50, 25}}) {
    const GameSpeed pace = paceFor(c.s);
    EXPECT_DOUBLE_EQ(pace.flight_speed, c.flight) << c.s;
    EXPECT_DOUBLE_EQ(pace.fade_rate, c.fade) << c.s;
    EXPECT_EQ(pace.ring_delay, c.ring) << c.s;
    EXPECT_EQ(pace.vanish_delay, c.vanish) << c.s;
  }
  // A damaged setting plays at the nearest speed the options offer: fades end, nothing runs backwards.
  for (const int32_t s : {0, -5, INT32_MIN}) {
    EXPECT_DOUBLE_EQ(paceFor(s).fade_rate, 0.5) << s;
    EXPECT_DOUBLE_EQ(paceFor(s).flight_speed, 3.0) << s;
  }
  for (const int32_t s : {7, 1000, INT32_MAX}) {
    EXPECT_EQ(paceFor(s).ring_delay, 50) << s;
    EXPECT_EQ(paceFor(s).vanish_delay, 25) << s;
  }
}

TEST(GameDefinition, DefaultValues) {
  const GameDefinition d;
  EXPECT_EQ(d.start_row_count, 3);
  EXPECT_EQ(d.start_color_count, 6);
  EXPECT_TRUE(d.mouse_select);
  EXPECT_FALSE(d.multicolor);
  EXPECT_EQ(d.player_by_segment, (std::array<int32_t, 6>{0, 0, 1, 1, 1, 0}));
  EXPECT_EQ(d.lines_to_add, (std::array<int32_t, 7>{0, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(d.playerCount, 2);
}

TEST(Random, SameSeedSameSequenceAndFullRange) {
  RRandom random(42);
  std::vector<int32_t> first;
  for (int i = 0; i < 1000; ++i) first.push_back(random.next());
  // A generator set to another's state draws what that one draws.
  RRandom again(42);
  for (int i = 0; i < 500; ++i) EXPECT_EQ(again.next(), first[i]);
  RRandom resumed;
  resumed.setState(again.state());
  for (int i = 500; i < 1000; ++i) EXPECT_EQ(resumed.next(), first[i]);

  std::set<int32_t> colors;
  int32_t lo = kRandomMax, hi = 0;
  for (int i = 0; i < 100000; ++i) {
    int32_t r = random.next();
    lo = std::min(lo, r);
    hi = std::max(hi, r);
    colors.insert(r % 6 + 1);
  }
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, kRandomMax);
  EXPECT_EQ(colors.size(), 6u);
}
