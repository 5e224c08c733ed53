// Two copies of the game on one settings file: what each save leaves there when the other wrote meanwhile, and
// the lock that lets one copy write at a time.
#include "persist/settings_sync.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "build_keys.h"
#include "persist/clock.h"
#include "persist/config.h"
#include "persist/scores.h"
#include "persist/settings_file.h"
#include "persist/statistics.h"
#include "scratch_dir.h"

namespace {

// One copy of the game: its settings as it would write them, its table and what it remembers between saves.
struct Copy {
  // A copy started on the file's text; it writes the options given beside those it read, and what `repair` makes
  // of what it read.
  explicit Copy(const std::string& file, std::initializer_list<std::pair<const char*, int32_t>> defaults = {},
                const std::function<void(OConfig&)>& repair = nullptr) {
    settings.Parse(file);
    OConfig starting = settings;
    for (const auto& [key, value] : defaults) {
      if (!starting.Has(key)) starting.SetInt(key, value);
    }
    if (repair) repair(starting);
    sync.Start(settings, starting);
    settings = starting;
    scores.Read(settings);
    statistics.Read(settings);
  }
  // Saves at the given time (ms) over the file's text, which becomes the merged one.
  void Save(std::string& file, int64_t now) {
    OConfig theirs;
    theirs.Parse(file);
    file = sync.Merge(settings, scores, statistics, &theirs, now).ToText();
  }
  void Set(const std::string& key, int32_t value) { settings.SetInt(key, value); }
  void Move(int32_t cell) {
    settings.SetInt("field.cell", cell);
    sync.GameChanged();
  }

  OConfig settings;
  TScoresTable scores;
  TStatistics statistics;
  SettingsSync sync{[](const std::string& key) { return key.starts_with("field."); }};
};

int32_t Value(const std::string& file, const std::string& key) {
  OConfig settings;
  settings.Parse(file);
  return settings.GetInt(key, -1);
}

const std::string kStart = "Game = {\n\tOptions = {\n\t\tLevel=0\n\t\tSound=1\n\t}\n}\nfield = {\n\tcell=0\n}\n";

}  // namespace

TEST(SettingsSync, TheCopyThatChangedAnOptionLastWins) {
  std::string file = kStart;
  Copy a(file), b(file);
  a.Set("Game.Options.Level", 2);
  a.Save(file, 100);
  b.Set("Game.Options.Sound", 0);
  b.Save(file, 200);
  EXPECT_EQ(Value(file, "Game.Options.Level"), 2) << "B never touched the level";
  EXPECT_EQ(Value(file, "Game.Options.Sound"), 0);
  a.Save(file, 300);
  EXPECT_EQ(Value(file, "Game.Options.Sound"), 0) << "A saving again does not bring its old sound back";

  // Both change the level: the later change wins, also when its copy's clock lags behind.
  a.Set("Game.Options.Level", 1);
  a.Save(file, 400);
  b.Set("Game.Options.Level", 3);
  b.Save(file, 50);
  a.Save(file, 500);
  EXPECT_EQ(Value(file, "Game.Options.Level"), 3);

  // A copy started later reads the times back and overrides nothing it did not change.
  Copy c(file);
  a.Set("Game.Options.Level", 4);
  a.Save(file, 600);
  c.Save(file, 700);
  EXPECT_EQ(Value(file, "Game.Options.Level"), 4);
  EXPECT_EQ(Value(file, "Game.Options.Sound"), 0);
}

TEST(SettingsSync, WhatACopyFoundOrAddedCountsRightly) {
  // A value the copy repaired when it started counts as its change; an option its file lacked, left at its
  // default, does not override another copy's choice, while a change of such an option does; a key only the file
  // has stays.
  std::string file = "Game = {\n\tOptions = {\n\t\tLevel=99\n\t}\n}\n";
  Copy a(file, {{"Game.Options.AimGuide", 0}, {"Game.Options.Speed", 3}});
  Copy b(file, {{"Game.Options.AimGuide", 0}, {"Game.Options.Speed", 3}});
  a.Set("Game.Options.Level", 0);
  a.Set("Game.Options.Speed", 5);
  b.Set("Game.Options.AimGuide", 1);
  b.Set("Game.Future", 7);
  b.Save(file, 100);
  a.Save(file, 200);
  EXPECT_EQ(Value(file, "Game.Options.Level"), 0);
  EXPECT_EQ(Value(file, "Game.Options.AimGuide"), 1);
  EXPECT_EQ(Value(file, "Game.Options.Speed"), 5);
  EXPECT_EQ(Value(file, "Game.Future"), 7);
}

// What a copy repaired when it started (an option out of range, a saved game it refused and left out) reaches the
// file at its next write, though it made no move; another copy's change since wins.
TEST(SettingsSync, WhatACopyRepairedAtStartIsWrittenUnlessChangedSince) {
  const std::string found = "Game = {\n\tOptions = {\n\t\tLevel=99\n\t}\n}\nfield = {\n\tcell=99\n\tsaved=1\n}\n";
  const auto repair = [](OConfig& s) {
    s.SetInt("Game.Options.Level", 0);
    s.Remove("field.cell");
    s.SetInt("field.saved", 0);
  };
  std::string file = found;
  Copy a(file, {}, repair);
  a.Save(file, 100);
  EXPECT_EQ(Value(file, "Game.Options.Level"), 0);
  EXPECT_EQ(Value(file, "field.saved"), 0);
  EXPECT_EQ(Value(file, "field.cell"), -1) << "the refused game is gone";

  file = found;
  Copy b(file, {}, repair), c(file);
  c.Set("Game.Options.Level", 2);
  c.Move(7);
  c.Save(file, 50);
  b.Save(file, 100);
  EXPECT_EQ(Value(file, "Game.Options.Level"), 2);
  EXPECT_EQ(Value(file, "field.cell"), 7) << "C's game, saved after B started, stays";
  EXPECT_EQ(Value(file, "field.saved"), 1);
}

TEST(SettingsSync, TheGameOfTheLastMoveIsKeptWhole) {
  std::string file = kStart;
  Copy a(file), b(file);
  b.Move(1);
  b.settings.SetInt("field.board", 42);
  b.Save(file, 100);
  a.Save(file, 200);
  EXPECT_EQ(Value(file, "field.cell"), 1) << "A made no move: B's game stays";
  EXPECT_EQ(Value(file, "field.board"), 42);

  a.Move(5);
  a.Save(file, 300);
  EXPECT_EQ(Value(file, "field.cell"), 5);
  EXPECT_EQ(Value(file, "field.board"), -1) << "A's game has no board number, and B's is not mixed in";

  // B ends with no game in progress but moved last before A: A's game stays.
  b.settings.SetInt("field.saved", 0);
  b.Save(file, 400);
  EXPECT_EQ(Value(file, "field.cell"), 5);
}

TEST(SettingsSync, RecordsOfBothCopiesMeetInTheFile) {
  std::string file = kStart;
  Copy a(file), b(file);
  a.scores.AddRecord("1-2-126\tAnn\t0\t500", false, 100);
  a.Save(file, 100);
  b.scores.AddRecord("1-2-126\tBob\t0\t400", false, 150);
  b.Save(file, 200);
  a.Save(file, 300);
  TScoresTable kept;
  OConfig settings;
  settings.Parse(file);
  kept.Read(settings);
  EXPECT_EQ(kept.ToText(), "1-2-126\tAnn\t0\t500\n1-2-126\tBob\t0\t400\n");
  // Each copy's table now shows both.
  EXPECT_EQ(a.scores.ToText(), kept.ToText());
  EXPECT_EQ(b.scores.ToText(), kept.ToText());

  // A clear by B wins over A's older record; A's record entered after the clear stays.
  b.scores.RemoveList("0", 350);
  b.Save(file, 350);
  a.scores.AddRecord("1-2-126\tCid\t0\t300", false, 360);
  a.Save(file, 400);
  EXPECT_EQ(a.scores.ToText(), "1-2-126\tCid\t0\t300\n");
}

// The statistics in the file as a fresh copy would read them.
ListFigures FiguresInFile(const std::string& file, const StatsList& list) {
  OConfig settings;
  settings.Parse(file);
  TStatistics statistics;
  statistics.Read(settings);
  return statistics.Figures(list);
}

ListFigures Figures(int64_t played, int64_t won, int64_t total, int32_t best, int64_t shots, int32_t fallen) {
  ListFigures f;
  f.played = played;
  f.won = won;
  f.total_score = total;
  f.best_score = best;
  f.shots = shots;
  f.most_fallen = fallen;
  return f;
}

constexpr StatsList kClassic{0, 0, Opponent::None};
constexpr StatsList kHalvesAgainstComputer{6, 0, Opponent::Computer};

TEST(SettingsSync, StatisticsOfBothCopiesAddUpAndNoGameIsCountedTwice) {
  std::string file = kStart;
  Copy a(file), b(file);
  a.statistics.Count(kClassic, {500, true, 20, 3}, 100);
  a.Save(file, 110);
  a.Save(file, 120);
  b.statistics.Count(kClassic, {300, false, 30, 7}, 130);
  b.statistics.Count(kHalvesAgainstComputer, {900, true, 12, 1}, 135);
  b.Save(file, 140);
  a.statistics.Count(kClassic, {100, false, 10, 0}, 150);
  a.Save(file, 160);
  b.Save(file, 170);
  a.Save(file, 180);
  const ListFigures classic = Figures(3, 1, 900, 500, 60, 7);
  EXPECT_EQ(FiguresInFile(file, kClassic), classic);
  EXPECT_EQ(FiguresInFile(file, kHalvesAgainstComputer), Figures(1, 1, 900, 900, 12, 1));
  // Each copy now shows what the file holds.
  EXPECT_EQ(a.statistics.Figures(kClassic), classic);
  EXPECT_EQ(b.statistics.Figures(kClassic), classic);
  // A third copy reading the file and saving adds nothing.
  Copy c(file);
  c.Save(file, 190);
  EXPECT_EQ(FiguresInFile(file, kClassic), classic);
}

TEST(SettingsSync, AClearOfStatisticsWinsOverGamesBeforeItWhereverTheyWereCounted) {
  std::string file = kStart;
  Copy a(file), b(file);
  a.statistics.Count(kClassic, {500, true, 20, 3}, 100);
  a.statistics.Count(kHalvesAgainstComputer, {900, true, 12, 1}, 100);
  a.Save(file, 110);
  // A counts a game and another after B's clear, saving only after both: the first goes with the clear.
  a.statistics.Count(kClassic, {300, false, 30, 7}, 200);
  b.statistics.ClearList(kClassic);
  b.Save(file, 300);
  a.statistics.Count(kClassic, {100, false, 10, 0}, 400);
  a.Save(file, 500);
  EXPECT_EQ(FiguresInFile(file, kClassic), Figures(1, 0, 100, 100, 10, 0));
  EXPECT_EQ(FiguresInFile(file, kHalvesAgainstComputer), Figures(1, 1, 900, 900, 12, 1)) << "only the list named";

  // A clears in turn: B's game, saved before, goes; B's next game stays.
  b.statistics.Count(kClassic, {50, false, 5, 0}, 550);
  b.Save(file, 560);
  a.statistics.ClearList(kClassic);
  EXPECT_TRUE(a.statistics.Figures(kClassic).Empty());
  a.Save(file, 600);
  b.statistics.Count(kClassic, {70, true, 7, 2}, 700);
  b.Save(file, 710);
  EXPECT_EQ(FiguresInFile(file, kClassic), Figures(1, 1, 70, 70, 7, 2));
  EXPECT_EQ(FiguresInFile(file, kHalvesAgainstComputer), Figures(1, 1, 900, 900, 12, 1));
}

// A time in the file far beyond the clock is no time the game wrote: dropped, it neither keeps this copy's game,
// options, records and statistics out of the file, nor overflows the times that follow it.
TEST(SettingsSync, TimesBeyondTheClockAreDropped) {
  for (const std::string stamp : {"9223372036854775807", "4102444800000", "-9223372036854775807", "soon"}) {
    SCOPED_TRACE(stamp);
    OConfig found;
    found.Parse(kStart);
    found.SetString("Game.Sync.Game", stamp);
    found.SetString("Game.Sync.Options", "Game.Options.Level\t" + stamp + "\n");
    found.SetString("Game.Scores.Cleared", "0\t" + stamp + "\n");
    found.SetString("Game.Statistics.Cleared", "0\t" + stamp + "\n600 person\t" + stamp + "\n");
    std::string file = found.ToText();
    Copy a(file);
    const int64_t now = WallClockMs();
    a.Move(5);
    a.Set("Game.Options.Level", 2);
    a.scores.AddRecord("1-2-126\tAnn\t0\t500", false, now);
    a.statistics.Count(kClassic, {500, true, 20, 3}, now);
    a.statistics.ClearList({6, 0, Opponent::Person});
    a.Save(file, now);
    EXPECT_EQ(Value(file, "field.cell"), 5);
    EXPECT_EQ(Value(file, "Game.Options.Level"), 2);
    OConfig written;
    written.Parse(file);
    EXPECT_EQ(written.GetString("Game.Scores.Table", ""), "1-2-126\tAnn\t0\t500\n");
    EXPECT_EQ(FiguresInFile(file, kClassic).played, 1);
    EXPECT_EQ(written.GetString("Game.Sync.Game", ""), std::to_string(now));
    EXPECT_EQ(written.GetString("Game.Statistics.Cleared", ""), "600 person\t" + std::to_string(now) + "\n");

    // The next copy to save, later, still comes after.
    Copy b(file);
    b.Move(6);
    b.Save(file, now + 1);
    EXPECT_EQ(Value(file, "field.cell"), 6);
  }
}

TEST(SettingsSync, ACopyAloneWritesWhatOlderProgramsRead) {
  // With no file to meet, the merged settings are this copy's own, plus the times older programs ignore.
  Copy a(kStart);
  a.Set("Game.Options.Level", 2);
  a.scores.AddRecord("1-2-126\tAnn\t0\t500", false, 100);
  OConfig merged = a.sync.Merge(a.settings, a.scores, a.statistics, nullptr, 100);
  for (const auto& [key, value] : a.settings.Values()) EXPECT_EQ(merged.Values().at(key), value) << key;
  for (const auto& [key, value] : merged.Values()) {
    EXPECT_TRUE(a.settings.Has(key) || key.starts_with("Game.Sync.") || key.starts_with("Game.Scores.") ||
                key.starts_with("Game.Statistics."))
        << key;
  }
  EXPECT_EQ(merged.GetString("Game.Scores.Table", ""), "1-2-126\tAnn\t0\t500\n");
}

using SharedSettings = ScratchDir;

// A copy that finds another writing waits only as long as it was told, says so once, and writes once it can;
// the temporary files of writes killed before their rename go.
TEST_F(SharedSettings, OneCopyWritesAtATime) {
  SharedSettingsFile file(Path("hexorbia.dat"), kSettingsKey);
  Spit(Path("hexorbia.dat.tmp-Ab12Cd"), "left by a kill");
  const int other = ::open(Path("hexorbia.dat.lock").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);

  int merges = 0;
  const auto merge = [&](const std::string* now) {
    ++merges;
    return (now ? *now : std::string()) + "a=" + std::to_string(merges) + "\n";
  };
  testing::internal::CaptureStderr();
  EXPECT_EQ(file.Write(merge, 5), SettingsWrite::Busy);
  EXPECT_EQ(file.Write(merge, 0), SettingsWrite::Busy);
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("another copy of the game"), std::string::npos);
  EXPECT_EQ(told.find("another copy of the game"), told.rfind("another copy of the game")) << "said once";
  EXPECT_EQ(merges, 0);
  EXPECT_FALSE(std::filesystem::exists(Path("hexorbia.dat")));

  ::close(other);
  EXPECT_EQ(file.Write(merge, 0), SettingsWrite::Written);
  EXPECT_EQ(file.Write(merge, 0), SettingsWrite::Written);
  std::string text;
  ASSERT_EQ(file.Read(text), SettingsFileState::Read);
  EXPECT_EQ(text, "a=1\na=2\n") << "the second write merged with the first";
  EXPECT_FALSE(std::filesystem::exists(Path("hexorbia.dat.tmp-Ab12Cd")));
}
