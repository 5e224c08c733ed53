// Generates the game's data: every clip file and sound effect, and on request a contact sheet of all pictures.
#include <cstdio>
#include <filesystem>
#include <set>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "art.h"
#include "clipout.h"
#include "icons.h"
#include "lang/tr.h"
#include "model/definitions.h"
#include "output.h"
#include "paint.h"
#include "persist/config.h"
#include "preview.h"
#include "sheet.h"
#include "sounds.h"

namespace {

// Reads the variant names from the definitions text and draws all pictures in English, then either
// reports words that overflow their places or writes sounds, clips, icons, language copies and
// contact sheets. Drawing depends on two pieces of shared state, the catalogue in use and the list
// behind RoomNotes, so a language must be selected before AllClips runs and its notes read and
// emptied before the next one is reported. A failed write or a missing catalogue is remembered
// while the run goes on; the exit code is 0 for success, 1 for a failure and 2 for a bad command
// line.
void Usage() {
  std::fprintf(stderr,
               "usage: assetgen --definitions definitions.txt [--out DATA_DIR] [--sheet SHEET.png]\n"
               "                [--locale-dir DIR --languages \"de fr ...\"] [--check-fit]\n");
}

// Every picture, in the language of the catalogue in use.
std::vector<assetgen::ClipSpec> AllClips(const std::vector<std::string>& names) {
  // The game's own clips come first, then the interface ones. The order must not depend on the
  // language, because main compares the English and the translated list index by index.
  std::vector<assetgen::ClipSpec> clips = assetgen::GameClips();
  for (auto& clip : assetgen::InterfaceClips(names)) clips.push_back(std::move(clip));
  return clips;
}

// The words of the pictures just drawn that do not fit their places, one line each; false when there are any.
bool ReportRooms(const std::string& language) {
  bool fits = true;
  for (const assetgen::RoomNote& note : assetgen::RoomNotes()) {
    if (note.fault.empty()) continue;
    std::fprintf(stderr, "assetgen: %s: \"%s\" does not fit: %s\n", language.empty() ? "en" : language.c_str(),
                 note.text.c_str(), note.fault.c_str());
    fits = false;
  }
  // Emptied so that the next language's report does not repeat these faults under its own name.
  assetgen::RoomNotes().clear();
  return fits;
}

std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  // The added blank closes the last word, so nothing is left to do after the loop: "de fr" gives
  // de and fr. Runs of separators add no empty words.
  for (char c : text + " ") {
    if (c == ' ' || c == ';' || c == ',') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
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
  // The names are appended in variant order, starting with the key game0.name. An empty name
  // counts as missing, so true means one non-empty name per variant; on false the list may be
  // partly filled.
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
  std::string out, sheet, definitions, localeDir, languageList;
  bool checkFit = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // An option with a value is recognised only when another argument follows, so a trailing --out
    // ends in the usage text. A repeated option keeps its last value.
    if (i + 1 < argc && arg == "--out") {
      out = argv[++i];
    } else if (i + 1 < argc && arg == "--sheet") {
      sheet = argv[++i];
    } else if (i + 1 < argc && arg == "--definitions") {
      definitions = argv[++i];
    } else if (i + 1 < argc && arg == "--locale-dir") {
      localeDir = argv[++i];
    } else if (i + 1 < argc && arg == "--languages") {
      languageList = argv[++i];
    } else if (arg == "--check-fit") {
      checkFit = true;
    } else {
      Usage();
      return 2;
    }
  }
  if ((out.empty() && sheet.empty() && !checkFit) || definitions.empty()) {
    Usage();
    return 2;
  }

  std::vector<std::string> names;
  if (!ReadVariantNames(definitions, names)) return 1;

  const std::vector<std::string> languages = SplitWords(languageList);
  // English comes first because clips is both the default set and the reference for the language
  // copies.
  lang::UseEnglish();
  assetgen::RoomNotes().clear();
  const std::vector<assetgen::ClipSpec> clips = AllClips(names);

  bool ok = true;
  // This branch returns before anything is written, so --out and --sheet have no effect beside
  // --check-fit.
  if (checkFit) {
    ok = ReportRooms("");
    for (const std::string& language : languages) {
      if (!lang::UseLanguage(localeDir, language)) {
        std::fprintf(stderr, "assetgen: no catalogue %s\n", lang::CatalogueFile(localeDir, language).c_str());
        ok = false;
        continue;
      }
      // Drawn only for the notes it leaves behind; the pictures are dropped.
      AllClips(names);
      // ReportRooms stands left of && so that it runs after an earlier failure too; otherwise its
      // notes would stay in the list for the next language.
      ok = ReportRooms(language) && ok;
    }
    lang::UseEnglish();
    return ok ? 0 : 1;
  }
  if (!out.empty()) {
    for (const assetgen::Sound& sound : assetgen::GameSounds()) {
      ok = assetgen::WriteIfChanged(out + "/" + sound.file, assetgen::WavFile(sound.samples)) && ok;
    }
    for (const assetgen::ClipSpec& clip : clips) {
      ok = assetgen::WriteIfChanged(out + "/" + clip.file, assetgen::ClipFileBytes(clip)) && ok;
    }
    ok = assetgen::WriteIcons(out) && ok;
    // Each language's own copies of the pictures that hold words, in clp/<language>/; the game takes a picture
    // from there when it has one, else the English one.
    std::vector<std::vector<uint8_t>> english;
    for (const assetgen::ClipSpec& clip : clips) english.push_back(assetgen::ClipFileBytes(clip));
    for (const std::string& language : languages) {
      if (!lang::UseLanguage(localeDir, language)) {
        std::fprintf(stderr, "assetgen: no catalogue %s\n", lang::CatalogueFile(localeDir, language).c_str());
        ok = false;
        continue;
      }
      const std::vector<assetgen::ClipSpec> translated = AllClips(names);
      const std::filesystem::path folder = std::filesystem::path(out) / "clp" / language;
      std::set<std::string> written;
      for (size_t i = 0; i < translated.size() && i < clips.size(); ++i) {
        const std::vector<uint8_t> bytes = assetgen::ClipFileBytes(translated[i]);
        // Relies on equal pictures encoding to equal bytes. Only clips that differ from the
        // English ones get a copy, so clp/but0.clp may gain a clp/de/but0.clp.
        if (bytes == english[i]) continue;
        const std::string name = std::filesystem::path(translated[i].file).filename().string();
        ok = assetgen::WriteIfChanged((folder / name).string(), bytes) && ok;
        written.insert(name);
      }
      // A picture that lost its words since the last run must not linger.
      std::error_code error;
      // With an error code, a folder that does not exist gives an empty range instead of an
      // exception; that is the case for a new language whose pictures all match the English ones.
      for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!written.count(entry.path().filename().string())) std::filesystem::remove(entry.path(), error);
      }
      if (!sheet.empty()) {
        const std::string languageSheet =
            std::filesystem::path(sheet).replace_extension("." + language + ".png").string();
        if (!assetgen::WriteContactSheet(assetgen::ComposedScreens(translated), translated, languageSheet)) {
          std::fprintf(stderr, "assetgen: cannot write %s\n", languageSheet.c_str());
          ok = false;
        }
      }
    }
    lang::UseEnglish();
    assetgen::RoomNotes().clear();
  }
  if (!sheet.empty() && !assetgen::WriteContactSheet(assetgen::ComposedScreens(clips), clips, sheet)) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", sheet.c_str());
    ok = false;
  }
  return ok ? 0 : 1;
}
