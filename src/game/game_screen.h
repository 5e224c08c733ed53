// The game screen: the board with its game session, the button panel, the options and player kinds, the demo,
// the top-ten lists, the settings file with the game in progress, and the game played with mouse, keys and pads.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/engine.h"
#include "game/game_options.h"
#include "input/bindings.h"
#include "game/game_session.h"
#include "game/replays.h"
#include "model/definitions.h"
#include "model/random.h"
#include "persist/config.h"
#include "persist/scores.h"
#include "persist/settings_file.h"
#include "persist/settings_sync.h"
#include "persist/statistics.h"
#include "screens/game_results.h"
#include "screens/game_values.h"

class AMainWindow;
class AClipText;
class OClipButton;

class AGameScreen : public OEngine, public GameScreenValues, public GameResults, private SessionEvents {
 public:
  // The panel buttons, in the order of their table.
  enum Button : int32_t {
    kNewGame, kDemo, kOptions, kLogo, kTopTen, kWebSite, kPickGame, kHelp, kMinimize, kExit, kButtonCount
  };

  // settingsPath: where the player's settings file lives; empty: none is kept.
  AGameScreen(AMainWindow* mainWindow, std::string settingsPath);
  ~AGameScreen() override;

  // Reads main.dat and the game's pictures and sounds; false when the game cannot be played.
  bool LoadResources();
  // Places the panel, reads the settings file and puts a game on the board; once, after LoadResources.
  void Setup();

  void Tick(int32_t elapsed) override;
  // Coming on show (after the start-up picture) starts the clock the player's game is recorded by.
  void Show(OEngine** slot) override;
  OClipControl* OnMouseMove(int32_t x, int32_t y) override;
  OClipControl* OnMouseDown(int32_t x, int32_t y) override;
  OClipControl* OnMouseUp(int32_t x, int32_t y) override;
  // The player's bindings: keys and pad buttons pick, aim and fire, and do what the panel's buttons do.
  int32_t OnKeyDown(int32_t key, int32_t modifiers) override;
  int32_t OnKeyUp(int32_t key, int32_t modifiers) override;
  void OnPadButton(int32_t pad, PadButton button, bool down) override;
  void OnPadAxis(int32_t pad, PadAxis axis, int32_t value) override;
  void OnButtonClick(OClipControl* button) override;
  void OnChildClosed(OEngine* screen, int32_t result) override;
  int32_t RestTime() override;

  void NewGame();
  // The demo takes the board between the player's moves: pressed while a move is under way, it starts once that
  // move has completed (and not at all if the move ended the game).
  void StartDemo();
  // Ends the demo, or the replay being watched, and brings back the player's game and options.
  void StopDemo();
  bool DemoRunning() const { return session && session->players().demo; }

  // What the dialogs read and change.
  int32_t GameKind() const override { return options.game_kind; }
  // Every variant's rule values at every level, as the game's data gives them.
  const OConfig& Definitions() const { return definitions; }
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
  bool AimGuide() const override { return options.aim_guide; }
  void SetAimGuide(bool on) override;
  bool CalmEffects() const override { return options.calm_effects; }
  void SetCalmEffects(bool on) override;
  int32_t EffectsVolume() const override { return options.effects_volume; }
  void SetEffectsVolume(int32_t level) override;
  const Bindings& Controls() const override { return options.bindings; }
  void SetControls(const Bindings& bindings) override { options.bindings = bindings; }
  bool NewGameNeeded() const override { return options.new_game_needed; }
  void SetNewGameNeeded(bool needed) override { options.new_game_needed = needed; }
  void SaveSettings() override;
  // The last save, when the window closes: waits longer for another copy of the game writing the file.
  void SaveSettingsBeforeExit();
  void StartNewGame() override { NewGame(); }

  // What the top-ten and game-over screens read and change.
  int32_t Score(int32_t player) const override { return session ? session->score(player) : 0; }
  int32_t GameResult() const override { return session ? session->result() : 0; }
  std::optional<uint32_t> BoardNumber() const override { return session ? session->boardNumber() : std::nullopt; }
  std::string PlayerName() const override { return options.player_name; }
  void SetPlayerName(const std::string& name) override;
  TScoresTable& Scores() override { return scores; }
  bool AimGuideUsed() const override { return guide_used; }
  void SetGameOverShown(bool shown) override { game_over_shown = shown; }
  TwoPlayerEnd TwoPlayerOutcome() const override;
  TStatistics& Statistics() override { return statistics; }

  // Replays. The top ten's records with a replay, readying one to be watched when the list closes, and the
  // record a finished game earned.
  std::set<int64_t> RecordsWithReplay() override;
  bool ReadyReplay(const TScoresTableRec& record) override;
  void RecordEntered(int64_t entered, const std::string& name) override;
  // Plays the replay file on the board in place of the player's game, which comes back with the options untouched
  // when it ends or Escape stops it; then the program ends. Refused (false) with the reason in `problem`.
  bool WatchReplayAndExit(const std::string& path, std::string* problem);
  // While a replay plays: how many times its recorded pace (0: none plays), and whether it is paused.
  int32_t ReplayPace() const { return watching ? watching->pace : 0; }
  bool ReplayPaused() const { return watching && watching->paused; }

  // The next new game is dealt from this board number (the command line's --board).
  void RequestBoard(uint32_t number) { requested_board = number; }
  // Every board is then drawn from a sequence of this seed, the same on every run (tests); otherwise each new
  // board's number comes from the system's entropy.
  void NumberBoardsFrom(uint32_t seed) { board_sequence.emplace(seed); }
  // The player's manual, opened by the logo and the Manual button; empty when none is installed.
  std::string manualAddress;

  RGameSession* Session() const { return session.get(); }
  // A panel button, for the tests that walk the panel.
  OClipButton* PanelButton(Button button) const { return buttons[button]; }
  // The game in progress as of its last completed move is kept (and written with autosave on).
  bool SavedGameValid() const { return saved_game_valid; }
  // The replay file the game that ended last left in the replays folder (empty when it left none), until a record
  // takes it.
  const std::string& LastReplay() const { return last_replay; }

 private:
  // SessionEvents.
  void moveCompleted() override;
  void gameEnded() override;
  void shotFired(int32_t player) override;
  void spheresFell(int32_t player, int32_t count) override;

  // The game on the board as the statistics count it: its list, the player (0 or 1) it counts for (-1: nobody's,
  // a game of the computer against itself, or one counted already), and that player's shots and most spheres
  // brought down by one shot so far.
  struct Tally {
    StatsList list;
    int32_t player = -1;
    int32_t shots = 0;
    int32_t most_fallen = 0;
  };
  // A new tally for the game just dealt or restored, of the variant, level and players in force.
  void StartTally();
  // Counts the game on the board once: at its end, or given up (a new game over it, or the program ending without
  // keeping it) once its player has fired. False when there was nothing to count.
  bool CountGame(bool givenUp);
  // How the two-player game on the board ended, once the rules have ended it.
  TwoPlayerEnd OutcomeOnBoard() const;

  void LoadSettings();
  // Writes the settings, merged with the file under its lock; waits at most patienceMs for another copy of the game.
  void SaveWithin(int32_t patienceMs);
  // About a frame's time while the game runs; a busy file is tried again at the next tick.
  static constexpr int32_t kSavePatienceMs = 15;
  static constexpr int32_t kExitPatienceMs = 3000;
  // Lays out the buttons and the variant picture for a one- or two-player game.
  void ArrangeForGameKind();
  void ShowLevel();
  void ShowBoardNumber();
  void ApplySound();
  // The pointer's shape for what a press where it lies would do.
  void ShowPointer();
  // The aim guide and calm effects as the options say.
  void ApplyComfort();
  bool TwoPlayerGame() const;
  // Does what an action's key or pad button does here (repeat: the key is held); false when it does nothing on
  // this screen, so the key may do what it does on every screen.
  bool DoAction(Action action, bool repeat);
  // The Panel action's two places for the keys and the pad's D-pad, A and B: the board (they play) or the
  // panel's buttons (they walk and press them as on every other screen, with the focus ring shown).
  void EnterPanel();
  void LeavePanel();
  // A key while the panel has the focus: true when the panel used it.
  bool PanelKey(int32_t key, int32_t modifiers);
  // As if the panel's button had been clicked; nothing for a button not shown.
  void PressPanelButton(Button button);
  // Whether a pad may play now. With two people playing, each with a pad of their own, the first pad (slot 0)
  // plays only player 1's turns and the second only player 2's; otherwise every pad plays for whoever is to move.
  bool PadMayPlay(int32_t pad) const;
  // The stick's and a held D-pad's turning since the last tick.
  void TurnWithPads(int32_t elapsed);
  bool PadsTurning() const;
  // Input held while another screen was on top (its release went there) is forgotten.
  void ForgetHeldInput();
  // Asks the desktop to show the manual; tells the player when there is none or nothing to show it with.
  void OpenManual();
  // The rule values of the variant and level the options name: those the next game is dealt by.
  GameDefinition RulesOfOptions() const;
  // The rule values of the player's game: its board's own, or those put aside while the demo or a replay plays.
  GameDefinition PlayersRules() const;
  SessionPlayers Players() const;
  uint32_t NextBoardNumber();
  // Deals a new board for the players, or for the demo, to be played by the given rule values.
  void DealGame(bool demo, const GameDefinition& rules);
  // The in-memory saved game follows the board's last completed move; with autosave on, the file follows too.
  void KeepGame(bool valid);

  // Recording the player's game: a new one dealt, one taken up at start-up (with its own replay when the settings
  // file holds one that plays to the saved position), and a finished one written to the replays folder.
  void BeginRecording(bool dealt);
  void TakeUpRecording();
  void FinishRecording();
  // Watching a replay: it takes the board as the demo does, with the player's game and options put aside.
  struct Watch {
    Replay replay;
    std::string whose;
    size_t next = 0;           // the next shot to play
    int64_t since_shot = 0;    // game clock since the last shot played (or the start)
    int64_t still = 0;         // of that, how long the board has waited for the next shot
    int64_t ended = 0;         // how long the last shot's game has lain finished
    int32_t pace = 1;          // 1, 2, 4 or 8 times the recorded pace
    bool paused = false;
    bool exit_after = false;   // the program was started to show it and ends with it
  };
  void StartWatching(Replay replay, std::string whose, bool exitAfter);
  // The player's game is put aside only between its moves: one saved with a shot in flight would come back without
  // that shot, which its replay already holds.
  bool MoveUnderWay() const;
  // The demo asked for, or a replay readied, takes the board once the move under way has completed.
  void TakeBoardIfAsked();
  void TickWatching(int32_t elapsed);
  // A key or pad's key while watching: pause, faster, slower, or back to the player's game.
  void WatchingKey(int32_t key);
  void ShowReplayMarks();
  void RemoveReplayMarks();

  AMainWindow* app;
  GameOptions options;
  // The options as they were when the demo started, brought back when it stops.
  std::optional<GameOptions> options_before_demo;
  TScoresTable scores;
  // This copy's settings: the file as read at start-up with this copy's own changes since.
  OConfig settings;
  // Every variant's rule values at every level, read once from the game's data.
  OConfig definitions;
  SharedSettingsFile settings_file;
  SettingsSync settings_sync{IsGameInProgressKey};
  // A save found another copy of the game writing the file; the next tick tries again.
  bool settings_pending = false;
  // The file was read and parsed at start-up (its saved game and players may then be taken).
  bool settings_read = false;
  bool game_over_shown = false;
  // The aim guide was on at a move of the game on the board (its top-ten record is then marked).
  bool guide_used = false;
  TStatistics statistics;
  Tally tally;
  // The tally as of the board's last completed move, kept with the game in progress.
  Tally kept_tally;

  SessionPictures pictures;
  std::unique_ptr<RGameSession> session;
  // The game in progress, as of its last completed move.
  OConfig saved_game;
  bool saved_game_valid = false;
  // The game left on the board when the demo (or a replay) started, brought back when it stops, and its score.
  OConfig before_demo;
  int32_t score_before_demo = 0;
  GameDefinition rules_before_demo;
  std::optional<uint32_t> requested_board;
  std::optional<RRandom> board_sequence;

  // The panel's pictures and buttons; the screen's clip lists own them.
  int32_t drag_x = 0, drag_y = 0;
  bool dragging = false;
  OClip* background = nullptr;
  OClip* game_kind_picture = nullptr;
  OClip* level_picture = nullptr;
  AClipText* board_number_label = nullptr;
  OClipButton* buttons[kButtonCount]{};
  OClip* demo_banners[2]{};
  int32_t shown_level = -1;
  std::optional<uint32_t> shown_board;

  // Input held down: the key last pressed (its repeats turn the aim but do not fire again), each pad's stick
  // position, and an aim button of a pad, which repeats as a held key does.
  int32_t held_key = 0;
  bool in_panel = false;
  static constexpr int32_t kPadSlots = 8;
  int32_t stick_x[kPadSlots]{};
  struct HeldPadButton {
    int32_t pad;
    PadButton button;
    Action action;
    int32_t wait;  // ms until the next repeat
  };
  std::optional<HeldPadButton> held_pad;
  // Where the pointer was last seen: the aim follows it only when it moves.
  int32_t pointer_x = -1, pointer_y = -1;

  ReplayRecorder recorder;
  // The platform's clock at the last tick of this screen (or when it came back on top).
  uint32_t recording_clock = 0;
  ReplayShelf replay_shelf;
  // The replay file of the game that ended last, until a record takes it.
  std::string last_replay;
  std::optional<Watch> watching;
  // A replay readied from the top ten, started as the list closes (or once the move under way has completed).
  std::optional<Watch> ready_replay;
  // The demo was asked for while a move was under way.
  bool demo_asked = false;
  // Started only to show a replay: this copy writes nothing.
  bool watch_only = false;
  // The replay's marks: whose game over the board, the pace and keys under it, each on a plate of its own.
  OClip* replay_plates[2]{};
  AClipText* replay_marks[2]{};
};
