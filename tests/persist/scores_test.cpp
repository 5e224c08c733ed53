// The score table: order of equal scores, the ten-per-name-and-list limit, and reading score texts.
#include "persist/scores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "persist/config.h"

namespace {

// Names from the highest score down, as the top-ten screen walks them.
std::vector<std::string> NamesDown(const TScoresTable& table) {
  std::vector<std::string> names;
  for (auto it = table.records().rbegin(); it != table.records().rend(); ++it) names.push_back(it->second.name);
  return names;
}

std::string Line(const std::string& name, const std::string& key, int score) {
  return "1-2-126\t" + name + "\t" + key + "\t" + std::to_string(score);
}

}  // namespace

TEST(TScoresTable, EqualScoresLatestFirstAndReversedBySaveAndLoad) {
  TScoresTable table;
  table.AddRecord(Line("first", "0", 50));
  table.AddRecord(Line("low", "0", -5));
  table.AddRecord(Line("second", "0", 50));
  table.AddRecord(Line("top", "0", 900));
  EXPECT_EQ(NamesDown(table), (std::vector<std::string>{"top", "second", "first", "low"}));
  EXPECT_EQ(table.ToText(),
            "1-2-126\ttop\t0\t900\n1-2-126\tsecond\t0\t50\n1-2-126\tfirst\t0\t50\n1-2-126\tlow\t0\t-5\n");

  TScoresTable reloaded;
  reloaded.LoadFromText(table.ToText());
  EXPECT_EQ(NamesDown(reloaded), (std::vector<std::string>{"top", "first", "second", "low"}));
}

TEST(TScoresTable, AtMostTenPerNameAndListInTheText) {
  TScoresTable table;
  for (int i = 1; i <= 12; ++i) table.AddRecord(Line("Ann", "100", i * 10));
  for (int i = 1; i <= 3; ++i) table.AddRecord(Line("Ann", "101", i));
  for (int i = 0; i < 11; ++i) table.AddRecord("00-00-00\tNOBODY\t100\t0");
  // "A10" in list "0" and "A" in list "100" read the same when joined, yet each keeps its own ten.
  for (int i = 0; i < 10; ++i) table.AddRecord(Line("A10", "0", 1000));
  for (int i = 0; i < 10; ++i) table.AddRecord(Line("A", "100", 999));
  EXPECT_EQ(table.records().size(), 12u + 3u + 11u + 20u);  // the table itself keeps everything

  TScoresTable saved;
  saved.LoadFromText(table.ToText());
  std::map<std::string, std::vector<int32_t>> scores;
  for (const auto& [score, r] : saved.records()) scores[r.name + "/" + r.list_key].push_back(score);
  EXPECT_EQ(scores["Ann/100"], (std::vector<int32_t>{30, 40, 50, 60, 70, 80, 90, 100, 110, 120}));
  EXPECT_EQ(scores["Ann/101"].size(), 3u);
  EXPECT_EQ(scores["NOBODY/100"].size(), 10u);
  EXPECT_EQ(scores["A10/0"].size(), 10u);
  EXPECT_EQ(scores["A/100"].size(), 10u);
}

TEST(TScoresTable, LoadFromTextLineForms) {
  struct Case { std::string text; std::vector<std::string> records; };  // "name/key/score" from the top down
  const Case cases[] = {
      {"", {}},
      {"d\tAnn\t3\t42\n", {"Ann/3/42"}},
      {"d\tAnn\t3\t42\r\nd\tBob\t3\t  7\r\n", {"Ann/3/42", "Bob/3/7"}},
      {"d\tAnn\t3\t421", {"Ann/3/421"}},                                   // last line without a line feed
      {"d\tAnn\t3\nd\tx\t3\t4\t5\nd\tBob\t3\t1\n", {"Bob/3/1"}},           // three and five fields add nothing
      {"d\tAnn\t3\t12abc\nnot a line\n\n", {"Ann/3/12"}},
      {"d\tAnn\t3\t99999999999\n", {"Ann/3/2147483647"}},
  };
  for (const Case& c : cases) {
    TScoresTable table;
    table.LoadFromText(c.text);
    std::vector<std::string> got;
    for (auto it = table.records().rbegin(); it != table.records().rend(); ++it) {
      got.push_back(it->second.name + "/" + it->second.list_key + "/" + std::to_string(it->first));
      EXPECT_EQ(it->second.date, "d");
    }
    EXPECT_EQ(got, c.records) << c.text;
  }
  // Loading adds to what is there.
  TScoresTable table;
  table.AddRecord(Line("kept", "0", 1));
  table.LoadFromText("d\tnew\t0\t2\n");
  EXPECT_EQ(NamesDown(table), (std::vector<std::string>{"new", "kept"}));
}

TEST(TScoresTable, AddRecordFieldCounts) {
  TScoresTable table;
  table.AddRecord("17");
  table.AddRecord("d\t8");
  table.AddRecord("d\tn\tk\tdropped\t5");
  std::vector<std::string> got;
  for (const auto& [score, r] : table.records()) got.push_back(r.date + "|" + r.name + "|" + r.list_key + "|" + std::to_string(score));
  EXPECT_EQ(got, (std::vector<std::string>{"d|n|k|5", "d|||8", "|||17"}));
}

TEST(TScoresTable, ControlCharactersNeverEnterARecord) {
  TScoresTable table;
  table.AddRecord("1-2-126\tA\nn\x01\x7F\rn\t4\x1B" "02\t10");
  table.LoadFromText("d\x02\tB\x7Fob\t402\t9\r\n");
  EXPECT_EQ(NamesDown(table), (std::vector<std::string>{"Ann", "Bob"}));
  EXPECT_EQ(table.ToText(), "1-2-126\tAnn\t402\t10\nd\tBob\t402\t9\n");
  TScoresTable reloaded;
  reloaded.LoadFromText(table.ToText());
  EXPECT_EQ(reloaded.ToText(), table.ToText());
}

TEST(TScoresTable, RemoveListComparesWholeKeys) {
  TScoresTable table;
  table.AddRecord(Line("a", "3", 1));
  table.AddRecord(Line("b", "302", 2));
  table.AddRecord(Line("c", "3", 3));
  table.RemoveList("3", 1);
  EXPECT_EQ(NamesDown(table), (std::vector<std::string>{"b"}));
  table.Clear();
  EXPECT_TRUE(table.records().empty());
  EXPECT_EQ(table.ToText(), "");
}

// The table travels in the settings text as one quoted value line.
TEST(TScoresTable, SurvivesTheSettingsText) {
  TScoresTable table;
  table.AddRecord("3-4-126\tZo\xC3\xAB \"Z\"\\\t402\t   1234");
  table.AddRecord(Line("Bob", "0", 7));
  OConfig settings;
  settings.SetString("Game.Scores.Table", table.ToText());
  const std::string text = settings.ToText();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5);

  OConfig reread;
  ASSERT_EQ(reread.Parse(text), 0);
  TScoresTable loaded;
  loaded.LoadFromText(reread.GetString("Game.Scores.Table", ""));
  EXPECT_EQ(loaded.ToText(), table.ToText());
}

TEST(TScoresTable, QualifyingComparesWithTheScoresOwnList) {
  TScoresTable table;
  // Other lists hold higher scores: a first score in an empty list still qualifies; zero never does.
  for (int i = 0; i < 12; ++i) table.AddRecord(Line("Ann", "100", 500 + i));
  EXPECT_TRUE(table.Qualifies("0", 1));
  EXPECT_FALSE(table.Qualifies("0", 0));
  EXPECT_FALSE(table.Qualifies("0", -7));
  // Fillers hold nine places: any positive score enters.
  for (int i = 0; i < 11; ++i) table.AddRecord("00-00-00\tNOBODY\t0\t0");
  EXPECT_TRUE(table.Qualifies("0", 1));
  // Ten real results: only a score at least the tenth enters, and then it is listed.
  for (int i = 1; i <= 10; ++i) table.AddRecord(Line("Bob", "0", i * 100));
  EXPECT_FALSE(table.Qualifies("0", 99));
  ASSERT_TRUE(table.Qualifies("0", 100));
  table.AddRecord(Line("Eve", "0", 100));
  const auto top = table.ListTop("0", 10);
  ASSERT_EQ(top.size(), 10u);
  EXPECT_EQ(top.back()->second.name, "Eve");
  EXPECT_EQ(top.front()->first, 1000);
  EXPECT_EQ(TScoresTable::ListKey(4, 2), "402");
  EXPECT_EQ(TScoresTable::ListKey(0, 1), "1");
}

// Records played with the aim guide are marked beside the table: the table's own text stays what older programs
// read and write, and a mark that no longer matches a record, or does not read, marks nothing.
TEST(TScoresTable, AimGuideMarksTravelBesideTheTable) {
  TScoresTable table;
  table.AddRecord(Line("Ann", "0", 900), true);
  table.AddRecord(Line("Ann", "0", 900));  // the same record unmarked: only one of the two is marked
  table.AddRecord(Line("Bob", "0", 500));
  table.AddRecord(Line("Cid", "100", 300), true);
  TScoresTable unmarked;
  for (const char* line : {"1-2-126\tAnn\t0\t900", "1-2-126\tAnn\t0\t900", "1-2-126\tBob\t0\t500",
                           "1-2-126\tCid\t100\t300"}) {
    unmarked.AddRecord(line);
  }
  EXPECT_EQ(table.ToText(), unmarked.ToText());
  OConfig settings;
  table.Write(settings);
  OConfig reread;
  ASSERT_EQ(reread.Parse(settings.ToText()), 0);

  // An older program reads the table alone and gets every record.
  TScoresTable old;
  old.LoadFromText(reread.GetString("Game.Scores.Table", ""));
  EXPECT_EQ(old.ToText(), table.ToText());

  TScoresTable loaded;
  loaded.Read(reread);
  EXPECT_EQ(loaded.ToText(), table.ToText());
  EXPECT_EQ(loaded.GuidedText(), "1-2-126\tAnn\t0\t900\n1-2-126\tCid\t100\t300\n");
  int32_t marked = 0;
  for (const auto& [score, record] : loaded.records()) marked += record.guided;
  EXPECT_EQ(marked, 2);

  // Damaged marks: a line of the wrong form, one for no record, one whose score differs. None marks anything.
  struct Case {
    const char* what;
    const char* marks;
  } cases[] = {
      {"wrong form", "1-2-126\tBob\t500\n"},
      {"no such record", "1-2-126\tDan\t0\t500\n"},
      {"another score", "1-2-126\tBob\t0\t501\n"},
      {"not text", "\x01\x02\xFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OConfig damaged;
    damaged.SetString("Game.Scores.Table", table.ToText());
    damaged.SetString("Game.Scores.Guided", c.marks);
    TScoresTable read;
    read.Read(damaged);
    EXPECT_EQ(read.ToText(), table.ToText());
    EXPECT_EQ(read.GuidedText(), "");
  }
  // A file of an older program: no marks at all.
  OConfig older;
  older.SetString("Game.Scores.Table", table.ToText());
  TScoresTable read;
  read.Read(older);
  EXPECT_EQ(read.GuidedText(), "");
  EXPECT_EQ(older.error, 0);
}

namespace {

// A table from lines "name list score entered" (entered 0: unknown, as for fillers and older files), then the
// clears "list@time".
TScoresTable Table(std::initializer_list<const char*> records, std::initializer_list<const char*> clears = {}) {
  TScoresTable table;
  for (const char* clear : clears) {
    const std::string c = clear;
    const size_t at = c.find('@');
    table.RemoveList(c.substr(0, at), std::stoll(c.substr(at + 1)));
  }
  for (const char* record : records) {
    std::istringstream in(record);
    std::string name, list;
    int score = 0;
    int64_t entered = 0;
    in >> name >> list >> score >> entered;
    table.AddRecord(Line(name, list, score), false, entered);
  }
  return table;
}

// Records from the highest score down as "name list score entered".
std::vector<std::string> Down(const TScoresTable& table) {
  std::vector<std::string> out;
  for (auto it = table.records().rbegin(); it != table.records().rend(); ++it) {
    out.push_back(it->second.name + " " + it->second.list_key + " " + std::to_string(it->first) + " " +
                  std::to_string(it->second.entered));
  }
  return out;
}

}  // namespace

// Two copies of the game meet in the settings file: this copy's table (mine) takes in the file's.
TEST(TScoresTable, MergeKeepsEveryRecordAndEveryClear) {
  struct Case {
    const char* what;
    TScoresTable mine, file;
    std::vector<std::string> merged;
  } cases[] = {
      {"each side's new records", Table({"Ann 0 500 10", "Old 100 50 0"}), Table({"Bob 0 700 20", "Old 100 50 0"}),
       {"Bob 0 700 20", "Ann 0 500 10", "Old 100 50 0"}},
      {"a record both hold is one", Table({"Ann 0 500 10"}), Table({"Ann 0 500 10"}), {"Ann 0 500 10"}},
      {"the same result entered twice is two", Table({"Ann 0 500 10"}), Table({"Ann 0 500 11"}),
       {"Ann 0 500 11", "Ann 0 500 10"}},
      {"fillers do not add up", Table({"NOBODY 0 0 0", "NOBODY 0 0 0", "NOBODY 0 0 0"}),
       Table({"NOBODY 0 0 0", "NOBODY 0 0 0"}), {"NOBODY 0 0 0", "NOBODY 0 0 0", "NOBODY 0 0 0"}},
      {"a clear in the file wins over this copy's older records",
       Table({"Before 0 900 50", "Unknown 0 800 0", "After 0 100 150", "Other 100 10 20"}), Table({}, {"0@100"}),
       {"After 0 100 150", "Other 100 10 20"}},
      {"this copy's clear not yet written wins over the file's older records",
       Table({"Mine 0 5 120"}, {"0@100"}), Table({"Before 0 900 50", "Unknown 0 800 0", "After 0 100 150"}),
       {"After 0 100 150", "Mine 0 5 120"}},
      {"a clear both have seen removes nothing more", Table({"Mine 0 5 120"}, {"0@100"}),
       Table({"Theirs 0 6 130"}, {"0@100"}), {"Theirs 0 6 130", "Mine 0 5 120"}},
      {"a newer clear in the file wins over this copy's older one", Table({"Mine 0 5 120"}, {"0@100"}),
       Table({"Theirs 0 6 210"}, {"0@200"}), {"Theirs 0 6 210"}},
      {"equal scores: the later entry above", Table({"Early 0 300 10", "Late 0 300 30"}), Table({"Mid 0 300 20"}),
       {"Late 0 300 30", "Mid 0 300 20", "Early 0 300 10"}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.mine.Merge(c.file);
    EXPECT_EQ(Down(c.mine), c.merged);
    // Merging the same file again changes nothing.
    c.mine.Merge(c.file);
    EXPECT_EQ(Down(c.mine), c.merged);
  }
}

// Entry times, clears and the aim guide's marks live in keys older programs ignore; the table they read is as
// before, and this program reads back everything.
TEST(TScoresTable, EntryTimesAndClearsSurviveTheSettingsText) {
  TScoresTable table = Table({"Ann 0 500 1765843200123", "Old 100 50 0"}, {"0@1765843100000", "102@7"});
  table.AddRecord(Line("Guide", "0", 400), true, 1765843300000);
  TScoresTable other = Table({"Bob 0 450 1765843400000"});
  other.MarkGuided(Line("Bob", "0", 450));
  table.Merge(other);
  OConfig settings;
  table.Write(settings);
  OConfig reread;
  ASSERT_EQ(reread.Parse(settings.ToText()), 0);
  TScoresTable loaded;
  loaded.Read(reread);
  EXPECT_EQ(Down(loaded), Down(table));
  EXPECT_EQ(loaded.cleared(), table.cleared());
  EXPECT_EQ(loaded.GuidedText(), table.GuidedText());
  EXPECT_EQ(loaded.GuidedText(), Line("Bob", "0", 450) + "\n" + Line("Guide", "0", 400) + "\n");

  // Damaged times and clears are no times: the records stay, entered at an unknown moment.
  OConfig damaged;
  damaged.SetString("Game.Scores.Table", table.ToText());
  damaged.SetString("Game.Scores.Entered", Line("Ann", "0", 500) + "\tsoon\n" + Line("Old", "100", 50) + "\n");
  damaged.SetString("Game.Scores.Cleared", "0\t-5\n3\n\t\t\n");
  TScoresTable read;
  read.Read(damaged);
  EXPECT_EQ(read.ToText(), table.ToText());
  for (const auto& [score, record] : read.records()) EXPECT_EQ(record.entered, 0) << record.name;
  EXPECT_TRUE(read.cleared().empty());
}

// Only the lists of a variant and level can hold records: the settings file's records and clears of any other list
// are dropped when it is read (they could only slow every look at the table).
TEST(TScoresTable, ReadDropsListsThatCannotExist) {
  struct Case { const char* list; bool kept; };
  const Case cases[] = {{"0", true},     {"2", true},    {"100", true},  {"802", true},   {"3", false},
                        {"900", false},  {"99", false},  {"-100", false}, {"0100", false}, {"1e2", false},
                        {"", false},     {"x", false},   {"100 ", false}, {"4294967296", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    OConfig settings;
    settings.SetString("Game.Scores.Table", Line("Ann", c.list, 500) + "\n" + Line("Bob", "0", 400) + "\n");
    settings.SetString("Game.Scores.Cleared", std::string(c.list) + "\t7\n");
    TScoresTable table;
    table.Read(settings);
    EXPECT_EQ(table.records().size(), c.kept ? 2u : 1u);
    EXPECT_EQ(table.cleared().count(c.list), c.kept ? 1u : 0u);
    EXPECT_EQ(TScoresTable::IsListKey(c.list), c.kept);
  }
}

// The tops of all lists at once are those of each list alone.
TEST(TScoresTable, TopOfEveryListIsEachListsTop) {
  TScoresTable table;
  for (int i = 0; i < 40; ++i) table.AddRecord(Line("P" + std::to_string(i), std::to_string(i % 3 * 100), i % 17));
  const auto tops = table.TopOfEveryList(10);
  ASSERT_EQ(tops.size(), 3u);
  for (const auto& [list, top] : tops) EXPECT_EQ(top, table.ListTop(list, 10)) << list;
}
