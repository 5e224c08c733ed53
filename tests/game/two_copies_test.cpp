// Two copies of the real program on one settings file, their steps interleaved by their scripts: records entered
// in both, a list cleared in one while the other holds its old records, options changed in each, exits in either
// order. Afterwards the file holds every record, every clear and the options as last changed.
#include "program_fixture.h"

namespace {

class TwoCopiesTest : public ProgramTest {
 protected:
  // The records of one list in the file as "name score", from the highest score down, equal scores by name.
  std::vector<std::string> ListInFile(const std::string& listKey) {
    TScoresTable table;
    OConfig settings = ReadSettings();
    table.Read(settings);
    std::vector<std::string> list;
    for (const auto& at : table.ListTop(listKey, 10)) {
      if (at->second.name != "NOBODY") list.push_back(at->second.name + " " + std::to_string(at->first));
    }
    std::sort(list.begin(), list.end(), [](const std::string& x, const std::string& y) {
      const int sx = std::stoi(x.substr(x.find(' '))), sy = std::stoi(y.substr(y.find(' ')));
      return sx != sy ? sx > sy : x < y;
    });
    return list;
  }

  // From a game one shot from its end (a result of 4321 that earns a place): the shot, the name typed over the
  // one offered, Enter to store it and Enter to close the top ten.
  static std::string EnterRecord(const std::string& name) {
    std::ostringstream s;
    s << kFinalShot << kOverBy << " type " << name << '\n'
      << kOverBy + 100 << " key 13\n"
      << kOverBy + 300 << " key 13\n";
    return s.str();
  }

  // Before each run: no signal left from the last one.
  void ForgetSignals() {
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      if (entry.is_regular_file() && entry.path().filename().string().find('.') == std::string::npos) {
        std::filesystem::remove(entry.path());
      }
    }
  }

  // The first lines of a copy's script: it has read the settings file and waits until the other has too.
  static std::string Started(const char* self, const char* other) {
    return std::string("500 signal ") + self + "-started\n600 wait " + other + "-started\n";
  }

  void ExpectBothEnded(std::pair<int, int> statuses) {
    EXPECT_EQ(statuses.first, 0) << Slurp(Path("stderr-a.txt"));
    EXPECT_EQ(statuses.second, 0) << Slurp(Path("stderr-b.txt"));
  }
};

TEST_F(TwoCopiesTest, RecordsEnteredInBothAreKeptWhicheverClosesFirst) {
  for (const bool aClosesFirst : {true, false}) {
    SCOPED_TRACE(aClosesFirst ? "A closes first" : "B closes first");
    ForgetSignals();
    WriteNearlyOverGame(0, {4321}, kScoresTable);
    // Both start on the same file; A enters its record while B waits, then B (which read the file before A's
    // record) enters its own.
    const std::string a = Started("a", "b") + EnterRecord("Ann") + "9500 signal a-entered\n9600 wait b-entered\n" +
                          (aClosesFirst ? "" : "9700 wait b-ended\n") + "9800 close\n";
    const std::string b = Started("b", "a") + "1000 wait a-entered\n" + EnterRecord("Bea") + "9500 signal b-entered\n" +
                          (aClosesFirst ? "9700 wait a-ended\n" : "") + "9800 close\n";
    ExpectBothEnded(PlayTogether(a, b));
    EXPECT_EQ(ListInFile("0"), (std::vector<std::string>{"Ann 9000", "Ann 4321", "Bea 4321", "Bob 1000"}));
    EXPECT_EQ(ListInFile("100"), (std::vector<std::string>{"Cid 50000"}));
    // The name last entered is the one offered next time.
    EXPECT_EQ(ReadSettings().GetString("Game.Options.PlayerName", ""), "Bea");
  }
}

TEST_F(TwoCopiesTest, AClearWinsOverRecordsEnteredBeforeItAndOptionsGoToTheLastChange) {
  // Where the top ten shows its Clear button.
  WriteNearlyOverGame(0, {4321}, kScoresTable);
  ASSERT_EQ(Play("3000 click 700 478\n3300 state top.txt\n3400 close\n"), 0);
  int32_t shown = 0, clearX = 0, clearY = 0;
  std::istringstream(State("top.txt").values.at("clear")) >> shown >> clearX >> clearY;
  ASSERT_EQ(shown, 1);
  std::ostringstream clear;
  clear << "3000 click 700 478\n3300 click " << clearX << ' ' << clearY << "\n3500 key 13\n3700 key 27\n";
  // Options, the fifth step of the game speed, OK; options, Sound off, OK.
  const std::string faster = "2000 key 79\n2200 click 359 336\n2400 click 275 525\n";
  const std::string soundOff = "2000 key 79\n2200 click 276 400\n2400 click 275 525\n";

  struct Case {
    const char* what;
    bool clearFirst;
    std::vector<std::string> list;
  } cases[] = {
      {"B enters its record after A's clear: only it stays", true, {"Bea 4321"}},
      {"B entered its record before A's clear: the clear takes it too", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetSignals();
    WriteNearlyOverGame(0, {4321}, kScoresTable);
    // A sets the speed and clears the novice list of variant 0; B, started on the same file, turns the sound off
    // and enters a result in that list.
    const std::string a = Started("a", "b") + faster + (c.clearFirst ? "" : "2900 wait b-entered\n") + clear.str() +
                          "4000 signal a-cleared\n4100 wait b-ended\n4200 close\n";
    const std::string b = Started("b", "a") + soundOff + (c.clearFirst ? "2900 wait a-cleared\n" : "") +
                          EnterRecord("Bea") + "9500 signal b-entered\n9600 close\n";
    ExpectBothEnded(PlayTogether(a, b));
    EXPECT_EQ(ListInFile("0"), c.list);
    EXPECT_EQ(ListInFile("100"), (std::vector<std::string>{"Cid 50000"}));
    OConfig settings = ReadSettings();
    EXPECT_EQ(settings.GetInt("Game.Options.GameSpeed", -1), 5) << "A's change";
    EXPECT_EQ(settings.GetInt("Game.Options.Sound", -1), 0) << "B's change";
  }
}

// The game kept is the one of the copy that completed a move last, whichever copy closes last.
TEST_F(TwoCopiesTest, TheGameOfTheLastMoveIsKept) {
  for (const bool aMovesLast : {false, true}) {
    SCOPED_TRACE(aMovesLast ? "A moves last" : "B moves last");
    ForgetSignals();
    // No game kept: each copy deals a board of its own (their seeds differ), once both have read the file, and
    // keeps it after its move.
    WriteOptions({{"Game.Options.Autosave", 1}});
    const std::string a = Started("a", "b") + std::string(aMovesLast ? "2000 wait b-moved\n" : "") +
                          Shot(3000, 0, 300, 330) +
                          "8000 state a.txt\n8100 signal a-moved\n8200 wait b-ended\n8300 close\n";
    const std::string b = Started("b", "a") + std::string(aMovesLast ? "" : "2000 wait a-moved\n") +
                          Shot(3000, 0, 300, 330) + "8000 state b.txt\n8100 signal b-moved\n8200 close\n";
    ExpectBothEnded(PlayTogether(a, b));
    const GameState last = State(aMovesLast ? "a.txt" : "b.txt");
    const GameState other = State(aMovesLast ? "b.txt" : "a.txt");
    OConfig settings = ReadSettings();
    ASSERT_EQ(settings.GetInt("field.saved", 0), 1);
    const std::vector<int32_t> cells = settings.GetIntArray("field.ball_colors");
    ASSERT_EQ(cells.size(), static_cast<size_t>(kGridSize * kGridSize));
    int32_t sameAsLast = 0, sameAsOther = 0;
    for (int32_t row = 0; row < kGridSize; ++row) {
      for (int32_t col = 0; col < kGridSize; ++col) {
        sameAsLast += cells[row * kGridSize + col] == last.Cell(col, row);
        sameAsOther += cells[row * kGridSize + col] == other.Cell(col, row);
      }
    }
    EXPECT_EQ(sameAsLast, kGridSize * kGridSize);
    EXPECT_LT(sameAsOther, kGridSize * kGridSize) << "the two copies' boards differ";
  }
}

}  // namespace
