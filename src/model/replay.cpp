// Replays: their text written and read back line by line, the digests that tell rules and boards apart, and a
// replay played through on a headless board.
#include "model/replay.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include "model/definitions_file.h"
#include "model/field.h"
#include "model/headless_board.h"
#include "model/rules.h"
#include "persist/config.h"
#include "persist/ranges.h"

namespace {

// readReplay wants exactly these words and a line end as the first bytes. Anything else is refused
// as NotReplay instead of as a damaged replay.
constexpr std::string_view kMagic = "hexorbia replay";
// Indexed by the computer flag, so false writes "person" and true writes "computer". The reader
// compares against the same two entries, so their order and spelling are part of the file format.
constexpr const char* kKindNames[2] = {"person", "computer"};
// A game that does not come to rest after this many steps of its rules is stuck; none ever needs a hundredth.
constexpr int32_t kSettleLimit = 100'000;

// The 32-bit FNV-1a hash: each byte is XORed in before the multiplication, so the result depends
// on the order of the bytes. No lengths or separators are mixed in. Digests stand in written
// replays, so a change to the constants or the step would make those replays fail their checks.
class Fnv {
 public:
  void add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 16777619u;
  }
  // Each number as four bytes, least significant first, whatever the machine's order.
  void add(int32_t value) {
    // Going through an unsigned value gives negative numbers a fixed byte pattern: -1 is hashed as
    // four bytes of 255, and 258 as 2, 1, 0, 0.
    const auto v = static_cast<uint32_t>(value);
    const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    add(bytes, 4);
  }
  uint32_t value() const { return hash_; }

 private:
  uint32_t hash_ = 2166136261u;
};

uint32_t textDigest(std::string_view text) {
  Fnv fnv;
  fnv.add(text.data(), text.size());
  return fnv.value();
}

// Padding with zeros keeps the text at eight digits, which readReplay demands of each digest: 255
// becomes 000000ff.
std::string hex8(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

// Whole tokens only: a number with anything after it is no number.
template <typename T>
bool parseNumber(std::string_view text, T& value, int base = 10) {
  if (text.empty() || text[0] == '+') return false;
  // from_chars stops at the first character it cannot use and reports a value too large for T as
  // an error. For "12x" it converts 12 but leaves end before the x, so the comparison below
  // refuses the text.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return error == std::errc() && end == text.data() + text.size();
}

// The shortest decimal that reads back as the very same double, whatever the program's locale.
std::string exactDouble(double value) {
  char text[64];
  // to_chars writes no terminating zero, so the string is built up to result.ptr.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

bool parseDouble(std::string_view text, double& value) {
  if (text.empty() || text[0] == '+') return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads words such as "inf" and "nan"; isfinite turns them away, so an angle
  // read from a file is a real number.
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// The words of a line between single spaces; a doubled, leading or trailing space makes an empty word, which no
// line takes where it reads words.
std::vector<std::string_view> words(std::string_view line) { return SplitText(line, ' '); }

// The rest of the line after its first n words and the single space after each.
std::string_view after(std::string_view line, int32_t n) {
  // With n = 2, "variant 3 Big board" loses "variant " and then "3 ", leaving "Big board".
  // "variant 3" has no second space, so the result is empty, which callers take as a missing name
  // or value.
  for (int32_t i = 0; i < n; ++i) {
    const size_t space = line.find(' ');
    if (space == std::string_view::npos) return {};
    line.remove_prefix(space + 1);
  }
  return line;
}

// A saved game's key as the position lines hold it: "field." and lower-case words.
bool positionKey(std::string_view key) {
  // Six is the length of "field." itself, so a key with nothing after the prefix is refused.
  if (!key.starts_with("field.") || key.size() == 6) return false;
  for (const char c : key) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.')) return false;
  }
  return true;
}

// The cast matters where char is signed: bytes from 128 up would otherwise be negative and count
// as control characters, and names in UTF-8 would be refused.
bool printable(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) return false;
  }
  return true;
}

// Each control byte becomes one space, so the length in bytes stays the same and a text cut to a
// limit beforehand still fits it. A line end inside a name would otherwise start a new line of the
// replay, and readReplay refuses other control bytes.
std::string oneLine(std::string_view text) {
  std::string out;
  for (const char c : text) out += static_cast<unsigned char>(c) < 32 || c == 127 ? ' ' : c;
  return out;
}

// Lines are counted from 1; callers pass 0 when the fault belongs to no single line.
ReplayProblem damaged(int32_t line) { return ReplayProblem{ReplayRefusal::Damaged, line, 0, 0}; }

// Plays the rules on until they wait for the next shot or the game is over; false when they never do.
bool settle(RMoveRules& rules) {
  // The state is tested before each tick, so rules already waiting for a shot are not moved on. A
  // finished game also gives true, so a caller about to fire has to look at the phase as well.
  for (int32_t step = 0; step < kSettleLimit; ++step) {
    if (rules.phase == kPhaseFinished || rules.atRest()) return true;
    rules.tick(kThinkingMs);
  }
  return false;
}

}  // namespace

// The values go in one fixed order, each widened to four bytes. Reordering them, or adding one,
// changes the digest, and runReplay then refuses earlier replays as OtherValues. A value not
// listed here can change without the digest showing it.
uint32_t rulesDigest(const GameDefinition& d) {
  Fnv fnv;
  for (const int32_t v : {d.start_row_count, d.start_color_count, int32_t{d.mouse_select}, int32_t{d.multicolor},
                          int32_t{d.change_all_colors}}) {
    fnv.add(v);
  }
  for (const int32_t v : d.shooter_groups) fnv.add(v);
  for (const int32_t v : d.shooter_try_groups) fnv.add(v);
  for (const int32_t v : d.max_try_count) fnv.add(v);
  for (const int32_t v : d.lines_to_add) fnv.add(v);
  for (const bool v : d.shooter_enabled) fnv.add(int32_t{v});
  for (const int32_t v : d.player_by_segment) fnv.add(v);
  fnv.add(d.playerCount);
  return fnv.value();
}

// Cells are taken row by row although the grid is indexed by column first. The order is part of
// the digest, so swapping the loops would make recorded endings stop matching.
uint32_t boardDigest(const CellGrid& cells) {
  Fnv fnv;
  for (int32_t row = 0; row < kGridSize; ++row) {
    for (int32_t col = 0; col < kGridSize; ++col) fnv.add(int32_t{cells[col][row]});
  }
  return fnv.value();
}

// The order of the lines is the one readReplay enforces: header, start, shots, ending, record. The
// check line comes last because it covers all the text gathered before it.
std::string writeReplay(const Replay& r) {
  std::string t;
  const auto line = [&t](const std::string& text) { t += text + "\n"; };
  line(std::string(kMagic));
  line("format " + std::to_string(kReplayFormat));
  // Never longer than a reader takes.
  const std::string program = r.program.substr(0, kMaxReplayProgramBytes);
  line("program " + (program.empty() ? std::string("unknown") : oneLine(program)));
  line("rules " + std::to_string(r.rules_version) + " " + hex8(r.rules_digest));
  // The names are for a person reading the file; only the numbers are read back.
  const std::string variantName = oneLine(r.variant_name);
  line("variant " + std::to_string(r.variant) + (variantName.empty() ? "" : " " + variantName));
  line("level " + std::to_string(r.level) + " " +
       (r.level >= 0 && r.level < kSkillLevelCount ? kSkillLevelNames[r.level] : "?"));
  std::string players = "players";
  for (int32_t p = 0; p < r.player_count && p < 2; ++p) players += std::string(" ") + kKindNames[r.computer[p]];
  line(players);
  line("speed " + std::to_string(r.speed));
  // A time of zero or less counts as not known and is left out, since the reader refuses such a
  // value.
  if (r.started_ms > 0) line("started " + std::to_string(r.started_ms));
  if (r.guide_used) line(std::string(1, kOptionalLineMark) + "guide used");
  // These are the marked lines that readReplay did not know and kept whole, mark included, so
  // reading a replay and writing it again does not lose them.
  for (const std::string& other : r.other_lines) line(oneLine(other));
  if (r.board) {
    line("board " + std::to_string(*r.board));
  } else {
    for (const auto& [key, value] : r.position) line("start " + key + " " + oneLine(value));
  }
  for (const ReplayShot& s : r.shots) {
    // The angle is written without loss, because even a slight rounding could change which sphere
    // is touched first and so the rest of the game.
    line("shot " + std::to_string(s.ms) + " " + std::to_string(s.shot.shooter) + " " + exactDouble(s.shot.angle));
  }
  if (r.ending) {
    const ReplayEnding& e = *r.ending;
    line(std::string("result ") + (e.cleared ? "cleared" : "overflowed"));
    // Both scores are written even for one player, as the reader takes this line only with two
    // numbers.
    line("score " + std::to_string(e.scores[0]) + " " + std::to_string(e.scores[1]));
    line("final " + hex8(e.board_digest));
    if (e.ended_ms > 0) line("ended " + std::to_string(e.ended_ms));
  }
  if (r.record) {
    line("record " + std::to_string(r.record->entered_ms) + " " +
         oneLine(r.record->name.substr(0, static_cast<size_t>(kPlayerNameLength))));
  }
  // Every byte above is covered, so a changed digit anywhere is found before the game is played.
  line("check " + hex8(textDigest(t)));
  return t;
}

// Everything is parsed into a local replay and moved to out at the very end, so a refused text
// leaves out untouched. The refusal depends on the order of the checks: opening words, cut text,
// format, checksum, then the single lines.
ReplayProblem readReplay(std::string_view text, Replay& out) {
  if (text.size() > kMaxReplayBytes || !text.starts_with(std::string(kMagic) + "\n")) {
    return ReplayProblem{ReplayRefusal::NotReplay, 1, 0, 0};
  }
  std::vector<std::string_view> lines = SplitText(text, '\n');
  // The text ends with a line end: the last piece is empty. A file cut anywhere lacks it or its check line.
  if (!lines.back().empty()) return ReplayProblem{ReplayRefusal::Truncated, 0, 0, 0};
  lines.pop_back();
  // The format first: a later one may change everything after it, the checksum included.
  if (lines.size() < 2) return ReplayProblem{ReplayRefusal::Truncated, 0, 0, 0};
  {
    const std::vector<std::string_view> w = words(lines[1]);
    int32_t format = 0;
    if (w.size() != 2 || w[0] != "format" || !parseNumber(w[1], format) || format < 1) return damaged(2);
    if (format > kReplayFormat) return ReplayProblem{ReplayRefusal::FutureFormat, 2, format, 0};
  }
  const std::string_view last = lines.back();
  if (!last.starts_with("check ")) return ReplayProblem{ReplayRefusal::Truncated, 0, 0, 0};
  uint32_t check = 0;
  const auto lineCount = static_cast<int32_t>(lines.size());
  if (last.size() != 14 || !parseNumber(last.substr(6), check, 16)) return damaged(lineCount);
  // Dropping the check line and its own line end, 14 + 1 bytes, leaves exactly the text
  // writeReplay had gathered when it took the digest, including the line end before "check".
  if (textDigest(text.substr(0, text.size() - last.size() - 1)) != check) return damaged(lineCount);

  Replay r;
  std::set<std::string_view> seen;
  bool started = false, ended = false, recordSeen = false;
  bool hasResult = false, hasScore = false, hasFinal = false;
  ReplayEnding ending;
  std::map<std::string, std::string> position;
  // Starts after the opening words and the format line and stops before the check line, which are
  // dealt with above. With 20 lines, i runs from 2 to 18 and the reported numbers from 3 to 19.
  for (int32_t i = 2; i + 1 < lineCount; ++i) {
    const int32_t number = i + 1;
    const std::string_view line = lines[static_cast<size_t>(i)];
    const std::vector<std::string_view> w = words(line);
    if (w[0].empty() || !printable(line)) return damaged(number);
    const std::string_view key = w[0];
    if (key[0] == kOptionalLineMark) {
      // Anywhere in the text, each key once; only what this program knows is read.
      if (key.size() < 2 || w.size() < 2 || !seen.insert(key).second) return damaged(number);
      if (key.substr(1) == "guide") {
        if (w.size() != 2 || w[1] != "used") return damaged(number);
        r.guide_used = true;
      } else {
        // The mark lets a later program add lines that this one can carry along without
        // understanding them; the limit keeps their number bounded.
        if (r.other_lines.size() >= kMaxReplayOptionalLines) return damaged(number);
        r.other_lines.emplace_back(line);
      }
      continue;
    }
    const bool repeatable = key == "shot" || key == "start";
    if (!repeatable && !seen.insert(key).second) return damaged(number);
    // Header, then the start, the shots, the ending and the record, in that order.
    const bool header = key == "program" || key == "rules" || key == "variant" || key == "level" ||
                        key == "players" || key == "speed" || key == "started";
    const bool endingLine = key == "result" || key == "score" || key == "final" || key == "ended";
    // No header line may follow the start, no shot or start line may follow an ending line, and
    // after the record only marked lines are accepted, as those have already left the loop body
    // above.
    if ((header && started) || (repeatable && ended) || recordSeen) return damaged(number);
    if (key == "program") {
      // Shown to a person whole: a text no program writes could hold the screen up.
      if (after(line, 1).size() > kMaxReplayProgramBytes) return damaged(number);
      r.program = std::string(after(line, 1));
    } else if (key == "rules") {
      // Only the form is checked here. Whether the version and the digest fit this program is
      // decided in runReplay, so a replay made under other rules can still be read.
      if (w.size() != 3 || !parseNumber(w[1], r.rules_version) || r.rules_version < 1 || w[2].size() != 8 ||
          !parseNumber(w[2], r.rules_digest, 16)) {
        return damaged(number);
      }
    } else if (key == "variant") {
      if (w.size() < 2 || !parseNumber(w[1], r.variant) || r.variant < 0 || r.variant >= kGameVariantCount) {
        return damaged(number);
      }
      r.variant_name = std::string(after(line, 2));
    } else if (key == "level") {
      if (w.size() < 2 || !parseNumber(w[1], r.level) || r.level < 0 || r.level >= kSkillLevelCount) {
        return damaged(number);
      }
    } else if (key == "players") {
      if (w.size() < 2 || w.size() > 3) return damaged(number);
      r.player_count = static_cast<int32_t>(w.size() - 1);
      for (size_t p = 1; p < w.size(); ++p) {
        if (w[p] != kKindNames[0] && w[p] != kKindNames[1]) return damaged(number);
        r.computer[p - 1] = w[p] == kKindNames[1];
      }
    } else if (key == "speed") {
      if (w.size() != 2 || !parseNumber(w[1], r.speed) || r.speed < kSlowestSpeed || r.speed > kFastestSpeed) {
        return damaged(number);
      }
    } else if (key == "started") {
      if (w.size() != 2 || !parseNumber(w[1], r.started_ms) || r.started_ms <= 0) return damaged(number);
    } else if (key == "board") {
      uint32_t board = 0;
      // A board number and a saved position exclude each other: started refuses a board after
      // start lines, and the test of r.board below refuses start lines after a board.
      if (started || w.size() != 2 || !parseNumber(w[1], board)) return damaged(number);
      r.board = board;
      started = true;
    } else if (key == "start") {
      // A position takes as many lines as it has keys, all before the first shot. Its value may
      // contain spaces, hence the rest of the line is taken instead of the third word, and a key
      // given twice fails at the emplace.
      if (r.board || !r.shots.empty() || w.size() < 3 || !positionKey(w[1])) return damaged(number);
      const std::string_view value = after(line, 2);
      if (value.empty() || !position.emplace(std::string(w[1]), std::string(value)).second) return damaged(number);
      started = true;
    } else if (key == "shot") {
      ReplayShot s;
      // The bounds on shooter, time and number of shots are checked here. Whether the shooter may
      // fire at this angle depends on the position, so that is left to RMoveRules::fire during the
      // run.
      if (!started || w.size() != 4 || !parseNumber(w[1], s.ms) || s.ms < 0 || s.ms > kMaxReplayShotMs ||
          !parseNumber(w[2], s.shot.shooter) ||
          s.shot.shooter < 0 || s.shot.shooter >= kSectorCount || !parseDouble(w[3], s.shot.angle) ||
          r.shots.size() >= kMaxReplayShots) {
        return damaged(number);
      }
      r.shots.push_back(s);
    } else if (endingLine) {
      if (!started) return damaged(number);
      // Set by the optional "ended" line too, so that line without result, score and final makes
      // the ending incomplete and the replay is refused after the loop.
      ended = true;
      if (key == "result") {
        if (w.size() != 2 || (w[1] != "cleared" && w[1] != "overflowed")) return damaged(number);
        ending.cleared = w[1] == "cleared";
        hasResult = true;
      } else if (key == "score") {
        if (w.size() != 3 || !parseNumber(w[1], ending.scores[0]) || !parseNumber(w[2], ending.scores[1]) ||
            ending.scores[0] < 0 || ending.scores[1] < 0) {
          return damaged(number);
        }
        hasScore = true;
      } else if (key == "final") {
        if (w.size() != 2 || w[1].size() != 8 || !parseNumber(w[1], ending.board_digest, 16)) return damaged(number);
        hasFinal = true;
      } else if (w.size() != 2 || !parseNumber(w[1], ending.ended_ms) || ending.ended_ms <= 0) {
        return damaged(number);
      }
    } else if (key == "record") {
      ReplayRecord record;
      // A record needs a result before it, and since nothing unmarked may follow it, the score and
      // final lines must also come first. The name may be empty.
      if (!hasResult || w.size() < 2 || !parseNumber(w[1], record.entered_ms) || record.entered_ms <= 0) {
        return damaged(number);
      }
      record.name = std::string(after(line, 2));
      // The name is drawn over the board at every shot of the replay; the name entry never takes a longer one.
      if (record.name.size() > static_cast<size_t>(kPlayerNameLength)) return damaged(number);
      r.record = record;
      recordSeen = true;
    } else {
      return damaged(number);
    }
  }
  // Every header line, a start, and an ending whole or not at all.
  for (const char* required : {"program", "rules", "variant", "level", "players", "speed"}) {
    // A missing line has no number of its own, so the last line of the text is reported.
    if (!seen.count(required)) return damaged(lineCount);
  }
  if (!started || (ended && !(hasResult && hasScore && hasFinal))) return damaged(lineCount);
  // beginReplay clears both computer flags for a single player, so a lone computer player
  // contradicts what is recorded.
  if (r.player_count == 1 && r.computer[0]) return damaged(lineCount);
  // The map hands the entries over sorted by key, whatever their order in the text.
  for (auto& [key, value] : position) r.position.emplace_back(key, value);
  if (ended) r.ending = ending;
  out = std::move(r);
  return {};
}

// Takes the start from the field as it stands, so it has to be called before the first shot is
// fired. The shots, the ending and the record are left empty for the caller to fill.
Replay beginReplay(RField& field, bool dealt, int32_t variant, int32_t level, const bool computer[2],
                   int32_t speed, const std::string& program, int64_t nowMs) {
  Replay r;
  r.program = program;
  r.rules_version = kRulesVersion;
  r.rules_digest = rulesDigest(field.rules());
  r.variant = variant;
  r.level = level;
  r.player_count = field.rules().playerCount > 1 ? 2 : 1;
  r.computer[0] = r.player_count > 1 && computer[0];
  r.computer[1] = r.player_count > 1 && computer[1];
  r.speed = speed;
  r.started_ms = nowMs;
  // For a dealt board the number is enough, because runReplay deals the same board from it.
  // Otherwise the whole saved position is stored, limited to the keys that readReplay accepts.
  if (dealt && field.board_number) {
    r.board = *field.board_number;
  } else {
    OConfig saved;
    field.save(saved);
    for (const auto& [key, value] : saved.Values()) {
      if (positionKey(key)) r.position.emplace_back(key, value);
    }
  }
  return r;
}

OConfig replayPosition(const Replay& replay) {
  OConfig store;
  for (const auto& [key, value] : replay.position) store.SetValueText(key, value);
  return store;
}

// Compares rules version, values and player count before anything is played, then rebuilds the
// start, fires the recorded shots in turn and compares the ending. On a refusal the run comes back
// with its problem set and the number of shots played so far.
ReplayRun runReplay(const Replay& replay, const OConfig& definitions) {
  ReplayRun run;
  if (replay.rules_version != kRulesVersion) {
    run.problem = ReplayProblem{ReplayRefusal::OtherRules, 0, replay.rules_version, 0};
    return run;
  }
  const GameDefinition values = definitionOf(definitions, replay.variant, replay.level);
  if (rulesDigest(values) != replay.rules_digest) {
    run.problem = ReplayProblem{ReplayRefusal::OtherValues, 0, 0, 0};
    return run;
  }
  if ((values.playerCount > 1 ? 2 : 1) != replay.player_count) {
    run.problem = damaged(0);
    return run;
  }
  RField field(values);
  RHeadlessBoard board(field);
  if (replay.board) {
    field.deal(*replay.board);
    armFirstShooter(field);
  } else {
    OConfig start = replayPosition(replay);
    if (!field.load(start)) {
      run.problem = damaged(0);
      return run;
    }
    armIfIdle(field);
  }
  RMoveRules rules(field, board);
  // Returns a copy of the run with the problem filled in. Shots are numbered from 1; 0 stands for
  // a fault that belongs to no shot, such as a different ending.
  const auto refused = [&run](int32_t shot) {
    run.problem = ReplayProblem{ReplayRefusal::DoesNotReplay, 0, 0, shot};
    return run;
  };
  for (const ReplayShot& s : replay.shots) {
    const int32_t number = run.shots + 1;
    // The order of the tests matters: the previous shot must have come to rest before the phase
    // means anything, and fire is reached only while the game goes on. Shots left over after the
    // game has finished are therefore refused. The recorded times play no part here.
    if (!settle(rules) || rules.phase == kPhaseFinished || !rules.fire(s.shot)) return refused(number);
    ++run.shots;
  }
  // The last shot still has to play out before scores and cells are read; if it never settles, it
  // is the one reported.
  if (!settle(rules)) return refused(run.shots);
  run.finished = rules.phase == kPhaseFinished;
  for (int32_t p = 0; p < 2; ++p) run.scores[p] = field.player_scores[p];
  if (run.finished) {
    run.ending.cleared = field.board_cleared;
    run.ending.scores[0] = run.scores[0];
    run.ending.scores[1] = run.scores[1];
    run.ending.board_digest = boardDigest(rules.endingCells());
    run.board_digest = run.ending.board_digest;
  } else {
    // An unfinished game is not a fault: the run carries the digest of the field and its saved
    // text, so the position reached can be looked at or compared.
    run.board_digest = boardDigest(field.sphere_colors);
    OConfig saved;
    field.save(saved);
    run.position = saved.ToText();
  }
  if (replay.ending) {
    const ReplayEnding& e = *replay.ending;
    // A recorded ending must match in full: finished, cleared or overflowed, both scores and the
    // digest of the cells. The time it ended is not compared, and a replay without an ending is
    // accepted once all its shots have played.
    if (!run.finished || e.cleared != run.ending.cleared || e.scores[0] != run.scores[0] ||
        e.scores[1] != run.scores[1] || e.board_digest != run.ending.board_digest) {
      return refused(0);
    }
  }
  return run;
}
