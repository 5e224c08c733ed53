// The real program on SDL with game pads made in software, played from a script of pad actions between frames.
//
// PadDriver runs AProgramWindow on SdlPlatform as the game's main does, with SDL's offscreen video (no display,
// no window manager) and SDL's virtual joysticks for pads (no hardware): what SDL makes of them, mapping, slots
// and events, is what a player's pads go through. It is the platform the program sees, wrapping SdlPlatform, and
// takes the script's due steps each time the program waits for events. The window counts as the player's
// foreground window (an offscreen window never has the focus, and in the background the game stands still);
// message boxes and opened addresses are only noted.
//
//   PadDriver driver(Path("hexorbia.dat"));            // the settings file the program reads and saves
//   driver.PlugAtStart(0);                             // optional: virtual pad 0 present before the program starts
//   driver.Until("the game", [](PadDriver& d) { return d.Screen() == "game"; })
//       .Plug(1)                                       // virtual pad 1 (the script's own number) plugged in
//       .Press(1, PadButton::A)                        // down, and up kHoldMs later
//       .After(300).Move(1, PadAxis::LeftX, -20000)    // the next step 300 ms after the one before
//       .Do([](PadDriver& d) { d.Click(700, 530); })   // anything else: clicks, keys, reading d.window's state
//       .Close();                                      // closes as a termination signal does: at once, saving
//   EXPECT_EQ(driver.Run(), 0);                        // the exit status; driver.failures says which step hung
//   driver.PadEvents()                                 // what reached the program from the pads, as text
//   driver.Settings()                                  // the settings file the program left
//
// Steps follow each other on SDL's clock, kStepMs apart unless After says otherwise; Until holds the script until
// the program is in a state (or fails the run after its limit). Do and Until steps read the running program
// through d.window (Game() for the game screen and its session: the shooter, its aim, the board; Screen() for the
// screen on top), e.g. to note a value before and after a press. The start-up picture is skipped by a key. The
// slot a pad gets is the platform's business: the first pad plugged in is slot 0 whatever the script calls it.
#pragma once

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "build_keys.h"
#include "game/program_window.h"
#include "input/bindings.h"
#include "persist/config.h"
#include "persist/encrypted_file.h"
#include "platform/sdl_platform.h"
#include "platform/virtual_pad.h"

class PadDriver : public Platform {
 public:
  static constexpr uint32_t kStepMs = 30;   // between two steps unless After says otherwise
  static constexpr uint32_t kHoldMs = 60;   // a Press holds its button down this long
  static constexpr uint32_t kUntilMs = 30000;

  explicit PadDriver(std::string settingsPath, uint32_t seed = 1) {
    settings.settingsPath = std::move(settingsPath);
    settings.seed = seed;
  }
  ~PadDriver() override { pads.clear(); }

  // The script.
  PadDriver& After(uint32_t ms) {
    nextAfter = ms;
    return *this;
  }
  PadDriver& Until(std::string what, std::function<bool(PadDriver&)> ready, uint32_t limitMs = kUntilMs) {
    return Add(std::move(what), nullptr, std::move(ready), limitMs);
  }
  PadDriver& Do(std::function<void(PadDriver&)> act) { return Add("a step of the test's own", std::move(act)); }
  PadDriver& Plug(int32_t pad, VirtualPad::Layout layout = VirtualPad::Layout::Common) {
    return Add("plug in pad " + std::to_string(pad), [=](PadDriver& d) { d.PlugNow(pad, layout); });
  }
  PadDriver& Unplug(int32_t pad) {
    return Add("unplug pad " + std::to_string(pad), [pad](PadDriver& d) { d.pads.erase(pad); });
  }
  PadDriver& Down(int32_t pad, PadButton button) { return Button(pad, button, true); }
  PadDriver& Up(int32_t pad, PadButton button) { return Button(pad, button, false); }
  PadDriver& Press(int32_t pad, PadButton button) { return Down(pad, button).After(kHoldMs).Up(pad, button); }
  PadDriver& Move(int32_t pad, PadAxis axis, int32_t value) {
    return Add("move " + PadAxisName(axis) + " of pad " + std::to_string(pad), [=](PadDriver& d) {
      if (VirtualPad* p = d.PadOf(pad)) p->Move(axis, value);
    });
  }
  PadDriver& Close() { return Add("close", [](PadDriver& d) { d.Inject(PlatformEvent::Kind::Close); }); }
  PadDriver& CloseAsked() {
    return Add("the desktop's close", [](PadDriver& d) { d.Inject(PlatformEvent::Kind::CloseAsked); });
  }

  // A virtual pad present before the program starts (call before Run).
  void PlugAtStart(int32_t pad, VirtualPad::Layout layout = VirtualPad::Layout::Common) { PlugNow(pad, layout); }
  // SDL's name for the kind of a plugged-in pad, as mapping lines begin.
  std::string Guid(int32_t pad) {
    VirtualPad* p = PadOf(pad);
    return p ? p->Guid() : "";
  }

  // What steps may do while the program runs: input ahead of SDL's own, and a look at the program.
  void Inject(PlatformEvent::Kind kind) {
    PlatformEvent e;
    e.kind = kind;
    injected.push_back(e);
  }
  void Click(int32_t x, int32_t y) {
    PlatformEvent e;
    e.x = x;
    e.y = y;
    for (PlatformEvent::Kind kind : {PlatformEvent::Kind::MouseMove, PlatformEvent::Kind::LeftDown,
                                     PlatformEvent::Kind::LeftUp}) {
      e.kind = kind;
      injected.push_back(e);
    }
    pointerX = x;
    pointerY = y;
  }
  void Key(int32_t key) {
    PlatformEvent e;
    e.key = key;
    e.kind = PlatformEvent::Kind::KeyDown;
    injected.push_back(e);
    e.kind = PlatformEvent::Kind::KeyUp;
    injected.push_back(e);
  }
  std::string Screen() const { return window ? ScreenName(*window) : "none"; }
  AProgramWindow* window = nullptr;  // while Run runs

  // Runs the program from its data folder (HEX_DATA_DIR) until it ends or limitMs have passed (it is then
  // closed, and that is a failure). The exit status, -1 when the window could not be made.
  int Run(uint32_t limitMs = 120000) {
    // The offscreen window needs no display; the pads no hardware.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Taken before the data folder becomes the working folder.
    settings.settingsPath = std::filesystem::absolute(settings.settingsPath).string();
    char folder[PATH_MAX];
    if (!getcwd(folder, sizeof folder)) folder[0] = 0;
    const char* data = std::getenv("HEX_DATA_DIR");
    if (data && chdir(data) != 0) failures.push_back(std::string("no data folder ") + data);
    int code = -1;
    {
      AProgramWindow program(*this, settings);
      window = &program;
      if (program.Create("Hexorbia", 800, 600)) {
        program.SetFrameInterval(10);
        program.ShowAndUpdate();
        Key(vk::Space);  // the start-up picture goes
        start = previous = Milliseconds();
        limit = limitMs;
        code = program.Run();
      } else {
        failures.push_back("the window was not made: " + program.StartError());
      }
      window = nullptr;
    }
    if (next < steps.size()) failures.push_back("the program ended before: " + steps[next].what);
    // Unplugged while SDL is still there to hear it.
    pads.clear();
    if (folder[0] && chdir(folder) != 0) failures.push_back("cannot go back to the working folder");
    return code;
  }

  // Every event the program received, and those of the pads as text: "added 0", "down 0 A", "up 0 A",
  // "axis 0 LeftTrigger 32767", "removed 0" (slots, not the script's numbers). Axes coming to rest (0) are left
  // out: SDL sends them when a pad is opened or unplugged.
  std::vector<PlatformEvent> events;
  std::vector<std::string> PadEvents() const {
    std::vector<std::string> out;
    for (const PlatformEvent& e : events) {
      const std::string slot = " " + std::to_string(e.pad);
      const auto button = " " + PadButtonName(static_cast<PadButton>(e.button));
      switch (e.kind) {
        case PlatformEvent::Kind::PadAdded: out.push_back("added" + slot); break;
        case PlatformEvent::Kind::PadRemoved: out.push_back("removed" + slot); break;
        case PlatformEvent::Kind::PadButtonDown: out.push_back("down" + slot + button); break;
        case PlatformEvent::Kind::PadButtonUp: out.push_back("up" + slot + button); break;
        case PlatformEvent::Kind::PadAxis:
          if (e.value != 0) {
            out.push_back("axis" + slot + " " + PadAxisName(static_cast<PadAxis>(e.axis)) + " " +
                          std::to_string(e.value));
          }
          break;
        default: break;
      }
    }
    return out;
  }

  // The settings file as the program left it (empty when it cannot be read).
  OConfig Settings() const {
    std::string text;
    OConfig store;
    if (ReadEncryptedFile(settings.settingsPath.c_str(), text, kSettingsKey)) store.Parse(text);
    return store;
  }

  std::vector<std::string> failures;   // steps that never came about, and other faults of the run
  std::vector<std::string> messages;   // message boxes the program showed

  // The platform: SDL's, but for the focus, the boxes, the addresses and the sound.
  bool CreateWindow(const char* title, int32_t w, int32_t h, const WindowStyle& style) override {
    return sdl.CreateWindow(title, w, h, style);
  }
  void DestroyWindow() override { sdl.DestroyWindow(); }
  void ShowWindow() override { sdl.ShowWindow(); }
  void MoveWindow(int32_t x, int32_t y, int32_t w, int32_t h) override { sdl.MoveWindow(x, y, w, h); }
  void ClientSize(int32_t& w, int32_t& h) override { sdl.ClientSize(w, h); }
  void Minimize(bool restore) override { sdl.Minimize(restore); }
  bool IsForeground() override { return true; }
  void DesktopSize(int32_t& w, int32_t& h) override { sdl.DesktopSize(w, h); }
  // The offscreen desktop has no pointer: it is where the last click was.
  void PointerPosition(int32_t& x, int32_t& y) override {
    x = pointerX;
    y = pointerY;
  }
  int32_t ModifierBits() override { return 0; }
  std::string ClipboardText() override { return {}; }
  void ReleaseMouse() override {}
  void Blit(const PixelView& pixels, int32_t left, int32_t top, int32_t w, int32_t h, int32_t x,
            int32_t y) override {
    sdl.Blit(pixels, left, top, w, h, x, y);
  }
  void Present() override { sdl.Present(); }
  uint32_t Milliseconds() override { return sdl.Milliseconds(); }
  LocalDate Today() override { return sdl.Today(); }
  void MessageBox(const char*, const char* text) override {
    messages.emplace_back(text);
    std::fprintf(stderr, "message: %s\n", text);
  }
  bool OpenAddress(const char*) override { return true; }

  bool WaitEvent(PlatformEvent& event, int32_t timeoutMs) override {
    TakeSteps();
    if (!injected.empty()) {
      event = injected.front();
      injected.pop_front();
      events.push_back(event);
      return true;
    }
    // A step falls due or a state is looked for within the wait: the wait ends then.
    int32_t wait = timeoutMs;
    if (next < steps.size()) {
      const uint32_t since = Milliseconds() - previous;
      const int32_t due = since >= steps[next].after ? 0 : static_cast<int32_t>(steps[next].after - since);
      wait = std::min(wait, steps[next].ready ? std::max(due, 10) : due);
    }
    if (!sdl.WaitEvent(event, std::max(wait, 0))) return false;
    events.push_back(event);
    return true;
  }

 private:
  struct Step {
    std::string what;
    uint32_t after = kStepMs;
    std::function<void(PadDriver&)> act;
    std::function<bool(PadDriver&)> ready;
    uint32_t limit = 0;
  };

  PadDriver& Add(std::string what, std::function<void(PadDriver&)> act,
                 std::function<bool(PadDriver&)> ready = nullptr, uint32_t limitMs = 0) {
    steps.push_back(Step{std::move(what), nextAfter, std::move(act), std::move(ready), limitMs});
    nextAfter = kStepMs;
    return *this;
  }
  PadDriver& Button(int32_t pad, PadButton button, bool down) {
    return Add((down ? "press " : "release ") + PadButtonName(button) + " of pad " + std::to_string(pad),
               [=](PadDriver& d) {
                 if (VirtualPad* p = d.PadOf(pad)) p->Press(button, down);
               });
  }
  void PlugNow(int32_t pad, VirtualPad::Layout layout) {
    std::string error;
    std::unique_ptr<VirtualPad> made = VirtualPad::Plug(&error, layout);
    if (!made) failures.push_back("pad " + std::to_string(pad) + " was not plugged in: " + error);
    pads[pad] = std::move(made);
  }
  VirtualPad* PadOf(int32_t pad) {
    auto it = pads.find(pad);
    if (it == pads.end() || !it->second) {
      failures.push_back("pad " + std::to_string(pad) + " is not plugged in");
      return nullptr;
    }
    return it->second.get();
  }

  void TakeSteps() {
    const uint32_t now = Milliseconds();
    if (!closing && now - start > limit) {
      failures.push_back("the script did not end within " + std::to_string(limit) + " ms" +
                         (next < steps.size() ? ", at: " + steps[next].what : ""));
      Fail();
    }
    while (next < steps.size() && !closing) {
      Step& step = steps[next];
      const uint32_t since = Milliseconds() - previous;
      if (since < step.after) return;
      if (step.ready && !step.ready(*this)) {
        if (since > step.after + step.limit) {
          failures.push_back("never came about: " + step.what + " (the screen: " + Screen() + ")");
          Fail();
        }
        return;
      }
      if (step.act) step.act(*this);
      previous = Milliseconds();
      ++next;
    }
  }
  // Ends the run: the rest of the script is dropped and the program closed.
  void Fail() {
    closing = true;
    next = steps.size();
    Inject(PlatformEvent::Kind::Close);
  }

  SdlPlatform sdl;
  ProgramSettings settings;
  std::map<int32_t, std::unique_ptr<VirtualPad>> pads;  // by the script's numbers
  std::vector<Step> steps;
  size_t next = 0;
  uint32_t nextAfter = kStepMs;
  uint32_t start = 0, previous = 0, limit = 0;
  bool closing = false;
  std::deque<PlatformEvent> injected;
  int32_t pointerX = 0, pointerY = 0;
};
