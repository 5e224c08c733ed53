// Looking up a variant's rules in the definitions, and the nine variants of the generated main.dat.
#include "model/definitions_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <set>
#include <tuple>

#include "build_keys.h"
#include "model/definitions.h"
#include "persist/encrypted_file.h"

namespace {

// Checks how one variant's rules are built from keyed text: values are looked up by variant and
// level, gaps are filled from the defaults, and out-of-range values are bounded. Each test starts
// with a fresh, empty OConfig, fills it by parsing text or reading an encrypted file, then calls
// definitionOf and compares the resulting GameDefinition. The last test depends on the built
// main.dat and compares its variants and levels with each other.
class Definitions : public ::testing::Test {
 protected:
  OConfig definitions;
  GameDefinition rules;
};

}  // namespace

TEST_F(Definitions, ShortListsReplaceOnlyLeadingValues) {
  // The nested blocks are addressed by the same paths as the dotted keys in the next test: master
  // inside max_try_count inside game1 is game1.max_try_count.master.
  ASSERT_EQ(definitions.Parse("game1 = {\n"
                                  "\tstart_row_count=5\n"
                                  "\tmulticolor=2\n"
                                  "\tshooter_groups=[3 3]\n"
                                  "\tshooter_enabled=[0 1 0]\n"
                                  "\tplayer_by_segment=[0 2]\n"
                                  "\tmax_try_count = {\n\t\tmaster=[9 9 9 9 9 9 9 9 9 9]\n\t}\n"
                                  "}\n"),
            0);
  rules = definitionOf(definitions, 1, kMaster);
  // A reference, so once rules is assigned again below, the checks through d see the second
  // lookup.
  const GameDefinition& d = rules;
  EXPECT_EQ(d.start_row_count, 5);
  EXPECT_EQ(d.start_color_count, 6);
  EXPECT_FALSE(d.mouse_select);  // missing: off, unlike the value before the first game
  EXPECT_TRUE(d.multicolor);
  // The default is 0 1 0 1 0 1; the two given values replace the first two and the other four
  // stay.
  EXPECT_EQ(d.shooter_groups, (std::array<int32_t, 6>{3, 3, 0, 1, 0, 1}));
  EXPECT_EQ(d.shooter_try_groups, (std::array<int32_t, 6>{0, 1, 0, 1, 0, 1}));
  // Ten values are given but the array holds seven, so the surplus must be dropped.
  EXPECT_EQ(d.max_try_count, (std::array<int32_t, 7>{9, 9, 9, 9, 9, 9, 9}));
  EXPECT_EQ(d.lines_to_add, (std::array<int32_t, 7>{0, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(d.shooter_enabled, (std::array<bool, 6>{false, true, false, true, true, true}));
  EXPECT_EQ(d.player_by_segment, (std::array<int32_t, 6>{0, 2, 1, 1, 1, 0}));
  // The merged list 0 2 1 1 1 0 names players 0, 1 and 2, hence three.
  EXPECT_EQ(d.playerCount, 3);

  // A variant without keys: scalars fall back, lists keep their defaults whatever was looked up before, nobody
  // plays.
  rules = definitionOf(definitions, 0, kNovice);
  EXPECT_EQ(d.start_row_count, 3);
  EXPECT_FALSE(d.multicolor);
  EXPECT_EQ(d.shooter_groups, GameDefinition{}.shooter_groups);
  EXPECT_EQ(d.player_by_segment, GameDefinition{}.player_by_segment);
  // The list just checked is the default one, which names players 0 and 1, yet the count is 0: it
  // isn't taken from defaults when the variant has no keys.
  EXPECT_EQ(d.playerCount, 0);
  // The count is also known without looking up the whole variant.
  EXPECT_EQ(gamePlayerCount(definitions, 1), 3);
  EXPECT_EQ(gamePlayerCount(definitions, 0), 0);
}

// Values that would index or divide out of range are brought into range; a bad level reads the nearest one.
TEST_F(Definitions, OutOfRangeValuesAreBounded) {
  ASSERT_EQ(definitions.Parse("game0.start_row_count=50\ngame0.start_color_count=0\n"
                                  "game0.player_by_segment=[7 -3 1 2147483647]\n"
                                  "game0.lines_to_add.novice=[1]\ngame0.lines_to_add.master=[2]\n"
                                  "game1.start_row_count=-4\ngame1.start_color_count=99\n"),
            0);
  // Level 7 reads the master list, whose first value is 2; level -1 further down reads the novice
  // list, which starts with 1.
  rules = definitionOf(definitions, 0, 7);
  EXPECT_EQ(rules.start_row_count, 9);
  EXPECT_EQ(rules.start_color_count, 1);
  // 7, -3 and 2147483647 become -1, a segment without a player. The 1 is kept, and the last two
  // entries are the defaults 1 and 0, so two players remain.
  EXPECT_EQ(rules.player_by_segment, (std::array<int32_t, 6>{-1, -1, 1, -1, 1, 0}));
  EXPECT_EQ(rules.playerCount, 2);
  EXPECT_EQ(rules.lines_to_add[0], 2);
  rules = definitionOf(definitions, 0, -1);
  EXPECT_EQ(rules.lines_to_add[0], 1);
  rules = definitionOf(definitions, 1, kExpert);
  EXPECT_EQ(rules.start_row_count, 0);
  EXPECT_EQ(rules.start_color_count, 6);
}

TEST_F(Definitions, UnreadableFilesAreRefused) {
  const std::string dir = ::testing::TempDir();
  const std::string path = dir + "/definitions_test_main.dat";
  EXPECT_FALSE(readGameDefinitions((dir + "/no_such_main.dat").c_str(), definitions));
  // Well-formed text under a different key, so the refusal comes from the key and not from the
  // content.
  ASSERT_TRUE(WriteEncryptedFile(path.c_str(), "game_count=9\n", kSettingsKey));
  EXPECT_FALSE(readGameDefinitions(path.c_str(), definitions));
  // The right key this time, but the block is never closed, so the text fails to parse.
  ASSERT_TRUE(WriteEncryptedFile(path.c_str(), "game0 = {", kDefinitionsKey));
  EXPECT_FALSE(readGameDefinitions(path.c_str(), definitions));
  ASSERT_TRUE(WriteEncryptedFile(path.c_str(), "game_count=4\n", kDefinitionsKey));
  EXPECT_TRUE(readGameDefinitions(path.c_str(), definitions));
  EXPECT_EQ(definitions.GetInt("game_count", 0), 4);
  std::filesystem::remove(path);
}

// The main.dat the build made: every variant complete at every level, playable, distinct, harder by level.
TEST_F(Definitions, GeneratedMainDatHoldsNineDistinctVariants) {
  const char* dataDir = std::getenv("HEX_DATA_DIR");
  // Must stop the test here, since building a std::string from a null pointer is undefined.
  ASSERT_NE(dataDir, nullptr);
  ASSERT_TRUE(readGameDefinitions((std::string(dataDir) + "/main.dat").c_str(), definitions));
  EXPECT_EQ(definitions.GetInt("game_count", 0), kGameVariantCount);

  std::set<std::string> names;
  // Holds the settings that don't depend on the level. Name, attempts and lines are left out, so
  // two variants differing only in those would collapse into one entry and fail the final size
  // check.
  std::set<std::tuple<int32_t, int32_t, bool, bool, bool, std::array<int32_t, 6>, std::array<int32_t, 6>,
                      std::array<bool, 6>, std::array<int32_t, 6>>>
      distinct;
  for (int32_t game = 0; game < kGameVariantCount; ++game) {
    SCOPED_TRACE("game " + std::to_string(game));
    const std::string name = gameDefinitionName(definitions, game);
    EXPECT_FALSE(name.empty());
    EXPECT_LE(name.size(), 10u) << name;  // drawn on pictures about 100 pixels wide
    names.insert(name);

    // Every key is present, so no value carries over from the variant selected before.
    const std::string prefix = "game" + std::to_string(game) + ".";
    for (const char* key : {"start_row_count", "start_color_count", "mouse_select", "multicolor", "change_all_colors"}) {
      // The value is dropped; the call is made for the error it leaves, which has to be read
      // before another lookup. definitionOf would hide a missing key behind its fallback.
      definitions.GetInt(prefix + key, 0);
      EXPECT_EQ(definitions.error, 0) << key;
    }
    for (const char* key : {"shooter_groups", "shooter_try_groups", "shooter_enabled", "player_by_segment"}) {
      // The raw list is measured because a short one would be filled up from the defaults
      // unnoticed in the GameDefinition.
      EXPECT_EQ(definitions.GetIntArray(prefix + key).size(), 6u) << key;
    }

    GameDefinition byLevel[kSkillLevelCount];
    for (int32_t level = kNovice; level <= kMaster; ++level) {
      byLevel[level] = definitionOf(definitions, game, level);
      EXPECT_EQ(definitions.GetIntArray(prefix + "max_try_count." + kSkillLevelNames[level]).size(), 7u);
      EXPECT_EQ(definitions.GetIntArray(prefix + "lines_to_add." + kSkillLevelNames[level]).size(), 7u);
    }
    // One level is enough for the checks on d, as the keys behind them carry no level name.
    const GameDefinition& d = byLevel[kExpert];
    EXPECT_EQ(gamePlayerCount(definitions, game), d.playerCount);
    EXPECT_GE(d.start_row_count, 1);
    EXPECT_LE(d.start_row_count, 5);
    EXPECT_GE(d.start_color_count, 3);
    EXPECT_TRUE(std::find(d.shooter_enabled.begin(), d.shooter_enabled.end(), true) != d.shooter_enabled.end());
    if (game < kFirstTwoPlayerVariant) {
      EXPECT_EQ(d.player_by_segment, (std::array<int32_t, 6>{0, 0, 0, 0, 0, 0}));
      EXPECT_EQ(d.playerCount, 1);
    } else {
      EXPECT_EQ(d.playerCount, 2);
      // A count of two doesn't show who plays, so both player numbers must own a segment.
      for (int32_t player : {0, 1}) {
        EXPECT_NE(std::find(d.player_by_segment.begin(), d.player_by_segment.end(), player),
                  d.player_by_segment.end());
      }
    }
    // Every colour count that can occur gets at least one attempt and at least one line.
    for (const GameDefinition& level : byLevel) {
      // The index is the number of colours, so entry 0 is skipped; in the default lines_to_add it
      // is 0 and would fail.
      for (int32_t colors = 1; colors <= 6; ++colors) {
        EXPECT_GE(level.max_try_count[colors], 1);
        EXPECT_GE(level.lines_to_add[colors], 1);
      }
    }
    // Harder by level: never more attempts nor fewer lines, and strictly harder overall.
    for (int32_t level = kExpert; level <= kMaster; ++level) {
      const GameDefinition& easier = byLevel[level - 1];
      const GameDefinition& harder = byLevel[level];
      for (int32_t colors = 1; colors <= 6; ++colors) {
        EXPECT_LE(harder.max_try_count[colors], easier.max_try_count[colors]) << level << " " << colors;
        EXPECT_GE(harder.lines_to_add[colors], easier.lines_to_add[colors]) << level << " " << colors;
      }
      // The checks above allow equal levels; this one doesn't. Attempts minus lines must drop, so
      // with equal lines, attempts totalling 12 and then 11 pass, while 12 and 12 fail. Entry 0 is
      // left out here too.
      auto sum = [](const auto& a) { return std::accumulate(a.begin() + 1, a.end(), 0); };
      EXPECT_LT(sum(harder.max_try_count) - sum(harder.lines_to_add),
                sum(easier.max_try_count) - sum(easier.lines_to_add));
    }
    distinct.insert({d.start_row_count, d.start_color_count, d.mouse_select, d.multicolor, d.change_all_colors,
                  d.shooter_groups, d.shooter_try_groups, d.shooter_enabled, d.player_by_segment});
  }
  // Sets drop duplicates, so a repeated name leaves fewer than nine.
  EXPECT_EQ(names.size(), 9u);
  EXPECT_EQ(distinct.size(), 9u);
}
