// Replays: a whole game as a small readable text (where it started, every shot with its time), written and read
// back, checked against the rules in force, and played without a window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/definitions.h"
#include "model/geometry.h"
#include "model/shot.h"

class OConfig;
class RField;

// The text's own layout. A program reads every format up to its own and refuses later ones. What a later program
// adds without changing how a replay plays goes in optional lines, which keep the format as it is.
inline constexpr int32_t kReplayFormat = 1;
// An optional line's key starts with this mark ("+guide used"). A reader skips the optional lines it does not know
// and keeps them, so a replay written back (marked as a record, say) loses none; the checksum covers them all.
inline constexpr char kOptionalLineMark = '+';
inline constexpr size_t kMaxReplayOptionalLines = 64;
// The replay files' name ending.
inline constexpr const char* kReplayExtension = ".replay";
// Nothing a person plays comes near these; a file beyond them is not one of ours.
inline constexpr size_t kMaxReplayBytes = 4 * 1024 * 1024;
inline constexpr size_t kMaxReplayShots = 100'000;
// The longest wait before a shot a replay holds: a year of the game's clock. A longer one is recorded as this long
// (it is shown as a short still board anyway), and read as damage, so every sum of a replay's times stays small.
inline constexpr int64_t kMaxReplayShotMs = 366LL * 24 * 60 * 60 * 1000;
// The program line names a version ("1.4.2"); a record's name is at most what the name entry takes.
inline constexpr size_t kMaxReplayProgramBytes = 64;

struct ReplayShot {
  // Milliseconds of the game's clock since the shot before (or since the game began or was taken up again).
  int64_t ms = 0;
  Shot shot;
};

// How a finished game ended, as the game saw it: the final board before it was cleared away, and the scores.
struct ReplayEnding {
  bool cleared = false;  // no sphere was left (one player: the board was won); otherwise it overflowed
  int32_t scores[2]{};
  uint32_t board_digest = 0;
  int64_t ended_ms = 0;  // wall clock, ms since 1970; 0 when unknown
};

// A record of the top ten that this game earned.
struct ReplayRecord {
  int64_t entered_ms = 0;  // as the score table keeps it ("Game.Scores.Entered")
  std::string name;
};

struct Replay {
  std::string program;  // the version of the program that recorded it, for a person reading a bug report
  int32_t rules_version = 0;
  uint32_t rules_digest = 0;
  int32_t variant = 0;
  std::string variant_name;  // for a person reading the file: only the numbers decide what is played
  int32_t level = 0;
  int32_t player_count = 1;
  bool computer[2]{};
  int32_t speed = 3;
  int64_t started_ms = 0;
  // Where the game began: a dealt board's number, or else the whole position it was taken up from (the saved
  // game's "field." keys with their value texts, the generator's state among them).
  std::optional<uint32_t> board;
  std::vector<std::pair<std::string, std::string>> position;
  std::vector<ReplayShot> shots;
  std::optional<ReplayEnding> ending;
  std::optional<ReplayRecord> record;
  // Optional lines. The aim guide was shown during the game ("+guide used"), as its record is marked.
  bool guide_used = false;
  // Optional lines of later programs, as they stand, in the order they came.
  std::vector<std::string> other_lines;
};

// Why a text is not taken as a replay. Each comes with what the player needs to be told (see ReplayProblem).
enum class ReplayRefusal {
  None,
  NotReplay,      // not one of ours at all
  FutureFormat,   // written by a later program in a layout this one does not know
  OtherRules,     // recorded under another version of the rules
  OtherValues,    // recorded with other rule values for its variant and level
  Truncated,      // cut short: its last line is missing
  Damaged,        // a line that does not read, or a checksum that does not match
  DoesNotReplay,  // it reads, but the rules refuse one of its shots or it does not end as it says
};

struct ReplayProblem {
  ReplayRefusal refusal = ReplayRefusal::None;
  int32_t line = 0;   // the line at fault, for Damaged (1 is the first)
  int32_t found = 0;  // FutureFormat: the file's format; OtherRules: the file's rules version
  int32_t shot = 0;   // DoesNotReplay: the first shot the rules refused (1 is the first), 0 for a wrong ending
  explicit operator bool() const { return refusal != ReplayRefusal::None; }
};

// The text of a replay, ending in its checksum line.
std::string writeReplay(const Replay& replay);
// Reads a replay's text; what it finds wrong with the text itself (not yet with the rules in force).
ReplayProblem readReplay(std::string_view text, Replay& replay);

// A digest of every rule value of a definition: two programs whose digests and rules versions agree play every
// game of that variant and level alike.
uint32_t rulesDigest(const GameDefinition& definition);
// A digest of the cells of a board.
uint32_t boardDigest(const CellGrid& cells);

// The start of a replay of the game on the field, under the field's own rule values, those of that variant and
// level: from its board number when it has just been dealt, else from its whole position, as a game taken up
// from a saved one. speed is the player's game speed, only for watching; nowMs the wall clock.
Replay beginReplay(RField& field, bool dealt, int32_t variant, int32_t level, const bool computer[2], int32_t speed,
                   const std::string& program, int64_t nowMs);
// The saved position the replay starts from, as a store a field loads.
OConfig replayPosition(const Replay& replay);

// A replay played through on a board without a window, shot by shot with no time passing.
struct ReplayRun {
  ReplayProblem problem;
  int32_t shots = 0;         // shots taken
  bool finished = false;     // the game ended
  ReplayEnding ending;       // when finished: how (ended_ms is left 0)
  int32_t scores[2]{};       // the scores after the last shot
  uint32_t board_digest = 0; // the final board when finished, else the board after the last shot
  std::string position;      // unfinished: the saved-game keys of the board after the last shot, as text
};

// Looks up the rule values of the replay's variant and level in the definitions and checks them against the
// replay's, then plays it through on a board of its own: the rules must take every shot, no shot may follow the
// game's end, and a recorded ending must be met exactly. No other game is touched.
ReplayRun runReplay(const Replay& replay, const OConfig& definitions);
