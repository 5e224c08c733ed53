// The choice of language from the locale variables, the numbers and dates of each language, and the program's
// catalogue falling back to English text by text.
#include "lang/language.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <set>

#include "lang/catalogue.h"
#include "lang/tr.h"
#include "mo_writer.h"

namespace {

namespace fs = std::filesystem;

TEST(Language, ChosenFromTheVariablesInGettextsOrder) {
  const std::set<std::string> installed = {"de", "fr", "es", "pt_BR"};
  const auto available = [&](const std::string& name) { return installed.count(name) > 0; };
  struct Case {
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* chosen;
  };
  const Case cases[] = {
      {"de", nullptr, nullptr, "C", "de"},                 // LANGUAGE alone, on a system that has only C
      {"de", "C.UTF-8", nullptr, nullptr, "de"},
      {nullptr, "fr_FR.UTF-8", "es_ES.UTF-8", "de_DE.UTF-8", "fr"},
      {"", "", "es_ES.UTF-8@euro", "de_DE.UTF-8", "es"},
      {nullptr, nullptr, nullptr, "de_AT.UTF-8", "de"},    // a territory falls back to its language
      {nullptr, nullptr, nullptr, "pt_BR.UTF-8", "pt_BR"}, // unless its own catalogue is there
      {"sv:it:es", nullptr, nullptr, "de_DE", "es"},       // the first language of the list that is there
      {"en:de", nullptr, nullptr, nullptr, ""},            // English first is English
      {"fr:en", nullptr, nullptr, nullptr, "fr"},
      {nullptr, nullptr, nullptr, "xx_YY.UTF-8", ""},      // unknown: English
      {nullptr, nullptr, nullptr, "C", ""},
      {nullptr, nullptr, nullptr, "POSIX", ""},
      {nullptr, nullptr, nullptr, nullptr, ""},
      {nullptr, nullptr, nullptr, "../../etc/de", ""},     // no way out of the locale folder
      {":::", nullptr, nullptr, "de", "de"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lang::ChooseLanguage(lang::WantedLocales(c.language, c.lcAll, c.lcMessages, c.lang), available),
              c.chosen)
        << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-") << " "
        << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
  }
  EXPECT_EQ(lang::CatalogueNames("de_AT.UTF-8@euro"),
            (std::vector<std::string>{"de_AT@euro", "de_AT", "de@euro", "de"}));
}

// A locale folder of its own holding a catalogue "xx" for the program-wide lookups.
class ProgramCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("hexorbia-lang-" + std::to_string(getpid()));
    fs::create_directories(folder / "xx" / "LC_MESSAGES");
    std::ofstream(lang::CatalogueFile(folder.string(), "xx"), std::ios::binary)
        << lang_test::MoBytes({{"Options", "Optionen"},
                               {"Board {number}", "Brett"},  // broken: its number is lost
                               {"Demo", ""},                 // broken: empty
                               {"thousands separator\4,", "."},
                               {"date\4D MON YYYY", "DD.MM.YYYY"},
                               {"month\4Dec", "Dez."}});
  }
  void TearDown() override {
    lang::UseEnglish();
    fs::remove_all(folder);
  }
  fs::path folder;
};

TEST_F(ProgramCatalogue, EveryTextFallsBackToEnglishOnItsOwn) {
  ASSERT_TRUE(lang::UseLanguage(folder.string(), "xx"));
  EXPECT_EQ(lang::CurrentLanguage(), "xx");
  EXPECT_STREQ(lang::Tr("Options"), "Optionen");
  EXPECT_STREQ(lang::Tr("Pick Game"), "Pick Game") << "missing";
  EXPECT_STREQ(lang::Tr("Demo"), "Demo") << "empty in the catalogue";
  EXPECT_EQ(lang::Fill(lang::Tr("Board {number}"), {{"number", "42"}}), "Board 42") << "broken in the catalogue";

  EXPECT_FALSE(lang::UseLanguage(folder.string(), "yy"));
  EXPECT_EQ(lang::CurrentLanguage(), "");
  EXPECT_STREQ(lang::Tr("Options"), "Options");
}

TEST_F(ProgramCatalogue, TheEnvironmentChoosesAmongTheInstalledCatalogues) {
  const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::pair<std::string, std::string>> kept;
  for (const char* name : names) {
    if (const char* v = std::getenv(name)) kept.emplace_back(name, v);
    unsetenv(name);
  }
  setenv("LANG", "C", 1);
  setenv("LANGUAGE", "xx_XX", 1);
  EXPECT_EQ(lang::UseLanguageFromEnvironment(folder.string()), "xx");
  EXPECT_STREQ(lang::Tr("Options"), "Optionen");
  setenv("LANGUAGE", "zz", 1);
  EXPECT_EQ(lang::UseLanguageFromEnvironment(folder.string()), "");
  EXPECT_STREQ(lang::Tr("Options"), "Options");
  for (const char* name : names) unsetenv(name);
  for (const auto& [name, value] : kept) setenv(name.c_str(), value.c_str(), 1);
}

// A catalogue beyond any real one's size, or a file that is no regular file, is refused with the reason and the
// game speaks English; none of them holds the game up (a FIFO with no writer would block a plain open for ever).
// A catalogue of exactly the largest size is still read.
TEST_F(ProgramCatalogue, OversizedAndSpecialCataloguesAreRefusedForEnglish) {
  const std::string good = lang_test::MoBytes({{"Options", "Optionen"}});
  // A real catalogue with unused bytes after its strings up to the size wanted: only the size can refuse it.
  const auto padded = [&](size_t size) { return good + std::string(size - good.size(), '\0'); };
  struct Case {
    const char* what;
    std::function<void(const std::string& file)> make;
    const char* reason;  // nullptr: the catalogue is used
  };
  const auto ofSize = [&](size_t size) {
    return std::function<void(const std::string&)>(
        [&, size](const std::string& f) { std::ofstream(f, std::ios::binary) << padded(size); });
  };
  const Case cases[] = {
      {"at the limit", ofSize(lang::kMaxCatalogueBytes), nullptr},
      {"a byte over", ofSize(lang::kMaxCatalogueBytes + 1), "it is larger than 4 MB"},
      {"50 MB", ofSize(50 << 20), "it is larger than 4 MB"},
      {"a FIFO", [](const std::string& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, "it is not a regular file"},
      {"a folder", [](const std::string& f) { fs::create_directory(f); }, "it is not a regular file"},
  };
  const fs::path messages = folder / "zz" / "LC_MESSAGES";
  const std::string file = lang::CatalogueFile(folder.string(), "zz");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(messages);
    fs::create_directories(messages);
    c.make(file);
    std::string problem;
    auto loading = std::async(std::launch::async, [&] { return lang::UseLanguage(folder.string(), "zz", &problem); });
    if (loading.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
      // Gives the blocked open its writer, so that the test ends with its failure.
      ::close(::open(file.c_str(), O_WRONLY | O_NONBLOCK));
      loading.wait();
      ADD_FAILURE() << "the catalogue held the game up";
      continue;
    }
    EXPECT_EQ(loading.get(), c.reason == nullptr);
    EXPECT_EQ(lang::CurrentLanguage(), c.reason ? "" : "zz");
    EXPECT_STREQ(lang::Tr("Options"), c.reason ? "Options" : "Optionen");
    if (c.reason) {
      EXPECT_EQ(problem, c.reason);
    }
  }

  // The program says why it speaks English.
  fs::remove_all(messages);
  fs::create_directories(messages);
  std::ofstream(file, std::ios::binary) << padded(lang::kMaxCatalogueBytes + 1);
  const char* kept = std::getenv("LANGUAGE");
  const std::string keptLanguage = kept ? kept : "";
  setenv("LANGUAGE", "zz", 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(lang::UseLanguageFromEnvironment(folder.string()), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Hexorbia: the catalogue " + file + " is not used: it is larger than 4 MB; the game speaks English\n");
  if (kept) setenv("LANGUAGE", keptLanguage.c_str(), 1); else unsetenv("LANGUAGE");
  EXPECT_STREQ(lang::Tr("Options"), "Options");
}

TEST_F(ProgramCatalogue, NumbersAndDatesFollowTheLanguage) {
  EXPECT_EQ(lang::Number(0), "0");
  EXPECT_EQ(lang::Number(999), "999");
  EXPECT_EQ(lang::Number(1234567), "1,234,567");
  EXPECT_EQ(lang::Number(-12345), "-12,345");
  EXPECT_EQ(lang::Date(5, 12, 2026), "5 Dec 2026");
  EXPECT_EQ(lang::Date(5, 13, 2026), "5 13 2026") << "a month out of range is written as its number";
  ASSERT_TRUE(lang::UseLanguage(folder.string(), "xx"));
  EXPECT_EQ(lang::Number(1234567), "1.234.567");
  EXPECT_EQ(lang::Date(5, 3, 2026), "05.03.2026");
}

TEST(Latin1, KeepsWhatANameCanHoldAndLeavesOutTheRest) {
  EXPECT_EQ(lang::Latin1("An\u00F3nimo"), "An\xF3nimo");
  EXPECT_EQ(lang::Latin1("c\u0153ur \u2019x\u2019"), "cur x");
  EXPECT_EQ(lang::Latin1("plain"), "plain");
}

TEST(Fill, ReplacesKnownNamesAndKeepsTheRest) {
  EXPECT_EQ(lang::Fill("{a} and {b}, {a}; {c} {", {{"a", "1"}, {"b", "{a}"}}), "1 and {a}, 1; {c} {");
  EXPECT_EQ(lang::Fill("", {}), "");
}

}  // namespace
