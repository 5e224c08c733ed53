// Writes the starting corpus of fuzz_replay: the replays of short games of every variant, the computer playing,
// from a dealt board and from a position taken up part-way, finished with their ending and record or not.
#include <cstdio>
#include <string>

#include "model/definitions_file.h"
#include "model/headless_board.h"
#include "model/replay.h"
#include "persist/encrypted_file.h"
#include "source_definitions.h"

namespace {

// The computer plays until `shots` shots are taken and their move is done, or to the end; each joins the replay.
void PlayOn(RHeadlessGame& game, Replay& replay, size_t shots) {
  size_t noted = 0;
  for (int32_t step = 0; step < 200000 && game.rules.phase != kPhaseFinished; ++step) {
    game.rules.tick(kThinkingMs);
    for (; noted < game.rules.shots().size(); ++noted) {
      replay.shots.push_back({static_cast<int64_t>(400 + 37 * noted), game.rules.shots()[noted]});
    }
    if (!game.rules.atRest()) continue;
    if (noted >= shots) return;
    game.rules.armComputer();
  }
  ReplayEnding ending;
  ending.cleared = game.field.board_cleared;
  ending.scores[0] = game.field.player_scores[0];
  ending.scores[1] = game.field.player_scores[1];
  ending.board_digest = boardDigest(game.rules.endingCells());
  ending.ended_ms = 1'750'000'000'000;
  replay.ending = ending;
  replay.record = ReplayRecord{1'750'000'004'321, "Ann"};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  const bool computer[2] = {false, true};
  for (int32_t variant = 0; variant < kGameVariantCount; ++variant) {
    const int32_t level = variant % kSkillLevelCount;
    const GameDefinition rules = definitionOf(SourceDefinitions(), variant, level);
    // Short games keep the seeds small: a few shots, or a whole game of a variant that ends soon.
    RHeadlessGame dealt(rules, static_cast<uint32_t>(variant + 11));
    Replay fromBoard = beginReplay(dealt.field, true, variant, level, computer, 3, "seed", 1'700'000'000'000);
    PlayOn(dealt, fromBoard, variant % 3 == 0 ? 100000 : 6);
    RHeadlessGame later(rules, 1);
    later.field.copyFrom(dealt.field);
    Replay fromPosition = beginReplay(later.field, false, variant, level, computer, 5, "seed", 0);
    PlayOn(later, fromPosition, 3);
    for (const auto& [name, replay] : {std::pair{"board", &fromBoard}, std::pair{"position", &fromPosition}}) {
      const std::string path = std::string(argv[1]) + "/" + name + std::to_string(variant) + kReplayExtension;
      if (!WriteFileAtomically(path.c_str(), writeReplay(*replay))) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
      }
    }
  }
  return 0;
}
