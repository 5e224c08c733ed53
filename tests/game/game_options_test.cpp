// The player's options read from a settings file that the player may have edited or damaged.
#include "game/game_options.h"

#include <gtest/gtest.h>

#include "persist/config.h"

namespace {

// The cases feed settings text through the parser and ReadGameOptions and check that damaged or
// missing values end as usable options. Everything hinges on the score table key: with it the
// values are taken one by one, without it the read returns false and leaves the defaults. The
// level starts at 99 so that a refused read must still be seen to reset it.
GameOptions Read(const std::string& text, bool* taken = nullptr) {
  OConfig settings;
  settings.Parse(text);
  GameOptions options;
  options.level = 99;  // never what a read leaves
  const bool ok = ReadGameOptions(settings, options);
  if (taken) *taken = ok;
  return options;
}

// Wraps option lines together with an empty score table, whose mere presence makes the read accept
// them.
std::string File(const std::string& options) {
  return "Game = {\n Options = {\n" + options + "\n }\n Scores = {\n Table=\"\"\n }\n}\n";
}

TEST(GameOptionsTest, RoundTripThroughTheSettingsText) {
  GameOptions options;
  options.sound_on = false;
  options.autosave = true;
  options.level = 2;
  options.game_kind = 7;
  options.game_speed = 6;
  options.player_is_computer[1] = true;
  options.new_game_needed = true;
  // The quotes must survive being written as text and parsed again.
  options.player_name = "Ann \"Q\" Lee";
  OConfig settings;
  WriteGameOptions(options, settings);
  // Without this key the read below would return false and drop every value set above.
  settings.SetString("Game.Scores.Table", "");
  OConfig back;
  ASSERT_EQ(back.Parse(settings.ToText()), 0);
  GameOptions read;
  ASSERT_TRUE(ReadGameOptions(back, read));
  EXPECT_EQ(read.sound_on, false);
  EXPECT_EQ(read.autosave, true);
  EXPECT_EQ(read.level, 2);
  EXPECT_EQ(read.game_kind, 7);
  EXPECT_EQ(read.game_speed, 6);
  EXPECT_FALSE(read.player_is_computer[0]);
  EXPECT_TRUE(read.player_is_computer[1]);
  EXPECT_EQ(read.new_game_needed, true);
  EXPECT_EQ(read.player_name, "Ann \"Q\" Lee");
}

TEST(GameOptionsTest, FirstRunAndFilesWithoutTheScoreTableGiveTheDefaults) {
  // The second text holds valid values, yet Level=2 and Sound=0 are ignored as a whole.
  for (const std::string& text : {std::string(), std::string("Game = {\n Options = {\n Level=2\n Sound=0\n }\n}\n")}) {
    bool taken = true;
    const GameOptions o = Read(text, &taken);
    EXPECT_FALSE(taken);
    EXPECT_TRUE(o.sound_on);
    EXPECT_FALSE(o.autosave);
    EXPECT_EQ(o.level, 0);
    EXPECT_EQ(o.game_kind, 0);
    EXPECT_EQ(o.game_speed, 3);
  }
  // With the table, a missing sound key means sound off.
  EXPECT_FALSE(Read(File("Level=1")).sound_on);
}

TEST(GameOptionsTest, OutOfRangeValuesTakeTheirDefaults) {
  struct Case {
    const char* line;
    int32_t level, kind, speed;
  };
  // A bad value falls back to its default rather than to the nearest limit: GameSpeed=100 gives 3,
  // not 6.
  const Case cases[] = {
      {"Level=7", 0, 0, 3},      {"Level=-1", 0, 0, 3},      {"Level=2", 2, 0, 3},     {"GameKind=42", 0, 0, 3},
      {"GameKind=8", 0, 8, 3},   {"GameKind=-3", 0, 0, 3},   {"GameSpeed=-5", 0, 0, 3}, {"GameSpeed=100", 0, 0, 3},
      {"GameSpeed=0", 0, 0, 3},  {"GameSpeed=6", 0, 0, 6},
  };
  for (const Case& c : cases) {
    bool taken = false;
    const GameOptions o = Read(File(c.line), &taken);
    EXPECT_TRUE(taken) << c.line;
    EXPECT_EQ(o.level, c.level) << c.line;
    EXPECT_EQ(o.game_kind, c.kind) << c.line;
    EXPECT_EQ(o.game_speed, c.speed) << c.line;
  }
}

TEST(GameOptionsTest, NamesAreCleanedAndCut) {
  // The literal is split because D is a hex digit and would otherwise join the \x7f escape.
  EXPECT_EQ(CleanPlayerName("Ann\tB\nC\r\x7f" "D"), "AnnBCD");
  EXPECT_EQ(CleanPlayerName("abcdefghijklmnopqrstuvwxyz"), "abcdefghijklmno");
  EXPECT_EQ(CleanPlayerName("\xe9t\xe9"), "\xe9t\xe9");  // the game's 8-bit letters stay
  // Control characters go before the cut to 15; cutting first would leave only "Tabandnew lin".
  EXPECT_EQ(Read(File("PlayerName=\"Tab\\tand\\nnew lines and far too long\"")).player_name, "Tabandnew lines");
}

}  // namespace
