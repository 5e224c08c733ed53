// Which language the player asks for: the environment's locale variables read the way gettext reads them, but
// needing no installed system locale.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lang {

// The locales the player asks for, most wanted first: the colon-separated list in LANGUAGE, or else the first set
// of LC_ALL, LC_MESSAGES and LANG. Null or empty variables count as unset.
std::vector<std::string> WantedLocales(const char* language, const char* lcAll, const char* lcMessages,
                                       const char* lang);

// Whether the locale is English or the plain "C" / "POSIX" one, which the game's own texts serve.
bool IsEnglish(std::string_view locale);

// The catalogue names to look for a locale under, the most particular first: "de_AT.UTF-8@euro" gives
// "de_AT@euro", "de_AT", "de@euro", "de". Nothing for a locale that is empty or has no language.
std::vector<std::string> CatalogueNames(std::string_view locale);

// The first catalogue name of the wanted locales that `available` has, in their order; "" (English) when an
// English locale comes first or none is available.
std::string ChooseLanguage(const std::vector<std::string>& wanted,
                           const std::function<bool(const std::string&)>& available);

}  // namespace lang
