// File locations of the desktop: the game data found from the program, the player's private folder, the seed.
#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>

#include "build_settings.h"
#include "scratch_dir.h"

namespace fs = std::filesystem;

using Files = ScratchDir;

TEST_F(Files, GameDataBesideTheProgramOrInstalledOrTheWorkingDirectory) {
  fs::create_directories(dir_ / "build" / "bin");
  fs::create_directories(dir_ / "build" / "data");
  fs::create_directories(dir_ / "usr" / "bin");
  fs::create_directories(dir_ / "usr" / "share" / "hexorbia");
  const std::string built = (dir_ / "build" / "bin" / "hexorbia").string();
  const std::string installed = (dir_ / "usr" / "bin" / "hexorbia").string();

  // Folders without the definitions file are not the game's data.
  EXPECT_EQ(FindGameDataFolder(built), ".");
  EXPECT_EQ(FindGameDataFolder(installed), ".");
  EXPECT_EQ(FindGameDataFolder(""), ".");

  std::ofstream(dir_ / "build" / "data" / "main.dat") << "x";
  std::ofstream(dir_ / "usr" / "share" / "hexorbia" / "main.dat") << "x";
  EXPECT_EQ(fs::path(FindGameDataFolder(built)), dir_ / "build" / "data");
  EXPECT_EQ(fs::path(FindGameDataFolder(installed)), dir_ / "usr" / "share" / "hexorbia");

  // Debian's games layout: the program in games/, its data in share/games/.
  fs::create_directories(dir_ / "usr" / "share" / "games" / "hexorbia");
  std::ofstream(dir_ / "usr" / "share" / "games" / "hexorbia" / "main.dat") << "x";
  EXPECT_EQ(fs::path(FindGameDataFolder((dir_ / "usr" / "games" / "hexorbia").string())),
            dir_ / "usr" / "share" / "games" / "hexorbia");
}

TEST_F(Files, TheManualIsFoundFromTheProgramAsAFileAddress) {
  if (kManualAddress[0] != 0) GTEST_SKIP() << "this build opens " << kManualAddress;
  // An installed layout with characters an address must escape on the way.
  const fs::path games = dir_ / "my games 100%" / "usr" / "games";
  const std::string program = (games / "hexorbia").string();
  fs::create_directories(games);
  EXPECT_EQ(ManualAddress(program), "") << "no manual installed";
  EXPECT_EQ(ManualAddress(""), "");
  const fs::path manual = fs::weakly_canonical(games / kManualFromProgram);
  fs::create_directories(manual.parent_path());
  std::ofstream(manual) << "<html></html>";
  const std::string address = ManualAddress(program);
  EXPECT_EQ(address, FileAddress(manual.string()));
  EXPECT_EQ(address.find("file://" + dir_.string() + "/my%20games%20100%25/usr/"), 0u) << address;
  EXPECT_EQ(FileAddress("/a/b-c_d.e~f/\xC3\xA9t\xC3\xA9 #?&.html"),
            "file:///a/b-c_d.e~f/%C3%A9t%C3%A9%20%23%3F%26.html");
  // And back to the path the player can look for.
  EXPECT_EQ(PathOfFileAddress(address), manual.string());
  EXPECT_EQ(PathOfFileAddress("file://localhost/a%2fb%zz%4"), "/a/b%zz%4");
  for (const char* other : {"https://example.org/manual.html", "file://server/share/manual.html", "file:", ""}) {
    EXPECT_EQ(PathOfFileAddress(other), "") << other;
  }
}

TEST_F(Files, PlayerFolderUnderXdgDataHomeOrHomeIsPrivate) {
  const char* oldXdg = getenv("XDG_DATA_HOME");
  const char* oldHome = getenv("HOME");
  const std::string keptXdg = oldXdg ? oldXdg : "", keptHome = oldHome ? oldHome : "";

  setenv("XDG_DATA_HOME", (dir_ / "xdg" / "deep").c_str(), 1);
  EXPECT_EQ(fs::path(PlayerDataFolder()), dir_ / "xdg" / "deep" / "hexorbia");
  struct stat info {};
  ASSERT_EQ(stat((dir_ / "xdg" / "deep" / "hexorbia").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // An unset or relative XDG_DATA_HOME means ~/.local/share.
  for (const char* xdg : {static_cast<const char*>(nullptr), "relative/place"}) {
    if (xdg) setenv("XDG_DATA_HOME", xdg, 1); else unsetenv("XDG_DATA_HOME");
    setenv("HOME", (dir_ / "home").c_str(), 1);
    EXPECT_EQ(fs::path(PlayerDataFolder()), dir_ / "home" / ".local" / "share" / "hexorbia");
  }
  // A file in the way: no folder, and the caller keeps the settings beside the game.
  unsetenv("XDG_DATA_HOME");
  std::ofstream(dir_ / "blocked") << "x";
  setenv("HOME", (dir_ / "blocked").c_str(), 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(PlayerDataFolder(), "");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot create"), std::string::npos);

  if (oldXdg) setenv("XDG_DATA_HOME", keptXdg.c_str(), 1); else unsetenv("XDG_DATA_HOME");
  if (oldHome) setenv("HOME", keptHome.c_str(), 1); else unsetenv("HOME");
}

// The system's pad list comes first, the folder XDG_DATA_DIRS names first loaded last, the player's own file last
// of all; folders and files that are not there are passed over.
TEST_F(Files, PadMappingFilesFromTheSystemThenThePlayer) {
  const char* oldXdg = getenv("XDG_DATA_HOME");
  const char* oldDirs = getenv("XDG_DATA_DIRS");
  const std::string keptXdg = oldXdg ? oldXdg : "", keptDirs = oldDirs ? oldDirs : "";
  const auto make = [&](const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "# pads\n";
    return file.string();
  };
  const std::string local = make(dir_ / "local" / "SDL_GameControllerDB" / "gamecontrollerdb.txt");
  const std::string system = make(dir_ / "system" / "SDL_GameControllerDB" / "gamecontrollerdb.txt");
  const std::string own = make(dir_ / "home" / "hexorbia" / "gamecontrollerdb.txt");
  setenv("XDG_DATA_HOME", (dir_ / "home").c_str(), 1);
  setenv("XDG_DATA_DIRS", (dir_ / "local").string().append(":relative:").append((dir_ / "none").string()).append(":")
                              .append((dir_ / "system").string()).c_str(), 1);
  EXPECT_EQ(PadMappingFiles(), (std::vector<std::string>{system, local, own}));
  fs::remove(own);
  setenv("XDG_DATA_DIRS", (dir_ / "system").c_str(), 1);
  EXPECT_EQ(PadMappingFiles(), (std::vector<std::string>{system}));

  if (oldXdg) setenv("XDG_DATA_HOME", keptXdg.c_str(), 1); else unsetenv("XDG_DATA_HOME");
  if (oldDirs) setenv("XDG_DATA_DIRS", keptDirs.c_str(), 1); else unsetenv("XDG_DATA_DIRS");
}

// A file read whole is had up to its limit, and refused with the reason beyond it or when it is no regular file;
// a FIFO with no writer is refused at once rather than waited on.
TEST_F(Files, WholeSmallFilesAreHeldToTheirLimitAndToRegularFiles) {
  constexpr size_t kLimit = size_t{2} << 20;
  struct Case {
    const char* what;
    std::function<void(const std::string& file)> make;
    const char* problem;  // nullptr: read
  };
  const Case cases[] = {
      {"empty", [](const std::string& f) { Spit(f, ""); }, nullptr},
      {"at the limit", [](const std::string& f) { Spit(f, std::string(kLimit, 'x')); }, nullptr},
      {"a byte over", [](const std::string& f) { Spit(f, std::string(kLimit + 1, 'x')); }, "it is larger than 2 MB"},
      {"13 MB", [](const std::string& f) { Spit(f, std::string(13 << 20, 'x')); }, "it is larger than 2 MB"},
      {"a FIFO", [](const std::string& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, "it is not a regular file"},
      {"a folder", [](const std::string& f) { fs::create_directory(f); }, "it is not a regular file"},
      {"missing", [](const std::string&) {}, "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = Path("file");
    fs::remove_all(file);
    c.make(file);
    std::string bytes = "before", problem;
    auto reading = std::async(std::launch::async, [&] { return ReadWholeSmallFile(file, kLimit, bytes, problem); });
    if (reading.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
      // Gives the blocked open its writer, so that the test ends with its failure.
      ::close(::open(file.c_str(), O_WRONLY | O_NONBLOCK));
      reading.wait();
      ADD_FAILURE() << "the read blocked";
      continue;
    }
    EXPECT_EQ(reading.get(), c.problem == nullptr);
    if (c.problem) {
      EXPECT_EQ(problem, c.problem);
      EXPECT_EQ(bytes, "before") << "untouched";
    } else {
      EXPECT_EQ(bytes, Slurp(file));
    }
  }
}

TEST(Seed, DiffersFromLaunchToLaunch) {
  // Four equal draws from a real entropy source would be a one in 2^96 event.
  const uint32_t first = EntropySeed();
  bool differs = false;
  for (int i = 0; i < 3; ++i) differs = differs || EntropySeed() != first;
  EXPECT_TRUE(differs);
}

TEST(ProgramPathTest, NamesThisTestProgram) {
  EXPECT_NE(ProgramPath().find("test_platform"), std::string::npos);
}
