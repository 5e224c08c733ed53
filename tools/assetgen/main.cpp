// Generates the game's data: every clip file and sound effect, and on request a contact sheet of all pictures.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "art.h"
#include "clipout.h"
#include "icons.h"
#include "model/definitions.h"
#include "output.h"
#include "persist/config.h"
#include "preview.h"
#include "sheet.h"
#include "sounds.h"

namespace {

void Usage() {
  std::fprintf(stderr, "usage: assetgen --definitions definitions.txt [--out DATA_DIR] [--sheet SHEET.png]\n");
}

// The variant names shown on the game-kind pictures and in the game picker, from the definitions text.
bool ReadVariantNames(const std::string& path, std::vector<std::string>& names) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "assetgen: cannot read %s\n", path.c_str());
    return false;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  OConfig definitions;
  if (definitions.Parse(text) != 0) {
    std::fprintf(stderr, "assetgen: %s does not parse\n", path.c_str());
    return false;
  }
  for (int g = 0; g < kGameVariantCount; ++g) {
    std::string key = "game" + std::to_string(g) + ".name";
    names.push_back(definitions.GetString(key));
    if (definitions.error || names.back().empty()) {
      std::fprintf(stderr, "assetgen: %s has no %s\n", path.c_str(), key.c_str());
      return false;
    }
  }
  return true;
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
  if ((out.empty() && sheet.empty()) || definitions.empty()) {
    Usage();
    return 2;
  }

  std::vector<std::string> names;
  if (!ReadVariantNames(definitions, names)) return 1;

  std::vector<assetgen::ClipSpec> clips = assetgen::GameClips();
  for (auto& clip : assetgen::InterfaceClips(names)) clips.push_back(std::move(clip));

  bool ok = true;
  if (!out.empty()) {
    for (const assetgen::Sound& sound : assetgen::GameSounds()) {
      ok = assetgen::WriteIfChanged(out + "/" + sound.file, assetgen::WavFile(sound.samples)) && ok;
    }
    for (const assetgen::ClipSpec& clip : clips) {
      ok = assetgen::WriteIfChanged(out + "/" + clip.file, assetgen::ClipFileBytes(clip)) && ok;
    }
    ok = assetgen::WriteIcons(out) && ok;
  }
  if (!sheet.empty() && !assetgen::WriteContactSheet(assetgen::ComposedScreens(clips), clips, sheet)) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", sheet.c_str());
    ok = false;
  }
  return ok ? 0 : 1;
}
