// The program's catalogue and the lookups, fills, numbers and dates that read it.
#include "lang/tr.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "lang/catalogue.h"
#include "lang/language.h"

namespace lang {

namespace {

// Keeps a growing list of language and catalogue pairs whose last entry is the one in use; an
// entry without a catalogue means English. Choosing a language loads a catalogue and appends it,
// and each lookup reads the last entry and falls back to the text it was given. Numbers and dates
// get their separator, order and month names through the same lookup, so they follow the language
// without settings of their own.
struct InUse {
  std::string language;
  std::unique_ptr<Catalogue> catalogue;
};

// Every catalogue ever put in use is kept, so that the texts handed out stay valid when the language changes
// (which only tests do).
std::vector<InUse>& Catalogues() {
  // Starts with one empty entry, so back() is valid and means English before any language is
  // chosen.
  static std::vector<InUse> catalogues(1);
  return catalogues;
}

const InUse& Current() { return Catalogues().back(); }

// Growing the vector moves only the pointers, not the catalogues, so texts already handed out stay
// where they are. A reference from Current() may not survive this call.
void Use(std::string language, std::unique_ptr<Catalogue> catalogue) {
  Catalogues().push_back({std::move(language), std::move(catalogue)});
}

// TRANSLATORS: the months' short names, for dates in the top ten.
constexpr const char* kMonths[12] = {
    NC_("month", "Jan"), NC_("month", "Feb"), NC_("month", "Mar"), NC_("month", "Apr"),
    NC_("month", "May"), NC_("month", "Jun"), NC_("month", "Jul"), NC_("month", "Aug"),
    NC_("month", "Sep"), NC_("month", "Oct"), NC_("month", "Nov"), NC_("month", "Dec")};

std::string TwoDigits(int32_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

std::string CatalogueFile(const std::string& localeFolder, const std::string& language) {
  return localeFolder + "/" + language + "/LC_MESSAGES/hexorbia.mo";
}

std::string UseLanguageFromEnvironment(const std::string& localeFolder) {
  const std::vector<std::string> wanted = WantedLocales(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                                        std::getenv("LC_MESSAGES"), std::getenv("LANG"));
  const std::string language = ChooseLanguage(wanted, [&](const std::string& name) {
    std::error_code error;
    // The overload with an error code does not throw: a folder that cannot be examined counts as
    // having no catalogue.
    return std::filesystem::is_regular_file(CatalogueFile(localeFolder, name), error);
  });
  std::string problem;
  if (language.empty() || !UseLanguage(localeFolder, language, &problem)) {
    if (!language.empty()) {
      std::fprintf(stderr, "Hexorbia: the catalogue %s is not used: %s; the game speaks English\n",
                   CatalogueFile(localeFolder, language).c_str(), problem.c_str());
    }
    // Needed when no language was chosen; after a failed UseLanguage it changes nothing.
    UseEnglish();
    return std::string();
  }
  return language;
}

bool UseLanguage(const std::string& localeFolder, const std::string& language, std::string* problem) {
  // Loaded apart from the list, so a catalogue that fails halfway is never in use.
  auto catalogue = std::make_unique<Catalogue>();
  if (!catalogue->Load(CatalogueFile(localeFolder, language), problem)) {
    UseEnglish();
    return false;
  }
  Use(language, std::move(catalogue));
  return true;
}

void UseEnglish() {
  // Appends only when a catalogue is in use, so repeated calls do not lengthen the list.
  if (Current().catalogue) Use(std::string(), nullptr);
}

const std::string& CurrentLanguage() { return Current().language; }

const char* Tr(const char* text) { return TrC("", text); }

const char* TrC(const char* context, const char* text) {
  const Catalogue* catalogue = Current().catalogue.get();
  // In a gettext catalogue the empty text is the key of the header, which must not be shown as a
  // translation.
  if (catalogue == nullptr || text == nullptr || text[0] == '\0') return text;
  const std::string* found = catalogue->Find(context, text);
  return found ? found->c_str() : text;
}

std::string Fill(std::string_view pattern, std::initializer_list<std::pair<std::string_view, std::string>> values) {
  std::string out;
  size_t at = 0;
  while (at < pattern.size()) {
    const size_t open = pattern.find('{', at);
    const size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
    // A brace that is never closed ends the search, and the rest is copied as written.
    if (close == std::string_view::npos) break;
    out.append(pattern.substr(at, open - at));
    const std::string_view name = pattern.substr(open + 1, close - open - 1);
    const std::string* value = nullptr;
    for (const auto& [key, v] : values) {
      // The loop runs on after a match, so the last of duplicate names wins.
      if (key == name) value = &v;
    }
    if (value) {
      out += *value;
    } else {
      out.append(pattern.substr(open, close - open + 1));
    }
    // Goes on behind the closing brace of the pattern, so braces inside an inserted value are not
    // filled again.
    at = close + 1;
  }
  out.append(pattern.substr(std::min(at, pattern.size())));
  return out;
}

std::string Latin1(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // The lead byte tells the length of the sequence; those of three or four bytes lie beyond
    // Latin-1 and are skipped whole.
    const size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
    if (length == 2 && i + 1 < utf8.size()) {
      // Joins five bits of the lead byte and six of the next: C3 A9 gives 3 * 64 + 41 = 233, "é".
      const uint32_t code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
      if (code <= 0xFF) out += static_cast<char>(code);
    } else if (length == 1) {
      out += static_cast<char>(c);
    }
    i += length;
  }
  return out;
}

std::string Number(int64_t value) {
  // TRANSLATORS: put between groups of three digits in scores, "12,345". A no-break space where a space is meant.
  const std::string separator = TrC("thousands separator", ",");
  const bool negative = value < 0;
  // Negated as unsigned, because the smallest int64_t has no positive counterpart.
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  std::string out = negative ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    // Counts the digits still to come: in 12345 three remain at index 2, giving "12,345". Index 0
    // is left out so that 123 gets no leading separator.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

std::string Date(int32_t day, int32_t month, int32_t year) {
  // TRANSLATORS: the order of a date in the top ten. D is the day, DD the day in two digits, M the month, MM the
  // month in two digits, MON the month's short name, YYYY the year: "D MON YYYY" is "15 Dec 2026".
  const std::string_view pattern = TrC("date", "D MON YYYY");
  // A month outside 1..12 is written as its number, which also keeps the table index in range.
  const std::string monthName = month >= 1 && month <= 12 ? TrC("month", kMonths[month - 1]) : std::to_string(month);
  std::string out;
  for (size_t at = 0; at < pattern.size();) {
    const std::string_view rest = pattern.substr(at);
    // Longer codes are tested before their own beginnings, or "MON" would be read as M followed by
    // "ON". With 5, 3 and 2026, "DD.MM.YYYY" gives "05.03.2026".
    if (rest.starts_with("YYYY")) {
      out += std::to_string(year), at += 4;
    } else if (rest.starts_with("MON")) {
      out += monthName, at += 3;
    } else if (rest.starts_with("MM")) {
      out += TwoDigits(month), at += 2;
    } else if (rest.starts_with("DD")) {
      out += TwoDigits(day), at += 2;
    } else if (rest[0] == 'M') {
      out += std::to_string(month), at += 1;
    } else if (rest[0] == 'D') {
      out += std::to_string(day), at += 1;
    } else {
      out += rest[0], at += 1;
    }
  }
  return out;
}

}  // namespace lang
