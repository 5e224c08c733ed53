// The field's saved game: a round trip of every saved value, damaged stores refused whole, capped scores, and
// a restored game that can always take its next shot.
#include <functional>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "model/rules.h"
#include "persist/config.h"

namespace {

class SavedFieldTest : public BoardTest {
 protected:
  // Five colours dealt, so that the sixth is one the game cannot deal.
  void SetUp() override {
    BoardTest::SetUp();
    rules.start_color_count = 5;
  }

  // A position part-way through a two-player game (a board made with twoPlayers): scores, a turn, tries used
  // and a shooter picked.
  static void playSome(RField& f) {
    armFirstShooter(f);
    f.player_scores[0] = 1230;
    f.player_scores[1] = 40;
    f.current_player = 1;
    f.current_shooter = 3;
    f.shooters[3]->try_count = 2;
    f.shooters[3]->setState(kShooterActive);
    f.next_colors[2] = 5;
  }

  static std::vector<int32_t> cells(OConfig& store) { return store.GetIntArray("field.ball_colors"); }
  static int32_t index(int32_t col, int32_t row) { return row * kGridSize + col; }
};

TEST_F(SavedFieldTest, RoundTripKeepsEverySavedValue) {
  rules.playerCount = 2;
  DealtField saved(rules);
  playSome(saved);
  OConfig store;
  saved.save(store);
  ASSERT_EQ(cells(store).size(), 529u);
  EXPECT_EQ(cells(store)[index(kCentreCol, kCentreRow)], kCentreCellValue);

  RField restored(rules);
  ASSERT_TRUE(restored.load(store));
  // The generator goes on where it stood, so the restored game deals what the saved one would have.
  EXPECT_EQ(restored.random.state(), saved.random.state());
  EXPECT_EQ(restored.board_number, 12345u);
  EXPECT_EQ(std::memcmp(restored.sphere_colors, saved.sphere_colors, sizeof saved.sphere_colors), 0);
  for (int32_t i = 0; i < kSectorCount; ++i) {
    EXPECT_EQ(restored.player_scores[i], saved.player_scores[i]);
    EXPECT_EQ(restored.next_colors[i], saved.next_colors[i]);
    EXPECT_EQ(restored.shooters[i]->try_count, saved.shooters[i]->try_count);
    EXPECT_EQ(restored.shooters[i]->max_try_count, saved.shooters[i]->max_try_count);
    EXPECT_EQ(restored.shooters[i]->last_color, saved.shooters[i]->last_color);
    EXPECT_EQ(restored.shooters[i]->state, saved.shooters[i]->state);
  }
  EXPECT_EQ(restored.current_player, 1);
  EXPECT_EQ(restored.current_shooter, 3);
  // Colours absent from the restored board are not cleared again by the next count.
  EXPECT_FALSE(restored.color_cleared);
  EXPECT_EQ(restored.color_kinds, saved.color_kinds);
}

// Every kind of damage a hand-edited or broken settings file can carry: the load refuses the whole store and
// leaves the freshly dealt field exactly as it was.
TEST_F(SavedFieldTest, DamagedStoresAreRefusedWhole) {
  const CellPos ring = sectorCells[0][3][1];
  using Edit = std::function<void(OConfig&)>;
  auto setCell = [](int32_t i, int32_t v) {
    return Edit([=](OConfig& s) {
      std::vector<int32_t> c = s.GetIntArray("field.ball_colors");
      c[i] = v;
      s.SetIntArray("field.ball_colors", c);
    });
  };
  auto setList = [](const char* key, int32_t i, int32_t v) {
    return Edit([=](OConfig& s) {
      std::vector<int32_t> l = s.GetIntArray(key);
      l[i] = v;
      s.SetIntArray(key, l);
    });
  };
  auto setInt = [](std::string key, int32_t v) { return Edit([=](OConfig& s) { s.SetInt(key, v); }); };
  struct Case {
    const char* what;
    Edit edit;
  };
  const Case cases[] = {
      {"a cell of 9", setCell(index(ring.col, ring.row), 9)},
      {"a cell of -3", setCell(index(ring.col, ring.row), -3)},
      {"a cell of 356", setCell(index(ring.col, ring.row), 356)},
      {"the centre on a ring", setCell(index(ring.col, ring.row), 100)},
      {"a sphere off the board", setCell(index(0, 0), 2)},
      {"an empty centre cell", setCell(index(kCentreCol, kCentreRow), 0)},
      {"528 cells", [](OConfig& s) {
         std::vector<int32_t> c = s.GetIntArray("field.ball_colors");
         c.pop_back();
         s.SetIntArray("field.ball_colors", c);
       }},
      {"no cells", [](OConfig& s) { s.SetString("field.ball_colors", "none"); }},
      {"current shooter 7", setInt("field.current_shooter", 7)},
      {"current shooter -1", setInt("field.current_shooter", -1)},
      {"current player 5", setInt("field.current_player", 5)},
      {"last colour 50", setInt("field.shooter2.last_color", 50)},
      {"a state of 3", setInt("field.shooter4.state", 3)},
      {"more tries than the maximum", setInt("field.shooter0.try_count", 9)},
      {"negative tries", setInt("field.shooter1.try_count", -1)},
      {"a maximum of 12 tries", setInt("field.shooter1.max_try_count", 12)},
      {"a negative score", setList("field.player_scores", 0, -10)},
      {"a huge score", setList("field.player_scores", 1, 2'000'000'000)},
      {"a next colour of 7", setList("field.next_colors", 5, 7)},
      {"five scores", [](OConfig& s) { s.SetIntArray("field.player_scores", std::vector<int32_t>{1, 2, 3, 4, 5}); }},
      // Colours the game would never deal: they would come onto the board without being counted.
      {"a next colour not on the board", setList("field.next_colors", 1, 6)},
      {"a next colour of none", setList("field.next_colors", 4, 0)},
      {"the armed shooter holding a colour not on the board", setInt("field.shooter3.last_color", 6)},
  };
  rules.playerCount = 2;
  DealtField saved(rules);
  playSome(saved);
  for (const Case& c : cases) {
    OConfig store;
    saved.save(store);
    c.edit(store);
    DealtField fresh(rules, 77);
    DealtField reference(rules, 77);
    EXPECT_FALSE(fresh.load(store)) << c.what;
    EXPECT_EQ(std::memcmp(fresh.sphere_colors, reference.sphere_colors, sizeof fresh.sphere_colors), 0) << c.what;
    EXPECT_EQ(fresh.player_scores[0], 0) << c.what;
    EXPECT_EQ(fresh.current_player, 0) << c.what;
    EXPECT_EQ(fresh.random.state(), reference.random.state()) << c.what;
    for (int32_t i = 0; i < kSectorCount; ++i) {
      EXPECT_EQ(fresh.shooters[i]->last_color, reference.shooters[i]->last_color) << c.what;
      EXPECT_EQ(fresh.shooters[i]->try_count, reference.shooters[i]->try_count) << c.what;
    }
  }

  // A disabled shooter cannot be the one to move.
  OConfig store;
  saved.save(store);
  RField fresh(rules);
  fresh.shooters[3]->enabled = false;
  EXPECT_FALSE(fresh.load(store));
}

TEST_F(SavedFieldTest, ScoresStopAtNineDigits) {
  DealtField f(rules);
  f.player_scores[0] = kMaxScore - 5;
  f.group_size = 3;
  f.move_player = 0;
  f.awardPoints(0);
  EXPECT_EQ(f.player_scores[0], kMaxScore);
  f.player_scores[0] = 600'000'000;
  f.onColorCleared();
  EXPECT_EQ(f.player_scores[0], kMaxScore);
}

TEST_F(SavedFieldTest, AGroupWithNothingArmedIsArmedAgain) {
  for (bool mouseSelect : {true, false}) {
    rules.mouse_select = mouseSelect;
    DealtField f(rules);
    armFirstShooter(f);
    const int32_t color = f.currentShooter()->last_color;
    for (auto& sh : f.shooters) sh->setState(kShooterInactive);
    armIfIdle(f);
    const int32_t group = f.currentShooter()->group;
    for (const auto& sh : f.shooters) {
      const int32_t expected = sh->group != group ? kShooterInactive
                               : mouseSelect      ? kShooterSelectable
                               : sh.get() == f.currentShooter() ? kShooterActive
                                                          : kShooterInactive;
      EXPECT_EQ(sh->state, expected) << mouseSelect << " side " << sh->side;
    }
    EXPECT_EQ(f.currentShooter()->last_color, color);
    EXPECT_EQ(f.current_player, 0);

    // A group that can already shoot is left alone.
    f.currentShooter()->setState(kShooterActive);
    for (auto& sh : f.shooters) {
      if (sh.get() != f.currentShooter()) sh->setState(kShooterInactive);
    }
    armIfIdle(f);
    for (const auto& sh : f.shooters) {
      EXPECT_EQ(sh->state, sh.get() == f.currentShooter() ? kShooterActive : kShooterInactive);
    }
  }

  // When only the shooter to move can fire, a game restored with another shooter armed and the one to move
  // idle is armed on the shooter to move alone.
  rules.mouse_select = false;
  DealtField f(rules);
  armFirstShooter(f);
  f.currentShooter()->setState(kShooterInactive);
  f.shooters[(f.current_shooter + 1) % kSectorCount]->setState(kShooterActive);
  armIfIdle(f);
  for (const auto& sh : f.shooters) {
    EXPECT_EQ(sh->state, sh.get() == f.currentShooter() ? kShooterActive : kShooterInactive) << "side " << sh->side;
  }
}

}  // namespace
