// Generates the game's data: every clip file and sound effect, and on request a contact sheet of all pictures.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "art.h"
#include "model/definitions.h"
#include "output.h"
#include "sheet.h"
#include "sounds.h"

namespace {

void Usage() {
  std::fprintf(stderr, "usage: assetgen --out DATA_DIR [--sheet SHEET.png] [--definitions definitions.txt]\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, sheet, definitions;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (i + 1 < argc && arg == "--out") {
      out = argv[++i];
    } else if (i + 1 < argc && arg == "--sheet") {
      sheet = argv[++i];
    } else if (i + 1 < argc && arg == "--definitions") {
      definitions = argv[++i];
    } else {
      Usage();
      return 2;
    }
  }
  if (out.empty() && sheet.empty()) {
    Usage();
    return 2;
  }

  std::vector<std::string> names;
  for (int g = 0; g < kGameVariantCount; ++g) names.push_back("Game " + std::to_string(g + 1));

  std::vector<assetgen::ClipSpec> clips = assetgen::GameClips();
  for (auto& clip : assetgen::InterfaceClips(names)) clips.push_back(std::move(clip));

  bool ok = true;
  if (!out.empty()) {
    for (const assetgen::Sound& sound : assetgen::GameSounds()) {
      ok = assetgen::WriteIfChanged(out + "/" + sound.file, assetgen::WavFile(sound.samples)) && ok;
    }
  }
  if (!sheet.empty() && !assetgen::WriteContactSheet(clips, sheet)) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", sheet.c_str());
    ok = false;
  }
  return ok ? 0 : 1;
}
