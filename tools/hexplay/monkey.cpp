// The monkey: random input from a seed to whatever screen is on top, games played to their end, the program
// closed and started again on the same settings file, now and then a second copy of the program run on the same
// file in a process of its own while the first waits, and every record entered checked against what is kept.
#include "monkey.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "build_keys.h"
#include "game/game_options.h"
#include "game/game_screen.h"
#include "game/program_window.h"
#include "game/replays.h"
#include "model/definitions.h"
#include "model/field.h"
#include "persist/config.h"
#include "persist/encrypted_file.h"
#include "persist/scores.h"
#include "platform/headless_platform.h"
#include "screens/game_over_wnd.h"
#include "screens/layout.h"
#include "screens/question_boxes.h"
#include "screens/top_ten_wnd.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

constexpr int32_t kWindowWidth = 800, kWindowHeight = 600;
constexpr size_t kListLength = 10;
constexpr size_t kActionsShown = 12;

// Where the run is, for a crash report: the sanitizers print it before they end the process.
char progress[256] = "";

void PrintProgress() { std::fprintf(stderr, "hexplay: the monkey was at %s\n", progress); }

// What the score table must hold: every record entered since its list was last cleared, the best ten of each.
class ExpectedScores {
 public:
  void Enter(const std::string& key, const std::string& name, int32_t score) {
    std::vector<Entry>& list = lists[key];
    list.push_back(Entry{name, score, order++});
    // Best first; among equal scores the later one, as the top ten shows them.
    std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
      return a.score != b.score ? a.score > b.score : a.order > b.order;
    });
    if (list.size() > kListLength) list.resize(kListLength);
  }
  void Clear(const std::string& key) { lists.erase(key); }

  // Empty when the table holds exactly the records expected in every list, else what differs. Among records
  // of the tenth place's score only the count is compared: which of equal scores stays is the table's choice.
  std::string Compare(const TScoresTable& table) const {
    std::map<std::string, bool> keys;
    for (const auto& [key, list] : lists) keys[key] = true;
    for (const auto& [score, record] : table.records()) {
      if (score > 0) keys[record.list_key] = true;
    }
    for (const auto& [key, unused] : keys) {
      std::vector<std::pair<int32_t, std::string>> want, have;
      if (auto it = lists.find(key); it != lists.end()) {
        for (const Entry& e : it->second) want.emplace_back(e.score, e.name);
      }
      for (const auto& record : table.ListTop(key, kListLength)) {
        if (record->first > 0) have.emplace_back(record->first, record->second.name);
      }
      const int32_t boundary = want.size() == kListLength ? want.back().first : -1;
      auto names = [boundary](std::vector<std::pair<int32_t, std::string>> list) {
        for (auto& [score, name] : list) {
          if (score == boundary) name.clear();
        }
        std::sort(list.begin(), list.end());
        return list;
      };
      if (names(want) != names(have)) return "list " + key + ": expected " + Text(want) + ", found " + Text(have);
    }
    return "";
  }

  int32_t Count() const {
    int32_t n = 0;
    for (const auto& [key, list] : lists) n += static_cast<int32_t>(list.size());
    return n;
  }

 private:
  struct Entry {
    std::string name;
    int32_t score;
    uint64_t order;
  };
  static std::string Text(const std::vector<std::pair<int32_t, std::string>>& list) {
    std::string text = "[";
    for (const auto& [score, name] : list) text += (text.size() > 1 ? ", " : "") + name + " " + std::to_string(score);
    return text + "]";
  }
  std::map<std::string, std::vector<Entry>> lists;
  uint64_t order = 0;
};

struct Figures {
  int64_t steps = 0, runs = 0, games = 0, oneGames = 0, records = 0, clears = 0, shots = 0, demos = 0;
  int64_t exitsAnswered = 0, minimized = 0, simulatedMs = 0;
  int64_t secondRuns = 0, secondRecords = 0, secondClears = 0;  // of the second copy
  std::map<std::string, int64_t> screens;  // steps taken on each screen
};

// What one step did, for the next step to judge by what is on the screen then.
struct Action {
  std::string screen;
  std::string text;
  std::string listKey;      // the variant's and level's list at the time
  int32_t score = 0;        // the one-player score shown
  bool nameEntry = false;   // the game-over screen asked for a name
  int32_t key = 0;          // the key pressed, if any
  bool clicked = false;     // a click at (x, y)
  int32_t x = 0, y = 0;
};

class Monkey;
class MonkeyDesktop;

// What the second copy's process hands back to the first's: numbers and length-prefixed texts, in order.
class Wire {
 public:
  void PutInt(int64_t value) { bytes.append(reinterpret_cast<const char*>(&value), sizeof value); }
  void PutText(const std::string& text) {
    PutInt(static_cast<int64_t>(text.size()));
    bytes += text;
  }
  // Zero and empty once the bytes run out; complete() tells.
  int64_t Int() {
    int64_t value = 0;
    if (at + sizeof value > bytes.size()) {
      at = bytes.size() + 1;
      return 0;
    }
    std::memcpy(&value, bytes.data() + at, sizeof value);
    at += sizeof value;
    return value;
  }
  std::string Text() {
    const int64_t size = Int();
    if (size < 0 || at + static_cast<size_t>(size) > bytes.size()) {
      at = bytes.size() + 1;
      return "";
    }
    std::string text = bytes.substr(at, static_cast<size_t>(size));
    at += static_cast<size_t>(size);
    return text;
  }
  bool complete() const { return at == bytes.size(); }

  std::string bytes;

 private:
  size_t at = 0;
};

// Every counter of the figures, to hand them over one by one.
std::array<int64_t*, 14> Counters(Figures& f) {
  return {&f.steps, &f.runs,          &f.games,     &f.oneGames,    &f.records,    &f.clears,        &f.shots,
          &f.demos, &f.exitsAnswered, &f.minimized, &f.simulatedMs, &f.secondRuns, &f.secondRecords, &f.secondClears};
}

// What the monkey knows of one copy of the program.
struct CopyState {
  MonkeyDesktop* desktop = nullptr;
  AProgramWindow* window = nullptr;
  AGameScreen* game = nullptr;
  Action action;
  uint32_t runEnd = 0;  // the clock time at which this run's window is closed
  bool second = false;  // the copy started while the first waits
  bool closing = false;
  bool sawGameOver = false;
  bool sawDemo = false;
  bool answeredYes = false;  // the last step answered a question box with yes
  bool aiming = false;       // a shooter was picked; the next step on the game screen fires
  // The scores in memory are those of the file: the copy has written the file since another copy did. A copy
  // takes in what another wrote only at its own next write.
  bool synced = true;
};

// The screens on which the first copy holds what it has not written yet (a name being entered, a clear asked) or
// shows lists the second may change: a second copy is started there most often, and plays long enough to end a
// game of its own now and then.
bool HoldsLists(const std::string& screen) {
  return screen == "gameover" || screen == "top10" || screen == "cleartop10";
}

// The headless desktop whose clock stops for the monkey's steps; the monkey's input is the only input, and no
// step is taken before the input of the last one has all arrived.
class MonkeyDesktop : public HeadlessPlatform {
 public:
  explicit MonkeyDesktop(Monkey& m) : monkey(m) {}
  bool WaitEvent(PlatformEvent& event, int32_t timeoutMs) override;

  AProgramWindow* window = nullptr;
  uint32_t nextStep = 0;

 private:
  Monkey& monkey;
};

class Monkey : private CopyState {
 public:
  explicit Monkey(const MonkeyRun& r) : run(r), random(r.seed) {}

  int Run();
  void Step(MonkeyDesktop& desktop);

 private:
  using Rect = std::array<int32_t, 4>;  // left, top, width, height in window pixels

  int32_t Uniform(int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random); }
  bool Chance(int32_t percent) { return Uniform(1, 100) <= percent; }

  // Judges the last step by what the screen shows now, then checks the scores in memory while they are the file's.
  void Judge(const std::string& screen);
  // The settings file as it is now: it reads back and its options are in range. Keeps its text and its scores.
  void ReadFile();
  // The lists of the file read last are those expected.
  void CheckFileScores();
  // The game that has just ended left its replay in the replays folder, and it plays to the score shown.
  void CheckReplay();
  // Makes the window on the desktop, plays until it closes, and checks the file.
  void PlayRun(MonkeyDesktop& d);
  // A second copy of the program on the same settings file, played for that many ms and closed while this one
  // waits. It runs in a process of its own, as a second start of the program would: what the program keeps for
  // the whole process (its shared pictures and sounds, the rules of the game on the board) stays this copy's.
  void RunSecondCopy(int32_t ms);
  // In the second copy's process: what the first's needs to go on, written to the pipe.
  void HandBack(int fd, uint32_t spent);
  // In the first's: takes it in.
  void TakeBack(Wire& wire);
  [[noreturn]] void Fault(const std::string& what);
  void Note(const std::string& text) { action.text = text; }

  void Act(const std::string& screen);
  void ActOnGame();
  void ActOnGameOver(bool nameEntry);
  void ActOnTopTen();
  void ActOnQuestion(const AQuestionWnd& box);
  void ActOnDialog();
  void ClickAt(int32_t x, int32_t y, const std::string& what);
  void ClickControl();
  void Drag();
  void ClickAnywhere();
  void PressKey(int32_t key);
  void PressRandomKey();
  void TypeName();
  void Paste();

  std::vector<Rect> VisibleControls() const;
  std::string ListKey() const { return TScoresTable::ListKey(game->GameKind(), game->Level()); }
  const char* CopyName() const { return second ? "B" : "A"; }

  MonkeyRun run;
  std::mt19937 random;
  ExpectedScores expected;
  Figures figures;
  std::deque<std::string> recent;  // the last actions, for a fault report
  std::string fileText;            // the settings file's text when it was last read
  TScoresTable fileScores;         // and its score table
  struct stat fileSeen {};         // the file then: a write renames a new file over it
  // The second copy's records entered (list, name, score) and lists cleared (list, no name), in order, for the
  // first copy's expectations.
  struct ListChange {
    std::string key, name;
    int32_t score = 0;
    bool clear = false;
  };
  std::vector<ListChange> secondChanges;
};

bool MonkeyDesktop::WaitEvent(PlatformEvent& event, int32_t timeoutMs) {
  const uint32_t deadline = clock + static_cast<uint32_t>(std::max(timeoutMs, 0));
  uint32_t input = 0;
  while (nextStep <= deadline && !(NextEventTime(input) && input <= nextStep)) {
    clock = std::max(clock, nextStep);
    monkey.Step(*this);
  }
  return HeadlessPlatform::WaitEvent(event, static_cast<int32_t>(deadline - std::min(deadline, clock)));
}

std::vector<Monkey::Rect> Monkey::VisibleControls() const {
  std::vector<Rect> rects;
  const OEngine* screen = window->currentScreen;
  if (!screen) return rects;
  for (const OClipControl* control : screen->controls) {
    if (!control->visible || control->width <= 0 || control->height <= 0) continue;
    rects.push_back(Rect{screen->x + static_cast<int32_t>(control->x), screen->y + static_cast<int32_t>(control->y),
                         control->width, control->height});
  }
  return rects;
}

void Monkey::ClickAnywhere() {
  ClickAt(Uniform(0, kWindowWidth - 1), Uniform(0, kWindowHeight - 1), "");
}

// A press, a move and a release somewhere else, with either button: drags the window by its top band, drags
// off a control, or means nothing.
void Monkey::Drag() {
  const bool right = Chance(30);
  PlatformEvent e;
  e.x = Uniform(0, kWindowWidth - 1);
  e.y = Chance(50) ? Uniform(0, 30) : Uniform(0, kWindowHeight - 1);
  const std::string from = std::to_string(e.x) + " " + std::to_string(e.y);
  e.kind = right ? PlatformEvent::Kind::RightDown : PlatformEvent::Kind::LeftDown;
  desktop->At(desktop->clock, e);
  e.x += Uniform(-200, 200);
  e.y += Uniform(-150, 150);
  e.kind = PlatformEvent::Kind::MouseMove;
  desktop->At(desktop->clock + 30, e);
  e.kind = right ? PlatformEvent::Kind::RightUp : PlatformEvent::Kind::LeftUp;
  desktop->At(desktop->clock + 60, e);
  Note(std::string(right ? "right-" : "") + "drag from " + from + " to " + std::to_string(e.x) + " " +
       std::to_string(e.y));
}

void Monkey::ClickAt(int32_t x, int32_t y, const std::string& what) {
  desktop->ClickAt(desktop->clock, x, y);
  action.clicked = true;
  action.x = x;
  action.y = y;
  Note("click " + std::to_string(x) + " " + std::to_string(y) + what);
}

// A press near the middle of a control, where even shaped buttons are solid.
void Monkey::ClickControl() {
  const std::vector<Rect> rects = VisibleControls();
  if (rects.empty()) return ClickAnywhere();
  const Rect r = rects[static_cast<size_t>(Uniform(0, static_cast<int32_t>(rects.size()) - 1))];
  const int32_t x = r[0] + r[2] / 2 + Uniform(-r[2] / 5, r[2] / 5), y = r[1] + r[3] / 2 + Uniform(-r[3] / 5, r[3] / 5);
  ClickAt(x, y, " (a control)");
}

void Monkey::PressKey(int32_t key) {
  desktop->KeyAt(desktop->clock, key, vk::CharacterOf(key));
  action.key = key;
  Note("key " + std::to_string(key));
}

void Monkey::PressRandomKey() {
  static constexpr int32_t kKeys[] = {vk::F1, vk::F3, vk::Enter, vk::Escape, vk::Left, vk::Right, vk::Up, vk::Down,
                                      vk::Space, vk::Tab, vk::Backspace, vk::PageDown, 'A', 'Q', 'Z'};
  const int32_t key = kKeys[Uniform(0, std::size(kKeys) - 1)];
  // Letters type themselves, as on the desktop.
  desktop->KeyAt(desktop->clock, key, key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : vk::CharacterOf(key));
  action.key = key;
  Note("key " + std::to_string(key));
}

void Monkey::TypeName() {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -.'";
  std::string typed;
  for (int32_t n = Uniform(1, 9); n > 0; --n) {
    if (Chance(15)) {
      desktop->KeyAt(desktop->clock, vk::Backspace, vk::Backspace);
      typed += "<bs>";
      continue;
    }
    // Now and then a character of the upper half or a control character, arriving without a key of its own.
    const int32_t roll = Uniform(1, 100);
    const auto byte = static_cast<unsigned char>(roll <= 5 ? Uniform(128, 255)
                                                 : roll <= 8 ? Uniform(1, 31)
                                                             : kLetters[Uniform(0, sizeof kLetters - 2)]);
    desktop->KeyAt(desktop->clock, std::isalnum(byte) || byte == ' ' ? std::toupper(byte) : 0, byte);
    typed += byte >= 32 && byte < 127 ? std::string(1, static_cast<char>(byte)) : "<" + std::to_string(byte) + ">";
  }
  Note("type " + typed);
}

// Ctrl+V with whatever the clipboard holds: long texts, line ends, tabs, bytes of the upper half.
void Monkey::Paste() {
  std::string text;
  for (int32_t n = Uniform(0, Chance(30) ? 200 : 12); n > 0; --n) {
    text += static_cast<char>(Chance(85) ? Uniform(32, 126) : Uniform(1, 255));
  }
  desktop->clipboard = text;
  desktop->modifiers = ModCtrl;
  desktop->KeyAt(desktop->clock, 'V', -1);
  Note("paste " + std::to_string(text.size()) + " bytes");
}

void Monkey::ActOnGame() {
  if (game->DemoRunning()) {
    aiming = false;
    // Mostly let the demo play a while; then stop it as a player would.
    if (Chance(80)) {
      desktop->nextStep = desktop->clock + Uniform(1000, 6000);
      return Note("watch the demo");
    }
    return Chance(50) ? PressRandomKey() : ClickAnywhere();
  }
  const int32_t roll = Uniform(1, 100);
  const RField* field = game->Session()->board();
  // The second copy is mostly a look at the top ten, where it may clear the list the first is about to enter in.
  if (second && !aiming && Chance(10)) return PressKey('T');
  if (aiming) {
    // The shooter picked in the last step fires somewhere over the board.
    aiming = false;
    ++figures.shots;
    return ClickAt(game->x + Uniform(20, layout::kBoardClickLimitX - 20), game->y + Uniform(20, kWindowHeight - 20),
                   " (fire)");
  }
  if (roll <= 60 && field) {
    // Each step acts on one screen: a game that ends meanwhile gets no shot.
    const PointI at = field->currentShooter()->position;
    ClickAt(game->x + at.x, game->y + at.y, " (the shooter to move)");
    desktop->nextStep = desktop->clock + static_cast<uint32_t>(Uniform(60, 300));
    aiming = true;
    return;
  }
  if (roll <= 80) {
    return ClickControl();  // the panel
  }
  if (roll <= 88) return PressRandomKey();
  if (roll <= 93) return ClickAnywhere();
  if (roll <= 95) return Drag();
  desktop->nextStep = desktop->clock + Uniform(1000, 4000);
  Note("wait");
}

void Monkey::ActOnGameOver(bool nameEntry) {
  const int32_t roll = Uniform(1, 100);
  if (nameEntry && roll <= 35) return TypeName();
  if (nameEntry && roll <= 40) return Paste();
  if (roll <= 65) return PressKey(vk::Enter);
  if (roll <= 80) return ClickControl();
  if (roll <= 90) return PressKey(vk::Escape);
  return Chance(50) ? PressRandomKey() : ClickAnywhere();
}

void Monkey::ActOnTopTen() {
  const auto* top = dynamic_cast<const ATop10Wnd*>(window->currentScreen);
  const int32_t roll = Uniform(1, 100);
  // Now and then, so that lists also fill up to ten and push records out.
  if (roll <= (second ? 40 : 15) && top && top->clearButton && top->clearButton->visible) {
    const OClipButton& b = *top->clearButton;
    return ClickAt(top->x + static_cast<int32_t>(b.x) + b.width / 2, top->y + static_cast<int32_t>(b.y) + b.height / 2,
                   " (Clear)");
  }
  if (roll <= 65) return PressKey(vk::Enter);
  if (roll <= 80) return ClickControl();
  if (roll <= 90) return PressKey(vk::Escape);
  return Chance(50) ? PressRandomKey() : ClickAnywhere();
}

void Monkey::ActOnQuestion(const AQuestionWnd& box) {
  const int32_t roll = Uniform(1, 100);
  if (roll <= 80) {
    const bool yes = roll <= 40;
    const OClipButton& b = yes ? *box.yesButton : *box.noButton;
    if (Chance(50)) {
      return ClickAt(box.x + static_cast<int32_t>(b.x) + b.width / 2, box.y + static_cast<int32_t>(b.y) + b.height / 2,
                     yes ? " (yes)" : " (no)");
    }
    return PressKey(yes ? vk::Enter : vk::Escape);
  }
  return roll <= 90 ? ClickControl() : ClickAnywhere();
}

void Monkey::ActOnDialog() {
  const int32_t roll = Uniform(1, 100);
  if (roll <= 60) return ClickControl();
  if (roll <= 75) return PressKey(vk::Enter);
  if (roll <= 85) return PressKey(vk::Escape);
  if (roll <= 93) return PressRandomKey();
  if (roll <= 97) return ClickAnywhere();
  Drag();
}

void Monkey::Act(const std::string& screen) {
  if (screen != "game") aiming = false;
  if (screen == "game") return ActOnGame();
  if (screen == "gameover" || screen == "gameover2") {
    const auto* over = dynamic_cast<const AGameOverWnd*>(window->currentScreen);
    return ActOnGameOver(over && over->nameEdit);
  }
  if (screen == "top10") return ActOnTopTen();
  if (const auto* box = dynamic_cast<const AQuestionWnd*>(window->currentScreen)) return ActOnQuestion(*box);
  if (screen == "intro" || screen == "none") return Chance(50) ? PressKey(vk::Space) : ClickAnywhere();
  ActOnDialog();
}

void Monkey::Judge(const std::string& screen) {
  if (action.screen == "gameover" && action.nameEntry && screen == "top10") {
    // The name entered is the one kept for the next time.
    const std::string name = game->PlayerName();
    if (name.empty() || name.size() > static_cast<size_t>(kPlayerNameLength) || name != CleanPlayerName(name)) {
      Fault("the name entered is kept as \"" + name + "\"");
    }
    expected.Enter(action.listKey, name, action.score);
    ++figures.records;
    figures.secondRecords += second;
    if (second) secondChanges.push_back(ListChange{action.listKey, name, action.score, false});
  }
  if (action.screen == "cleartop10" && screen != "cleartop10" && answeredYes) {
    expected.Clear(action.listKey);
    ++figures.clears;
    figures.secondClears += second;
    if (second) secondChanges.push_back(ListChange{action.listKey, "", 0, true});
  }
  const bool over = screen == "gameover" || screen == "gameover2";
  if (over && !sawGameOver) {
    ++figures.games;
    figures.oneGames += screen == "gameover";
    CheckReplay();
  }
  sawGameOver = over;
  figures.demos += game->DemoRunning() && !sawDemo;
  sawDemo = game->DemoRunning();
  if (!synced) return;
  if (const std::string difference = expected.Compare(game->Scores()); !difference.empty()) {
    Fault("the scores in memory differ: " + difference);
  }
}

void Monkey::Step(MonkeyDesktop& d) {
  desktop = &d;
  window = d.window;
  game = window->Game();
  ++figures.steps;
  const std::string screen = ScreenName(*window);
  std::snprintf(progress, sizeof progress, "seed %u, step %lld (run %lld, copy %s, %u ms into it)", run.seed,
                static_cast<long long>(figures.steps), static_cast<long long>(figures.runs), CopyName(), d.clock);
  // Only this copy has run since the last check: a file that changed meanwhile is its own write, which took in
  // everything the other copy wrote.
  const std::string before = fileText;
  ReadFile();
  if (fileText != before) synced = true;
  Judge(screen);
  CheckFileScores();
  d.nextStep = std::numeric_limits<uint32_t>::max();
  if (closing) return;
  action = Action{};
  action.screen = screen;
  answeredYes = false;
  d.modifiers = 0;  // a paste holds Ctrl only for its own key
  if (d.clock >= runEnd) {
    PlatformEvent close;
    close.kind = PlatformEvent::Kind::Close;
    d.At(d.clock, close);
    closing = true;
    Note("close the window");
  } else if (d.minimized) {
    // The player brings the window back from the task bar.
    d.minimized = false;
    PlatformEvent paint;
    paint.kind = PlatformEvent::Kind::Paint;
    d.At(d.clock, paint);
    ++figures.minimized;
    d.nextStep = d.clock + 100;
    Note("restore the window");
  } else if (!second && runEnd - d.clock > 3000 && Uniform(1, 1000) <= (HoldsLists(screen) ? 150 : 5)) {
    d.nextStep = d.clock + 100;
    // Within the time this run has left, so that the whole keeps its length.
    const int32_t ms = HoldsLists(screen) ? Uniform(20000, 60000) : Uniform(3000, 20000);
    RunSecondCopy(std::min(ms, static_cast<int32_t>(runEnd - d.clock)));
    Note("a second copy of the program ran");
  } else {
    ++figures.screens[screen];
    action.listKey = ListKey();
    action.score = game->Score(1);
    if (const auto* over = dynamic_cast<const AGameOverWnd*>(window->currentScreen)) action.nameEntry = over->nameEdit;
    d.nextStep = d.clock + static_cast<uint32_t>(Chance(90) ? Uniform(40, 700) : Uniform(700, 3000));
    // A clear is stamped with the wall clock, and wins over the records entered before it in either copy: it is
    // kept apart from the entries before it, which the machine may well have made within the same millisecond.
    if (screen == "cleartop10") std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Act(screen);
    // Yes by its key or by a press that lands on the yes button.
    const auto* box = dynamic_cast<const AQuestionWnd*>(window->currentScreen);
    answeredYes = box && (action.key == vk::Enter ||
                          (action.clicked && box->yesButton->IsInside(action.x - box->x, action.y - box->y)));
  }
  if (run.verbose) std::fprintf(stderr, "%s: %s: %s\n", progress, screen.c_str(), action.text.c_str());
  recent.push_back(std::string(CopyName()) + " " + std::to_string(d.clock) + " " + screen + ": " + action.text);
  if (recent.size() > kActionsShown) recent.pop_front();
}

void Monkey::Fault(const std::string& what) {
  std::fprintf(stderr, "hexplay: monkey fault at %s: %s\nlast steps (copy, ms into its run, screen, action):\n",
               progress, what.c_str());
  for (const std::string& line : recent) std::fprintf(stderr, "  %s\n", line.c_str());
  std::fprintf(stderr, "replay: hexplay --data DIR --settings FILE --monkey %u --minutes %g --verbose\n", run.seed,
               run.minutes);
  std::fflush(nullptr);
  _exit(1);
}

void Monkey::ReadFile() {
  if (access((run.settingsPath + ".bad").c_str(), F_OK) == 0) Fault("the game set its own settings file aside");
  struct stat now {};
  // None yet: the first run has not written it.
  if (stat(run.settingsPath.c_str(), &now) != 0 && fileText.empty()) return;
  if (!fileText.empty() && now.st_ino == fileSeen.st_ino && now.st_size == fileSeen.st_size &&
      now.st_mtim.tv_sec == fileSeen.st_mtim.tv_sec && now.st_mtim.tv_nsec == fileSeen.st_mtim.tv_nsec) {
    return;
  }
  fileSeen = now;
  if (!ReadEncryptedFile(run.settingsPath.c_str(), fileText, kSettingsKey)) {
    Fault("the settings file does not read back");
  }
  OConfig store;
  store.Parse(fileText);
  const std::string table = store.GetString("Game.Scores.Table", "");
  if (store.error) Fault("the settings file does not parse or has no score table");
  struct Range {
    const char* key;
    int32_t low, high;
  };
  const Range ranges[] = {{"Game.Options.Autosave", 0, 1},          {"Game.Options.Sound", 0, 1},
                          {"Game.Options.Level", 0, kSkillLevelCount - 1}, {"Game.Options.GameSpeed", 1, 6},
                          {"Game.Options.GameKind", 0, kGameVariantCount - 1}, {"Game.Options.Score", 0, kMaxScore},
                          {"Game.Options.NewGameNeeded", 0, 1}};
  for (const Range& r : ranges) {
    const int32_t value = store.GetInt(r.key, std::numeric_limits<int32_t>::min());
    if (value < r.low || value > r.high) Fault(std::string(r.key) + " is " + std::to_string(value) + " in the file");
  }
  const std::string name = store.GetString("Game.Options.PlayerName", "");
  if (name != CleanPlayerName(name)) Fault("the player's name in the file is \"" + name + "\"");
  fileScores.Clear();
  fileScores.LoadFromText(table);
}

void Monkey::CheckFileScores() {
  if (const std::string difference = expected.Compare(fileScores); !difference.empty()) {
    Fault("the settings file's scores differ: " + difference);
  }
}

void Monkey::CheckReplay() {
  const std::string path = game->LastReplay();
  if (path.empty()) Fault("the game that ended left no replay");
  Replay replay;
  std::string problem;
  if (!ReadReplayFile(path, game->Definitions(), replay, problem)) Fault("the replay of the game that ended is refused: " + problem + " (" + path + ")");
  const int32_t shown[2] = {game->Score(1), game->Score(2)};
  for (int32_t p = 0; p < replay.player_count; ++p) {
    if (!replay.ending || replay.ending->scores[p] != shown[p]) {
      Fault("the replay of the game that ended plays to another score than " + std::to_string(shown[p]) + " (" +
            path + ")");
    }
  }
}

void Monkey::PlayRun(MonkeyDesktop& d) {
  ProgramSettings settings;
  settings.settingsPath = run.settingsPath;
  settings.seed = static_cast<uint32_t>(random());
  settings.manualAddress = "manual.html";
  action = Action{};
  ++figures.runs;
  // Most starts skip the start-up picture at once; the others leave it to the monkey.
  if (Chance(70)) d.KeyAt(0, vk::Space, -1);
  AProgramWindow w(d, settings);
  d.window = &w;
  if (!w.Create("Hexorbia", kWindowWidth, kWindowHeight)) Fault("the window was not made");
  w.SetFrameInterval(10);
  w.ShowAndUpdate();
  d.nextStep = 100;
  const int32_t code = w.Run();
  if (code != 0) Fault("the program ended with status " + std::to_string(code));
  figures.simulatedMs += d.clock;
  figures.exitsAnswered += !closing;
  // Nothing the monkey does is an error the player must be told about.
  if (!d.boxes.empty()) Fault("a message box: " + d.boxes.front().text);
  std::snprintf(progress, sizeof progress, "seed %u, step %lld (after run %lld, copy %s)", run.seed,
                static_cast<long long>(figures.steps), static_cast<long long>(figures.runs), CopyName());
  ReadFile();
  CheckFileScores();
}

void Monkey::RunSecondCopy(int32_t ms) {
  int fds[2];
  if (pipe(fds) != 0) Fault(std::string("no pipe to a second copy: ") + std::strerror(errno));
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) Fault(std::string("no second copy: ") + std::strerror(errno));
  if (pid == 0) {
    close(fds[0]);
    static_cast<CopyState&>(*this) = CopyState{};
    second = true;
    ++figures.secondRuns;
    runEnd = static_cast<uint32_t>(ms);
    MonkeyDesktop d(*this);
    PlayRun(d);
    HandBack(fds[1], d.clock);
    _exit(0);
  }
  close(fds[1]);
  Wire wire;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0) wire.bytes.append(buffer, static_cast<size_t>(n));
    if (n < 0 && errno != EINTR) break;
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A fault there has been told, with the second copy's last steps.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 1) _exit(1);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    Fault("the second copy ended with " + std::string(WIFSIGNALED(status) ? "signal " : "status ") +
          std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status)));
  }
  TakeBack(wire);
}

void Monkey::HandBack(int fd, uint32_t spent) {
  Wire wire;
  wire.PutInt(spent);
  wire.PutInt(static_cast<int64_t>(secondChanges.size()));
  for (const ListChange& c : secondChanges) {
    wire.PutText(c.key);
    wire.PutText(c.name);
    wire.PutInt(c.score);
    wire.PutInt(c.clear);
  }
  for (int64_t* counter : Counters(figures)) wire.PutInt(*counter);
  wire.PutInt(static_cast<int64_t>(figures.screens.size()));
  for (const auto& [screen, n] : figures.screens) {
    wire.PutText(screen);
    wire.PutInt(n);
  }
  wire.PutInt(static_cast<int64_t>(recent.size()));
  for (const std::string& line : recent) wire.PutText(line);
  for (size_t done = 0; done < wire.bytes.size();) {
    const ssize_t n = write(fd, wire.bytes.data() + done, wire.bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) _exit(3);
    done += static_cast<size_t>(n);
  }
  close(fd);
}

void Monkey::TakeBack(Wire& wire) {
  const auto spent = static_cast<uint32_t>(wire.Int());
  for (int64_t n = wire.Int(); n > 0; --n) {
    ListChange c;
    c.key = wire.Text();
    c.name = wire.Text();
    c.score = static_cast<int32_t>(wire.Int());
    c.clear = wire.Int() != 0;
    if (c.clear) {
      expected.Clear(c.key);
    } else {
      expected.Enter(c.key, c.name, c.score);
    }
  }
  for (int64_t* counter : Counters(figures)) *counter = wire.Int();
  figures.screens.clear();
  for (int64_t n = wire.Int(); n > 0; --n) {
    std::string screen = wire.Text();
    figures.screens[screen] = wire.Int();
  }
  recent.clear();
  for (int64_t n = wire.Int(); n > 0; --n) recent.push_back(wire.Text());
  if (!wire.complete()) Fault("what the second copy's process handed back does not read");
  // The first copy's own time is shortened by it.
  runEnd = std::max(desktop->clock, runEnd - std::min(runEnd, spent));
  // What the second wrote is not this copy's write, and this copy takes it in only at its next one.
  ReadFile();
  synced = false;
}

int Monkey::Run() {
  const int64_t total = static_cast<int64_t>(run.minutes * 60000);
  while (figures.simulatedMs < total) {
    MonkeyDesktop d(*this);
    static_cast<CopyState&>(*this) = CopyState{};
    const int64_t left = total - figures.simulatedMs;
    runEnd = static_cast<uint32_t>(std::min<int64_t>(left, Uniform(15000, 300000)));
    PlayRun(d);
  }
  std::printf("monkey: seed %u, %.1f simulated minutes, %lld steps, %lld runs (%lld ended from the exit box), "
              "%lld games finished (%lld of one player), %lld shots, %lld records entered, %lld lists cleared, "
              "%lld demos started, %lld times minimized, %d records expected at the end\n",
              run.seed, static_cast<double>(figures.simulatedMs) / 60000, static_cast<long long>(figures.steps),
              static_cast<long long>(figures.runs), static_cast<long long>(figures.exitsAnswered),
              static_cast<long long>(figures.games), static_cast<long long>(figures.oneGames),
              static_cast<long long>(figures.shots), static_cast<long long>(figures.records),
              static_cast<long long>(figures.clears), static_cast<long long>(figures.demos),
              static_cast<long long>(figures.minimized), expected.Count());
  std::printf("monkey: %lld runs of a second copy while the first waited, %lld records entered and %lld lists "
              "cleared there\n",
              static_cast<long long>(figures.secondRuns), static_cast<long long>(figures.secondRecords),
              static_cast<long long>(figures.secondClears));
  std::printf("monkey: steps per screen:");
  for (const auto& [screen, n] : figures.screens) std::printf(" %s %lld", screen.c_str(), static_cast<long long>(n));
  std::printf("\n");
  return 0;
}

}  // namespace

int RunMonkey(const MonkeyRun& run) {
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(PrintProgress);
#else
  (void)PrintProgress;
#endif
  Monkey monkey(run);
  return monkey.Run();
}
