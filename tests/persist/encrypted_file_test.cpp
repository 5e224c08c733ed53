// Enciphered data files: sizes, read-back, rejection of foreign or damaged files, all-or-nothing writes.
#include "persist/encrypted_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "build_keys.h"
#include "scratch_dir.h"

using EncryptedFile = ScratchDir;

TEST_F(EncryptedFile, SizesAndRoundTrip) {
  struct Case { std::string text; size_t size; };
  const std::string settings = "Game = {\n\tOptions = {\n\t\tLevel=2\n\t}\n}\n";
  for (const Case& c : {Case{"", 12}, Case{"1234567", 12}, Case{"12345678", 20}, Case{"123456789", 20},
                        Case{std::string("a\0b\xff", 4), 12}, Case{settings, settings.size() / 8 * 8 + 12}}) {
    const std::string path = Path("f.dat");
    ASSERT_TRUE(WriteEncryptedFile(path.c_str(), c.text, kSettingsKey));
    EXPECT_EQ(Slurp(path).size(), c.size) << c.text;
    std::string back = "old";
    ASSERT_TRUE(ReadEncryptedFile(path.c_str(), back, kSettingsKey));
    EXPECT_EQ(back, c.text);
  }
  // The empty text's checksum is that of nothing: four zero bytes.
  ASSERT_TRUE(WriteEncryptedFile(Path("e.dat").c_str(), "", kSettingsKey));
  EXPECT_EQ(Slurp(Path("e.dat")).substr(8), std::string(4, '\0'));
}

// The folder synced after the rename is the working folder for a bare file name.
TEST_F(EncryptedFile, ABareFileNameIsWrittenInTheWorkingFolder) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  const bool written = WriteEncryptedFile("bare.dat", "Level=1\n", kSettingsKey);
  std::filesystem::current_path(before);
  ASSERT_TRUE(written);
  std::string text;
  ASSERT_TRUE(ReadEncryptedFile(Path("bare.dat").c_str(), text, kSettingsKey));
  EXPECT_EQ(text, "Level=1\n");
}

TEST_F(EncryptedFile, RejectsForeignDamagedAndMissingFiles) {
  const std::string path = Path("hexorbia.dat");
  ASSERT_TRUE(WriteEncryptedFile(path.c_str(), "Game = {\n\tSound=1\n}\n", kSettingsKey));
  const std::string good = Slurp(path);
  std::string text = "unchanged";
  EXPECT_FALSE(ReadEncryptedFile(path.c_str(), text, kDefinitionsKey));
  for (size_t i = 0; i < good.size(); ++i) {
    std::string bad = good;
    bad[i] = static_cast<char>(bad[i] ^ 0x10);
    Spit(path, bad);
    EXPECT_FALSE(ReadEncryptedFile(path.c_str(), text, kSettingsKey)) << "byte " << i;
  }
  Spit(path, good.substr(0, good.size() - 1));
  EXPECT_FALSE(ReadEncryptedFile(path.c_str(), text, kSettingsKey));
  EXPECT_FALSE(ReadEncryptedFile(Path("missing.dat").c_str(), text, kSettingsKey));
  Spit(path, "abc");
  EXPECT_FALSE(ReadEncryptedFile(path.c_str(), text, kSettingsKey));
  EXPECT_EQ(text, "unchanged");
}

TEST_F(EncryptedFile, FilesWithoutAWholeBlock) {
  const std::string path = Path("short.dat");
  std::string text = "x";
  Spit(path, std::string("\x01\x02\x03") + std::string(4, '\0'));
  EXPECT_TRUE(ReadEncryptedFile(path.c_str(), text, kSettingsKey));
  EXPECT_EQ(text, "");
  Spit(path, std::string(7, '\0') + "\x01");
  EXPECT_FALSE(ReadEncryptedFile(path.c_str(), text, kSettingsKey));
}

// Whatever stands at the path, reading it never blocks and always says why it was not read; the text is kept.
TEST_F(EncryptedFile, FilesThatCannotBeReadSayWhy) {
  using Error = FileRead::Error;
  Spit(Path("huge.dat"), std::string(static_cast<size_t>(kMaxEncryptedFileSize) + 1, '\0'));
  Spit(Path("damaged.dat"), "not enciphered at all");
  ::chmod(Path("damaged.dat").c_str(), 0644);
  ::chmod(Path("huge.dat").c_str(), 0644);
  Spit(Path("locked.dat"), EncodeEncryptedFile("Level=1\n", kSettingsKey));
  ::chmod(Path("locked.dat").c_str(), 0);
  ASSERT_EQ(::mkfifo(Path("fifo.dat").c_str(), 0600), 0);
  ::chmod(Path("fifo.dat").c_str(), 0666);
  std::filesystem::create_directory(Path("folder.dat"));
  ::chmod(dir_.c_str(), 0711);
  struct Case { const char* name; Error error; const char* reason; };
  for (const Case& c : {Case{"huge.dat", Error::TooLarge, "too large"}, Case{"damaged.dat", Error::Damaged, "damaged"},
                        Case{"missing.dat", Error::Missing, "no such file"},
                        Case{"fifo.dat", Error::NotAFile, "not a regular file"},
                        Case{"folder.dat", Error::NotAFile, "not a regular file"},
                        Case{"locked.dat", Error::Denied, "permission denied"}}) {
    // root reads any file, so the files are read by a child that is nobody, in a folder nobody may enter.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(100);
      std::string text = "unchanged";
      const FileRead read = ReadEncryptedFile(Path(c.name).c_str(), text, kSettingsKey);
      ::_exit(text == "unchanged" && std::string(read.reason()) == c.reason ? static_cast<int>(read.error) : 101);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << c.name;
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(c.error)) << c.name;
  }
}

// A save that cannot be completed (here the disk refuses to grow the file) must leave the old file whole.
TEST_F(EncryptedFile, FailedWriteKeepsThePreviousFile) {
  const std::string path = Path("hexorbia.dat");
  ASSERT_TRUE(WriteEncryptedFile(path.c_str(), "Level=1\n", kSettingsKey));

  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  small.rlim_cur = 64;
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = WriteEncryptedFile(path.c_str(), std::string(4096, 'x'), kSettingsKey);
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  std::string text;
  ASSERT_TRUE(ReadEncryptedFile(path.c_str(), text, kSettingsKey));
  EXPECT_EQ(text, "Level=1\n");
  // Nothing but the file is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 1);

  // A temporary file that cannot even be created beside the old one (its name would be too long for the
  // folder) fails the same way.
  const std::string longest = Path(std::string(255, 'x'));
  ASSERT_TRUE(WriteEncryptedFile(longest.c_str(), "Level=1\n", kSettingsKey) == false);
  Spit(longest, EncodeEncryptedFile("Level=1\n", kSettingsKey));
  EXPECT_FALSE(WriteEncryptedFile(longest.c_str(), "Level=2\n", kSettingsKey));
  ASSERT_TRUE(ReadEncryptedFile(longest.c_str(), text, kSettingsKey));
  EXPECT_EQ(text, "Level=1\n");
}
