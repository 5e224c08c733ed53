// Loading and freeing the shared interface clips and sounds, once for the whole run.
#include "screens/shared_resources.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/window.h"
#include "lang/tr.h"

OSound InterfaceSounds;

namespace {

std::vector<std::unique_ptr<OClipButton>> buttonClips;
std::vector<std::unique_ptr<OClip>> backgroundClips;
std::vector<std::unique_ptr<OClip>> panelClips;

constexpr int kButtonClipCount = 22;
constexpr int kBackgroundClipCount = 11;
constexpr int kPanelClipCount = 14;
constexpr int kInterfaceSoundCount = 3;

bool buttonClipsLoaded = false;
bool backgroundClipsLoaded = false;

std::string NumberedFile(const char* pattern, int number) {
  char name[64];
  std::snprintf(name, sizeof name, pattern, number);
  return name;
}

template <class Clip>
const Clip* Entry(const std::vector<std::unique_ptr<Clip>>& table, size_t i) {
  return i < table.size() ? table[i].get() : nullptr;
}

// A table that fails is emptied again, so that no one reads half of it and the next load (it is not marked
// loaded) starts on an empty one.
template <class Clip>
bool LoadTable(std::vector<std::unique_ptr<Clip>>& table, const char* pattern, int count) {
  for (int i = 0; i < count; ++i) {
    const std::string file = NumberedFile(pattern, i);
    auto clip = std::make_unique<Clip>();
    if (!clip->Load(file)) {
      // The name is an argument of the fixed text: a file name never acts as a format.
      ReportError("%s", lang::Fill(lang::Tr("Error: file {file} not found!"), {{"file", file}}).c_str());
      table.clear();
      return false;
    }
    table.push_back(std::move(clip));
  }
  return true;
}

}  // namespace

const OClipButton* ButtonClip(size_t i) { return Entry(buttonClips, i); }
const OClip* BackgroundClip(size_t i) { return Entry(backgroundClips, i); }
const OClip* PanelClip(size_t i) { return Entry(panelClips, i); }

bool LoadBackgroundClips() {
  if (!backgroundClipsLoaded) backgroundClipsLoaded = LoadTable(backgroundClips, "clp/bg%d.clp", kBackgroundClipCount);
  return backgroundClipsLoaded;
}

bool LoadButtonClips() {
  if (!buttonClipsLoaded) buttonClipsLoaded = LoadTable(buttonClips, "clp/but%d.clp", kButtonClipCount);
  return buttonClipsLoaded;
}

bool LoadPanelClips() {
  return LoadTable(panelClips, "clp/jp%d.clp", kPanelClipCount);
}

bool LoadInterfaceClips() {
  return LoadBackgroundClips() && LoadButtonClips() && LoadPanelClips();
}

void LoadInterfaceSounds(OWindow& mainWindow) {
  InterfaceSounds.OpenOutput(mainWindow.GetPlatform().Audio());
  for (int i = 0; i < kInterfaceSoundCount; ++i) InterfaceSounds.LoadEffect(i, NumberedFile("wav/i%d.wav", i));
}

void FreeButtonClips() {
  if (!buttonClipsLoaded) return;
  buttonClips.clear();
  buttonClipsLoaded = false;
}

void FreeBackgroundClips() {
  if (!backgroundClipsLoaded) return;
  backgroundClips.clear();
  backgroundClipsLoaded = false;
}

void FreePanelClips() {
  panelClips.clear();
}

void FreeInterfaceClips() {
  FreeButtonClips();
  FreeBackgroundClips();
  FreePanelClips();
}

void FreeInterfaceSounds() {
  InterfaceSounds.Release();
}
