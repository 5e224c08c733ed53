// The game screen: the panel and its buttons, the window drag, the demo, the options, the settings file and the
// game in progress, and the input that plays it: the press on the board that picks a shooter or fires, the
// pointer that aims, and the keys and pads through the player's bindings.
#include "game/game_screen.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "build_keys.h"
#include "controls/clip_controls.h"
#include "game/aim.h"
#include "game/main_window.h"
#include "model/definitions.h"
#include "model/definitions_file.h"
#include "persist/clock.h"
#include "platform/files.h"
#include "screens/board_number.h"
#include "screens/layout.h"
#include "screens/shared_resources.h"
#include "screens/words.h"
#include "text/clip_text.h"

namespace {

struct ButtonPlace {
  int32_t clip;
  layout::Point at;
};
// Shared button picture and top-left corner of each panel button, in the order of AGameScreen::Button.
constexpr ButtonPlace kButtonPlaces[AGameScreen::kButtonCount] = {
    {0, layout::kNewGameButton},  {17, layout::kDemoButton},     {1, layout::kOptionsButton},
    {7, layout::kLogoButton},     {2, layout::kTopTenButton},    {3, layout::kManualButton},
    {18, layout::kPickGameButton}, {9, layout::kHelpButton},     {8, layout::kMinimiseButton},
    {10, layout::kExitButton},
};

void Place(OClip* clip, double x, double y, double depth) {
  clip->x = x;
  clip->y = y;
  clip->depth = depth;
}

// The top band of the window, where a press starts a drag, except over the game's name in it.
bool InDragBand(int32_t x, int32_t y) {
  return y <= layout::kDragBandBottom && (x <= layout::kDragBandTitleLeft || x >= layout::kDragBandTitleRight);
}

void CentreInColumn(OClip* clip, int32_t left, int32_t y) {
  Place(clip, layout::ColumnCentredX(left, clip->width), y, -10);
}

// A held aim button of a pad repeats as a held key does on most desktops: after 400 ms, 25 times a second.
constexpr int32_t kPadRepeatDelayMs = 400;
constexpr int32_t kPadRepeatMs = 40;
// After a stall the stick turns the aim no further than this many milliseconds' worth at once.
constexpr int32_t kLongestPadTurnMs = 100;

// Shooter i is picked with the digit i + 1, on the main keys or the keypad; -1 for any other key.
int32_t ShooterOfDigit(int32_t key, int32_t modifiers) {
  if ((modifiers & (ModCtrl | ModAlt)) != 0) return -1;
  if (key >= '1' && key <= '6') return key - '1';
  if (key >= vk::Numpad0 + 1 && key <= vk::Numpad0 + 6) return key - (vk::Numpad0 + 1);
  return -1;
}

// How far one press of an aim action turns the aim, in degrees towards the screen's left; 0 for other actions.
double AimStep(Action action) {
  switch (action) {
    case Action::AimLeft: return kAimNormalDegrees;
    case Action::AimRight: return -kAimNormalDegrees;
    case Action::AimLeftFine: return kAimFineDegrees;
    case Action::AimRightFine: return -kAimFineDegrees;
    case Action::AimLeftCoarse: return kAimCoarseDegrees;
    case Action::AimRightCoarse: return -kAimCoarseDegrees;
    default: return 0.0;
  }
}

// The game in progress's shots and most spheres brought down by one shot so far, kept with it.
constexpr const char* kTallyKey = "Game.Tally";
constexpr int64_t kMaxTally = 1'000'000'000;

}  // namespace

AGameScreen::AGameScreen(AMainWindow* mainWindow, std::string settingsPath)
    : OEngine(mainWindow, 0, 0, 800, 600),
      app(mainWindow),
      settings_file(std::move(settingsPath), kSettingsKey),
      replay_shelf(ReplaysFolderBeside(settings_file.path())) {}

// The session goes first: its board and counters take their pictures off this screen.
AGameScreen::~AGameScreen() = default;

bool AGameScreen::LoadResources() {
  if (!pictures.Load(".", window->GetPlatform().Audio()) || !readGameDefinitions("main.dat", definitions)) {
    return false;
  }
  SessionEvents* events = this;
  session = std::make_unique<RGameSession>(*this, pictures, events);
  return true;
}

bool AGameScreen::TwoPlayerGame() const { return options.game_kind >= kFirstTwoPlayerVariant; }

void AGameScreen::Setup() {
  background = new OClip(PanelClip(10));
  Place(background, 0, 0, 5);
  AddClip(background);
  level_picture = new OClip(BackgroundClip(0));
  CentreInColumn(level_picture, layout::kLevelColumnLeft, layout::kLevelPictureY);
  AddClip(level_picture);
  for (int32_t i = 0; i < kButtonCount; ++i) {
    auto* button = new OClipButton;
    const ButtonPlace& place = kButtonPlaces[i];
    button->CopyFrom(ButtonClip(static_cast<size_t>(place.clip)));
    Place(button, place.at.x, place.at.y, -10);
    button->shapeHit = i == kHelp || i == kMinimize || i == kExit;
    buttons[i] = button;
    AddControl(button);
  }
  game_kind_picture = new OClip(BackgroundClip(10));
  AddClip(game_kind_picture);
  board_number_label = new AClipText(BoardNumberStyle(layout::kLevelWellColor), layout::kBoardNumberWellX,
                                     layout::kBoardNumberY, layout::kBoardNumberWellWidth, layout::kBoardNumberHeight);
  board_number_label->depth = -10;
  AddClip(board_number_label);

  // Where the window manager can move the window itself, it does: that works on every desktop, also where a
  // program may not place its own window. Elsewhere the game moves it (OnMouseDown, Tick).
  window->GetPlatform().SetDragArea(InDragBand);

  LoadSettings();
  // A board asked for on the command line replaces the game kept from the last run.
  if (requested_board) NewGame();
  ArrangeForGameKind();
  ShowBoardNumber();
  SortClips();
}

void AGameScreen::ArrangeForGameKind() {
  const bool two = TwoPlayerGame();
  SetClipVisible(buttons[kTopTen], !two);
  const layout::Point manual = two ? layout::kManualButtonMultiplayer : layout::kManualButton;
  const layout::Point picker = two ? layout::kPickGameButtonMultiplayer : layout::kPickGameButton;
  Place(buttons[kWebSite], manual.x, manual.y, -10);
  Place(buttons[kPickGame], picker.x, picker.y, -10);
  game_kind_picture->SetFrame(options.game_kind);
  CentreInColumn(game_kind_picture, layout::kGameKindColumnLeft, layout::kGameKindPictureY);
}

void AGameScreen::ShowLevel() {
  shown_level = options.level;
  level_picture->SetFrame(options.level);
  CentreInColumn(level_picture, layout::kLevelColumnLeft, layout::kLevelPictureY);
}

// The number of the board on the screen, so a game can be dealt again; none for the demo or an unnumbered game.
void AGameScreen::ShowBoardNumber() {
  const std::optional<uint32_t> number = DemoRunning() ? std::nullopt : BoardNumber();
  if (number == shown_board) return;
  shown_board = number;
  board_number_label->ClearText();
  board_number_label->width = layout::kBoardNumberWellWidth;
  board_number_label->height = layout::kBoardNumberHeight;
  if (number) board_number_label->SetText(BoardNumberText(*number), AClipText::kCentre, 0);
  board_number_label->visible = number.has_value();
  // The label's picture is new: the changed-rectangle redraw would not see it.
  RedrawAll();
}

GameResults::TwoPlayerEnd AGameScreen::TwoPlayerOutcome() const {
  return GameResult() == 0 ? TwoPlayerEnd{} : OutcomeOnBoard();
}

GameResults::TwoPlayerEnd AGameScreen::OutcomeOnBoard() const {
  TwoPlayerEnd end;
  const RDrawnBoard* board = session ? session->board() : nullptr;
  if (board == nullptr) return end;
  if (const int32_t loser = board->overflowedPlayer(); loser == 0 || loser == 1) {
    end.winner = 2 - loser;
    return end;
  }
  end.cleared = true;
  const bool first = board->clearedAtEnd(0), second = board->clearedAtEnd(1);
  if (first != second) {
    end.winner = first ? 1 : 2;
  } else if (Score(1) != Score(2)) {
    // Both halves cleared by one move: the points decide.
    end.winner = Score(1) > Score(2) ? 1 : 2;
  }
  return end;
}

void AGameScreen::Tick(int32_t elapsed) {
  if (settings_pending) SaveWithin(0);
  // A new game asked for while a replay plays waits for the player's game to come back.
  if (options.new_game_needed && !game_over_shown && !watching) {
    NewGame();
    RedrawAll();
  } else if (app->IsForeground() || DemoRunning()) {
    if (dragging) {
      int32_t px = 0, py = 0;
      app->GetCursorPosition(px, py);
      if (px != drag_x || py != drag_y) app->MoveTo(app->x + px - drag_x, app->y + py - drag_y, 0, 0);
    } else {
      if (options.level != shown_level) ShowLevel();
      // Once per finished game: the game-over screen then starts the next one.
      if (GameResult() != 0 && !game_over_shown) {
        app->ReleaseMouse();
        RedrawAll();
        game_over_shown = true;
        app->ShowGameOverScreen();
        // Without a game-over screen to start the next game, the next tick starts it.
        if (app->currentScreen == this) {
          game_over_shown = false;
          options.new_game_needed = true;
        }
        return;
      }
    }
  }
  OEngine::Tick(elapsed);
  TurnWithPads(elapsed);
  // The player's game is recorded by the time the board has been on show: the ticks' time, and the time it
  // waited for the player's input between them, but not the time of a dialog, the demo or a replay over it.
  const uint32_t now = window->GetPlatform().Milliseconds();
  const auto shown = static_cast<int32_t>(now - recording_clock);
  recording_clock = now;
  if (watching) {
    TickWatching(elapsed);
  } else if (DemoRunning()) {
    session->tick(elapsed);
  } else {
    // Shots the player took since the last tick, then the computer's of this one.
    recorder.Tick(shown);
    recorder.Note(session->rules()->shots());
    session->tick(elapsed);
    recorder.Note(session->rules()->shots());
    TakeBoardIfAsked();
  }
  // The board changes under a still pointer too: the shot flies, the turn passes.
  if (app->currentScreen == this) ShowPointer();
  // The demo plays on, a new board after each game.
  if (DemoRunning() && session->finished()) DealGame(true, rules_before_demo);
}

// Waiting for the player: a human's turn with everything still, no drag, no new game or game-over screen due,
// the panel shown as it is.
int32_t AGameScreen::RestTime() {
  // A replay plays on by itself; paused, it waits for a key like a game waiting for its player.
  if (watching) return watching->paused && !settings_pending && ClipsAtRest() ? OWindow::kRestUntilInput : 0;
  // The session's answer first: it is cheap, and the panel's check walks every clip.
  const bool waiting = !settings_pending && session->atRest() && !dragging && !options.new_game_needed && options.level == shown_level &&
                       GameResult() == 0 && !PadsTurning() && ClipsAtRest();
  return waiting ? OWindow::kRestUntilInput : 0;
}

// Over the board the pointer aims the shooter to move, when it lies within the shooter's range. Only a pointer
// that moved: a screen closing over a still pointer leaves the aim the keys gave.
OClipControl* AGameScreen::OnMouseMove(int32_t x, int32_t y) {
  OClipControl* over = OEngine::OnMouseMove(x, y);
  const bool moved = x != pointer_x || y != pointer_y;
  pointer_x = x;
  pointer_y = y;
  if (moved && !dragging && x <= layout::kBoardClickLimitX) session->aimTowards(x, y);
  ShowPointer();
  return over;
}

// The pointer says what a press would do: a hand over a shooter the player may pick, a cross where a shot would
// be fired, the arrow over the panel and wherever a press does nothing.
void AGameScreen::ShowPointer() {
  PointerKind kind = PointerKind::Arrow;
  if (!dragging && !DemoRunning() && pointer_x >= 0 && pointer_x <= layout::kBoardClickLimitX &&
      !InDragBand(pointer_x, pointer_y)) {
    switch (session->pressAt(pointer_x, pointer_y)) {
      case RGameSession::Press::Pick:
        kind = PointerKind::Hand;
        break;
      case RGameSession::Press::Fire:
        kind = PointerKind::Crosshair;
        break;
      case RGameSession::Press::Nothing:
        break;
    }
  }
  window->GetPlatform().SetPointer(kind);
}

OClipControl* AGameScreen::OnMouseDown(int32_t x, int32_t y) {
  if (InDragBand(x, y)) {
    drag_x = x;
    drag_y = y;
    dragging = true;
    return nullptr;
  }
  // While a replay plays a press on the board does nothing; one on a panel button leaves the replay, and the
  // button does what it does.
  if (watching) {
    OClipControl* pressed = OEngine::OnMouseDown(x, y);
    if (pressed) StopDemo();
    return pressed;
  }
  // A press on the board takes the player back from the panel to the board.
  if (in_panel && x <= layout::kBoardClickLimitX) LeavePanel();
  const bool demoWasRunning = DemoRunning();
  OClipControl* pressed = OEngine::OnMouseDown(x, y);
  if (demoWasRunning && pressed != buttons[kDemo]) StopDemo();
  if (x > layout::kBoardClickLimitX || pressed || demoWasRunning) return pressed;
  // A press on a shooter picks it; elsewhere on the board it fires the armed shooter towards the press. One that
  // does neither while the game waits for the player shows where to start.
  const int32_t shooter = session->shooterAt(x, y);
  bool used = false;
  if (shooter >= 0) {
    used = session->pick(shooter);
  } else if (const std::optional<Shot> shot = session->shotTowards(x, y)) {
    used = session->fire(*shot);
  }
  if (!used) session->refusePress();
  ShowPointer();
  return pressed;
}

OClipControl* AGameScreen::OnMouseUp(int32_t x, int32_t y) {
  dragging = false;
  OClipControl* released = OEngine::OnMouseUp(x, y);
  if (released) InterfaceSounds.PlayEffect(0);
  return released;
}

int32_t AGameScreen::OnKeyDown(int32_t key, int32_t modifiers) {
  // The platform repeats a held key as further presses with no release between them.
  const bool repeat = key == held_key;
  held_key = key;
  // A replay takes every key: the watching controls, and nothing of the game underneath.
  if (watching) {
    WatchingKey(key);
    return 0;
  }
  if (DemoRunning()) {
    // The key that started the demo, held, is not another key.
    if (!repeat) StopDemo();
    return OEngine::OnKeyDown(key, modifiers);
  }
  if (in_panel && !repeat && PanelKey(key, modifiers)) return 0;
  if (const int32_t shooter = ShooterOfDigit(key, modifiers); shooter >= 0) {
    if (!repeat) session->pick(shooter);
    return 0;
  }
  const std::optional<Action> action = options.bindings.ActionOfKey(key, modifiers);
  if (action && DoAction(*action, repeat)) return 0;
  return OEngine::OnKeyDown(key, modifiers);
}

int32_t AGameScreen::OnKeyUp(int32_t key, int32_t modifiers) {
  if (key == held_key) held_key = 0;
  return OEngine::OnKeyUp(key, modifiers);
}

bool AGameScreen::DoAction(Action action, bool repeat) {
  switch (action) {
    case Action::PreviousShooter:
    case Action::NextShooter:
      if (!repeat) session->pickNext(action == Action::NextShooter ? 1 : -1);
      return true;
    case Action::AimLeft:
    case Action::AimRight:
    case Action::AimLeftFine:
    case Action::AimRightFine:
    case Action::AimLeftCoarse:
    case Action::AimRightCoarse:
      session->turnAim(AimStep(action));
      return true;
    case Action::Fire:
      if (!repeat) session->fireAim();
      return true;
    case Action::NewGame:
    case Action::Demo:
    case Action::Options:
    case Action::TopTen:
    case Action::PickGame:
    case Action::Manual:
    case Action::Help: {
      static constexpr std::pair<Action, Button> kPanel[] = {
          {Action::NewGame, kNewGame}, {Action::Demo, kDemo},         {Action::Options, kOptions},
          {Action::TopTen, kTopTen},   {Action::PickGame, kPickGame}, {Action::Manual, kWebSite},
          {Action::Help, kHelp}};
      for (const auto& [panelAction, button] : kPanel) {
        if (panelAction == action && !repeat) PressPanelButton(button);
      }
      return true;
    }
    case Action::Statistics:
      // Not between a game's end and its game-over screen, as the panel's buttons.
      if (!repeat && GameResult() == 0) {
        InterfaceSounds.PlayEffect(0);
        app->ShowStatisticsScreen();
      }
      return true;
    case Action::Panel:
      if (!repeat) {
        if (in_panel) {
          LeavePanel();
        } else {
          EnterPanel();
        }
      }
      return true;
    default:
      return false;
  }
}

// Every visit starts at New Game, the button a player reaching for the panel most often wants; the ring shows at
// once, since the player came here by a key.
void AGameScreen::EnterPanel() {
  in_panel = true;
  SetFocus(buttons[kNewGame]);
  ShowFocusRing(true);
}

void AGameScreen::LeavePanel() {
  in_panel = false;
  ShowFocusRing(false);
}

bool AGameScreen::PanelKey(int32_t key, int32_t modifiers) {
  if (key == vk::Escape) {
    LeavePanel();
    return true;
  }
  // Tab, the arrows, Space and Enter walk and press the buttons; the other keys keep their meaning here.
  return WalkFocus(key, modifiers) != 0;
}

void AGameScreen::PressPanelButton(Button button) {
  if (!buttons[button] || !buttons[button]->visible) return;
  InterfaceSounds.PlayEffect(0);
  OnButtonClick(buttons[button]);
}

bool AGameScreen::PadMayPlay(int32_t pad) const {
  const SessionPlayers& players = session->players();
  const bool eachTheirOwn = TwoPlayerGame() && !players.demo && !players.computer[0] && !players.computer[1] &&
                            app->PadPlugged(0) && app->PadPlugged(1);
  return !eachTheirOwn || pad == session->currentPlayer();
}

// A pad plays through the bindings as the keys do; its buttons bound to nothing do nothing here (B included).
void AGameScreen::OnPadButton(int32_t pad, PadButton button, bool down) {
  if (!down) {
    if (held_pad && held_pad->pad == pad && held_pad->button == button) held_pad.reset();
    return;
  }
  if (DemoRunning()) {
    StopDemo();
    return;
  }
  if (watching) {
    static constexpr std::pair<PadButton, int32_t> kWatchingKeys[] = {
        {PadButton::A, vk::Space},       {PadButton::Start, vk::Space},     {PadButton::B, vk::Escape},
        {PadButton::Back, vk::Escape},   {PadButton::DpadRight, vk::Right}, {PadButton::RightShoulder, vk::Right},
        {PadButton::DpadLeft, vk::Left}, {PadButton::LeftShoulder, vk::Left}};
    for (const auto& [padButton, key] : kWatchingKeys) {
      if (padButton == button) WatchingKey(key);
    }
    return;
  }
  if (!PadMayPlay(pad)) return;
  const std::optional<Action> action = options.bindings.ActionOfPad(button);
  // In the panel the D-pad, A and B walk it as the keys do; the button of the Panel action still leaves it.
  if (in_panel && action != Action::Panel && PadKey(button) != 0) {
    PanelKey(PadKey(button), 0);
    return;
  }
  if (!action || !DoAction(*action, false)) return;
  if (AimStep(*action) != 0.0) held_pad = HeldPadButton{pad, button, *action, kPadRepeatDelayMs};
}

void AGameScreen::OnPadAxis(int32_t pad, PadAxis axis, int32_t value) {
  if (axis == PadAxis::LeftX && pad >= 0 && pad < kPadSlots) stick_x[pad] = value;
}

// The stick turns by its speed times the time that passed, however often the pad reports it.
void AGameScreen::TurnWithPads(int32_t elapsed) {
  const int32_t ms = std::clamp(elapsed, 0, kLongestPadTurnMs);
  double degreesPerSecond = 0;
  for (int32_t pad = 0; pad < kPadSlots; ++pad) {
    // A pad pulled out with its stick pushed sends no more positions.
    if (!app->PadPlugged(pad)) stick_x[pad] = 0;
    const double speed = stickDegreesLeftPerSecond(stick_x[pad]);
    if (speed != 0.0 && PadMayPlay(pad) && std::fabs(speed) > std::fabs(degreesPerSecond)) degreesPerSecond = speed;
  }
  if (degreesPerSecond != 0.0) session->turnAim(degreesPerSecond * ms / 1000.0);

  if (held_pad && (!app->PadPlugged(held_pad->pad) || !PadMayPlay(held_pad->pad))) held_pad.reset();
  if (!held_pad) return;
  held_pad->wait -= elapsed;
  for (int32_t n = 0; held_pad->wait <= 0 && n < 5; ++n) {
    session->turnAim(AimStep(held_pad->action));
    held_pad->wait += kPadRepeatMs;
  }
  held_pad->wait = std::max(held_pad->wait, 1);
}

bool AGameScreen::PadsTurning() const {
  if (held_pad) return true;
  for (int32_t pad = 0; pad < kPadSlots; ++pad) {
    if (stickDegreesLeftPerSecond(stick_x[pad]) != 0.0 && app->PadPlugged(pad)) return true;
  }
  return false;
}

void AGameScreen::ForgetHeldInput() {
  held_key = 0;
  held_pad.reset();
  for (int32_t& x : stick_x) x = 0;
}

void AGameScreen::OnButtonClick(OClipControl* button) {
  if (GameResult() != 0) return;
  if (button == buttons[kNewGame]) {
    if (TwoPlayerGame() || Score(1) > 0) {
      app->ShowRestartBox();
    } else {
      options.new_game_needed = true;
    }
  } else if (button == buttons[kDemo]) {
    StartDemo();
  } else if (button == buttons[kOptions]) {
    app->ShowOptionsScreen();
  } else if (button == buttons[kLogo] || button == buttons[kWebSite]) {
    OpenManual();
  } else if (button == buttons[kTopTen]) {
    app->ShowTopTenScreen();
  } else if (button == buttons[kPickGame]) {
    app->ShowPickGameScreen();
  } else if (button == buttons[kHelp]) {
    app->ShowHelpScreen();
  } else if (button == buttons[kMinimize]) {
    app->MinimizeOrRestore(false);
  } else if (button == buttons[kExit]) {
    app->ShowExitBox();
  }
}

void AGameScreen::OpenManual() {
  if (manualAddress.empty()) {
    ReportError("%s", words::ManualNotInstalled());
  } else if (!OpenDocument(manualAddress.c_str())) {
    // The player opens the file by hand: its path says where it is, an address would only be in the way.
    const std::string path = PathOfFileAddress(manualAddress);
    ReportError("%s", words::ManualNotOpened(path.empty() ? manualAddress : path).c_str());
  }
}

void AGameScreen::OnChildClosed(OEngine* screen, int32_t result) {
  ForgetHeldInput();
  recording_clock = window->GetPlatform().Milliseconds();
  // A dialog closed by a key (Enter): while that key is held, its repeats must not fire here.
  held_key = app->KeyInPress();
  if (screen == app->restartWnd.get()) {
    options.new_game_needed = result == 0;
  } else if (screen == app->optionsWnd.get()) {
    // The options screen has handed its values over through the setters already; a new level or variant
    // waits for the next game.
    // Saved at once, so that another copy of the game changing the same option later wins, and not the other way.
    if (result == 0) SaveSettings();
  } else if (screen == app->exitWnd.get()) {
    // Its yes has closed the window already; its no changes nothing here.
    return;
  }
  ArrangeForGameKind();
  RedrawAll();
  // The top ten closed to show a record's replay: it starts now, or once the move under way has completed.
  TakeBoardIfAsked();
}

bool AGameScreen::MoveUnderWay() const {
  const RMoveRules* rules = session ? session->rules() : nullptr;
  // Once a move has ended the game, its counters fade out before the game is finished.
  return rules && (rules->moveUnderWay() || rules->phase == kPhaseGameOver);
}

void AGameScreen::TakeBoardIfAsked() {
  if ((!demo_asked && !ready_replay) || MoveUnderWay()) return;
  if (ready_replay) {
    demo_asked = false;
    Watch ready = std::move(*ready_replay);
    ready_replay.reset();
    StartWatching(std::move(ready.replay), std::move(ready.whose), false);
  } else if (session->finished()) {
    // The move ended the game: its game-over screen comes instead, as for a Demo pressed then.
    demo_asked = false;
  } else {
    StartDemo();
  }
}

GameDefinition AGameScreen::RulesOfOptions() const {
  return definitionOf(definitions, options.game_kind, options.level);
}

GameDefinition AGameScreen::PlayersRules() const {
  if (DemoRunning() || watching) return rules_before_demo;
  return session->board() ? session->board()->rules() : RulesOfOptions();
}

SessionPlayers AGameScreen::Players() const {
  SessionPlayers players;
  // In a one-player game the one player is always a person.
  players.computer[0] = TwoPlayerGame() && options.player_is_computer[0];
  players.computer[1] = options.player_is_computer[1];
  return players;
}

uint32_t AGameScreen::NextBoardNumber() {
  if (requested_board) {
    const uint32_t number = *requested_board;
    requested_board.reset();
    return number;
  }
  if (board_sequence) {
    const auto high = static_cast<uint32_t>(board_sequence->next());
    return high << 15 | static_cast<uint32_t>(board_sequence->next());
  }
  return EntropySeed();
}

void AGameScreen::DealGame(bool demo, const GameDefinition& rules) {
  SessionPlayers players = demo ? SessionPlayers{} : Players();
  players.demo = demo;
  if (!demo) guide_used = false;
  session->deal(rules, NextBoardNumber(), players);
  if (!demo) StartTally();
  if (!demo) BeginRecording(true);
  ShowBoardNumber();
}

void AGameScreen::NewGame() {
  // Whatever the new game's variant and players, the one given up counts in its own list.
  const bool counted = CountGame(true);
  options.new_game_needed = false;
  game_over_shown = false;
  DealGame(false, RulesOfOptions());
  KeepGame(false);
  if (counted && !options.autosave) SaveSettings();
}

void AGameScreen::moveCompleted() {
  guide_used |= options.aim_guide;
  recorder.Note(session->rules()->shots());
  KeepGame(true);
}

void AGameScreen::gameEnded() {
  guide_used |= options.aim_guide;
  // The game-over screen comes instead.
  demo_asked = false;
  FinishRecording();
  // Counted in the same save that drops the game in progress: never lost, never counted again from a kept game.
  const bool counted = CountGame(false);
  KeepGame(false);
  if (counted && !options.autosave) SaveSettings();
}

void AGameScreen::shotFired(int32_t player) {
  if (player == tally.player) ++tally.shots;
}

void AGameScreen::spheresFell(int32_t player, int32_t count) {
  if (player == tally.player) tally.most_fallen = std::max(tally.most_fallen, count);
}

// A one-player game counts for its player. A two-player game counts for player 1 when a person plays that side, and
// for player 2 when only player 2 is a person: the statistics are those of the person at the machine, who plays
// the first side unless the computer was given it. A game of the computer against itself is nobody's.
void AGameScreen::StartTally() {
  tally = Tally{};
  tally.list.variant = options.game_kind;
  tally.list.level = options.level;
  const SessionPlayers players = Players();
  if (!TwoPlayerGame()) {
    tally.player = 0;
  } else if (!players.computer[0] || !players.computer[1]) {
    tally.player = players.computer[0] ? 1 : 0;
    tally.list.opponent = players.computer[1 - tally.player] ? Opponent::Computer : Opponent::Person;
  }
  kept_tally = tally;
}

bool AGameScreen::CountGame(bool givenUp) {
  if (tally.player < 0 || DemoRunning() || !session->started()) return false;
  // A game nobody fired in was not played.
  if (givenUp && tally.shots == 0) return false;
  GameFigures game;
  game.score = Score(tally.player + 1);
  game.shots = tally.shots;
  game.most_fallen = tally.most_fallen;
  if (!givenUp) {
    game.won = TwoPlayerGame() ? OutcomeOnBoard().winner == tally.player + 1
                               : session->rules()->gameResult() == kBoardCleared;
  }
  statistics.Count(tally.list, game, WallClockMs());
  tally.player = -1;
  return true;
}

void AGameScreen::KeepGame(bool valid) {
  settings_sync.GameChanged();
  saved_game_valid = valid;
  saved_game = OConfig();
  kept_tally = tally;
  if (valid) session->save(saved_game);
  // The replay so far goes with the saved game, so that a game taken up again goes on with its own.
  if (valid && recorder.Recording()) saved_game.SetString("field.replay", writeReplay(recorder.Current()));
  // So that a crash or a kill loses at most the move in progress.
  if (options.autosave) SaveSettings();
}

void AGameScreen::StartDemo() {
  if (DemoRunning() || watching) return;
  if (MoveUnderWay()) {
    demo_asked = true;
    return;
  }
  demo_asked = false;
  for (int32_t i = 0; i < 2; ++i) {
    OClip* banner = new OClip(BackgroundClip(i == 0 ? 2 : 5));
    Place(banner, layout::kBoardCentreX - banner->width / 2.0,
          i == 0 ? layout::kDemoBannerTopY : layout::kDemoBannerBottomY, -20);
    demo_banners[i] = banner;
    AddClip(banner);
  }
  SortClips();
  options_before_demo = options;
  before_demo = OConfig();
  session->save(before_demo);
  score_before_demo = Score(1);
  // The demo plays the variant of the player's game.
  rules_before_demo = PlayersRules();
  DealGame(true, rules_before_demo);
}

void AGameScreen::StopDemo() {
  if (!DemoRunning() && !watching) return;
  const bool exitAfter = watching && watching->exit_after;
  watching.reset();
  RemoveReplayMarks();
  if (options_before_demo) options = *options_before_demo;
  options_before_demo.reset();
  ApplySound();
  ApplyComfort();
  for (OClip*& banner : demo_banners) {
    if (banner) RemoveClip(banner);
    banner = nullptr;
  }
  // The game comes back under the very rule values it was played by, even where the options now name another
  // variant or level for the next game.
  session->setPace(paceFor(options.game_speed));
  if (session->restore(rules_before_demo, before_demo, Players())) {
    // The same game, with rules of its own again: its replay goes on.
    recorder.RulesReplaced();
  } else {
    DealGame(false, RulesOfOptions());
  }
  ShowBoardNumber();
  RedrawAll();
  if (exitAfter) app->RequestClose();
}

void AGameScreen::SaveSettings() { SaveWithin(kSavePatienceMs); }

void AGameScreen::SaveSettingsBeforeExit() {
  // Without autosave the game on the board ends with the program: it was given up.
  if (!options.autosave) CountGame(true);
  // Nothing is drawn any more: a copy of the game writing at the same moment is waited for.
  SaveWithin(kExitPatienceMs);
  // No tick comes to try again: the player is told that this copy's last changes are not in the file.
  if (settings_pending) {
    std::fprintf(stderr, "Hexorbia: %s stayed locked by another copy of the game; the changes made here since the "
                         "last save were not written\n", settings_file.path().c_str());
  }
}

void AGameScreen::SaveWithin(int32_t patienceMs) {
  // A copy started only to show a replay leaves the player's file as it found it.
  if (watch_only) return;
  // While the demo or a replay plays, the player's own options are those it put aside.
  WriteGameOptions(options_before_demo ? *options_before_demo : options, settings);
  // The score of the player's game, as programs before this one kept it beside the options.
  settings.SetInt("Game.Options.Score", DemoRunning() || watching ? score_before_demo : Score(1));
  bool kept = false;
  if (options.autosave && saved_game_valid) {
    // Copied through a board so that only the game's own keys reach the file.
    RField scratch(PlayersRules());
    kept = scratch.load(saved_game);
    if (kept) scratch.save(settings);
  }
  if (kept && saved_game.Has("field.replay")) {
    settings.SetValueText("field.replay", saved_game.Values().at("field.replay"));
  } else {
    settings.Remove("field.replay");
  }
  settings.SetInt("field.saved", kept ? 1 : 0);
  settings.SetInt("Game.GuideUsed", kept && guide_used ? 1 : 0);
  settings.SetString(kTallyKey, kept ? std::to_string(kept_tally.shots) + " " + std::to_string(kept_tally.most_fallen)
                                     : std::string());
  // The statistics take in the file's only once it holds this copy's games too: a write that fails leaves them to
  // be added at the next.
  TStatistics merged;
  const auto merge = [&](const std::string* now) {
    OConfig file;
    if (now) file.Parse(*now);
    merged = statistics;
    return settings_sync.Merge(settings, scores, merged, now ? &file : nullptr, WallClockMs()).ToText();
  };
  const SettingsWrite written = settings_file.Write(merge, patienceMs);
  if (written == SettingsWrite::Written) statistics = std::move(merged);
  settings_pending = written == SettingsWrite::Busy;
}

void AGameScreen::LoadSettings() {
  std::string text;
  settings_read = false;
  if (settings_file.Read(text) == SettingsFileState::Read) {
    settings.Parse(text);
    settings_read = ReadGameOptions(settings, options);
  } else {
    settings = OConfig();
  }
  const OConfig found = settings;
  scores.Clear();
  statistics = TStatistics();
  if (settings_read) {
    scores.Read(settings);
    statistics.Read(settings);
  } else {
    options = GameOptions{};
  }
  options_before_demo.reset();
  ShowLevel();
  ApplySound();
  ApplyComfort();
  session->setPace(paceFor(options.game_speed));
  // Without autosave every start is a new game.
  if (!options.autosave) options.new_game_needed = false;

  saved_game_valid = false;
  if (options.autosave && settings_read && settings.GetInt("field.saved", 0) != 0) {
    // Checked on a scratch board first: a damaged saved game never reaches the screen.
    RField scratch(RulesOfOptions());
    if (scratch.load(settings)) {
      saved_game = OConfig();
      scratch.save(saved_game);
      saved_game_valid = true;
    }
  }
  if (saved_game_valid) {
    // The board keeps its own generator when the file has one; an older file's game goes on with a fresh one.
    saved_game_valid = session->restore(RulesOfOptions(), saved_game, Players());
    guide_used = saved_game_valid && settings.GetInt("Game.GuideUsed", 0) != 0;
    if (saved_game_valid) TakeUpRecording();
  }
  if (options.autosave && settings_read && settings.GetInt("field.saved", 0) != 0 && !saved_game_valid) {
    // A saved game refused here would come back at every start: it leaves the file at the next write.
    std::vector<std::string> refused;
    for (const auto& [key, value] : settings.Values()) {
      if (key.starts_with("field.") && IsGameInProgressKey(key)) refused.push_back(key);
    }
    for (const std::string& key : refused) settings.Remove(key);
    settings.SetInt("field.saved", 0);
  }
  if (saved_game_valid) {
    // A game from an older file, or with a damaged tally, counts from here.
    StartTally();
    int64_t shots = 0, fallen = 0;
    const std::string kept = settings.GetString(kTallyKey, "");
    if (std::sscanf(kept.c_str(), "%" SCNd64 " %" SCNd64, &shots, &fallen) == 2 && shots >= 0 && fallen >= 0 &&
        shots <= kMaxTally && fallen <= kMaxTally) {
      tally.shots = static_cast<int32_t>(shots);
      tally.most_fallen = static_cast<int32_t>(fallen);
    }
    kept_tally = tally;
  }
  // Nothing is written at start-up: the file keeps what it holds until the player's first move.
  if (!saved_game_valid) DealGame(false, RulesOfOptions());
  // What this copy starts from: only what it changes after this (repairs included) overrides what another copy
  // writes meanwhile.
  OConfig starting = settings;
  WriteGameOptions(options, starting);
  settings_sync.Start(found, starting);
}

void AGameScreen::SetGameKind(int32_t variant) {
  if (variant < 0 || variant >= kGameVariantCount) return;
  options.game_kind = variant;
  ArrangeForGameKind();
}

void AGameScreen::SetLevel(int32_t level) {
  if (level >= 0 && level < kSkillLevelCount) options.level = level;
}

void AGameScreen::SetGameSpeed(int32_t speed) {
  options.game_speed = std::clamp(speed, kSlowestSpeed, kFastestSpeed);
  session->setPace(paceFor(options.game_speed));
}

void AGameScreen::SetEffectsVolume(int32_t level) {
  options.effects_volume = std::clamp(level, 1, kVolumeLevelCount);
  ApplySound();
}

void AGameScreen::SetAimGuide(bool on) {
  options.aim_guide = on;
  ApplyComfort();
}

void AGameScreen::SetCalmEffects(bool on) {
  options.calm_effects = on;
  ApplyComfort();
}

void AGameScreen::ApplyComfort() {
  session->setAimGuide(options.aim_guide);
  session->setCalmEffects(options.calm_effects);
}

void AGameScreen::SetSoundOn(bool on) {
  options.sound_on = on;
  ApplySound();
}

// The game's own sounds and the shared interface sounds follow the options together.
void AGameScreen::ApplySound() {
  InterfaceSounds.enabled = options.sound_on;
  InterfaceSounds.SetVolume(options.effects_volume);
  pictures.sounds.SetVolume(options.effects_volume);
  session->setSoundOn(options.sound_on);
}

void AGameScreen::SetPlayerName(const std::string& name) { options.player_name = CleanPlayerName(name); }

bool AGameScreen::PlayerIsComputer(int32_t player) const {
  return (player == 1 || player == 2) && options.player_is_computer[player - 1];
}

void AGameScreen::SetPlayerIsComputer(int32_t player, bool computer) {
  if (player == 1 || player == 2) options.player_is_computer[player - 1] = computer;
}
