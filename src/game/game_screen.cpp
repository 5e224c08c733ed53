// The game screen's panel, options, demo switch, window drag and settings file; the game itself is AMyGame.
#include "game/game_screen.h"

#include <algorithm>

#include "build_keys.h"
#include "controls/clip_controls.h"
#include "game/main_window.h"
#include "model/definitions.h"
#include "model/random.h"
#include "persist/settings_file.h"
#include "platform/files.h"
#include "screens/shared_resources.h"

namespace {

struct ButtonPlace {
  int32_t clip, x, y;
};
// Shared button picture and top-left corner of each panel button, in the order of AGameWnd::Button.
constexpr ButtonPlace kButtonPlaces[AGameWnd::kButtonCount] = {
    {0, 689, 103}, {17, 689, 133}, {1, 689, 160}, {7, 684, 192}, {2, 689, 468},
    {3, 689, 496}, {18, 689, 524}, {9, 724, 24},  {8, 702, 55},  {10, 746, 55},
};
constexpr int32_t kMultiplayerWebSiteY = 479, kMultiplayerPickGameY = 514;

constexpr int32_t kLevelPictureY = 220, kGameKindPictureY = 250;
constexpr int32_t kPanelColumnWidth = 111;
// The window is dragged by its top band, except over the game's name in it.
constexpr int32_t kDragBandBottom = 9, kTitleLeft = 297, kTitleRight = 397;
constexpr double kBannerTopY = 22, kBannerBottomY = 536, kBannerCentreX = 344;

void Place(OClip* clip, double x, double y, double depth) {
  clip->x = x;
  clip->y = y;
  clip->depth = depth;
}

// The top band of the window, where a press starts a drag, except over the game's name in it.
bool InDragBand(int32_t x, int32_t y) { return y <= kDragBandBottom && (x <= kTitleLeft || x >= kTitleRight); }

OClip* CopyOf(const std::vector<OClip*>& table, size_t index) {
  return index < table.size() && table[index] ? new OClip(table[index]) : new OClip;
}

// Centres a picture in the panel's column, x = (111 - width) / 2 + left.
void CentreInColumn(OClip* clip, int32_t left, int32_t y) {
  Place(clip, (kPanelColumnWidth - clip->width) / 2 + left, y, -10);
}

}  // namespace

AGameWnd::AGameWnd(AMainWindow* mainWindow, std::string settingsPath)
    : OEngine(mainWindow, 0, 0, 800, 600), app(mainWindow), settings_file(std::move(settingsPath)) {}

AGameWnd::~AGameWnd() = default;

bool AGameWnd::TwoPlayerGame() const { return options.game_kind >= kFirstMultiplayerGame; }

void AGameWnd::Setup() {
  seedRandom(fixedSeed ? *fixedSeed : EntropySeed());
  options.sound_on = true;
  options.player_name.clear();
  dragging = false;
  demo_running = false;

  background = CopyOf(PanelClips, 10);
  Place(background, 0, 0, 5);
  AddClip(background);
  level_picture = CopyOf(BackgroundClips, 0);
  CentreInColumn(level_picture, 685, kLevelPictureY);
  AddClip(level_picture);
  for (int32_t i = 0; i < kButtonCount; ++i) {
    auto* button = new OClipButton;
    const ButtonPlace& place = kButtonPlaces[i];
    if (static_cast<size_t>(place.clip) < ButtonClips.size()) button->CopyFrom(ButtonClips[place.clip]);
    Place(button, place.x, place.y, -10);
    button->shapeHit = i == kHelp || i == kMinimize || i == kExit;
    buttons[i] = button;
    AddControl(button);
  }
  game_kind_picture = CopyOf(BackgroundClips, 10);
  AddClip(game_kind_picture);

  // Where the window manager can move the window itself, it does: that works on every desktop, also where a
  // program may not place its own window. Elsewhere the game moves it (OnMouseDown, Tick).
  window->GetPlatform().SetDragArea(InDragBand);

  LoadSettings();
  ArrangeForGameKind();
  InterfaceSounds.enabled = options.sound_on;
  SortClips();
}

void AGameWnd::ArrangeForGameKind() {
  const bool two = TwoPlayerGame();
  SetClipVisible(buttons[kTopTen], !two);
  Place(buttons[kWebSite], kButtonPlaces[kWebSite].x, two ? kMultiplayerWebSiteY : kButtonPlaces[kWebSite].y,
                                 -10);
  Place(buttons[kPickGame], kButtonPlaces[kPickGame].x,
                                  two ? kMultiplayerPickGameY : kButtonPlaces[kPickGame].y, -10);
  game_kind_picture->SetFrame(options.game_kind);
  CentreInColumn(game_kind_picture, 689, kGameKindPictureY);
}

void AGameWnd::ShowLevel() {
  shown_level = options.level;
  level_picture->SetFrame(options.level);
  CentreInColumn(level_picture, 685, kLevelPictureY);
}

void AGameWnd::Tick(int32_t elapsed) {
  if (options.new_game_needed && !game_over_shown) {
    NewGame();
    options.new_game_needed = false;
    RedrawAll();
  } else if (app->IsForeground() || demo_running) {
    if (dragging) {
      int32_t px = 0, py = 0;
      app->GetCursorPosition(px, py);
      if (px != drag_x || py != drag_y) app->MoveTo(app->x + px - drag_x, app->y + py - drag_y, 0, 0);
    } else {
      if (options.level != shown_level) ShowLevel();
      // Once per finished game: the game-over screen then starts the next one.
      if (GameResult() != 0 && !demo_running && !game_over_shown) {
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
}

// Waiting for the player: no drag, no new game or game-over screen due, no demo, the panel shown as it is.
int32_t AGameWnd::RestTime() {
  const bool waiting = !dragging && !options.new_game_needed && !demo_running && options.level == shown_level &&
                       GameResult() == 0 && ClipsAtRest();
  return waiting ? OWindow::kRestUntilInput : 0;
}

OClipControl* AGameWnd::OnMouseDown(int32_t x, int32_t y) {
  if (InDragBand(x, y)) {
    drag_x = x;
    drag_y = y;
    dragging = true;
    return nullptr;
  }
  OClipControl* pressed = OEngine::OnMouseDown(x, y);
  if (demo_running && pressed != buttons[kDemo]) StopDemo();
  return pressed;
}

OClipControl* AGameWnd::OnMouseUp(int32_t x, int32_t y) {
  dragging = false;
  OClipControl* released = OEngine::OnMouseUp(x, y);
  if (released) InterfaceSounds.PlayEffect(0);
  return released;
}

int32_t AGameWnd::OnKeyDown(int32_t key, int32_t modifiers) {
  if (demo_running) {
    StopDemo();
  } else if (key == vk::F1) {
    app->ShowHelpScreen();
  }
  return OEngine::OnKeyDown(key, modifiers);
}

void AGameWnd::OnButtonClick(OClipControl* button) {
  if (GameResult() != 0) return;
  if (button == buttons[kNewGame]) {
    if (TwoPlayerGame() || options.score > 0) {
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

void AGameWnd::OpenManual() {
  if (manualAddress.empty()) {
    ReportError("The manual is not installed with the game.");
  } else if (!OpenDocument(manualAddress.c_str())) {
    ReportError("No program was found to show the manual %s", manualAddress.c_str());
  }
}

void AGameWnd::OnChildClosed(OEngine* screen, int32_t result) {
  if (screen == app->restartWnd.get()) {
    options.new_game_needed = result == 0;
  } else if (screen == app->optionsWnd.get()) {
    // The options screen has handed its values over through the setters already.
    if (result == 0) ApplySpeed();
  } else if (screen == app->exitWnd.get()) {
    if (result == 0 || result == 2 || result == 3) app->RequestClose();
    return;
  }
  ArrangeForGameKind();
  RedrawAll();
}

void AGameWnd::NewGame() {
  options.score = 0;
  options.new_game_needed = false;
  game_over_shown = false;
}

void AGameWnd::StartDemo() {
  if (demo_running) return;
  for (int32_t i = 0; i < 2; ++i) {
    OClip* banner = CopyOf(BackgroundClips, i == 0 ? 2 : 5);
    Place(banner, kBannerCentreX - banner->width / 2.0, i == 0 ? kBannerTopY : kBannerBottomY, -20);
    demo_banners[i] = banner;
    AddClip(banner);
  }
  SortClips();
  RememberOptions();
  demo_running = true;
}

void AGameWnd::StopDemo() {
  if (!demo_running) return;
  demo_running = false;
  if (options_remembered) RestoreOptions();
  for (OClip*& banner : demo_banners) {
    if (banner) RemoveClip(banner);
    banner = nullptr;
  }
  RedrawAll();
}

void AGameWnd::RememberOptions() {
  options_before_demo = {options.sound_on, options.autosave,    options.level,
                         options.game_speed, options.score, options.game_kind};
  options_remembered = true;
}

void AGameWnd::RestoreOptions() {
  const Remembered& r = options_before_demo;
  options.sound_on = r.sound_on;
  options.autosave = r.autosave;
  options.level = r.level;
  options.game_speed = r.game_speed;
  options.score = r.score;
  options.game_kind = r.game_kind;
  InterfaceSounds.enabled = options.sound_on;
}

void AGameWnd::SaveSettings() {
  WriteGameOptions(options, settings);
  settings.SetString("Game.Scores.Table", scores.ToText());
  WriteSettingsFile(settings_file, settings.ToText(), kSettingsKey);
}

void AGameWnd::LoadSettings() {
  std::string text;
  settings_read = false;
  if (ReadSettingsFile(settings_file, text, kSettingsKey) == SettingsFileState::Read) {
    settings.Parse(text);
    settings_read = ReadGameOptions(settings, options);
  }
  scores.Clear();
  if (settings_read) {
    scores.LoadFromText(settings.GetString("Game.Scores.Table", ""));
  } else {
    options = GameOptions{};
  }
  demo_running = false;
  options_remembered = false;
  if (!options.autosave) NewGame();
  ShowLevel();
  InterfaceSounds.enabled = options.sound_on;
}

void AGameWnd::SetGameKind(int32_t variant) {
  if (variant < 0 || variant >= kGameVariantCount) return;
  options.game_kind = variant;
  ArrangeForGameKind();
}

void AGameWnd::SetLevel(int32_t level) {
  if (level >= 0 && level < kSkillLevelCount) options.level = level;
}

void AGameWnd::SetGameSpeed(int32_t speed) {
  options.game_speed = std::clamp(speed, 1, kSpeedCount);
  ApplySpeed();
}

void AGameWnd::SetSoundOn(bool on) {
  options.sound_on = on;
  InterfaceSounds.enabled = on;
}

void AGameWnd::SetPlayerName(const std::string& name) { options.player_name = CleanPlayerName(name); }

bool AGameWnd::PlayerIsComputer(int32_t player) const {
  return player == 1 ? player1_computer : player == 2 ? player2_computer : false;
}

void AGameWnd::SetPlayerIsComputer(int32_t player, bool computer) {
  if (player == 1) player1_computer = computer;
  if (player == 2) player2_computer = computer;
}
