// The catalogue reader: entries found by text and context in either byte order, and every kind of broken entry
// or file left out so that the game shows its own English text instead.
#include "lang/catalogue.h"

#include <gtest/gtest.h>

#include "mo_writer.h"

namespace {

using lang::Catalogue;
using lang_test::MoBytes;

// Feeds catalogue images built in memory to the parser and checks what can be looked up
// afterwards. Damage is handled at two levels: a broken entry is dropped and counted while the
// rest stay usable, and a broken header makes the whole parse fail with nothing kept.
TEST(Catalogue, FindsEntriesByTextAndContextInEitherByteOrder) {
  for (const bool bigEndian : {false, true}) {
    Catalogue c;
    ASSERT_TRUE(c.Parse(MoBytes({{"", "Content-Type: text/plain; charset=UTF-8\n"},
                                 {"New Game", "Neues Spiel"},
                                 {"date\4D MON YYYY", "D.M.YYYY"},
                                 {"{n} players", "{n} Spieler"}},
                                bigEndian)));
    // Four entries go in and three count, since the one with the empty original is the header.
    EXPECT_EQ(c.Size(), 3u);
    ASSERT_NE(c.Find("", "New Game"), nullptr);
    EXPECT_EQ(*c.Find("", "New Game"), "Neues Spiel");
    // The byte 4 in the original parts context from text, so the two are passed separately here.
    EXPECT_EQ(*c.Find("date", "D MON YYYY"), "D.M.YYYY");
    EXPECT_EQ(c.Find("", "D MON YYYY"), nullptr) << "a context keeps its entry apart";
    EXPECT_EQ(c.Find("", ""), nullptr) << "the catalogue's header is no translation";
    EXPECT_EQ(*c.Find("", "{n} players"), "{n} Spieler");
  }
}

TEST(Catalogue, LeavesOutBrokenEntriesAndKeepsTheRest) {
  struct Case {
    const char* what;
    lang_test::MoEntry entry;
  };
  const Case cases[] = {
      {"empty", {"Options", ""}},
      {"not UTF-8", {"Options", "Optionen \xE9"}},
      {"an overlong UTF-8 form", {"Options", "Optionen \xC0\xAF"}},
      {"a lost placeholder", {"Board {number}", "Brett"}},
      {"a renamed placeholder", {"Board {number}", "Brett {nummer}"}},
  };
  for (const Case& c : cases) {
    Catalogue catalogue;
    // Parsing still succeeds with a broken entry, and Demo placed after it shows that reading goes
    // on past the damage.
    ASSERT_TRUE(catalogue.Parse(MoBytes({c.entry, {"Demo", "Vorführung"}}))) << c.what;
    EXPECT_EQ(catalogue.Find("", c.entry.original), nullptr) << c.what;
    EXPECT_EQ(catalogue.Broken(), 1u) << c.what;
    EXPECT_EQ(*catalogue.Find("", "Demo"), "Vorführung") << c.what;
  }
  Catalogue outside;
  // The last argument picks entry 0, whose translation offset then points far past the end of the
  // data.
  ASSERT_TRUE(outside.Parse(MoBytes({{"Demo", "Vorführung"}, {"Options", "Optionen"}}, false, 0)));
  EXPECT_EQ(outside.Find("", "Demo"), nullptr);
  EXPECT_EQ(*outside.Find("", "Options"), "Optionen");
}

TEST(Catalogue, RefusesWhatIsNoCatalogue) {
  const std::string good = MoBytes({{"Demo", "Démo"}});
  std::string wrongMagic = good;
  wrongMagic[0] = 'x';
  std::string futureRevision = good;
  // The revision fills bytes 4 to 7, low byte first, so a 2 in byte 6 makes the major revision 2.
  futureRevision[6] = 2;
  std::string hugeCount = good;
  // Byte 11 is the top byte of the entry count, turning 1 into 0x7F000001.
  hugeCount[11] = 0x7F;
  for (const std::string& bytes :
       {std::string(), good.substr(0, 20), wrongMagic, futureRevision, hugeCount, std::string("msgid \"\"\n")}) {
    Catalogue c;
    EXPECT_FALSE(c.Parse(bytes));
    EXPECT_EQ(c.Size(), 0u);
  }
  Catalogue missing;
  EXPECT_FALSE(missing.Load("/nonexistent/hexorbia.mo"));
}

TEST(Catalogue, PlaceholderNamesAreSortedAndCountedOnce) {
  // Each name ends in a newline, and sorting makes the result independent of the order in the
  // text.
  EXPECT_EQ(lang::PlaceholderNames("{score} by {name}, {score}"), "name\nscore\n");
  EXPECT_EQ(lang::PlaceholderNames("no braces, or one { left open"), "");
}

}  // namespace
