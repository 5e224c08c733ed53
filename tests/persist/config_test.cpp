// The key/value store: how texts parse (including the forms stored files rely on), the getters, and ToText.
#include "persist/config.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using Keys = std::map<std::string, std::string>;

TEST(OConfigParse, TextsAndTheKeysTheyStore) {
  struct Case { std::string text; int result; Keys keys; };
  const Case cases[] = {
      {"", 0, {}},
      {"a=1", 0, {{"a", "1"}}},
      {"a = ", 0, {{"a", ""}}},
      {"a =", 1, {}},
      {"a", 1, {}},
      {"a b = 1\n", 1, {}},
      {"}\n", 1, {}},
      // A text read only in part is damaged: a stray "=" or a NUL (which no text the game writes holds) would
      // otherwise end the reading early and lose what follows, silently.
      {"= 5\n", 1, {}},
      {"a=1\n= 5\nb=2\n", 1, {{"a", "1"}}},
      {"a = {\n", 0, {}},
      {"a = {", 1, {}},
      {"x = { y = 5 }\n", 0, {{"x.y", "5"}}},
      // The last "}" is the last character: a name with nothing after it.
      {"x = { y = 5 }", 1, {{"x.y", "5"}}},
      {"s = { k = }\nt=2\n", 0, {{"s.k", ""}, {"t", "2"}}},
      {"a.b = { c = 1 } d = 2\n", 0, {{"a.b.c", "1"}, {"a.d", "2"}}},
      {"a.b = 1\na = { b = 2 }\n", 0, {{"a.b", "2"}}},
      // Closing ".x" leaves the prefix "." (only the part after the last dot goes); the next "}" empties it.
      {".x = { a=1 } } b=2\n", 0, {{".x.a", "1"}, {"b", "2"}}},
      {".x = { a=1 } } }\n", 1, {{".x.a", "1"}}},
      {"l = [1  2\n 3]\n", 0, {{"l", "[1  2\n 3]"}}},
      {"name = { [1 2] // one\n junk [3 4] }\n", 0, {{"name", "{[1 2][3 4]}"}}},
      {"name = { [1 2] }", 1, {}},
      {"name = { [1 2", 1, {}},
      {"q = \"say \\\"hi\\\" // not a comment\" r=\"a\\\\\" s=1\n", 0,
       {{"q", "\"say \\\"hi\\\" // not a comment\""}, {"r", "\"a\\\\\""}, {"s", "1"}}},
      {"q = \"open", 0, {{"q", "\"open"}}},
      {"l = [1 2", 0, {{"l", "[1 2"}}},
      {"// settings\nk=v//x // c\n}}\n", 1, {{"k", "v//x"}}},
      {"a = { b = { c=1 } }\n}\n", 1, {{"a.b.c", "1"}}},
      {"a = { b = { c=1 } }\nz=0\n", 0, {{"a.b.c", "1"}, {"z", "0"}}},
      {"k=1 // comment without line feed", 0, {{"k", "1"}}},
      {std::string("\0k=1\nj=2\n", 9), 1, {}},
      {std::string("k=1\0j=2\n", 8), 1, {}},
      {std::string("k=1\nj=2\n\0", 9), 1, {}},
  };
  for (const Case& c : cases) {
    OConfig config;
    config.SetInt("stale", 1);
    EXPECT_EQ(config.Parse(c.text), c.result) << c.text;
    EXPECT_EQ(config.error, c.result) << c.text;
    EXPECT_EQ(config.Values(), c.keys) << c.text;
  }
}

TEST(OConfigGet, IntForms) {
  OConfig config;
  config.Parse("a=0x1F\nb=0X1F\nc=12abc\nd=0xZZ\ne=-7\nf=\"5\"\ng=[1]\nh=0xFFFFFFFF\ni=99999999999\nj=  +4\n");
  struct Case { const char* key; int32_t value; };
  for (const Case& c : {Case{"a", 31}, Case{"b", 0}, Case{"c", 12}, Case{"d", -5}, Case{"e", -7}, Case{"f", 0},
                        Case{"g", 0}, Case{"h", -1}, Case{"i", INT32_MAX}, Case{"j", 4}}) {
    EXPECT_EQ(config.GetInt(c.key, -5), c.value) << c.key;
    EXPECT_EQ(config.error, 0) << c.key;
  }
  EXPECT_EQ(config.GetInt("missing", 9), 9);
  EXPECT_EQ(config.error, 1);
}

TEST(OConfigGet, Lists) {
  OConfig config;
  config.Parse("l = [1  2\n 3]\nm = { k = }\ne=[]\nw=[ 4 x -5 ]\n");
  EXPECT_EQ(config.GetIntArray("l"), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(config.GetIntArray("m.k"), std::vector<int32_t>{});
  EXPECT_EQ(config.GetIntArray("e"), std::vector<int32_t>{});
  EXPECT_EQ(config.GetIntArray("w"), (std::vector<int32_t>{4, 0, -5}));
  EXPECT_EQ(config.error, 0);
  EXPECT_EQ(config.GetIntArray("missing"), std::vector<int32_t>{});
  EXPECT_EQ(config.error, 1);

  config.SetIntArray("set", std::vector<int32_t>{1, -2, 3});
  EXPECT_EQ(config.Values().at("set"), "[1 -2 3]");
  EXPECT_EQ(config.GetIntArray("set"), (std::vector<int32_t>{1, -2, 3}));
}

TEST(OConfigGet, StringsAndEscapes) {
  OConfig config;
  const std::string text = std::string("say \"hi\"\tback\\slash\nline\r", 25);
  config.SetString("s", text);
  EXPECT_EQ(config.Values().at("s"), "\"say \\\"hi\\\"\\tback\\\\slash\\nline\r\"");
  EXPECT_EQ(config.GetString("s"), text);

  // The escaped form keeps the value on one line, so it survives the text form.
  OConfig reread;
  EXPECT_EQ(reread.Parse(config.ToText()), 0);
  EXPECT_EQ(reread.GetString("s"), text);

  config.SetString("nul", std::string("ab\0cd", 5));
  EXPECT_EQ(config.GetString("nul"), "ab");
  config.Parse("u=\"a\\qb\\\\\"\nv=x\n");
  EXPECT_EQ(config.GetString("u"), "a\\qb\\");
  EXPECT_EQ(config.GetString("v"), "");
  EXPECT_EQ(config.error, 0);
  EXPECT_EQ(config.GetString("missing", "Anonymous"), "Anonymous");
  EXPECT_EQ(config.error, 1);
  EXPECT_EQ(config.GetString("missing"), "");
}

TEST(OConfigText, NestedBlocksInByteOrder) {
  OConfig config;
  config.SetInt("Game.Options.Sound", 1);
  config.SetInt("Game.Options.Level", 2);
  config.SetString("Game.Scores.Table", "x");
  config.SetInt("a.b", 3);
  config.SetInt("a", 4);
  config.SetInt("\xC3\xA9", 5);  // bytes above 127 sort after every ASCII key
  EXPECT_EQ(config.ToText(),
            "Game = {\n"
            "\tOptions = {\n"
            "\t\tLevel=2\n"
            "\t\tSound=1\n"
            "\t}\n"
            "\tScores = {\n"
            "\t\tTable=\"x\"\n"
            "\t}\n"
            "}\n"
            "a=4\n"
            "a = {\n"
            "\tb=3\n"
            "}\n"
            "\xC3\xA9=5\n");
  const Keys before = config.Values();
  OConfig reread;
  EXPECT_EQ(reread.Parse(config.ToText()), 0);
  EXPECT_EQ(reread.Values(), before);
  EXPECT_EQ(OConfig().ToText(), "");
}

// Every key a text can hold is written so that it reads back, also those whose parts cannot name a block: a text
// the game wrote must never be one it then refuses as damaged.
TEST(OConfigText, EveryKeyReadsBack) {
  OConfig config;
  ASSERT_EQ(config.Parse(".x=1\na..b=2\nc.=3\nd.}e=4\nf.//g=5\nh.i=6\n"), 0);
  const Keys read = config.Values();
  ASSERT_EQ(read.size(), 6u);
  OConfig reread;
  EXPECT_EQ(reread.Parse(config.ToText()), 0) << config.ToText();
  EXPECT_EQ(reread.Values(), read) << config.ToText();
}
