// The player's language from the locale variables: the list, the names tried for each locale, the first one found.
#include "lang/language.h"

#include <algorithm>

namespace lang {

namespace {

bool Set(const char* value) { return value != nullptr && value[0] != '\0'; }

}  // namespace

std::vector<std::string> WantedLocales(const char* language, const char* lcAll, const char* lcMessages,
                                       const char* lang) {
  std::vector<std::string> wanted;
  if (Set(language)) {
    const std::string_view list(language);
    size_t start = 0;
    // With "de:fr" the missing second colon is clipped to the length, 5; the last word then ends
    // there and start becomes 6, which stops the loop.
    while (start <= list.size()) {
      const size_t end = std::min(list.find(':', start), list.size());
      if (end > start) wanted.emplace_back(list.substr(start, end - start));
      start = end + 1;
    }
    // A list of nothing but colons asks for no language, and the other variables then count.
    if (!wanted.empty()) return wanted;
  }
  for (const char* value : {lcAll, lcMessages, lang}) {
    // Only the first one set counts: the rest are not a fallback when it has no catalogue.
    if (Set(value)) return {std::string(value)};
  }
  return wanted;
}

bool IsEnglish(std::string_view locale) {
  if (locale == "C" || locale == "POSIX" || locale.starts_with("C.") || locale.starts_with("C@")) return true;
  // The third character is looked at so that a longer code such as "enm" is not taken for English.
  return locale.starts_with("en") && (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@');
}

std::vector<std::string> CatalogueNames(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  const size_t at = locale.find('@');
  // Keeps its "@", so add can join it on as it is.
  const std::string_view modifier = at == std::string_view::npos ? std::string_view() : locale.substr(at);
  std::string_view rest = locale.substr(0, at);
  rest = rest.substr(0, rest.find('.'));
  const size_t underscore = rest.find('_');
  const std::string_view languageOnly = rest.substr(0, underscore);
  std::vector<std::string> names;
  // A name becomes part of a path: one that could leave the locale folder is nobody's language.
  if (languageOnly.empty() || locale.find('/') != std::string_view::npos || locale.starts_with(".")) return names;
  // A name is kept once: for plain "de" the locale without its codeset and the bare language are
  // the same.
  const auto add = [&](std::string_view base, std::string_view mod) {
    std::string name(base);
    name += mod;
    for (const std::string& known : names) {
      if (known == name) return;
    }
    names.push_back(std::move(name));
  };
  if (!modifier.empty()) add(rest, modifier);
  add(rest, "");
  if (!modifier.empty()) add(languageOnly, modifier);
  add(languageOnly, "");
  return names;
}

std::string ChooseLanguage(const std::vector<std::string>& wanted,
                           const std::function<bool(const std::string&)>& available) {
  for (const std::string& locale : wanted) {
    // English needs no catalogue, so it ends the search: "en:de" gives "" even when "de" is
    // available.
    if (IsEnglish(locale)) return std::string();
    for (const std::string& name : CatalogueNames(locale)) {
      if (available(name)) return name;
    }
  }
  return std::string();
}

}  // namespace lang
