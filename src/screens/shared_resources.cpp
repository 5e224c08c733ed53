// Loading and freeing the shared interface clips and sounds, once for the whole run.
#include "screens/shared_resources.h"

#include <cstdio>
#include <string>

#include "app/main_window.h"
#include "app/window.h"

std::vector<OClipButton*> ButtonClips;
std::vector<OClip*> BackgroundClips;
std::vector<OClip*> PanelClips;
OSound InterfaceSounds;

namespace {

constexpr int kButtonClipCount = 21;
constexpr int kBackgroundClipCount = 11;
constexpr int kPanelClipCount = 12;
constexpr int kInterfaceSoundCount = 3;

bool buttonClipsLoaded = false;
bool backgroundClipsLoaded = false;

std::string NumberedFile(const char* pattern, int number) {
  char name[64];
  std::snprintf(name, sizeof name, pattern, number);
  return name;
}

template <class Clip>
void FreeTable(std::vector<Clip*>& table) {
  for (Clip* clip : table) delete clip;
  table.clear();
}

// Every entry is appended before its load is checked, so a table is never left with a hole; one that fails is
// emptied again, as it is not marked loaded and no one else would free it.
template <class Clip>
bool LoadTable(std::vector<Clip*>& table, const char* pattern, int count) {
  for (int i = 0; i < count; ++i) {
    const std::string file = NumberedFile(pattern, i);
    auto* clip = new Clip;
    const bool loaded = clip->Load(file);
    table.push_back(clip);
    if (!loaded) {
      // The name is an argument of the fixed text: a file name never acts as a format.
      ReportError("Error: file %s not found!", file.c_str());
      FreeTable(table);
      return false;
    }
  }
  return true;
}

}  // namespace

bool LoadBackgroundClips() {
  if (!backgroundClipsLoaded) backgroundClipsLoaded = LoadTable(BackgroundClips, "clp/bg%d.clp", kBackgroundClipCount);
  return backgroundClipsLoaded;
}

bool LoadButtonClips() {
  if (!buttonClipsLoaded) buttonClipsLoaded = LoadTable(ButtonClips, "clp/but%d.clp", kButtonClipCount);
  return buttonClipsLoaded;
}

bool LoadPanelClips() {
  return LoadTable(PanelClips, "clp/jp%d.clp", kPanelClipCount);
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
  FreeTable(ButtonClips);
  buttonClipsLoaded = false;
}

void FreeBackgroundClips() {
  if (!backgroundClipsLoaded) return;
  FreeTable(BackgroundClips);
  backgroundClipsLoaded = false;
}

void FreePanelClips() {
  FreeTable(PanelClips);
}

void FreeInterfaceClips() {
  FreeButtonClips();
  FreeBackgroundClips();
  FreePanelClips();
}

void FreeInterfaceSounds() {
  InterfaceSounds.Release();
}
