// Writes the settings files hexdat's test checks that hexdat itself would never write: texts that decipher but do
// not read to their end (a NUL at the start, in the middle, at the end).
// Usage: hexdat_fixtures <directory>
#include <cstdio>
#include <string>

#include "build_keys.h"
#include "persist/encrypted_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: hexdat_fixtures DIRECTORY\n", stderr);
    return 2;
  }
  const std::string folder = argv[1];
  const std::string good = "Game = {\n\tOptions = {\n\t\tLevel=1\n\t}\n}\n";
  const struct {
    const char* name;
    std::string text;
  } files[] = {
      {"nul-start", '\0' + good},
      {"nul-middle", good.substr(0, 12) + '\0' + good.substr(12)},
      {"nul-end", good + '\0'},
  };
  for (const auto& file : files) {
    const std::string path = folder + "/" + file.name + ".hexorbia.dat";
    if (!WriteEncryptedFile(path.c_str(), file.text, kSettingsKey)) {
      std::fprintf(stderr, "hexdat_fixtures: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
