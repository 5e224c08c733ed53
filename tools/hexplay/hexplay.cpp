// Developer tool: plays the whole game on the headless desktop from a timed script of mouse, key and game pad
// events and the desktop's close, and leaves screenshots, the board's state, the sounds started and the settings
// file behind.
// Usage: hexplay --data DIR --settings FILE [--seed N] [--board N | --replay FILE] [--sounds FILE] [--intro]
//               [--language L] SCRIPT
//        hexplay --data DIR --settings FILE --monkey SEED [--minutes N] [--verbose]
// The second form plays at random from the seed for N minutes of the game's clock (see monkey.h).
// The start-up picture is skipped at once, as by a key, unless --intro keeps it for the script to see.
// Script lines: "TIME ACTION ARGS", TIME in ms of the game's clock, '#' starts a comment:
//   click X Y | down X Y | up X Y | move X Y             mouse input
//   wheel X Y NOTCHES                                      the wheel turned over (X, Y), positive away from the
//                                                          player
//   key CODE [shift] [ctrl] [alt]                          a key (CODE: virtual-key number) pressed and released,
//                                                          with those modifier keys held
//   type TEXT                                              each character of TEXT typed (spaces kept)
//   pad SLOT add | pad SLOT remove                         a game pad plugged in or out (slot 0: player 1's)
//   pad SLOT press BUTTON | down BUTTON | up BUTTON        a pad button pressed and released, or one of the two;
//                                                          BUTTON: A B X Y Back Guide Start LeftStick RightStick
//                                                          LeftShoulder RightShoulder DpadUp DpadDown DpadLeft
//                                                          DpadRight (any case)
//   pad SLOT axis AXIS VALUE                               a stick or trigger moved; AXIS: LeftX LeftY RightX
//                                                          RightY LeftTrigger RightTrigger; VALUE: sticks -32768
//                                                          (left, up) to 32767, triggers 0 to 32767
//   shot FILE [LEFT TOP WIDTH HEIGHT]                      the window (or a part of it) as a PNG file
//   state FILE                                             the game as text: the screen on top, options,
//                                                          final scores, the top-ten list, the pointer's shape,
//                                                          the statistics screen's rows, turn, shooters, cells
//   predict X Y FILE                                       where the current shooter's shot at (X, Y) lands
//   close                                                  the window closes at once (as by SIGTERM)
//   close asked                                            the desktop's close (title bar, Alt+F4): the game asks
//   kill                                                   the process ends at once, saving nothing more
//   signal NAME                                            the empty file NAME is made: another hexplay waiting
//                                                          for it goes on
//   wait NAME                                              the game stops until the file NAME exists (at most a
//                                                          minute of real time; then hexplay ends with status 3),
//                                                          so that two copies of the game on one settings file
//                                                          act in the order their scripts give
// At the end the message boxes shown ("message: TEXT") and the addresses the desktop was asked to open
// ("opened: ADDRESS") go to standard error.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "gfx/clip.h"
#include "lang/tr.h"
#include "game/game_screen.h"
#include "game/program_window.h"
#include "input/bindings.h"
#include "model/definitions.h"
#include "model/rules.h"
#include "platform/headless_platform.h"
#include "monkey.h"
#include "screens/stats_wnd.h"
#include "screens/top_ten_wnd.h"

namespace {

struct Capture {
  std::string action;
  std::vector<std::string> args;
};

class ScriptedDesktop;

std::string Describe(AProgramWindow& window);
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// A path of the command line or the script made absolute before the game's data folder becomes the working folder;
// false, told on standard error, for an empty one or a relative one when the working folder is gone.
bool MakeAbsolute(std::string& path, const char* what) {
  std::error_code error;
  const std::filesystem::path absolute =
      path.empty() ? std::filesystem::path() : std::filesystem::absolute(path, error);
  if (path.empty() || error) {
    std::fprintf(stderr, "hexplay: %s \"%s\" cannot be found%s%s\n", what, path.c_str(), error ? ": " : "",
                 error ? error.message().c_str() : "");
    return false;
  }
  path = absolute.string();
  return true;
}

// The headless desktop that also stops at every scripted capture to take it.
class ScriptedDesktop : public HeadlessPlatform {
 public:
  bool WaitEvent(PlatformEvent& event, int32_t timeoutMs) override {
    TakeDueCaptures();
    if (!captures.empty()) {
      const uint32_t next = captures.begin()->first;
      uint32_t input = 0;
      // The wait ends at a capture (the program then waits again), which is taken before any input scripted for
      // the same moment, as if the program had been waiting there anyway.
      if (static_cast<int64_t>(next) - clock <= timeoutMs && !(NextEventTime(input) && input < next)) {
        clock = next;
        TakeDueCaptures();
        return false;
      }
    }
    return HeadlessPlatform::WaitEvent(event, std::max(timeoutMs, 0));
  }

  void TakeDueCaptures() {
    while (!captures.empty() && captures.begin()->first <= clock) {
      const Capture c = captures.begin()->second;
      captures.erase(captures.begin());
      Take(c);
    }
  }

  void Take(const Capture& c) {
    if (c.action == "shot") {
      if (c.args.size() >= 5) {
        SaveArea(c.args[0], std::stoi(c.args[1]), std::stoi(c.args[2]), std::stoi(c.args[3]), std::stoi(c.args[4]));
      } else {
        SavePng(c.args[0]);
      }
    } else if (c.action == "state") {
      WriteText(c.args[0], Describe(*window));
    } else if (c.action == "predict") {
      WriteText(c.args[2], Predict(std::stoi(c.args[0]), std::stoi(c.args[1])));
    } else if (c.action == "signal") {
      std::ofstream signal(c.args[0]);
    } else if (c.action == "wait") {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
      while (!std::filesystem::exists(c.args[0])) {
        if (std::chrono::steady_clock::now() > deadline) {
          std::fprintf(stderr, "hexplay: waited a minute for %s\n", c.args[0].c_str());
          std::fflush(nullptr);
          _exit(3);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    } else if (c.action == "kill") {
      WriteSounds();
      std::fflush(nullptr);
      _exit(0);
    }
  }

  // The part of the area that lies in the window; a script's area reaching past its edges is cut to them.
  void SaveArea(const std::string& path, int32_t left, int32_t top, int32_t w, int32_t h) {
    const int32_t right = std::min(left + w, width), bottom = std::min(top + h, height);
    left = std::max(left, 0);
    top = std::max(top, 0);
    w = right - left;
    h = bottom - top;
    if (w <= 0 || h <= 0) {
      std::fprintf(stderr, "hexplay: the area of %s lies outside the window\n", path.c_str());
      return;
    }
    HeadlessPlatform part;
    part.CreateWindow("part", w, h, WindowStyle{});
    part.Blit(View(), left, top, w, h, 0, 0);
    part.SavePng(path);
  }

  std::string Predict(int32_t x, int32_t y) {
    const RGameSession& session = *window->Game()->Session();
    const std::optional<double> angle = session.board()->currentShooter()->angleTowards(x, y);
    if (!angle) return "out of range\n";
    RField scratch(session.board()->rules());
    scratch.copyFrom(*session.board());
    RShooter& shooter = *scratch.currentShooter();
    shooter.angle = *angle;
    shooter.tracePath();
    std::ostringstream out;
    out << (shooter.shot_result == kShotLanded ? "lands " : "lost ") << shooter.target_col << ' '
        << shooter.target_row << '\n';
    return out.str();
  }

  void WriteSounds() {
    if (soundsPath.empty()) return;
    std::ofstream out(soundsPath);
    for (const HeadlessAudio::Start& s : audio.starts) out << s.time << ' ' << s.label << '\n';
  }

  std::multimap<uint32_t, Capture> captures;
  AProgramWindow* window = nullptr;
  std::string soundsPath;
};

std::string Describe(AProgramWindow& window) {
  AGameScreen& game = *window.Game();
  std::ostringstream out;
  out << "screen " << ScreenName(window) << '\n';
  out << "window " << window.x << ' ' << window.y << "\nsize " << window.width << ' ' << window.height << '\n';
  out << "rest " << (window.RestTime() != 0) << '\n';
  out << "variant " << game.GameKind() << "\nlevel " << game.Level() << "\nspeed " << game.GameSpeed()
      << "\nsound " << game.SoundOn() << "\nautosave " << game.Autosave() << "\ndemo " << game.DemoRunning()
      << "\nresult " << game.GameResult() << "\nfinal " << game.Score(1) << ' ' << game.Score(2) << "\nname "
      << game.PlayerName() << '\n';
  // A replay on the board: how fast it plays (0: none plays) and whether it is paused.
  out << "watching " << game.ReplayPace() << ' ' << game.ReplayPaused() << '\n';
  if (const std::optional<uint32_t> board = game.BoardNumber()) out << "board " << *board << '\n';
  // Who won a finished two-player game (0: a draw) and how: "cleared" their half, or the other's "overflowed".
  if (game.GameResult() != 0 && game.Session()->board() != nullptr &&
      game.Session()->board()->rules().playerCount > 1) {
    const GameResults::TwoPlayerEnd end = game.TwoPlayerOutcome();
    out << "outcome " << end.winner << ' ' << (end.cleared ? "cleared" : "overflowed") << '\n';
  }
  // The pointer's shape the game asked for last: arrow, hand or cross.
  if (const auto* desktop = dynamic_cast<const HeadlessPlatform*>(&window.GetPlatform())) {
    const char* names[] = {"arrow", "hand", "cross"};
    out << "pointer " << names[static_cast<int32_t>(desktop->pointer)] << '\n';
  }
  // The list the top-ten screen shows for this variant and level, best first: "top NAME SCORE".
  for (const auto& record : game.Scores().ListTop(TScoresTable::ListKey(game.GameKind(), game.Level()), 10)) {
    out << "top " << record->second.name << ' ' << record->first << '\n';
  }
  if (const auto* top10 = dynamic_cast<const ATop10Wnd*>(window.top10Wnd.get()); top10 && top10->clearButton) {
    const OClipButton& clear = *top10->clearButton;
    out << "clear " << clear.visible << ' ' << top10->x + static_cast<int32_t>(clear.x) + clear.width / 2 << ' '
        << top10->y + static_cast<int32_t>(clear.y) + clear.height / 2 << '\n';
  }
  // The statistics screen's variant and level, and what each row shows: "statsrowN FIRST<tab>SECOND".
  if (const auto* stats = dynamic_cast<const AStatsWnd*>(window.statsWnd.get()); stats && window.Showing(stats)) {
    out << "stats " << stats->Variant() << ' ' << stats->Level() << '\n';
    for (int32_t row = 0; row < AStatsWnd::kRows; ++row) {
      const auto r = static_cast<AStatsWnd::Row>(row);
      out << "statsrow" << row << ' ' << stats->Shown(r, 0) << '\t' << stats->Shown(r, 1) << '\n';
    }
  }
  const RField* field = game.Session()->board();
  if (field == nullptr) return out.str();
  out << "phase " << game.Session()->rules()->phase << "\nplayer " << field->current_player << "\nshooter "
      << field->current_shooter << "\nscores";
  for (const int32_t s : field->player_scores) out << ' ' << s;
  out << "\nnext";
  for (const int32_t c : field->next_colors) out << ' ' << c;
  out << '\n';
  for (const auto& sh : field->shooters) {
    out << "shooter" << sh->side << " state " << sh->state << " color " << sh->last_color << " tries "
        << sh->try_count << '/' << sh->max_try_count << " at " << sh->position.x << ' ' << sh->position.y << '\n';
  }
  for (int32_t row = 0; row < kGridSize; ++row) {
    out << "row";
    for (int32_t col = 0; col < kGridSize; ++col) out << ' ' << static_cast<int>(field->sphere_colors[col][row]);
    out << '\n';
  }
  return out.str();
}

bool SameWord(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// A whole number, nothing else on the word.
std::optional<int32_t> Number(const std::string& word) {
  char* end = nullptr;
  const long value = std::strtol(word.c_str(), &end, 10);
  if (word.empty() || *end != '\0' || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

// "key CODE [shift] [ctrl] [alt]"; false for a word that is none of them.
bool KeyLine(ScriptedDesktop& desktop, uint32_t time, const std::vector<std::string>& args) {
  const std::optional<int32_t> code = Number(args[0]);
  if (!code) return false;
  int32_t modifiers = 0;
  for (size_t i = 1; i < args.size(); ++i) {
    if (SameWord(args[i], "shift")) {
      modifiers |= ModShift;
    } else if (SameWord(args[i], "ctrl")) {
      modifiers |= ModCtrl;
    } else if (SameWord(args[i], "alt")) {
      modifiers |= ModAlt;
    } else {
      return false;
    }
  }
  // As on the desktop, Backspace, Enter and the like also type their character.
  desktop.KeyAt(time, *code, vk::CharacterOf(*code), args.size() > 1 ? modifiers : -1);
  return true;
}

// "pad SLOT add|remove|press B|down B|up B|axis A VALUE"; false when the line says something else.
bool PadLine(ScriptedDesktop& desktop, uint32_t time, const std::vector<std::string>& args) {
  const std::optional<int32_t> slot = Number(args[0]);
  if (!slot || *slot < 0) return false;
  const std::string& what = args[1];
  if (args.size() == 2 && (what == "add" || what == "remove")) {
    if (what == "add") {
      desktop.PadAddedAt(time, *slot);
    } else {
      desktop.PadRemovedAt(time, *slot);
    }
    return true;
  }
  if (args.size() == 3 && (what == "press" || what == "down" || what == "up")) {
    const std::optional<PadButton> button = ParsePadButton(args[2]);
    if (!button) return false;
    if (what == "press") {
      desktop.PadPressAt(time, *slot, *button);
    } else {
      desktop.PadButtonAt(time, *slot, *button, what == "down");
    }
    return true;
  }
  if (args.size() == 4 && what == "axis") {
    const std::optional<PadAxis> axis = ParsePadAxis(args[2]);
    const std::optional<int32_t> value = Number(args[3]);
    if (!axis || !value) return false;
    desktop.PadAxisAt(time, *slot, *axis, *value);
    return true;
  }
  return false;
}

bool LoadScript(const std::string& path, ScriptedDesktop& desktop) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "hexplay: cannot read the script %s\n", path.c_str());
    return false;
  }
  std::string line;
  int32_t number = 0;
  while (std::getline(in, line)) {
    ++number;
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    uint32_t time = 0;
    std::string action;
    if (!(words >> time)) continue;
    words >> action;
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    auto number_at = [&](size_t i) { return std::atoi(args[i].c_str()); };
    const size_t need = action == "click" || action == "down" || action == "up" || action == "move" ? 2
                        : action == "pad"                                                           ? 2
                        : action == "key" || action == "shot" || action == "state" || action == "type" ||
                                action == "signal" || action == "wait"
                            ? 1
                        : action == "predict" || action == "wheel"                                  ? 3
                        : action == "close" || action == "kill"                                     ? 0
                                                                                                    : 99;
    const bool understood = args.size() >= need && (action != "key" || KeyLine(desktop, time, args)) &&
                            (action != "pad" || PadLine(desktop, time, args)) &&
                            (action != "close" || args.empty() || (args.size() == 1 && args[0] == "asked"));
    if (!understood) {
      std::fprintf(stderr, "hexplay: line %d of %s is not understood: %s\n", number, path.c_str(), line.c_str());
      return false;
    }
    PlatformEvent e;
    if (action == "key" || action == "pad") {
      // Scripted above.
    } else if (action == "click") {
      desktop.ClickAt(time, number_at(0), number_at(1));
    } else if (action == "down" || action == "up" || action == "move") {
      e.kind = action == "down" ? PlatformEvent::Kind::LeftDown
               : action == "up" ? PlatformEvent::Kind::LeftUp
                                : PlatformEvent::Kind::MouseMove;
      e.x = number_at(0);
      e.y = number_at(1);
      desktop.At(time, e);
    } else if (action == "wheel") {
      desktop.WheelAt(time, number_at(0), number_at(1), number_at(2));
    } else if (action == "type") {
      const size_t start = line.find_first_not_of(' ', line.find("type") + 4);
      const std::string text = line.substr(start, line.find_last_not_of(" \r") + 1 - start);
      for (const char c : text) {
        const auto character = static_cast<unsigned char>(c);
        // Letters, digits and space have key codes of their own; other characters arrive without a known key.
        const bool ownKey = character < 128 && (std::isalnum(character) || c == ' ');
        desktop.KeyAt(time, ownKey ? std::toupper(character) : 0, character);
      }
    } else if (action == "close") {
      if (args.empty()) {
        desktop.CloseAt(time);
      } else {
        desktop.CloseAskedAt(time);
      }
    } else {
      // Written after the game's data folder has become the working directory.
      if (action != "kill" && !MakeAbsolute(action == "predict" ? args[2] : args[0], "the file")) return false;
      desktop.captures.emplace(time, Capture{action, args});
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  ProgramSettings settings;
  std::string data = ".", script;
  ScriptedDesktop desktop;
  settings.seed = 1;
  bool intro = false;
  MonkeyRun monkey;
  bool monkeyMode = false;
  // English unless asked: the scripts' expectations do not depend on the machine's locale.
  std::string language;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--data" && hasValue) {
      data = argv[++i];
    } else if (arg == "--settings" && hasValue) {
      settings.settingsPath = argv[++i];
    } else if (arg == "--seed" && hasValue) {
      settings.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    } else if (arg == "--board" && hasValue) {
      settings.board = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    } else if (arg == "--replay" && hasValue) {
      settings.replay = argv[++i];
      if (!MakeAbsolute(settings.replay, "the replay")) return 2;
    } else if (arg == "--sounds" && hasValue) {
      desktop.soundsPath = argv[++i];
    } else if (arg == "--intro") {
      intro = true;
    } else if (arg == "--language" && hasValue) {
      language = argv[++i];
    } else if (arg == "--monkey" && hasValue) {
      monkeyMode = true;
      monkey.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    } else if (arg == "--minutes" && hasValue) {
      monkey.minutes = std::strtod(argv[++i], nullptr);
    } else if (arg == "--verbose") {
      monkey.verbose = true;
    } else if (script.empty() && arg[0] != '-') {
      script = arg;
    } else {
      std::fprintf(stderr,
                   "usage: hexplay --data DIR --settings FILE [--seed N] [--board N | --replay FILE] [--sounds FILE] "
                   "[--intro]\n"
                   "               [--language L] SCRIPT\n"
                   "       hexplay --data DIR --settings FILE --monkey SEED [--minutes N] [--verbose]\n");
      return 2;
    }
  }
  if (settings.board && !settings.replay.empty()) {
    std::fprintf(stderr, "hexplay: --board and --replay cannot be given together\n");
    return 2;
  }
  if (!MakeAbsolute(settings.settingsPath, "the settings file") ||
      (!desktop.soundsPath.empty() && !MakeAbsolute(desktop.soundsPath, "the sounds file"))) {
    return 2;
  }
  if (monkeyMode) {
    monkey.settingsPath = settings.settingsPath;
    if (chdir(data.c_str()) != 0) {
      std::fprintf(stderr, "hexplay: no game data folder %s\n", data.c_str());
      return 2;
    }
    return RunMonkey(monkey);
  }
  // The language's catalogue from the build's share/locale beside the data folder, its pictures from the data.
  if (!language.empty()) {
    std::error_code error;
    const std::filesystem::path locale = std::filesystem::absolute(data, error).parent_path() / "share" / "locale";
    if (!lang::UseLanguage(locale.string(), language)) {
      std::fprintf(stderr, "hexplay: no catalogue %s\n", lang::CatalogueFile(locale.string(), language).c_str());
      return 2;
    }
    SetPictureLanguage(language);
  }
  // Before anything scripted: the game screen is current from the start, as the flow scripts expect.
  if (!intro) desktop.KeyAt(0, vk::Space);
  if (script.empty() || !LoadScript(script, desktop)) return 2;
  if (chdir(data.c_str()) != 0) {
    std::fprintf(stderr, "hexplay: no game data folder %s\n", data.c_str());
    return 2;
  }
  AProgramWindow window(desktop, settings);
  desktop.window = &window;
  int32_t code = kGameInitErrorCode;
  if (window.Create("Hexorbia", 800, 600)) {
    window.SetFrameInterval(10);
    window.ShowAndUpdate();
    code = window.Run();
  } else if (!window.StartError().empty()) {
    ReportError("%s", window.StartError().c_str());
  }
  desktop.WriteSounds();
  for (const HeadlessPlatform::Box& box : desktop.boxes) std::fprintf(stderr, "message: %s\n", box.text.c_str());
  for (const std::string& address : desktop.openedAddresses) std::fprintf(stderr, "opened: %s\n", address.c_str());
  return code;
}
