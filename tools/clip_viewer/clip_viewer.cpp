// Developer tool: shows every clip file of a directory at its own size, animating, page by page; button files
// ("but*.clp") are live buttons, or check boxes when they have six pictures or more, and report their clicks.
// Usage: hex_clip_viewer [directory]   (a folder of clip files, or a game data folder holding clp/; default: clp).
// Arrow keys page, Escape quits.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/engine.h"
#include "app/main_window.h"
#include "controls/clip_controls.h"
#include "gfx/clip.h"
#include "platform/sdl_platform.h"

namespace {

// Loads the clip files of a directory and shows them in a window, packed onto pages that the
// keyboard turns. main sorts and loads the files, then hands names and clips to ViewerWindow,
// which keeps them as prototypes, gives each a kind and works out the pages. ViewerScreen never
// shows a prototype itself: for each placement on the page it makes a fresh copy, as a plain clip
// or a live control. Names, prototypes and kinds are parallel lists, and one index means the same
// file in all of them.
constexpr int32_t kWidth = 800, kHeight = 600, kGap = 8;

// One clip's spot on a page: clip indexes the parallel lists, x and y are the top left corner. No
// two spots on a page share a corner, so the position also tells which clip has expired.
struct Placed {
  size_t clip;
  int32_t x, y;
};

// What a clip file becomes on the screen.
enum class Kind { Picture, Button, CheckBox };

class ViewerWindow;

// The one screen: the clips of the current page. A clip whose animation ends its life starts again.
class ViewerScreen : public OEngine {
 public:
  ViewerScreen(OMainWindow* window, const std::vector<std::unique_ptr<OClip>>& loaded,
               const std::vector<std::string>& fileNames, const std::vector<Kind>& fileKinds)
      : OEngine(window, 0, 0, kWidth, kHeight), prototypes(loaded), names(fileNames), kinds(fileKinds) {}

  void ShowPlaced(const std::vector<Placed>& page) {
    while (!controls.empty()) RemoveControl(controls.back());
    while (!clips.empty()) RemoveClip(clips.back());
    // The keys are pointers to controls just removed, so they must go before new controls are
    // entered.
    fileOf.clear();
    for (const Placed& p : page) Add(p);
    placed = page;
    SortClips();
    RedrawAll();
  }

  // Finds the placement by its drawn position and only queues it; Tick adds the new copy.
  void OnClipExpired(OClip* clip) override {
    for (const Placed& p : placed) {
      if (p.x == clip->drawX && p.y == clip->drawY) restart.push_back(p);
    }
  }

  void Tick(int32_t elapsed) override {
    // The base step comes first, so clips that expire during it are replaced within the same tick.
    OEngine::Tick(elapsed);
    for (const Placed& p : restart) Add(p);
    restart.clear();
  }

  void OnButtonClick(OClipControl* button) override {
    std::printf("click %s\n", names[fileOf[button]].c_str());
    std::fflush(stdout);
  }

  OClipControl* OnMouseUp(int32_t mouseX, int32_t mouseY) override {
    // The base class handles the release before the box's state is read. A null result, or a
    // control that is no check box, prints nothing here; button clicks are reported by
    // OnButtonClick.
    OClipControl* released = OEngine::OnMouseUp(mouseX, mouseY);
    auto* box = dynamic_cast<OClipCheckBox*>(released);
    if (box) {
      std::printf("checked %s %s\n", names[fileOf[box]].c_str(), box->checked ? "on" : "off");
      std::fflush(stdout);
    }
    return released;
  }

 private:
  void Add(const Placed& p) {
    if (kinds[p.clip] == Kind::Picture) {
      auto* copy = new OClip(prototypes[p.clip].get());
      copy->x = p.x;
      copy->y = p.y;
      // A refused copy still belongs to this method and is deleted here; an accepted one is left
      // to the engine. The controls below follow the same rule.
      if (!AddClip(copy)) delete copy;
      return;
    }
    OClipControl* control = kinds[p.clip] == Kind::Button ? static_cast<OClipControl*>(new OClipButton)
                                                          : new OClipCheckBox;
    // Copying comes before the position and hit mode are set, so nothing it brings over can
    // replace them.
    control->CopyFrom(prototypes[p.clip].get());
    control->x = p.x;
    control->y = p.y;
    // Round buttons are only where their pixels are; for the others the whole frame counts.
    control->shapeHit = true;
    if (!AddControl(control)) {
      delete control;
      return;
    }
    fileOf[control] = p.clip;
  }

  // These three refer to the window's own lists, so the screen must be deleted before they are.
  const std::vector<std::unique_ptr<OClip>>& prototypes;
  const std::vector<std::string>& names;
  const std::vector<Kind>& kinds;
  std::map<const OClip*, size_t> fileOf;  // the controls on the page
  std::vector<Placed> placed;
  std::vector<Placed> restart;
};

class ViewerWindow : public OMainWindow {
 public:
  ViewerWindow(Platform& platform, std::vector<std::string> fileNames, std::vector<std::unique_ptr<OClip>> loaded)
      : OMainWindow(platform), names(std::move(fileNames)), prototypes(std::move(loaded)) {
    for (size_t i = 0; i < prototypes.size(); ++i) {
      Kind kind = Kind::Picture;
      // rfind with start 0 tests only the beginning of the name, so "but3.clp" matches and
      // "abut.clp" does not.
      if (names[i].rfind("but", 0) == 0) kind = prototypes[i]->subClipCount >= 6 ? Kind::CheckBox : Kind::Button;
      kinds.push_back(kind);
    }
    // Shelf packing: left to right, row by row; a clip that does not fit starts a new page.
    int32_t x = kGap, y = kGap, rowHeight = 0;
    // There is at least one page from the start, so pages.back() is valid and the last page index
    // is never negative.
    pages.emplace_back();
    for (size_t i = 0; i < prototypes.size(); ++i) {
      int32_t w = prototypes[i]->width, h = prototypes[i]->height;
      // Three clips 300 wide start at 8, 316 and 624; the third would end at 924, so it moves to
      // the next row. A clip too wide for the window stays at the start of its row, since x > kGap
      // fails there.
      if (x + w > kWidth && x > kGap) {
        x = kGap;
        y += rowHeight + kGap;
        rowHeight = 0;
      }
      // Checked after the row break, with the final y: at y 400 a clip 250 high would end at 650
      // and opens a new page. One taller than the window stays at the top of its page instead of
      // leaving an empty page before it.
      if (y + h > kHeight && y > kGap) {
        pages.emplace_back();
        x = kGap;
        y = kGap;
        rowHeight = 0;
      }
      pages.back().push_back(Placed{i, x, y});
      x += w + kGap;
      rowHeight = std::max(rowHeight, h);
    }
  }

  // This body runs before the members are destroyed, so the lists the screen refers to still
  // exist.
  ~ViewerWindow() override { delete screen; }

  void OnDestroy() override {
    OMainWindow::OnDestroy();
    delete screen;
    // Keeps the destructor from deleting the screen a second time.
    screen = nullptr;
  }

  bool OnCreate() override {
    screen = new ViewerScreen(this, prototypes, names, kinds);
    screen->backgroundColor = 0x282828;
    screen->redrawMode = OEngine::kRedrawChanged;
    CentreWindow(kWidth, kHeight);
    screen->Show(&currentScreen);
    // Needs the screen created above, as ShowPage calls it directly.
    ShowPage(0);
    return true;
  }

  void OnKeyDown(int32_t key, int32_t modifiers) override {
    int32_t last = static_cast<int32_t>(pages.size()) - 1;
    if (key == vk::Escape) {
      RequestClose();
    } else if (key == vk::Right || key == vk::Down || key == vk::PageDown) {
      // Paging stops at both ends; on the last page this shows the same page again with fresh
      // copies.
      ShowPage(std::min(page + 1, last));
    } else if (key == vk::Left || key == vk::Up || key == vk::PageUp) {
      ShowPage(std::max(page - 1, 0));
    } else if (key == vk::Home) {
      ShowPage(0);
    } else if (key == vk::End) {
      ShowPage(last);
    } else {
      OMainWindow::OnKeyDown(key, modifiers);
    }
  }

 private:
  // The index must lie within pages, as no check is made here; OnKeyDown clamps it. The console
  // gets the page's file names, then the place and size of each control.
  void ShowPage(int32_t index) {
    page = index;
    screen->ShowPlaced(pages[page]);
    std::printf("page %d of %zu:", page + 1, pages.size());
    for (const Placed& p : pages[page]) std::printf(" %s", names[p.clip].c_str());
    std::printf("\n");
    for (const Placed& p : pages[page]) {
      if (kinds[p.clip] == Kind::Picture) continue;
      std::printf("%s %s at %d,%d size %dx%d\n", kinds[p.clip] == Kind::Button ? "button" : "check box",
                  names[p.clip].c_str(), p.x, p.y, prototypes[p.clip]->width, prototypes[p.clip]->height);
    }
    // Lets a reader at the other end of a pipe see the page at once instead of when the buffer
    // fills.
    std::fflush(stdout);
  }

  std::vector<std::string> names;
  std::vector<std::unique_ptr<OClip>> prototypes;
  std::vector<Kind> kinds;
  std::vector<std::vector<Placed>> pages;
  ViewerScreen* screen = nullptr;
  int32_t page = 0;
};

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  fs::path directory = argc > 1 ? argv[1] : "clp";
  std::vector<fs::path> files;
  std::error_code error;
  // A game data folder keeps its clips in clp/.
  if (fs::is_directory(directory / "clp", error)) directory /= "clp";
  // If the directory cannot be opened, error is set and the loop has nothing to visit, so the
  // check below reports it.
  for (const auto& entry : fs::directory_iterator(directory, error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".clp") files.push_back(entry.path());
  }
  if (error) {
    std::fprintf(stderr, "clip viewer: cannot read %s: %s\n", directory.c_str(), error.message().c_str());
    return 1;
  }
  // Numbers in names in numeric order: but2.clp before but10.clp.
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    std::string x = a.filename().string(), y = b.filename().string();
    size_t i = 0, j = 0;
    while (i < x.size() && j < y.size()) {
      if (std::isdigit(static_cast<unsigned char>(x[i])) && std::isdigit(static_cast<unsigned char>(y[j]))) {
        size_t endX = i, endY = j;
        while (endX < x.size() && std::isdigit(static_cast<unsigned char>(x[endX]))) ++endX;
        while (endY < y.size() && std::isdigit(static_cast<unsigned char>(y[endY]))) ++endY;
        // At most 18 digits are converted, which always fits 64 bits, so stoull cannot throw on a
        // long run; longer runs are compared by their first 18 digits.
        unsigned long long m = std::stoull(x.substr(i, std::min<size_t>(endX - i, 18)));
        unsigned long long n = std::stoull(y.substr(j, std::min<size_t>(endY - j, 18)));
        if (m != n) return m < n;
        // Equal numbers are skipped as whole runs, even of different lengths, so "but02" and
        // "but2" are still level after this step.
        i = endX;
        j = endY;
      } else {
        if (x[i] != y[j]) return x[i] < y[j];
        ++i;
        ++j;
      }
    }
    // One name has run out with no difference found, so the one with less left comes first.
    return x.size() - i < y.size() - j;
  });
  std::vector<std::string> names;
  std::vector<std::unique_ptr<OClip>> clips;
  for (const fs::path& file : files) {
    auto clip = std::make_unique<OClip>();
    // One bad file is reported and skipped without stopping the rest. Sizes must be positive
    // because the page layout advances by them.
    if (!clip->Load(file.string()) || clip->width <= 0 || clip->height <= 0) {
      std::fprintf(stderr, "clip viewer: %s cannot be loaded\n", file.c_str());
      continue;
    }
    names.push_back(file.filename().string());
    clips.push_back(std::move(clip));
  }
  if (clips.empty()) {
    std::fprintf(stderr, "clip viewer: no clip files in %s\n", directory.c_str());
    return 1;
  }

  // Declared before the window, which is built on it, and therefore destroyed after it.
  SdlPlatform platform;
  ViewerWindow window(platform, std::move(names), std::move(clips));
  window.noCaption = false;
  window.notResizable = true;
  window.backgroundColor = 0x282828;
  if (!window.Create("Hexorbia clip viewer", kWidth, kHeight)) return 1;
  window.SetFrameInterval(10);
  window.ShowAndUpdate();
  return window.Run();
}
