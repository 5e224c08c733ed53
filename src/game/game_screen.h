// The game screen without the game: the button panel, variant and level pictures, options, scores, settings file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/engine.h"
#include "game/game_options.h"
#include "persist/config.h"
#include "persist/scores.h"
#include "screens/game_results.h"
#include "screens/game_values.h"

class AMainWindow;
class OClipButton;

class AGameWnd : public OEngine, public GameScreenValues, public GameResults {
 public:
  // The panel buttons, in the order of their table.
  enum Button : int32_t {
    kNewGame, kDemo, kOptions, kLogo, kTopTen, kWebSite, kPickGame, kHelp, kMinimize, kExit, kButtonCount
  };

  // settingsPath: where the player's settings file lives.
  AGameWnd(AMainWindow* mainWindow, std::string settingsPath);
  ~AGameWnd() override;

  void Tick(int32_t elapsed) override;
  OClipControl* OnMouseDown(int32_t x, int32_t y) override;
  OClipControl* OnMouseUp(int32_t x, int32_t y) override;
  int32_t OnKeyDown(int32_t key, int32_t modifiers) override;
  void OnButtonClick(OClipControl* button) override;
  void OnChildClosed(OEngine* screen, int32_t result) override;
  int32_t RestTime() override;

  // Places the panel and reads the settings file; once, after LoadResources.
  virtual void Setup();
  virtual void NewGame();
  void SaveSettings() override;
  virtual void LoadSettings();
  virtual void RememberOptions();
  virtual void RestoreOptions();
  virtual void StartDemo();
  virtual void StopDemo();
  virtual void ApplySpeed() {}
  // False when the game cannot be played (its pictures or definitions are missing).
  virtual bool LoadResources() { return true; }
  // 0 while no game has ended; 1 or 2 once one has.
  int32_t GameResult() const override { return 0; }

  // What the dialogs read and change.
  int32_t GameKind() const override { return options.game_kind; }
  void SetGameKind(int32_t variant) override;
  int32_t Level() const override { return options.level; }
  void SetLevel(int32_t level) override;
  int32_t GameSpeed() const override { return options.game_speed; }
  void SetGameSpeed(int32_t speed) override;
  bool SoundOn() const override { return options.sound_on; }
  void SetSoundOn(bool on) override;
  bool Autosave() const override { return options.autosave; }
  void SetAutosave(bool on) override { options.autosave = on; }
  bool PlayerIsComputer(int32_t player) const override;
  void SetPlayerIsComputer(int32_t player, bool computer) override;
  bool NewGameNeeded() const override { return options.new_game_needed; }
  void SetNewGameNeeded(bool needed) override { options.new_game_needed = needed; }
  void StartNewGame() override { NewGame(); }

  // What the top-ten and game-over screens read and change.
  int32_t Score(int32_t player) const override { return player == 2 ? score2 : options.score; }
  std::string PlayerName() const override { return options.player_name; }
  void SetPlayerName(const std::string& name) override;
  TScoresTable& Scores() override { return scores; }
  void SetGameOverShown(bool shown) override { game_over_shown = shown; }

  bool DemoRunning() const { return demo_running; }
  // Set before Setup, the game deals the same boards on every run (tests); otherwise every launch differs.
  std::optional<uint32_t> fixedSeed;
  // The player's manual, opened by the logo and the Manual button; empty when none is installed.
  std::string manualAddress;

 protected:
  // Lays out the buttons and the variant picture for a one- or two-player game.
  void ArrangeForGameKind();
  void ShowLevel();
  bool TwoPlayerGame() const;
  // Asks the desktop to show the manual; tells the player when there is none or nothing to show it with.
  void OpenManual();

  AMainWindow* app;
  GameOptions options;
  TScoresTable scores;
  OConfig settings;
  std::string settings_file;
  // The file was read and parsed at start-up (its saved game and players may then be taken).
  bool settings_read = false;
  int32_t drag_x = 0, drag_y = 0;
  bool dragging = false;
  OClip* background = nullptr;
  OClip* game_kind_picture = nullptr;
  OClipButton* buttons[kButtonCount]{};
  OClip* demo_banners[2]{};
  OClip* level_picture = nullptr;
  int32_t shown_level = -1;
  bool game_over_shown = false;
  bool demo_running = false;
  int32_t score2 = 0;
  bool player1_computer = false, player2_computer = false;
  struct Remembered {
    bool sound_on, autosave;
    int32_t level, game_speed, score, game_kind;
  };
  Remembered options_before_demo{};
  bool options_remembered = false;
};
