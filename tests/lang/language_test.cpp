// The choice of language from the locale variables, the numbers and dates of each language, and the program's
// catalogue falling back to English text by text.
#include "lang/language.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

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
