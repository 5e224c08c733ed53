// Replays of whole games: written and read back, played through to the game's own end, and every kind of bad
// file refused with its reason.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "board_fixture.h"
#include "model/definitions_file.h"
#include "model/headless_board.h"
#include "model/replay.h"
#include "persist/config.h"

namespace {

constexpr int32_t kShotLimit = 3000;

class ReplayTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    const char* dataDir = std::getenv("HEX_DATA_DIR");
    ASSERT_NE(dataDir, nullptr);
    ASSERT_TRUE(readGameDefinitions((std::string(dataDir) + "/main.dat").c_str(), definitions));
  }

  // The computer plays on to the game's end, or until `shots` shots are taken and their move is done, and every
  // shot is recorded as the game screen records them: 700 ms apart, the ending as the game saw it.
  static void PlayOn(RHeadlessGame& game, Replay& replay, size_t shots = kShotLimit) {
    RMoveRules& rules = game.rules;
    size_t noted = 0;
    for (int32_t step = 0; step < 100 * kShotLimit && rules.phase != kPhaseFinished; ++step) {
      rules.tick(kThinkingMs);
      for (; noted < rules.shots().size(); ++noted) replay.shots.push_back({700, rules.shots()[noted]});
      if (!rules.atRest()) continue;
      if (noted >= shots) return;
      rules.armComputer();
    }
    ASSERT_EQ(rules.phase, kPhaseFinished);
    ReplayEnding ending;
    ending.cleared = game.field.board_cleared;
    ending.scores[0] = game.field.player_scores[0];
    ending.scores[1] = game.field.player_scores[1];
    ending.board_digest = boardDigest(rules.endingCells());
    ending.ended_ms = 1'700'000'000'000;
    replay.ending = ending;
  }

  Replay Finished(int32_t variant, int32_t level, uint32_t board) {
    rules = definitionOf(definitions, variant, level);
    RHeadlessGame game(rules, board);
    const bool computer[2] = {true, true};
    Replay replay = beginReplay(game.field, true, variant, level, computer, 3, "test", 1'600'000'000'000);
    PlayOn(game, replay);
    return replay;
  }

  static ReplayProblem Read(const std::string& text) {
    Replay replay;
    return readReplay(text, replay);
  }

  // A text changed by hand with its check line made to fit again, as a forger would.
  static std::string Sealed(std::string text) {
    text.erase(text.rfind("check "));
    uint32_t hash = 2166136261u;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    char check[16];
    std::snprintf(check, sizeof check, "%08x", hash);
    return text + "check " + check + "\n";
  }
};

TEST_F(ReplayTest, AFinishedGameReadsBackAndPlaysToItsOwnEnd) {
  // A variant where the player picks, one where the shooters take turns, and a two-player one.
  for (const auto& [variant, level] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{6, 2}}) {
    SCOPED_TRACE("variant " + std::to_string(variant));
    const Replay recorded = Finished(variant, level, 4242);
    ASSERT_TRUE(recorded.ending);
    ASSERT_GT(recorded.shots.size(), 5u);
    const std::string text = writeReplay(recorded);

    Replay read;
    ASSERT_FALSE(readReplay(text, read));
    EXPECT_EQ(writeReplay(read), text);
    ASSERT_EQ(read.shots.size(), recorded.shots.size());
    for (size_t i = 0; i < read.shots.size(); ++i) ASSERT_EQ(read.shots[i].shot, recorded.shots[i].shot) << i;

    const ReplayRun run = runReplay(read, definitions);
    EXPECT_FALSE(run.problem);
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.shots, static_cast<int32_t>(recorded.shots.size()));
    EXPECT_EQ(run.scores[0], recorded.ending->scores[0]);
    EXPECT_EQ(run.scores[1], recorded.ending->scores[1]);
    EXPECT_EQ(run.board_digest, recorded.ending->board_digest);
  }
}

// A game taken up from a saved position records that position; its replay starts there and ends as the game did.
TEST_F(ReplayTest, AGameTakenUpFromASavedPositionReplaysFromIt) {
  rules = definitionOf(definitions, 2, 1);
  RHeadlessGame before(rules, 77);
  const bool people[2] = {false, false};
  Replay unused = beginReplay(before.field, true, 2, 1, people, 3, "test", 0);
  PlayOn(before, unused, 12);
  OConfig saved;
  before.field.save(saved);

  RHeadlessGame game(rules, 1);
  ASSERT_TRUE(game.field.load(saved));
  armIfIdle(game.field);
  Replay replay = beginReplay(game.field, false, 2, 1, people, 4, "test", 0);
  EXPECT_FALSE(replay.board);
  PlayOn(game, replay);
  ASSERT_TRUE(replay.ending);

  Replay read;
  ASSERT_FALSE(readReplay(writeReplay(replay), read));
  const ReplayRun run = runReplay(read, definitions);
  EXPECT_FALSE(run.problem);
  EXPECT_EQ(run.scores[0], replay.ending->scores[0]);
  EXPECT_EQ(run.board_digest, replay.ending->board_digest);
}

TEST_F(ReplayTest, AnUnfinishedReplayEndsAtTheBoardOfItsLastMove) {
  rules = definitionOf(definitions, 0, 0);
  RHeadlessGame game(rules, 5);
  const bool people[2] = {false, false};
  Replay replay = beginReplay(game.field, true, 0, 0, people, 3, "test", 0);
  PlayOn(game, replay, 6);
  OConfig now;
  game.field.save(now);
  const ReplayRun run = runReplay(replay, definitions);
  EXPECT_FALSE(run.problem);
  EXPECT_FALSE(run.finished);
  EXPECT_EQ(run.position, now.ToText());
}

TEST_F(ReplayTest, EveryCutOfAFileIsRefusedAsCutShort) {
  const std::string text = writeReplay(Finished(4, 0, 9));
  for (size_t length = 0; length < text.size(); ++length) {
    const ReplayProblem problem = Read(text.substr(0, length));
    ASSERT_EQ(problem.refusal, length < 16 ? ReplayRefusal::NotReplay : ReplayRefusal::Truncated) << length;
  }
}

TEST_F(ReplayTest, BadFilesAreRefusedWithTheirReason) {
  const Replay good = Finished(0, 2, 31);
  const std::string text = writeReplay(good);
  const auto changed = [&](auto change) {
    Replay r = good;
    change(r);
    return writeReplay(r);
  };
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t = text;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  const std::string recorded = changed([](Replay& r) { r.record = ReplayRecord{1'700'000'100'000, "Ann"}; });
  const auto forged = [](std::string t, const std::string& from, const std::string& to) {
    return Sealed(t.replace(t.find(from), from.size(), to));
  };
  std::string digitChanged = text;
  const size_t shotEnd = text.find('\n', text.find("\nshot ") + 1);
  digitChanged[shotEnd - 1] = text[shotEnd - 1] == '1' ? '2' : '1';
  struct Case {
    const char* what;
    std::string text;
    ReplayRefusal refusal;
  } cases[] = {
      {"not a replay", "hexorbia settings\nformat 1\n", ReplayRefusal::NotReplay},
      {"a later format", replaced("format 1", "format 2"), ReplayRefusal::FutureFormat},
      {"a digit changed", digitChanged, ReplayRefusal::Damaged},
      {"a speed out of range", changed([](Replay& r) { r.speed = 9; }), ReplayRefusal::Damaged},
      {"another rules version", changed([](Replay& r) { r.rules_version = kRulesVersion + 1; }),
       ReplayRefusal::OtherRules},
      {"other rule values", changed([](Replay& r) { r.rules_digest ^= 1; }), ReplayRefusal::OtherValues},
      {"a shot out of the shooter's range", changed([](Replay& r) { r.shots[3].shot.angle = 10.0; }),
       ReplayRefusal::DoesNotReplay},
      {"a shot after the end", changed([](Replay& r) { r.shots.push_back(r.shots.back()); }),
       ReplayRefusal::DoesNotReplay},
      {"another final score", changed([](Replay& r) { r.ending->scores[0] += 10; }), ReplayRefusal::DoesNotReplay},
      // Texts no game writes, each of which would hold the window up or overflow a sum of times.
      {"a record's name longer than the name entry takes", forged(recorded, " Ann\n", " Ann-and-Bea-also\n"),
       ReplayRefusal::Damaged},
      {"a megabyte of record name", forged(recorded, " Ann\n", " " + std::string(1 << 20, 'A') + "\n"),
       ReplayRefusal::Damaged},
      {"a program line longer than any version",
       forged(text, "program test\n", "program " + std::string(65, '1') + "\n"), ReplayRefusal::Damaged},
      {"the longest wait before a shot", changed([](Replay& r) { r.shots[1].ms = INT64_MAX; }), ReplayRefusal::Damaged},
      // Optional lines are read only in the forms a program writes them.
      {"an optional line without a value", forged(text, "speed 3\n", "speed 3\n+later\n"), ReplayRefusal::Damaged},
      {"an optional line twice", forged(text, "speed 3\n", "speed 3\n+later 1\n+later 2\n"),
       ReplayRefusal::Damaged},
      {"the aim guide's line in another form", forged(text, "speed 3\n", "speed 3\n+guide maybe\n"),
       ReplayRefusal::Damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Replay read;
    ReplayProblem problem = readReplay(c.text, read);
    if (!problem) problem = runReplay(read, definitions).problem;
    EXPECT_EQ(problem.refusal, c.refusal);
  }
  // A name as long as the name entry takes reads back; a longer one (never typed) is written held to it.
  Replay read;
  ASSERT_FALSE(readReplay(forged(recorded, " Ann\n", " Ann-and-Bea-too\n"), read));
  EXPECT_EQ(read.record->name, "Ann-and-Bea-too");
  ASSERT_FALSE(readReplay(changed([](Replay& r) { r.record = ReplayRecord{5, std::string(40, 'Z')}; }), read));
  EXPECT_EQ(read.record->name, std::string(15, 'Z'));
  // The refusals that name a place name the right one.
  EXPECT_EQ(readReplay(changed([](Replay& r) { r.speed = 9; }), read).line, 8);
  EXPECT_EQ(readReplay(replaced("format 1", "format 7"), read).found, 7);
  ASSERT_FALSE(readReplay(changed([](Replay& r) { r.shots[3].shot.angle = 10.0; }), read));
  EXPECT_EQ(runReplay(read, definitions).problem.shot, 4);
}

}  // namespace

// A later program's optional lines are skipped, kept when the replay is written back, and covered by the checksum;
// the aim guide's line is read. The replay plays as it did without them.
TEST_F(ReplayTest, OptionalLinesAreReadOrKeptAndCovered) {
  Replay good = Finished(2, 1, 41);
  good.guide_used = true;
  std::string text = writeReplay(good);
  ASSERT_NE(text.find("\n+guide used\n"), std::string::npos);
  text.replace(text.find("\nshot "), 1, "\n+hint 3 0.25\n");
  text.replace(text.find("\nresult "), 1, "\n+later words of a later program\n");
  text = Sealed(text);
  Replay read;
  ASSERT_FALSE(readReplay(text, read));
  EXPECT_TRUE(read.guide_used);
  EXPECT_EQ(read.other_lines, (std::vector<std::string>{"+hint 3 0.25", "+later words of a later program"}));
  EXPECT_FALSE(runReplay(read, definitions).problem);
  // Written back (as a record is marked), nothing is lost, and it reads the same again.
  Replay again;
  ASSERT_FALSE(readReplay(writeReplay(read), again));
  EXPECT_EQ(writeReplay(again), writeReplay(read));
  EXPECT_TRUE(again.guide_used);
  EXPECT_EQ(again.other_lines, read.other_lines);
  // A changed digit in an optional line is a damaged file like any other.
  std::string changed = text;
  changed[changed.find("+hint 3") + 6] = '4';
  EXPECT_EQ(Read(changed).refusal, ReplayRefusal::Damaged);
  // A replay without them has none.
  ASSERT_FALSE(readReplay(writeReplay(Finished(2, 1, 41)), again));
  EXPECT_FALSE(again.guide_used);
  EXPECT_TRUE(again.other_lines.empty());
}
