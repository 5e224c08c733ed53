// The words the game writes at run time to explain itself (not those drawn into its pictures), kept in one place
// and given in the player's language (lang/tr.h): a text the catalogue lacks stays English.
#pragma once

#include <cstdint>
#include <string>

namespace words {

// A variant as the game picker and the top ten name and explain it.
struct Variant {
  const char* name;         // as the pictures name it
  const char* description;  // what sets it apart, in a sentence or two
};

// The variant's words in the player's language; a number out of range counts as the nearest variant.
Variant VariantWords(int32_t variant);
// "1 player" or "2 players", for the variant, as the game screen's panel says it.
const char* Players(int32_t variant);
// "Novice", "Expert" or "Master"; a level out of range counts as the nearest.
const char* LevelName(int32_t level);

// The game picker's line over the description: "Classic · 1 player".
std::string PickerHeadline(int32_t variant);
// The top ten's line under its heading: "Classic · Novice".
std::string TopTenHeadline(int32_t variant, int32_t level);
// The help's page number, counted from 1: "2 / 4".
std::string PageNumber(int32_t page, int32_t pages);

// How the statistics screen writes a figure no game has given yet ("–"), and a count of wins with its share of
// the games played ("3 (25%)"). The names of its rows and columns are in its pictures.
std::string StatsNone();
std::string StatsWins(int64_t won, int64_t played);
// The list a clear of the statistics empties: "Classic · Novice".
std::string StatsListName(int32_t variant, int32_t level);

// When the manual cannot be shown. The place is a file's path or, for a manual on the web, its address.
const char* ManualNotInstalled();
std::string ManualNotOpened(const std::string& place);

// Replays. The mark over a replay being watched, with whose game it is: "Replay · Anna · Classic · Novice".
std::string ReplayMark(const std::string& whose, int32_t variant, int32_t level);
// Whose game a replay is when no record names it.
const char* YourGame();
// The line under it: how fast it plays (1, 2, 4 or 8 times the recorded pace) or that it is paused, and the keys.
std::string ReplayControls(int32_t pace, bool paused);
// Why a replay cannot be watched: the file could not be read (missing, not ours to read, a folder or a FIFO or a
// device, too large for a replay, or unreadable for another reason), or what is wrong with what it holds.
enum class ReplayFault {
  Unreadable, Missing, Denied, NotAFile, TooLarge,
  NotReplay, FutureFormat, OtherRules, OtherValues, CutShort, Damaged, DoesNotPlay
};
// found: the file's format or rules version; ours: this program's; line: the damaged line (0: not known).
std::string ReplayRefused(ReplayFault fault, int32_t found, int32_t ours, int32_t line, int32_t variant,
                          int32_t level);

}  // namespace words
