// hexsim: plays games of the variants in main.dat, the computer choosing every shot as in the demo or a learner
// aiming by hand, and prints one line per game, a summary per variant and level, and tables of both. The same seed
// plays the same games.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "model/definitions.h"
#include "model/definitions_file.h"
#include "model/headless_board.h"
#include "model/learner.h"

namespace {

// A game longer than this is reported as endless.
constexpr int32_t kShotLimit = 5000;
// The promise of the novice level: a learner's game is never lost before it has survived this many misses.
constexpr int32_t kForgivenMisses = 5;

// The values index Options::players and kPlayerNames, so the order here and in the name table must
// stay the same.
enum Player : int32_t { kComputer = 0, kLearner = 1 };
constexpr const char* kPlayerNames[] = {"computer", "learner"};

// The defaults stand for whatever the command line leaves out: 200 games by the computer of each
// variant at each level, starting at seed 1.
struct Options {
  std::string data = "main.dat";
  int32_t variant = -1;  // -1: all
  int32_t level = -1;    // -1: all
  int32_t games = 200;
  uint32_t seed = 1;
  bool quiet = false;
  bool table = false;
  bool check = false;
  bool players[2] = {true, false};
  LearnerHabits habits;
};

// Results of one player on one variant at one level. The playGame function adds each game to it,
// and the printing functions only read it.
struct Summary {
  // The variant and level played, with their rule values and the variant's name.
  GameDefinition rules;
  std::string name;
  // The variant, level and player have no initial value, so they must be set before the first game
  // is played; the counters start at zero.
  int32_t variant, level, player, games = 0, cleared = 0, endless = 0, faults = 0, refused = 0;
  int32_t wins[2]{}, ties = 0;
  int64_t misses = 0;
  // One entry per game, endless ones included, so its size equals games.
  std::vector<int32_t> shots;
  // Misses survived by each lost game.
  std::vector<int32_t> survived;
  double decisionSeconds = 0;
  int64_t decisions = 0;

  double meanShots() const {
    double sum = 0;
    for (int32_t n : shots) sum += n;
    return shots.empty() ? 0.0 : sum / static_cast<double>(shots.size());
  }
  // Summed in 64 bits because a run may hold 1,000,000 games of 5,000 shots, and 5,000,000,000
  // does not fit in 32.
  int64_t totalShots() const {
    int64_t sum = 0;
    for (int32_t n : shots) sum += n;
    return sum;
  }
  // Counts lost games that survived fewer than kForgivenMisses: one that survived 4 misses is
  // counted, one that survived 5 is not.
  int32_t lostEarly() const {
    return static_cast<int32_t>(std::count_if(survived.begin(), survived.end(), [](int32_t m) { return m < kForgivenMisses; }));
  }
};

// The middle value (the mean of the two middle ones for an even count); 0 for none.
double median(std::vector<int32_t> v) {
  // Without this, the even case would compute 0 / 2 - 1 on an unsigned size and read far outside
  // the vector.
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  // For 3, 5, 8, 10 the indices are 1 and 2, giving 0.5 * (5 + 8) = 6.5; for 3, 5, 8 it is index
  // 1, giving 5.
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// Processor time of this program, so that a busy machine does not inflate the time of a decision.
double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void usage() {
  std::fprintf(stderr,
               "usage: hexsim [--data main.dat] [--variant 0..8] [--level novice|expert|master] [--games N]\n"
               "              [--seed S] [--player computer|learner|both] [--spread-scale F] [--poor-share P]\n"
               "              [--quiet] [--table] [--check]\n"
               "Game i of a run is dealt board number S + i, as the game deals it; --seed S+i --games 1 replays it\n"
               "alone. The learner aims by hand: --spread-scale multiplies its aiming spreads, --poor-share is how\n"
               "often (0..1) it takes a poor target.\n");
}

// Accepts the text only when all of it is a number within low..high, both included; otherwise out
// keeps its value.
bool parseDouble(const char* text, double low, double high, double& out) {
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  // The range test is written as a negation so that "nan", which strtod accepts, fails it: every
  // comparison with a NaN is false.
  if (end == text || *end != '\0' || !(v >= low && v <= high)) return false;
  out = v;
  return true;
}

// Works as parseDouble does, for decimal integers. A number too large for strtoll comes back as
// the nearest limit of its type, which the narrower ranges passed here reject.
bool parseInt(const char* text, int64_t low, int64_t high, int64_t& out) {
  char* end = nullptr;
  const long long v = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0' || v < low || v > high) return false;
  out = v;
  return true;
}

// Reads the options from left to right, a later one overriding an earlier one. On false, o may
// already be partly changed, so the caller must not go on with it.
bool parseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument as the option's value and steps i past it. With no argument left it
    // returns false, and the chain below falls through to its last branch, which refuses the
    // command line.
    auto value = [&](const char*& v) {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    const char* v = nullptr;
    int64_t n = 0;
    double f = 0.0;
    if (a == "--quiet") {
      o.quiet = true;
    } else if (a == "--table") {
      o.table = true;
    } else if (a == "--check") {
      o.check = true;
    } else if (a == "--player" && value(v)) {
      const std::string p = v;
      if (p != "computer" && p != "learner" && p != "both") return false;
      o.players[kComputer] = p != "learner";
      o.players[kLearner] = p != "computer";
    } else if (a == "--spread-scale" && value(v) && parseDouble(v, 0.0, 100.0, f)) {
      // Scaling starts from fresh default habits, so giving the option twice does not multiply the
      // factors together. A factor of 0 removes all three spreads.
      const LearnerHabits usual;
      o.habits.press_spread_px = usual.press_spread_px * f;
      o.habits.line_spread_deg = usual.line_spread_deg * f;
      o.habits.bounce_spread_deg = usual.bounce_spread_deg * f;
    } else if (a == "--poor-share" && value(v) && parseDouble(v, 0.0, 1.0, f)) {
      o.habits.poor_target_share = f;
    } else if (a == "--data" && value(v)) {
      o.data = v;
    } else if (a == "--variant" && value(v) && parseInt(v, 0, kGameVariantCount - 1, n)) {
      o.variant = static_cast<int32_t>(n);
    } else if (a == "--level" && value(v)) {
      // Cleared first, so that an unknown name is refused even when an earlier --level had set a
      // valid one.
      o.level = -1;
      for (int32_t l = 0; l < kSkillLevelCount; ++l) {
        // A level may be given by its name or its number: "1" matches on the second pass, when l
        // is 1.
        if (std::strcmp(v, kSkillLevelNames[l]) == 0 || (parseInt(v, 0, 2, n) && n == l)) o.level = l;
      }
      if (o.level < 0) return false;
    } else if (a == "--games" && value(v) && parseInt(v, 1, 1000000, n)) {
      o.games = static_cast<int32_t>(n);
    } else if (a == "--seed" && value(v) && parseInt(v, 0, UINT32_MAX, n)) {
      o.seed = static_cast<uint32_t>(n);
    } else {
      return false;
    }
  }
  return true;
}

// Plays one game to its end or past the shot limit, adds the result to sum, and prints its line
// unless quiet. The rules, variant, level and player of sum must already be set.
void playGame(const Options& o, uint32_t seed, Summary& sum) {
  // The learner's seed derives from the game's, so one number repeats both board and aim. It is
  // declared before the game, which is given its address, and so is destroyed after it.
  RLearner learner(learnerSeedFor(seed), o.habits);
  RHeadlessGame game(sum.rules, seed, sum.player == kLearner ? &learner : nullptr);
  std::string fault;
  bool more = true;
  while (more && game.shots <= kShotLimit) {
    // The newcomer chooses inside the tick that ends a move; its time is that of the whole tick.
    const bool deciding = game.rules.phase == kPhaseThinking;
    // Kept from before the tick: a learner's decision is recognised afterwards by the shot count
    // having risen.
    const int32_t shots = game.shots;
    const double start = cpuSeconds();
    more = game.tick();
    if (deciding || (sum.player == kLearner && game.shots > shots)) {
      sum.decisionSeconds += cpuSeconds() - start;
      ++sum.decisions;
    }
    // Looks at the field only between moves and stops looking after the first fault, so the line
    // printed for the game names the earliest one.
    if (o.check && fault.empty() && game.between_moves) fault = findFieldFaults(game.field);
  }

  const RField& f = game.field;
  const bool twoPlayers = sum.rules.playerCount > 1;
  ++sum.games;
  sum.shots.push_back(game.shots);
  sum.misses += game.misses;
  sum.refused += game.refused;
  if (!more && game.overflowed) sum.survived.push_back(game.missesSurvived());
  // If more is still true here, the loop stopped on the shot limit, not because the game ended.
  if (more) ++sum.endless;
  if (!fault.empty()) ++sum.faults;
  if (f.board_cleared) ++sum.cleared;
  // An endless game has no winner and is no tie either, yet it counts in games, so the three
  // shares printed later can add up to less than 100%.
  if (twoPlayers && !more) {
    if (f.player_scores[0] == f.player_scores[1]) {
      ++sum.ties;
    } else {
      ++sum.wins[f.player_scores[0] > f.player_scores[1] ? 0 : 1];
    }
  }
  if (o.quiet) return;
  std::printf("variant %d %s %s seed %u: %d shots, %d misses, %s, scores %d", sum.variant, kSkillLevelNames[sum.level],
              kPlayerNames[sum.player], seed, game.shots, game.misses,
              more ? "endless" : (f.board_cleared ? "board cleared" : (game.overflowed ? "overflow" : "ended")),
              f.player_scores[0]);
  if (twoPlayers) std::printf(" %d", f.player_scores[1]);
  std::printf(", %d lines pushed, %d colours cleared", game.board.line_pushes, game.colors_cleared);
  if (!more && game.overflowed) std::printf(", lost after surviving %d misses", game.missesSurvived());
  if (!fault.empty()) std::printf(", FAULT: %s", fault.c_str());
  std::printf("\n");
}

// Divides by s.games, so at least one game must have been played; parseOptions refuses --games 0.
void printSummary(const Summary& s) {
  // The miss rate below divides all misses by all shots, so long games weigh more than short ones;
  // the divisor is held at 1 or more in case no shot was made.
  const double mean = s.meanShots();
  std::printf("variant %d (%s) %s, %s: %d games, board cleared %.1f%%, shots mean %.1f median %.1f, misses %.1f%% of "
              "shots, %zu lost (%d before miss %d), decision %.3f ms of processor time",
              s.variant, s.name.c_str(), kSkillLevelNames[s.level], kPlayerNames[s.player],
              s.games, 100.0 * s.cleared / s.games, mean, median(s.shots),
              100.0 * static_cast<double>(s.misses) / std::max<int64_t>(1, s.totalShots()), s.survived.size(),
              s.lostEarly(), kForgivenMisses + 1, s.decisions ? 1000.0 * s.decisionSeconds / s.decisions : 0.0);
  if (s.rules.playerCount > 1) {
    std::printf(", player 1 wins %.1f%%, player 2 wins %.1f%%, ties %.1f%%", 100.0 * s.wins[0] / s.games,
                100.0 * s.wins[1] / s.games, 100.0 * s.ties / s.games);
  }
  if (s.endless) std::printf(", %d endless", s.endless);
  if (s.faults) std::printf(", %d with faults", s.faults);
  if (s.refused) std::printf(", %d shots refused", s.refused);
  std::printf("\n");
}

// Prints a Markdown table with a row for each summary of the given player, in the order they were
// played.
void printTable(const std::vector<Summary>& summaries, int32_t player) {
  std::printf("\n%s\n\n", player == kLearner ? "The learner" : "The computer");
  std::printf("| Variant | Level | Games | Board cleared | Mean shots | Median shots | Misses | Lost | "
              "Misses survived | Lost before miss %d | Player 1 wins | Player 2 wins |\n",
              kForgivenMisses + 1);
  std::printf("|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  for (const Summary& s : summaries) {
    if (s.player != player) continue;
    std::printf("| %d %s | %s | %d | %.1f%% | %.1f | %.1f | %.1f%% | %.1f%% |", s.variant,
                s.name.c_str(), kSkillLevelNames[s.level], s.games,
                100.0 * s.cleared / s.games, s.meanShots(), median(s.shots),
                100.0 * static_cast<double>(s.misses) / std::max<int64_t>(1, s.totalShots()),
                100.0 * static_cast<double>(s.survived.size()) / s.games);
    // With no lost game there is no smallest element, and min_element would return the end of the
    // vector, which must not be dereferenced.
    if (s.survived.empty()) {
      std::printf(" - | 0.0%% |");
    } else {
      // Shows the median of misses survived with the lowest in brackets. The share after it is of
      // all games, not of the lost ones: 10 early losses in 200 games give 5.0%.
      std::printf(" %.1f (%d) | %.1f%% |", median(s.survived), *std::min_element(s.survived.begin(), s.survived.end()),
                  100.0 * s.lostEarly() / s.games);
    }
    if (s.variant >= kFirstTwoPlayerVariant) {
      std::printf(" %.1f%% | %.1f%% |\n", 100.0 * s.wins[0] / s.games, 100.0 * s.wins[1] / s.games);
    } else {
      // Two blank cells keep the row at the twelve columns of the heading.
      std::printf(" | |\n");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parseOptions(argc, argv, o)) {
    usage();
    return 2;
  }
  OConfig definitions;
  if (!readGameDefinitions(o.data.c_str(), definitions)) {
    std::fprintf(stderr, "hexsim: cannot read the definitions file %s\n", o.data.c_str());
    return 1;
  }

  std::vector<Summary> summaries;
  bool faults = false;
  for (int32_t player : {kComputer, kLearner}) {
    if (!o.players[player]) continue;
    for (int32_t v = 0; v < kGameVariantCount; ++v) {
      if (o.variant >= 0 && v != o.variant) continue;
      for (int32_t l = 0; l < kSkillLevelCount; ++l) {
        if (o.level >= 0 && l != o.level) continue;
        Summary s;
        s.rules = definitionOf(definitions, v, l);
        s.name = gameDefinitionName(definitions, v);
        s.variant = v;
        s.level = l;
        s.player = player;
        // Every combination of player, variant and level gets the same run of seeds, so with
        // --seed 100 its fourth game has seed 103. The unsigned sum wraps to 0 past the largest
        // seed.
        for (int32_t g = 0; g < o.games; ++g) playGame(o, o.seed + static_cast<uint32_t>(g), s);
        printSummary(s);
        // Shows each summary as soon as it is ready, even when the output goes to a pipe or a
        // file.
        std::fflush(stdout);
        // Endless games and refused shots fail the run with or without --check; field faults are
        // only looked for with it.
        faults = faults || s.faults > 0 || s.endless > 0 || s.refused > 0;
        summaries.push_back(s);
      }
    }
  }

  if (o.table) {
    for (int32_t player : {kComputer, kLearner}) {
      if (o.players[player]) printTable(summaries, player);
    }
  }
  // Status 3 means that the games were played but something was wrong in them, apart from 1 for
  // unreadable definitions and 2 for a bad command line.
  return faults ? 3 : 0;
}
