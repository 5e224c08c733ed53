// The player's settings file: a first run, a good file, damaged ones kept aside and never over each other, one
// that cannot be read left alone, a failed write told.
#include "persist/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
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

// A text that deciphers but does not read to its end would be written back cut short: it is damage like any other.
// Each damaged file takes a name of its own, so no file kept aside is ever replaced.
TEST_F(SettingsFile, EveryDamagedFileIsKeptAsideUnderANameOfItsOwn) {
  const std::string path = Path("hexorbia.dat");
  const std::string good = "Game = {\n\tOptions = {\n\t\tLevel=1\n\t}\n}\n";
  struct Case { const char* what; std::string file; const char* says; };
  const Case cases[] = {
      {"NUL at the start", EncodeEncryptedFile(std::string(1, '\0') + good, kSettingsKey), "damaged"},
      {"NUL in the middle", EncodeEncryptedFile(good.substr(0, 12) + '\0' + good.substr(12), kSettingsKey),
       "damaged"},
      {"NUL at the end", EncodeEncryptedFile(good + '\0', kSettingsKey), "damaged"},
      {"a text that stops early", EncodeEncryptedFile("a=1\n= 2\nb=3\n", kSettingsKey), "damaged"},
      {"a flipped byte", std::string(EncodeEncryptedFile(good, kSettingsKey)).replace(3, 1, "?"), "damaged"},
      {"too large", std::string(static_cast<size_t>(kMaxEncryptedFileSize) + 1, 'x'), "too large"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    Spit(path, c.file);
    std::string text = "unchanged";
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReadSettingsFile(path, text, kSettingsKey), SettingsFileState::Damaged);
    const std::string told = testing::internal::GetCapturedStderr();
    const std::string aside = path + ".bad" + (i == 0 ? std::string() : "-" + std::to_string(i + 1));
    EXPECT_NE(told.find(c.says), std::string::npos) << told;
    EXPECT_NE(told.find(aside + " "), std::string::npos) << told;
    EXPECT_EQ(text, "unchanged");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(Slurp(aside), c.file);
  }
  // Every earlier one is still there, as it was.
  EXPECT_EQ(Slurp(path + ".bad"), cases[0].file);
  EXPECT_EQ(Slurp(path + ".bad-3"), cases[2].file);
}

// A file that cannot be read says why, stays where and as it is, and is never written over: the copy that found it
// so keeps nothing in it. root reads any file, so the files are read by a child that is nobody, in a folder nobody
// may write to (and would need to for any write).
TEST_F(SettingsFile, AFileThatCannotBeReadIsLeftAloneAndNotWrittenOver) {
  const std::string sealed = EncodeEncryptedFile("Game = {\n\tOptions = {\n\t\tLevel=1\n\t}\n}\n", kSettingsKey);
  Spit(Path("locked.dat"), sealed);
  ::chmod(Path("locked.dat").c_str(), 0);
  ASSERT_EQ(::mkfifo(Path("fifo.dat").c_str(), 0666), 0);
  ::chmod(Path("fifo.dat").c_str(), 0666);
  std::filesystem::create_directory(Path("folder.dat"));
  ::chmod(dir_.c_str(), 0777);
  struct Case { const char* name; const char* says; };
  for (const Case& c : {Case{"locked.dat", "permission denied"}, Case{"fifo.dat", "not a regular file"},
                        Case{"folder.dat", "not a regular file"}}) {
    SCOPED_TRACE(c.name);
    const std::string told = Path(std::string(c.name) + ".told");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(100);
      if (std::freopen(told.c_str(), "w", stderr) == nullptr) ::_exit(101);
      SharedSettingsFile file(Path(c.name), kSettingsKey);
      std::string text = "unchanged";
      const bool unreadable = file.Read(text) == SettingsFileState::Unreadable && text == "unchanged";
      const bool refused = file.Write([](const std::string*) { return std::string("a=1\n"); }, 0) ==
                           SettingsWrite::Failed;
      std::fflush(stderr);
      ::_exit(unreadable && refused ? 0 : 102);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string words = Slurp(told);
    EXPECT_NE(words.find(c.says), std::string::npos) << words;
    EXPECT_EQ(words.find('\n'), words.size() - 1) << "said once: " << words;
    EXPECT_FALSE(std::filesystem::exists(Path(std::string(c.name) + ".bad")));
  }
  EXPECT_EQ(Slurp(Path("locked.dat")), sealed);
  EXPECT_TRUE(std::filesystem::is_fifo(Path("fifo.dat")));
  EXPECT_TRUE(std::filesystem::is_empty(Path("folder.dat")));
}
