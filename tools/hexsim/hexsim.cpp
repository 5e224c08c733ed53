// hexsim: plays games of the variants in main.dat, the computer choosing every shot as in the demo, and prints
// one line per game and a summary per variant and level. The same seed plays the same games.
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

namespace {

// A game longer than this is reported as endless.
constexpr int32_t kShotLimit = 5000;

struct Options {
  std::string data = "main.dat";
  int32_t variant = -1;  // -1: all
  int32_t level = -1;    // -1: all
  int32_t games = 200;
  uint32_t seed = 1;
  bool quiet = false;
  bool table = false;
  bool check = false;
};

struct Summary {
  int32_t variant, level, games = 0, cleared = 0, endless = 0, faults = 0;
  int32_t wins[2]{}, ties = 0;
  double shots = 0, shots2 = 0;
  double decisionSeconds = 0;
  int64_t decisions = 0;
};

// Processor time of this program, so that a busy machine does not inflate the time of a decision.
double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void usage() {
  std::fprintf(stderr,
               "usage: hexsim [--data main.dat] [--variant 0..8] [--level novice|expert|master] [--games N]\n"
               "              [--seed S] [--quiet] [--table] [--check]\n"
               "Game i of a run is dealt board number S + i, as the game deals it; --seed S+i --games 1 replays it\n"
               "alone.\n");
}

bool parseInt(const char* text, int64_t low, int64_t high, int64_t& out) {
  char* end = nullptr;
  const long long v = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0' || v < low || v > high) return false;
  out = v;
  return true;
}

bool parseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](const char*& v) {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    const char* v = nullptr;
    int64_t n = 0;
    if (a == "--quiet") {
      o.quiet = true;
    } else if (a == "--table") {
      o.table = true;
    } else if (a == "--check") {
      o.check = true;
    } else if (a == "--data" && value(v)) {
      o.data = v;
    } else if (a == "--variant" && value(v) && parseInt(v, 0, kGameVariantCount - 1, n)) {
      o.variant = static_cast<int32_t>(n);
    } else if (a == "--level" && value(v)) {
      o.level = -1;
      for (int32_t l = 0; l < kSkillLevelCount; ++l) {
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

void playGame(const Options& o, uint32_t seed, Summary& sum) {
  RHeadlessGame game(seed);
  std::string fault;
  bool more = true;
  while (more && game.shots <= kShotLimit) {
    const bool deciding = game.rules.phase == kPhaseThinking;
    const double start = cpuSeconds();
    more = game.tick();
    if (deciding) {
      sum.decisionSeconds += cpuSeconds() - start;
      ++sum.decisions;
    }
    if (o.check && fault.empty() && game.between_moves) fault = findFieldFaults(game.field);
  }

  const RField& f = game.field;
  const bool twoPlayers = gameDefinition.playerCount > 1;
  const int32_t result = more ? 0 : game.rules.gameResult();
  ++sum.games;
  sum.shots += game.shots;
  sum.shots2 += static_cast<double>(game.shots) * game.shots;
  if (more) ++sum.endless;
  if (!fault.empty()) ++sum.faults;
  if (f.board_cleared) ++sum.cleared;
  if (twoPlayers && !more) {
    if (f.player_scores[0] == f.player_scores[1]) {
      ++sum.ties;
    } else {
      ++sum.wins[f.player_scores[0] > f.player_scores[1] ? 0 : 1];
    }
  }
  if (o.quiet) return;
  std::printf("variant %d %s seed %u: %d shots, %s, scores %d", sum.variant, kSkillLevelNames[sum.level], seed,
              game.shots, more ? "endless" : (f.board_cleared ? "board cleared" : (result == 2 ? "overflow" : "ended")),
              f.player_scores[0]);
  if (twoPlayers) std::printf(" %d", f.player_scores[1]);
  std::printf(", %d lines pushed, %d colours cleared", game.board.line_pushes, game.colors_cleared);
  if (!fault.empty()) std::printf(", FAULT: %s", fault.c_str());
  std::printf("\n");
}

void printSummary(const Summary& s) {
  const double mean = s.shots / s.games;
  const double sd = std::sqrt(std::max(0.0, s.shots2 / s.games - mean * mean));
  std::printf("variant %d (%s) %s: %d games, board cleared %.1f%%, shots mean %.1f sd %.1f, decision %.3f ms of processor time",
              s.variant, gameDefinitionName(s.variant).c_str(), kSkillLevelNames[s.level], s.games,
              100.0 * s.cleared / s.games, mean, sd, s.decisions ? 1000.0 * s.decisionSeconds / s.decisions : 0.0);
  if (gameDefinition.playerCount > 1) {
    std::printf(", player 1 wins %.1f%%, player 2 wins %.1f%%, ties %.1f%%", 100.0 * s.wins[0] / s.games,
                100.0 * s.wins[1] / s.games, 100.0 * s.ties / s.games);
  }
  if (s.endless) std::printf(", %d endless", s.endless);
  if (s.faults) std::printf(", %d with faults", s.faults);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parseOptions(argc, argv, o)) {
    usage();
    return 2;
  }
  if (!readGameDefinitions(o.data.c_str())) {
    std::fprintf(stderr, "hexsim: cannot read the definitions file %s\n", o.data.c_str());
    return 1;
  }

  std::vector<Summary> summaries;
  bool faults = false;
  for (int32_t v = 0; v < kGameVariantCount; ++v) {
    if (o.variant >= 0 && v != o.variant) continue;
    for (int32_t l = 0; l < kSkillLevelCount; ++l) {
      if (o.level >= 0 && l != o.level) continue;
      selectGameDefinition(v, l);
      Summary s;
      s.variant = v;
      s.level = l;
      for (int32_t g = 0; g < o.games; ++g) playGame(o, o.seed + static_cast<uint32_t>(g), s);
      printSummary(s);
      std::fflush(stdout);
      faults = faults || s.faults > 0 || s.endless > 0;
      summaries.push_back(s);
    }
  }

  if (o.table) {
    std::printf("\n| Variant | Level | Games | Board cleared | Mean shots | Shots sd | Player 1 wins | Player 2 wins |\n");
    std::printf("|---|---|---:|---:|---:|---:|---:|---:|\n");
    for (const Summary& s : summaries) {
      const double mean = s.shots / s.games;
      const double sd = std::sqrt(std::max(0.0, s.shots2 / s.games - mean * mean));
      std::printf("| %d %s | %s | %d | %.1f%% | %.1f | %.1f |", s.variant, gameDefinitionName(s.variant).c_str(),
                  kSkillLevelNames[s.level], s.games, 100.0 * s.cleared / s.games, mean, sd);
      if (s.variant >= kFirstTwoPlayerVariant) {
        std::printf(" %.1f%% | %.1f%% |\n", 100.0 * s.wins[0] / s.games, 100.0 * s.wins[1] / s.games);
      } else {
        std::printf(" | |\n");
      }
    }
  }
  return faults ? 3 : 0;
}
