// Seed writer of the enciphered-file fuzzer: files our own writer makes, valid and damaged.
#include <cstdio>
#include <string>

#include "build_keys.h"
#include "persist/config.h"
#include "persist/encrypted_file.h"
#include "persist/scores.h"

// Writes each sample text, enciphered under its own key, into the given directory as an intact
// file and a damaged twin. Returns 2 on a wrong argument count and 1 at the first failed write,
// leaving earlier files in place.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  OConfig settings;
  settings.SetInt("Game.Options.Level", 1);
  settings.SetIntArray("field.ball_colors", std::vector<int32_t>{0, 1, 2, 3});
  TScoresTable scores;
  scores.AddRecord("1-2-126\tAnn\t402\t1234");
  // Takes the table as text, so records must be added before this.
  settings.SetString("Game.Scores.Table", scores.ToText());
  struct Seed { const char* name; std::string text; const char* key; };
  const Seed seeds[] = {{"empty", "", kSettingsKey},
                        {"seven", "a=1\nb=2", kSettingsKey},
                        {"eight", "a=1\nb=23", kSettingsKey},
                        {"settings", settings.ToText(), kSettingsKey},
                        {"definitions", "game_count=9\ngame0 = {\n\tmulticolor=1\n}\n", kDefinitionsKey}};
  for (const Seed& s : seeds) {
    std::string file = EncodeEncryptedFile(s.text, s.key);
    const std::string path = std::string(argv[1]) + "/" + s.name;
    if (!WriteFileAtomically((path + ".dat").c_str(), file)) return 1;
    // Flips the lowest bit of the middle byte (index 8 of 17), keeping the length; the buffer is
    // reused, so the intact file must be written first.
    file[file.size() / 2] ^= 1;
    if (!WriteFileAtomically((path + "-damaged.dat").c_str(), file)) return 1;
  }
  return 0;
}
