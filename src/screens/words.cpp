// The game's own explanations: the variants in a player's words, the page numbers, the manual's messages.
#include "screens/words.h"

#include <algorithm>

#include "lang/tr.h"
#include "persist/ranges.h"

namespace words {

namespace {

// Each description says what the variant changes, not its numbers (rings, colours, attempts): those are tuned
// now and then, and the words must stay true.
constexpr Variant kVariants[kGameVariantCount] = {
    {N_("Classic"),
     N_("Two groups of three shooters take turns; you pick which one fires. They share a colour, and every miss "
        "counts for the whole board.")},
    {N_("Carousel"),
     N_("The shooters fire one after another round the board, with no choice; each one counts its own misses.")},
    {N_("Rainbow"),
     N_("All six shooters are ready at once, each with a colour of its own: pick the one whose colour fits.")},
    {N_("Triangle"),
     N_("Only every other shooter plays. Each of the three guards its own two sectors and counts its own misses.")},
    {N_("Pairs"),
     N_("Neighbouring shooters work in pairs that share a colour and their misses. The pairs take turns; you pick "
        "which of the two fires.")},
    {N_("Twin Guns"),
     N_("Only the top and the bottom shooter play, in turn, each with its own colour and its own half of the "
        "board.")},
    {N_("Halves"),
     N_("Each player owns three neighbouring sectors and picks from the shooters on that side. Clear your half "
        "to win.")},
    {N_("Crossfire"),
     N_("The players own every other sector. The shooters fire round the board in turn, each with its own "
        "colour.")},
    {N_("Showdown"),
     N_("One shooter each, facing the other across the board. The two sectors between them belong to nobody.")},
};

constexpr const char* kLevels[kSkillLevelCount] = {N_("Novice"), N_("Expert"), N_("Master")};

// Between a name and what goes with it on one line.
constexpr const char* kSeparator = " \u00B7 ";

// The system's message boxes do not wrap: a longer path is broken after a slash, a line at most this long.
constexpr size_t kMessageLineLength = 48;

// The place on lines of at most kMessageLineLength characters, broken after a '/' where it can be; a run with no
// slash in reach is cut where the line is full.
std::string BrokenPlace(const std::string& place) {
  std::string lines;
  size_t start = 0;
  while (place.size() - start > kMessageLineLength) {
    const size_t slash = place.rfind('/', start + kMessageLineLength - 1);
    const size_t end = slash != std::string::npos && slash > start ? slash + 1 : start + kMessageLineLength;
    lines += place.substr(start, end - start) + "\n";
    start = end;
  }
  return lines + place.substr(start);
}

}  // namespace

Variant VariantWords(int32_t variant) {
  const Variant& english = kVariants[std::clamp(variant, 0, kGameVariantCount - 1)];
  return {lang::Tr(english.name), lang::Tr(english.description)};
}

const char* Players(int32_t variant) {
  return variant >= kFirstTwoPlayerVariant ? lang::Tr("2 players") : lang::Tr("1 player");
}

const char* LevelName(int32_t level) {
  return lang::Tr(kLevels[std::clamp(level, 0, kSkillLevelCount - 1)]);
}

std::string PickerHeadline(int32_t variant) {
  return std::string(VariantWords(variant).name) + kSeparator + Players(variant);
}

std::string TopTenHeadline(int32_t variant, int32_t level) {
  return std::string(VariantWords(variant).name) + kSeparator + LevelName(level);
}

std::string PageNumber(int32_t page, int32_t pages) {
  return std::to_string(page) + " / " + std::to_string(pages);
}

std::string StatsNone() { return "\u2013"; }

std::string StatsWins(int64_t won, int64_t played) {
  if (played <= 0) return lang::Number(won);
  // TRANSLATORS: games won and their share of the games played, "3 (25%)".
  return lang::Fill(lang::Tr("{won} ({share}%)"),
                    {{"won", lang::Number(won)}, {"share", std::to_string((won * 100 + played / 2) / played)}});
}

std::string StatsListName(int32_t variant, int32_t level) { return TopTenHeadline(variant, level); }

const char* ManualNotInstalled() {
  return lang::Tr("The manual is not installed with the game.");
}

std::string ManualNotOpened(const std::string& place) {
  // TRANSLATORS: a message box; it does not wrap, keep the line break.
  return lang::Tr("No program was found to show the manual.\nOpen it with your web browser:") + std::string("\n\n") +
         BrokenPlace(place);
}

std::string ReplayMark(const std::string& whose, int32_t variant, int32_t level) {
  return lang::Tr("Replay") + std::string(kSeparator) + whose + kSeparator + TopTenHeadline(variant, level);
}

const char* YourGame() { return lang::Tr("Your game"); }

std::string ReplayControls(int32_t pace, bool paused) {
  // TRANSLATORS: a replay's pace, as many times as fast as it was played.
  const std::string state = paused ? lang::Tr("Paused") : lang::Fill(lang::Tr("\u00D7{pace}"), {{"pace", std::to_string(pace)}});
  // TRANSLATORS: the keys of a replay, on one line under the board with the pace before them; keep it short.
  return state + kSeparator + lang::Tr("Space: pause") + kSeparator + lang::Tr("Right/Left: faster/slower") +
         kSeparator + lang::Tr("Esc: back");
}

std::string ReplayRefused(ReplayFault fault, int32_t found, int32_t ours, int32_t line, int32_t variant,
                          int32_t level) {
  using lang::Fill;
  using lang::Tr;
  const std::string foundText = std::to_string(found), oursText = std::to_string(ours);
  std::string why;
  switch (fault) {
    case ReplayFault::Unreadable:
      why = Tr("This replay cannot be watched: the file cannot be read.");
      break;
    case ReplayFault::Missing:
      why = Tr("This replay cannot be watched: there is no such file.");
      break;
    case ReplayFault::Denied:
      why = Tr("This replay cannot be watched: the file may not be read (permission denied).");
      break;
    case ReplayFault::NotAFile:
      why = Tr("This replay cannot be watched: it is not a regular file.");
      break;
    case ReplayFault::TooLarge:
      why = Tr("This replay cannot be watched: the file is too large to be a replay.");
      break;
    case ReplayFault::NotReplay:
      why = Tr("This replay cannot be watched: the file is not a replay of this game.");
      break;
    case ReplayFault::FutureFormat:
      why = Fill(Tr("This replay cannot be watched: it was saved by a newer version of the game (replay format "
                    "{found}; this version reads formats up to {ours})."),
                 {{"found", foundText}, {"ours", oursText}});
      break;
    case ReplayFault::OtherRules:
      why = Fill(Tr("This replay cannot be watched: it was played under rules version {found}, and this version of "
                    "the game plays rules version {ours}: the same shots would not play the same game."),
                 {{"found", foundText}, {"ours", oursText}});
      break;
    case ReplayFault::OtherValues:
      why = Fill(Tr("This replay cannot be watched: it was played with other rule values for {game} than this game "
                    "has: the same shots would not play the same game."),
                 {{"game", TopTenHeadline(variant, level)}});
      break;
    case ReplayFault::CutShort:
      why = Tr("This replay cannot be watched: the file is cut short.");
      break;
    case ReplayFault::Damaged:
      why = line > 0 ? Fill(Tr("This replay cannot be watched: the file is damaged (line {line})."),
                            {{"line", std::to_string(line)}})
                     : Tr("This replay cannot be watched: the file is damaged.");
      break;
    case ReplayFault::DoesNotPlay:
      why = Tr("This replay cannot be watched: its shots do not play the game it records; the file is damaged.");
      break;
  }
  return why.empty() ? Tr("This replay cannot be watched.") : why;
}

}  // namespace words
