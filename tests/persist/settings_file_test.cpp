// The player's settings file: a first run, a good file, a damaged one set aside, a failed write told.
#include "persist/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "build_keys.h"
#include "persist/encrypted_file.h"
#include "scratch_dir.h"

using SettingsFile = ScratchDir;

TEST_F(SettingsFile, MissingReadAndDamaged) {
  const std::string path = Path("hexorbia.dat");
  std::string text = "unchanged";
  EXPECT_EQ(ReadSettingsFile(path, text, kSettingsKey), SettingsFileState::Missing);
  EXPECT_EQ(text, "unchanged");

  ASSERT_TRUE(WriteSettingsFile(path, "Game = {\n}\n", kSettingsKey));
  EXPECT_EQ(ReadSettingsFile(path, text, kSettingsKey), SettingsFileState::Read);
  EXPECT_EQ(text, "Game = {\n}\n");

  // One flipped byte: the file is kept aside, byte for byte, and the path is free for the next write.
  std::string damaged = Slurp(path);
  damaged[3] = static_cast<char>(damaged[3] ^ 1);
  Spit(path, damaged);
  text = "unchanged";
  testing::internal::CaptureStderr();
  EXPECT_EQ(ReadSettingsFile(path, text, kSettingsKey), SettingsFileState::Damaged);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("hexorbia.dat.bad"), std::string::npos);
  EXPECT_EQ(text, "unchanged");
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(Slurp(path + ".bad"), damaged);
  EXPECT_EQ(ReadSettingsFile(path, text, kSettingsKey), SettingsFileState::Missing);
}

TEST_F(SettingsFile, FailedWriteIsToldAndLeavesTheOldFile) {
  testing::internal::CaptureStderr();
  EXPECT_FALSE(WriteSettingsFile(Path("no-such-folder/hexorbia.dat"), "x", kSettingsKey));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("could not be written"), std::string::npos);

  // A folder standing where the file should go cannot be replaced by it.
  std::filesystem::create_directory(Path("hexorbia.dat"));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(WriteSettingsFile(Path("hexorbia.dat"), "x", kSettingsKey));
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(std::filesystem::is_directory(Path("hexorbia.dat")));
}
