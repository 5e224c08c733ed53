// The top-ten and game-over screens on the headless desktop with the generated pictures and a real settings file.
#include <filesystem>
#include <string>
#include <vector>

#include "build_keys.h"
#include "lang/tr.h"
#include "persist/config.h"
#include "persist/encrypted_file.h"
#include "screens/game_over_wnd.h"
#include "screens/stats_wnd.h"
#include "screens/top_ten_wnd.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

// The game screen's part in the results: the score table and the player's name live in a real, enciphered
// settings file, read at start as the game screen reads it and written whenever the screens ask.
class SettingsGame : public FakeGame, public GameResults {
 public:
  explicit SettingsGame(std::string file) : path(std::move(file)) {}

  void Load() {
    std::string text;
    OConfig settings;
    scores.Clear();
    if (ReadEncryptedFile(path.c_str(), text, kSettingsKey) && settings.Parse(text) == 0) {
      name = settings.GetString("Game.Options.PlayerName", "");
      scores.Read(settings);
      statistics.Read(settings);
    }
  }
  void SaveSettings() override {
    FakeGame::SaveSettings();
    OConfig settings;
    settings.SetString("Game.Options.PlayerName", name);
    scores.Write(settings);
    statistics.Merge(nullptr, 1000);
    statistics.Write(settings);
    ASSERT_TRUE(WriteEncryptedFile(path.c_str(), settings.ToText(), kSettingsKey));
  }
  // The score table, or the aim guide's marks beside it, as the file holds them now.
  std::string SavedTable(const char* key = "Game.Scores.Table") const {
    std::string text;
    OConfig settings;
    if (!ReadEncryptedFile(path.c_str(), text, kSettingsKey) || settings.Parse(text) != 0) return "(unreadable)";
    return settings.GetString(key, "");
  }

  int32_t Score(int32_t player) const override { return player == 1 ? score1 : score2; }
  int32_t GameResult() const override { return result; }
  std::optional<uint32_t> BoardNumber() const override { return board; }
  std::string PlayerName() const override { return name; }
  void SetPlayerName(const std::string& value) override { name = value; }
  TScoresTable& Scores() override { return scores; }
  TStatistics& Statistics() override { return statistics; }
  bool AimGuideUsed() const override { return guideUsed; }
  void SetGameOverShown(bool shown) override { gameOverShown = shown; }

  std::string path;
  TScoresTable scores;
  TStatistics statistics;
  std::string name;
  int32_t score1 = 0, score2 = 0, result = GameResults::kOverflowed;
  std::optional<uint32_t> board = 4242;
  bool gameOverShown = true;
  bool guideUsed = false;
};

class ScoresScreens : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "hexorbia-scores-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    results.path = folder + "/hexorbia.dat";
    for (AFramedWnd* screen :
         std::initializer_list<AFramedWnd*>{&top10, &clearBox, &gameOver, &gameOver2, &stats, &clearStats}) {
      screen->Init();
    }
    opener.clearScores = &clearBox;
    opener.topTen = &top10;
    opener.statistics = &stats;
    opener.clearStatistics = &clearStats;
  }
  void TearDown() override {
    ScreensTest::TearDown();
    std::filesystem::remove_all(folder);
  }
  // A settings file holding this score text, read back as the game screen reads it at start.
  void StartWith(const std::string& table, const std::string& name = "") {
    results.scores.Clear();
    results.scores.LoadFromText(table);
    results.name = name;
    results.SaveSettings();
    results.Load();
  }
  // Does the row's picture show exactly this text in the row's font?
  static bool Shows(const AClipText* row, const std::string& text, int32_t mode) { return ShowsText(*row, text, mode); }
  void ExpectRow(int32_t row, const std::string& name, int32_t score) {
    EXPECT_TRUE(Shows(top10.rows[row], name + " \n ", AClipText::kPlainLeft)) << "row " << row << " " << name;
    EXPECT_TRUE(Shows(top10.rows[ATop10Wnd::kRows + row], lang::Number(score) + " \n", AClipText::kPlainRight))
        << "row " << row;
  }
  void Type(const std::string& text) {
    for (char c : text) window.OnChar(static_cast<uint8_t>(c), 0);
  }
  int32_t Starts(const std::string& sound) const {
    int32_t n = 0;
    for (const auto& start : platform.audio.starts) n += start.label == sound;
    return n;
  }
  void SaveReview(const std::string& name) {
    window.OnTick(10);
    const std::filesystem::path file = StartFolder() + "/review/" + name;
    std::filesystem::create_directories(file.parent_path());
    platform.SavePng(file.string());
  }

  std::string folder;
  SettingsGame results{""};
  ATop10Wnd top10{&window, 175, 10, 339, 563, results, results, opener};
  AClearTop10Wnd clearBox{&window, 175, 177, 338, 238};
  AGameOverWnd gameOver{&window, 175, 85, 340, 423, results, results, opener};
  AGameOverTwoPlayersWnd gameOver2{&window, 175, 85, 340, 423, results, results};
  AStatsWnd stats{&window, 175, 10, 339, 563, results, results, opener};
  AClearStatsWnd clearStats{&window, 175, 177, 338, 238};
};

TEST_F(ScoresScreens, FreshListShowsTenNobodiesWithoutClear) {
  StartWith("");
  Open(top10);
  SaveReview("top_ten_fresh.png");
  for (int32_t i = 0; i < ATop10Wnd::kRows; ++i) ExpectRow(i, "NOBODY", 0);
  EXPECT_FALSE(top10.clearButton->visible);
  EXPECT_EQ(top10.okButton->x, (top10.width - top10.okButton->width) / 2);
  EXPECT_FALSE(results.gameOverShown);
  Key(vk::Escape);
  EXPECT_EQ(window.currentScreen, &below);
}

// However often the list is shown, and after a clear, the table in memory keeps eleven fillers per list.
TEST_F(ScoresScreens, ShowingTheListAgainAndAgainAddsNothing) {
  StartWith("1-1-120\tAnn\t0\t900\n");
  for (int32_t i = 0; i < 5; ++i) {
    Open(top10);
    Key(vk::Escape);
  }
  EXPECT_EQ(results.Scores().records().size(), 12u);
  Open(top10);
  Click(top10, *top10.clearButton);
  Key(vk::Enter);
  Key(vk::Escape);
  Open(top10);
  EXPECT_EQ(results.Scores().records().size(), 11u);
  for (int32_t i = 0; i < ATop10Wnd::kRows; ++i) ExpectRow(i, "NOBODY", 0);
}

TEST_F(ScoresScreens, QualifyingGameEntersTheNameInItsPlaceAndTheFile) {
  // Another list holds higher scores; this one holds three results.
  StartWith("1-1-120\tAnn\t0\t900\n1-1-120\tBob\t0\t400\n1-1-120\tCid\t0\t100\n1-1-120\tMax\t100\t9000\n");
  results.score1 = 400;
  Open(gameOver);
  EXPECT_EQ(Starts("wav/i1.wav"), 1);  // the board overflowed
  ASSERT_NE(gameOver.nameEdit, nullptr);
  EXPECT_EQ(gameOver.nameEdit->text, "Anonymous");
  EXPECT_TRUE(gameOver.nameEdit->focused);
  SaveReview("game_over_name.png");
  // Over the offered name: End, nine Backspaces, then a name with a Latin-1 letter and a refused tab.
  Key(vk::End);
  for (int i = 0; i < 9; ++i) window.OnChar(vk::Backspace, 0);
  Type("Zo\xEB\t");
  Key(vk::Enter);

  EXPECT_EQ(window.currentScreen, &top10);
  EXPECT_EQ(gameOver.nameEdit, nullptr);
  SaveReview("top_ten_after_entry.png");
  // Equal to Bob's score and entered later: listed above him.
  ExpectRow(0, "Ann", 900);
  ExpectRow(1, "Zo\xEB", 400);
  ExpectRow(2, "Bob", 400);
  ExpectRow(3, "Cid", 100);
  ExpectRow(4, "NOBODY", 0);
  EXPECT_TRUE(top10.clearButton->visible);
  EXPECT_EQ(top10.okButton->x, 60);
  const std::string saved = results.SavedTable();
  EXPECT_NE(saved.find("15-12-126\tZo\xEB\t0\t400\n"), std::string::npos) << saved;
  EXPECT_EQ(results.name, "Zo\xEB");
  EXPECT_TRUE(results.newGame);
}

TEST_F(ScoresScreens, AGamePlayedWithTheAimGuideIsMarkedInTheListAndTheFile) {
  StartWith("1-1-120\tAnn\t0\t900\n1-1-120\tBob\t0\t400\n");
  results.score1 = 500;
  results.guideUsed = true;
  Open(gameOver);
  Key(vk::Enter);  // the offered name
  ASSERT_EQ(window.currentScreen, &top10);
  SaveReview("top_ten_aim_guide.png");
  ExpectRow(1, "Anonymous", 500);
  for (int32_t i = 0; i < ATop10Wnd::kRows; ++i) EXPECT_EQ(top10.marks[i]->visible, i == 1) << "row " << i;
  EXPECT_TRUE(top10.markKey->visible);
  EXPECT_EQ(results.SavedTable("Game.Scores.Guided"), "15-12-126\tAnonymous\t0\t500\n");
  Key(vk::Escape);

  // Read back as at the next start: still marked.
  results.Load();
  Open(top10);
  EXPECT_TRUE(top10.marks[1]->visible);
  EXPECT_FALSE(top10.marks[0]->visible);
  Key(vk::Escape);

  // A list without marks shows neither marks nor their key.
  StartWith("1-1-120\tAnn\t0\t900\n");
  Open(top10);
  for (const OClip* mark : top10.marks) EXPECT_FALSE(mark->visible);
  EXPECT_FALSE(top10.markKey->visible);
}

TEST_F(ScoresScreens, EscapeStoresNothingAndStartsTheNextGame) {
  StartWith("1-1-120\tAnn\t0\t900\n", "Ann");
  results.score1 = 50;
  Open(gameOver);
  ASSERT_NE(gameOver.nameEdit, nullptr);
  EXPECT_EQ(gameOver.nameEdit->text, "Ann");
  Type("xyz");
  Key(vk::Escape);
  EXPECT_EQ(window.currentScreen, &below);
  EXPECT_EQ(results.SavedTable(), "1-1-120\tAnn\t0\t900\n");
  EXPECT_EQ(results.scores.records().size(), 1u);
  EXPECT_EQ(results.changes.back(), "new game");
  EXPECT_EQ(gameOver.nameEdit, nullptr);
}

TEST_F(ScoresScreens, ScoreThatEarnsNoPlaceShowsNoEntry) {
  std::string table;
  for (int i = 1; i <= 10; ++i) table += "1-1-120\tAnn\t0\t" + std::to_string(i * 100) + "\n";
  results.result = GameResults::kBoardCleared;
  for (int32_t score : {0, 99}) {
    StartWith(table);
    results.score1 = score;
    results.gameOverShown = true;
    platform.AdvanceClock(5000);
    Open(gameOver);
    EXPECT_EQ(gameOver.nameEdit, nullptr) << score;
    EXPECT_FALSE(gameOver.nameLeftOrnament->visible);
    EXPECT_TRUE(results.newGame);
    Key(vk::Enter);
    EXPECT_EQ(window.currentScreen, &below);
    EXPECT_FALSE(results.gameOverShown);
    EXPECT_EQ(results.scores.records().size(), 10u);
  }
  EXPECT_EQ(Starts("wav/i2.wav"), 2);
  EXPECT_EQ(Starts("wav/i1.wav"), 0);
}

TEST_F(ScoresScreens, ClearAsksThenEmptiesTheListInTheFile) {
  StartWith("1-1-120\tAnn\t0\t900\n1-1-120\tMax\t100\t9000\n");
  Open(top10);
  ASSERT_TRUE(top10.clearButton->visible);
  // Asked and refused: nothing changes.
  Click(top10, *top10.clearButton);
  ASSERT_EQ(window.currentScreen, &clearBox);
  Key(vk::Escape);
  EXPECT_EQ(window.currentScreen, &top10);
  ExpectRow(0, "Ann", 900);
  // Asked and confirmed: the list is empty in the table and in the file at once; the other list stays.
  Click(top10, *top10.clearButton);
  Key(vk::Enter);
  EXPECT_EQ(window.currentScreen, &top10);
  for (int32_t i = 0; i < ATop10Wnd::kRows; ++i) ExpectRow(i, "NOBODY", 0);
  EXPECT_FALSE(top10.clearButton->visible);
  const std::string saved = results.SavedTable();
  EXPECT_EQ(saved.find("Ann"), std::string::npos) << saved;
  EXPECT_NE(saved.find("USD\tNOBODY\t0\t0\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Max\t100\t9000"), std::string::npos) << saved;
}

// The columns of a row's picture that hold ink (anything but the left-out colour), as the window shows them.
std::pair<int32_t, int32_t> InkColumns(const AClipText& row) {
  const OBitmap* picture = row.frames.back();
  int32_t left = 1 << 30, right = -1;
  for (int32_t y = 0; y < picture->Height(); ++y) {
    for (int32_t x = 0; x < picture->Width(); ++x) {
      if (picture->Pixel(x, y) == row.style.backColor) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  return {static_cast<int32_t>(row.x) + left, static_cast<int32_t>(row.x) + right};
}

TEST_F(ScoresScreens, TheListSaysItsVariantAndLevelAndALongNameEndsInAnEllipsis) {
  const std::string wide = "WWWWWWWWWWWWWWW", long15 = "Maximilian Bern";
  StartWith("1-1-120\t" + wide + "\t0\t1234567\n1-1-120\t" + long15 + "\t0\t900\n");
  Open(top10);
  top10.Tick(10);
  const layout::Frame well = layout::kTopTenHeadline;
  const layout::Frame wellInWindow{top10.x + well.x, top10.y + well.y, well.width, well.height};
  EXPECT_TRUE(ShowsText(*top10.headline, "Classic \u00B7 Novice"));
  EXPECT_GT(CountColor(platform, wellInWindow, ATop10Wnd::HeadlineStyle().textColor), 10);
  WriteReview(platform, "top-ten-long-name.png");

  // Too long for the room before its score: whole letters, then the ellipsis, clear of the digits.
  const AClipText& name = *top10.rows[0];
  bool ellipsis = false;
  for (size_t kept = 1; kept < wide.size(); ++kept) {
    ellipsis |= ShowsText(name, wide.substr(0, kept) + "\u2026 \n ");
  }
  EXPECT_TRUE(ellipsis);
  EXPECT_LT(InkColumns(name).second + layout::kTopTenNameGap / 2, InkColumns(*top10.rows[ATop10Wnd::kRows]).first);
  // Wider than a column but not than the room its short score leaves: whole.
  OBitmap measure(1, 1);
  int32_t width = 0, height = 0;
  ASSERT_TRUE(measure.MeasureText(long15, ATop10Wnd::RowStyle(), &width, &height));
  EXPECT_GT(width, layout::kTopTenColumnWidth);
  EXPECT_TRUE(ShowsText(*top10.rows[1], long15 + " \n "));
  Key(vk::Escape);

  // Another variant and level: their own list, and the headline says which.
  results.kind = 7;
  results.level = 2;
  Open(top10);
  EXPECT_TRUE(ShowsText(*top10.headline, "Crossfire \u00B7 Master"));
  ExpectRow(0, "NOBODY", 0);
}

TEST_F(ScoresScreens, NamesKeptFromBeforeAreShownAsTheyCouldBeTyped) {
  struct Case {
    std::string kept, shown;
  } cases[] = {{"", "Anonymous"}, {"   ", "Anonymous"}, {"A\tn\x01n", "Ann"}, {"Bartholomew Jones-Smythe", "Bartholomew Jon"}};
  for (const Case& c : cases) {
    StartWith("", c.kept);
    results.score1 = 10;
    Open(gameOver);
    ASSERT_NE(gameOver.nameEdit, nullptr);
    EXPECT_EQ(gameOver.nameEdit->text, c.shown) << c.kept;
    Key(vk::Escape);
  }
  // An entry emptied by the player is stored as "Anonymous".
  StartWith("");
  results.score1 = 10;
  Open(gameOver);
  Key(vk::End);
  for (int i = 0; i < 20; ++i) window.OnChar(vk::Backspace, 0);
  Key(vk::Enter);
  EXPECT_NE(results.SavedTable().find("\tAnonymous\t0\t10\n"), std::string::npos);
}

TEST_F(ScoresScreens, DamagedTableOpensWithoutHarm) {
  const std::string damaged =
      "\t\t\t\n"
      "1-1-1\tA\x01\x7F\tB\t0\t5\n"
      "x\ty\t0\t99999999999999999999\n"
      "x\ty\t0\t-99999999999999999999\n"
      "only\tthree\tfields\n"
      "\xFF\xFE\t\xC3\t0\t77\r\n"
      "a\tb\tc\td\te\tf\n"
      "d\tz\t0\t12";
  StartWith(damaged);
  results.score1 = 3;
  Open(gameOver);
  Key(vk::Enter);
  EXPECT_EQ(window.currentScreen, &top10);
  Key(vk::Enter);
  for (const auto& [score, record] : results.scores.records()) {
    for (char c : record.name) EXPECT_FALSE(static_cast<uint8_t>(c) < 32 || c == 127);
  }
}

TEST_F(ScoresScreens, TwoPlayerGameOverShowsBothPlayersAndGoesOn) {
  results.kind = 7;
  results.score1 = 1234;
  results.score2 = 56789012;
  results.computer1 = false;
  results.computer2 = true;
  results.gameOverShown = true;
  Open(gameOver2);
  SaveReview("game_over_two_players.png");
  auto shown = [](const AClipNum* number) {
    std::string digits;
    for (const OClip* digit : number->Digits()) digits += static_cast<char>('0' + digit->subClipIndex);
    return digits;
  };
  EXPECT_EQ(shown(gameOver2.player1Digits.get()), "00001234");
  EXPECT_EQ(shown(gameOver2.player2Digits.get()), "56789012");
  EXPECT_EQ(gameOver2.player1Kind->frameIndex, 0);
  EXPECT_EQ(gameOver2.player2Kind->frameIndex, 1);
  EXPECT_EQ(Starts("wav/i1.wav"), 1);
  Key(vk::Enter);
  EXPECT_EQ(window.currentScreen, &below);
  EXPECT_TRUE(results.newGame);
  EXPECT_FALSE(results.gameOverShown);
  EXPECT_TRUE(results.scores.records().empty());
}

// A digit file gone missing is named to the player; the screen still opens and closes, without digits, and tells
// its owner it lacks them: the two-player screen as soon as it is set up, the one-player screen once shown.
TEST_F(ScoresScreens, GameOverWithoutItsDigitPicturesSaysSo) {
  AGameOverWnd single{&window, 175, 85, 340, 423, results, results, opener, "clp/no-such-digits.clp"};
  AGameOverTwoPlayersWnd both{&window, 175, 85, 340, 423, results, results, "clp/no-such-digits.clp"};
  single.Init();
  both.Init();
  EXPECT_TRUE(single.Loaded());
  EXPECT_FALSE(both.Loaded());
  EXPECT_EQ(platform.boxes.size(), 2u);  // one per player's score
  StartWith("");
  Open(single);
  EXPECT_FALSE(single.Loaded());
  EXPECT_TRUE(single.scoreDigits->Digits().empty());
  ASSERT_EQ(platform.boxes.size(), 3u);
  EXPECT_EQ(platform.boxes.back().text, "Error: file clp/no-such-digits.clp not found!");
  Key(vk::Escape);
  EXPECT_EQ(window.currentScreen, &below);
}

// The statistics of the variant and level being played, from the top ten's button; other levels and variants a
// key, a box or a page away; Clear asks, naming the list, and empties only what the page shows, in the file too.
TEST_F(ScoresScreens, StatisticsShowTheirListAndClearEmptiesOnlyThatList) {
  constexpr StatsList novice{0, 0, Opponent::None}, expert{0, 1, Opponent::None};
  constexpr StatsList person{6, 0, Opponent::Person}, computer{6, 0, Opponent::Computer}, halvesExpert{6, 1, Opponent::Person};
  results.statistics.Count(novice, {900, true, 40, 5}, 10);
  results.statistics.Count(novice, {300, false, 60, 2}, 20);
  results.statistics.Count(expert, {700, false, 30, 1}, 30);
  results.statistics.Count(person, {200, true, 10, 0}, 40);
  results.statistics.Count(computer, {100, false, 12, 3}, 50);
  results.statistics.Count(halvesExpert, {400, true, 9, 4}, 60);
  StartWith("1-1-120\tAnn\t0\t900\n");
  const auto inFile = [&](const StatsList& list) {
    TStatistics read;
    OConfig settings;
    std::string text;
    EXPECT_TRUE(ReadEncryptedFile(results.path.c_str(), text, kSettingsKey));
    settings.Parse(text);
    read.Read(settings);
    return read.Figures(list);
  };
  using Row = AStatsWnd::Row;

  Open(top10);
  SaveReview("stats/top-ten.png");
  Click(top10, *top10.statsButton);
  ASSERT_EQ(window.currentScreen, &stats);
  SaveReview("stats/classic.png");
  EXPECT_EQ(stats.Shown(Row::Played, 0), "2");
  EXPECT_EQ(stats.Shown(Row::Won, 0), "1 (50%)");
  EXPECT_EQ(stats.Shown(Row::BestScore, 0), "900");
  EXPECT_EQ(stats.Shown(Row::AverageScore, 0), "600");
  EXPECT_EQ(stats.Shown(Row::Shots, 0), "100");
  EXPECT_EQ(stats.Shown(Row::MostFallen, 0), "5");
  EXPECT_TRUE(stats.clearButton->visible);
  // The next level by its key, a level with no game: no figures, nothing to clear.
  Key(vk::Right);
  EXPECT_EQ(stats.Shown(Row::Played, 0), "1");
  Key(vk::Right);
  EXPECT_EQ(stats.Level(), 2);
  EXPECT_EQ(stats.Shown(Row::Played, 0), "0");
  EXPECT_EQ(stats.Shown(Row::BestScore, 0), words::StatsNone());
  EXPECT_FALSE(stats.clearButton->visible);
  EXPECT_EQ(stats.okButton->x, (stats.width - stats.okButton->width) / 2);
  Click(stats, *stats.levels->boxes[0]);
  EXPECT_EQ(stats.Level(), 0);

  // Asked and refused, then confirmed: the page's list goes, in memory and in the file; the other level stays.
  Click(stats, *stats.clearButton);
  ASSERT_EQ(window.currentScreen, &clearStats);
  EXPECT_EQ(opener.clearedListName, "Classic \u00B7 Novice");
  EXPECT_TRUE(ShowsText(*clearStats.listName, "Classic \u00B7 Novice"));
  SaveReview("stats/clear-question.png");
  Key(vk::Escape);
  EXPECT_EQ(stats.Shown(Row::Played, 0), "2");
  Click(stats, *stats.clearButton);
  Key(vk::Enter);
  ASSERT_EQ(window.currentScreen, &stats);
  EXPECT_EQ(stats.Shown(Row::Played, 0), "0");
  EXPECT_TRUE(inFile(novice).Empty());
  EXPECT_EQ(inFile(expert).played, 1);

  // Two players, round the variants backwards from the first: a column per opponent; Delete asks too, and the
  // clear takes both columns of the page and nothing of the other level.
  for (int32_t i = 0; i < 3; ++i) Key(vk::PageUp);
  ASSERT_EQ(stats.Variant(), 6);
  SaveReview("stats/halves.png");
  EXPECT_EQ(stats.Shown(Row::Played, 0), "1");
  EXPECT_EQ(stats.Shown(Row::Played, 1), "1");
  EXPECT_EQ(stats.Shown(Row::Won, 1), "0 (0%)");
  EXPECT_EQ(stats.Shown(Row::MostFallen, 1), "3");
  Key(vk::Delete);
  ASSERT_EQ(window.currentScreen, &clearStats);
  Key(vk::Enter);
  EXPECT_TRUE(inFile(person).Empty());
  EXPECT_TRUE(inFile(computer).Empty());
  EXPECT_EQ(inFile(halvesExpert).played, 1);
  EXPECT_EQ(inFile(expert).played, 1);

  // Home goes back to the game's own variant and level.
  Key(vk::Home);
  EXPECT_EQ(stats.Variant(), 0);
  EXPECT_EQ(stats.Level(), 0);
  Key(vk::Escape);
  EXPECT_EQ(window.currentScreen, &top10);
}

}  // namespace
}  // namespace screens_test
