// The statistics as the settings file keeps them: what a damaged or hand-edited text leaves, and an older file.
#include "persist/statistics.h"

#include <gtest/gtest.h>

#include "persist/config.h"

namespace {

TEST(Statistics, ReadKeepsTheListsThatReadAndDropsTheRest) {
  OConfig settings;
  settings.SetString("Game.Statistics.Lists",
                     "2\t4\t1\t900\t500\t80\t6\n"           // the first variant at master: kept
                     "601 computer\t2\t2\t10\t9\t3\t1\n"    // a two-player list with its opponent: kept
                     "601\t1\t0\t1\t1\t1\t0\n"              // a two-player list without one
                     "1 person\t1\t0\t1\t1\t1\t0\n"         // a one-player list with one
                     "100\t1\t2\t1\t1\t1\t0\n"              // more games won than played
                     "101\t-1\t0\t1\t1\t1\t0\n"             // a negative count
                     "900\t1\t0\t1\t1\t1\t0\n"              // no such variant
                     "102\t1\t0\t1\t1\t1\n"                 // a figure missing
                     "200\t1\t0\t1\t99999999999\t1\t0\n");  // a best score beyond any score
  settings.SetString("Game.Statistics.Cleared", "2\tsoon\n");
  TStatistics statistics;
  statistics.Read(settings);
  const ListFigures master = statistics.Figures({0, 2, Opponent::None});
  EXPECT_EQ(master.played, 4);
  EXPECT_EQ(master.won, 1);
  EXPECT_EQ(master.AverageScore(), 225);
  EXPECT_EQ(master.most_fallen, 6);
  EXPECT_EQ(statistics.Figures({6, 1, Opponent::Computer}).played, 2);
  for (const StatsList list : {StatsList{6, 1, Opponent::None}, StatsList{0, 1, Opponent::None},
                               StatsList{0, 1, Opponent::Person}, StatsList{1, 0, Opponent::None},
                               StatsList{1, 1, Opponent::None}, StatsList{1, 2, Opponent::None},
                               StatsList{2, 0, Opponent::None}}) {
    EXPECT_TRUE(statistics.Figures(list).Empty()) << list.Key();
  }

  // Written back, only what read is there; a file of an older program, without the keys, has no figures.
  OConfig written;
  statistics.Write(written);
  EXPECT_EQ(written.GetString("Game.Statistics.Lists", ""), "2\t4\t1\t900\t500\t80\t6\n601 computer\t2\t2\t10\t9\t3\t1\n");
  EXPECT_EQ(written.GetString("Game.Statistics.Cleared", ""), "");
  OConfig older;
  older.SetString("Game.Scores.Table", "");
  TStatistics none;
  none.Read(older);
  EXPECT_TRUE(none.Figures({0, 0, Opponent::None}).Empty());
  EXPECT_EQ(older.error, 0) << "a missing list is no error of the file";
}

}  // namespace
