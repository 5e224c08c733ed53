// The game's words in the player's language: one catalogue for the whole program, chosen once at start-up, and
// numbers and dates written as that language writes them. Every text not in the catalogue stays English.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

// Marks a text for the catalogue where it is kept untranslated (in a table) and translated where it is shown.
#define N_(text) text
// The same for a text translated with a context (TrC).
#define NC_(context, text) text

namespace lang {

// The game's catalogues: <locale folder>/<language>/LC_MESSAGES/hexorbia.mo.
std::string CatalogueFile(const std::string& localeFolder, const std::string& language);

// Chooses the language from LANGUAGE, LC_ALL, LC_MESSAGES and LANG (see language.h) among the catalogues in the
// folder and makes it the program's. Returns it; "" is English, also when the catalogue cannot be read (which is
// said on standard error).
std::string UseLanguageFromEnvironment(const std::string& localeFolder);
// Makes the language's catalogue in the folder the program's; false, and English, when it cannot be read, with the
// reason in `problem` when one is given.
bool UseLanguage(const std::string& localeFolder, const std::string& language, std::string* problem = nullptr);
void UseEnglish();
// The language in use ("de", "fr_CA"...); "" for English.
const std::string& CurrentLanguage();

// The text in the player's language, or the text itself. The result lives as long as the program.
const char* Tr(const char* text);
// The same for a text that needs a context to be translated right (a format, a word with two senses).
const char* TrC(const char* context, const char* text);

// The pattern with every {name} replaced by its value; names without a value stay as written.
std::string Fill(std::string_view pattern, std::initializer_list<std::pair<std::string_view, std::string>> values);

// The UTF-8 text in the 8-bit Latin-1 set that players' names are kept in; characters beyond it are left out.
std::string Latin1(std::string_view utf8);

// A whole number with the language's thousands separator: "12,345", "12.345", "12 345".
std::string Number(int64_t value);
// A day (1..31), month (1..12) and full year in the language's order: "15 Dec 2026", "15.12.2026".
std::string Date(int32_t day, int32_t month, int32_t year);

}  // namespace lang
