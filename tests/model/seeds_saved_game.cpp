// Writes the starting corpus of fuzz_saved_game: settings texts with games of every variant and level saved after
// a few computer moves, as the game writes them at exit.
#include <cstdio>
#include <string>

#include "model/definitions.h"
#include "model/definitions_file.h"
#include "model/headless_board.h"
#include "model/random.h"
#include "persist/config.h"
#include "persist/encrypted_file.h"
#include "persist/scores.h"
#include "source_definitions.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  TScoresTable scores;
  scores.AddRecord("1-2-126\tAnn\t0\t1234");
  for (int32_t variant = 0; variant < kGameVariantCount; ++variant) {
    for (int32_t level = 0; level < kSkillLevelCount; ++level) {
      RHeadlessGame game(definitionOf(SourceDefinitions(), variant, level), static_cast<uint32_t>(variant * 3 + level + 1));
      // A different number of moves for each, so the seeds hold boards early and late in a game.
      for (int32_t moves = 0; moves < 2 + variant + level * 5 && game.tick();) moves += game.between_moves;
      OConfig settings;
      settings.SetInt("Game.Options.Autosave", 1);
      settings.SetInt("Game.Options.GameKind", variant);
      settings.SetInt("Game.Options.Level", level);
      settings.SetString("Game.Options.PlayerName", "Ann");
      settings.SetString("Game.Scores.Table", scores.ToText());
      game.field.save(settings);
      settings.SetInt("field.saved", 1);
      settings.SetInt("field.player1", variant >= kFirstTwoPlayerVariant);
      settings.SetInt("field.player2", 1);
      const std::string path = std::string(argv[1]) + "/game" + std::to_string(variant) + "-" + kSkillLevelNames[level];
      if (!WriteFileAtomically(path.c_str(), settings.ToText())) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
      }
    }
  }
  return 0;
}
