// The game screen: the panel and its buttons, the window drag, the demo, the options, the settings file and the
// game in progress, and the press on the board that picks a shooter or fires.
#include "game/game_screen.h"

#include <algorithm>

#include "build_keys.h"
#include "controls/clip_controls.h"
#include "game/main_window.h"
#include "model/definitions.h"
#include "model/definitions_file.h"
#include "persist/settings_file.h"
#include "platform/files.h"
#include "screens/board_number.h"
#include "screens/layout.h"
#include "screens/shared_resources.h"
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

}  // namespace

AGameScreen::AGameScreen(AMainWindow* mainWindow, std::string settingsPath)
    : OEngine(mainWindow, 0, 0, 800, 600), app(mainWindow), settings_file(std::move(settingsPath)) {}

// The session goes first: its board and counters take their pictures off this screen.
AGameScreen::~AGameScreen() = default;

bool AGameScreen::LoadResources() {
  if (!pictures.Load(".", window->GetPlatform().Audio()) || !readGameDefinitions("main.dat")) return false;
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

void AGameScreen::Tick(int32_t elapsed) {
  if (options.new_game_needed && !game_over_shown) {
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
  session->tick(elapsed);
  // The demo plays on, a new board after each game.
  if (DemoRunning() && session->finished()) DealGame(true);
}

// Waiting for the player: a human's turn with everything still, no drag, no new game or game-over screen due,
// the panel shown as it is.
int32_t AGameScreen::RestTime() {
  // The session's answer first: it is cheap, and the panel's check walks every clip.
  const bool waiting = session->atRest() && !dragging && !options.new_game_needed && options.level == shown_level &&
                       GameResult() == 0 && ClipsAtRest();
  return waiting ? OWindow::kRestUntilInput : 0;
}

OClipControl* AGameScreen::OnMouseDown(int32_t x, int32_t y) {
  if (InDragBand(x, y)) {
    drag_x = x;
    drag_y = y;
    dragging = true;
    return nullptr;
  }
  const bool demoWasRunning = DemoRunning();
  OClipControl* pressed = OEngine::OnMouseDown(x, y);
  if (demoWasRunning && pressed != buttons[kDemo]) StopDemo();
  if (x > layout::kBoardClickLimitX || pressed || demoWasRunning) return pressed;
  // A press on a shooter picks it; elsewhere on the board it fires the armed shooter towards the press.
  const int32_t shooter = session->shooterAt(x, y);
  if (shooter >= 0) {
    session->pick(shooter);
  } else if (const std::optional<Shot> shot = session->shotTowards(x, y)) {
    session->fire(*shot);
  }
  return pressed;
}

OClipControl* AGameScreen::OnMouseUp(int32_t x, int32_t y) {
  dragging = false;
  OClipControl* released = OEngine::OnMouseUp(x, y);
  if (released) InterfaceSounds.PlayEffect(0);
  return released;
}

int32_t AGameScreen::OnKeyDown(int32_t key, int32_t modifiers) {
  if (DemoRunning()) {
    StopDemo();
  } else if (key == vk::F1) {
    app->ShowHelpScreen();
  }
  return OEngine::OnKeyDown(key, modifiers);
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
    ReportError("The manual is not installed with the game.");
  } else if (!OpenDocument(manualAddress.c_str())) {
    ReportError("No program was found to show the manual %s", manualAddress.c_str());
  }
}

void AGameScreen::OnChildClosed(OEngine* screen, int32_t result) {
  if (screen == app->restartWnd.get()) {
    options.new_game_needed = result == 0;
  } else if (screen == app->optionsWnd.get()) {
    // The options screen has handed its values over through the setters already; a new level or variant
    // waits for the next game.
    if (result == 0) setGameSpeed(options.game_speed);
  } else if (screen == app->exitWnd.get()) {
    if (result == 0 || result == 2 || result == 3) app->RequestClose();
    return;
  }
  ArrangeForGameKind();
  RedrawAll();
}

void AGameScreen::SelectRules() {
  setGameSpeed(options.game_speed);
  selectGameDefinition(options.game_kind, options.level);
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

void AGameScreen::DealGame(bool demo) {
  SessionPlayers players = demo ? SessionPlayers{} : Players();
  players.demo = demo;
  if (!demo) guide_used = false;
  session->deal(NextBoardNumber(), players);
  ShowBoardNumber();
}

void AGameScreen::NewGame() {
  options.new_game_needed = false;
  game_over_shown = false;
  SelectRules();
  DealGame(false);
  KeepGame(false);
}

void AGameScreen::moveCompleted() {
  guide_used |= options.aim_guide;
  KeepGame(true);
}

void AGameScreen::gameEnded() {
  guide_used |= options.aim_guide;
  KeepGame(false);
}

void AGameScreen::KeepGame(bool valid) {
  saved_game_valid = valid;
  saved_game = OConfig();
  if (valid) session->save(saved_game);
  // So that a crash or a kill loses at most the move in progress.
  if (options.autosave) SaveSettings();
}

void AGameScreen::StartDemo() {
  if (DemoRunning()) return;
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
  DealGame(true);
}

void AGameScreen::StopDemo() {
  if (!DemoRunning()) return;
  if (options_before_demo) options = *options_before_demo;
  options_before_demo.reset();
  ApplySound();
  for (OClip*& banner : demo_banners) {
    if (banner) RemoveClip(banner);
    banner = nullptr;
  }
  SelectRules();
  if (!session->restore(before_demo, Players())) DealGame(false);
  ShowBoardNumber();
  RedrawAll();
}

void AGameScreen::SaveSettings() {
  WriteGameOptions(options, settings);
  // The score of the game on the board, as programs before this one kept it beside the options.
  settings.SetInt("Game.Options.Score", DemoRunning() ? 0 : Score(1));
  bool kept = false;
  if (options.autosave && saved_game_valid) {
    // Copied through a board so that only the game's own keys reach the file.
    RField scratch;
    kept = scratch.load(saved_game);
    if (kept) scratch.save(settings);
  }
  settings.SetInt("field.saved", kept ? 1 : 0);
  settings.SetInt("Game.GuideUsed", kept && guide_used ? 1 : 0);
  scores.Write(settings);
  WriteSettingsFile(settings_file, settings.ToText(), kSettingsKey);
}

void AGameScreen::LoadSettings() {
  std::string text;
  settings_read = false;
  if (ReadSettingsFile(settings_file, text, kSettingsKey) == SettingsFileState::Read) {
    settings.Parse(text);
    settings_read = ReadGameOptions(settings, options);
  }
  scores.Clear();
  if (settings_read) {
    scores.Read(settings);
  } else {
    options = GameOptions{};
  }
  options_before_demo.reset();
  ShowLevel();
  ApplySound();
  SelectRules();
  // Without autosave every start is a new game.
  if (!options.autosave) options.new_game_needed = false;

  saved_game_valid = false;
  if (options.autosave && settings_read && settings.GetInt("field.saved", 0) != 0) {
    // Checked on a scratch board first: a damaged saved game never reaches the screen.
    RField scratch;
    if (scratch.load(settings)) {
      saved_game = OConfig();
      scratch.save(saved_game);
      saved_game_valid = true;
    }
  }
  if (saved_game_valid) {
    // The board keeps its own generator when the file has one; an older file's game goes on with a fresh one.
    saved_game_valid = session->restore(saved_game, Players());
    guide_used = saved_game_valid && settings.GetInt("Game.GuideUsed", 0) != 0;
  }
  // Nothing is written at start-up: the file keeps what it holds until the player's first move.
  if (!saved_game_valid) DealGame(false);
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
  setGameSpeed(options.game_speed);
}

void AGameScreen::SetEffectsVolume(int32_t level) {
  options.effects_volume = std::clamp(level, 1, kVolumeLevelCount);
  ApplySound();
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
