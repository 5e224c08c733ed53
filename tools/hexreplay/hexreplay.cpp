// hexreplay: plays a replay file through on a board without a window and prints the final score, the shots and a
// digest of the final board, so that a replay can be checked in a test or read from a bug report.
// Usage: hexreplay [--data DIR] [--shots] FILE
// DIR holds main.dat (by default the game's own data folder, found as the game finds it). --shots lists every
// shot. The exit status is 0 when the replay plays (to the ending it records, if it records one), 1 when it is
// refused (the reason on standard error), 2 for a wrong command line.
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "game/replays.h"
#include "model/definitions_file.h"
#include "platform/files.h"

namespace {

void Usage() { std::fprintf(stderr, "usage: hexreplay [--data DIR] [--shots] FILE\n"); }

}  // namespace

int main(int argc, char** argv) {
  std::string data, file;
  bool listShots = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--data" && i + 1 < argc) {
      data = argv[++i];
    } else if (arg == "--shots") {
      listShots = true;
    } else if (file.empty() && !arg.empty() && arg[0] != '-') {
      file = arg;
    } else {
      Usage();
      return 2;
    }
  }
  if (file.empty()) {
    Usage();
    return 2;
  }
  if (data.empty()) data = FindGameDataFolder(ProgramPath());
  const std::string definitionsPath = data + "/main.dat";
  OConfig definitions;
  if (!readGameDefinitions(definitionsPath.c_str(), definitions)) {
    std::fprintf(stderr, "hexreplay: cannot read the game definitions %s\n", definitionsPath.c_str());
    return 1;
  }
  Replay replay;
  std::string problem;
  if (!ReadReplayFile(file, definitions, replay, problem)) {
    std::fprintf(stderr, "hexreplay: %s: %s\n", file.c_str(), problem.c_str());
    return 1;
  }
  const ReplayRun run = runReplay(replay, definitions);
  std::printf("variant %d %s\n", replay.variant, gameDefinitionName(definitions, replay.variant).c_str());
  std::printf("level %d %s\n", replay.level, kSkillLevelNames[replay.level]);
  std::printf("program %s\n", replay.program.c_str());
  if (replay.board) {
    std::printf("board %u\n", *replay.board);
  } else {
    std::printf("board none: taken up from a saved game\n");
  }
  if (replay.record) std::printf("record %s\n", replay.record->name.c_str());
  std::printf("shots %d\n", run.shots);
  if (listShots) {
    int64_t ms = 0;
    for (size_t i = 0; i < replay.shots.size(); ++i) {
      const ReplayShot& s = replay.shots[i];
      ms += s.ms;
      std::printf("shot %zu at %.1f s: shooter %d, %.3f degrees\n", i + 1, static_cast<double>(ms) / 1000.0,
                  s.shot.shooter + 1, s.shot.angle * 180.0 / std::numbers::pi);
    }
  }
  if (replay.player_count > 1) {
    std::printf("score %d %d\n", run.scores[0], run.scores[1]);
  } else {
    std::printf("score %d\n", run.scores[0]);
  }
  std::printf("result %s\n", !run.finished ? "unfinished" : run.ending.cleared ? "cleared" : "overflowed");
  std::printf("digest %08x\n", run.board_digest);
  return 0;
}
