// The game screen's replays: the player's game recorded shot by shot and kept with the saved game, a finished
// game's replay written to the replays folder and tied to its record, and a replay watched on the board in place
// of the player's game, which comes back untouched as it does after the demo.
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "game/game_screen.h"
#include "build_settings.h"
#include "game/main_window.h"
#include "model/definitions.h"
#include "model/definitions_file.h"
#include "persist/clock.h"
#include "screens/layout.h"
#include "screens/words.h"
#include "text/clip_text.h"

namespace {

// The game in progress's replay, kept among the saved game's keys: it is written with them after every move,
// taken whole with them from whichever copy of the game moved last, and carried along by older programs.
constexpr const char* kReplayKey = "field.replay";
// A player's long pause before a shot is shown as at most this long a still board.
constexpr int64_t kLongestStillMs = 3000;
// The last position stays this long before the player's own game comes back.
constexpr int64_t kEndHoldMs = 2000;
constexpr int32_t kFastestPace = 8;
// The keys of the watching controls besides the arrows: "=/+" and "-" of the main keys, + and - of the keypad,
// and the Pause key.
constexpr int32_t kKeyPlus = 187, kKeyMinus = 189, kKeypadPlus = 107, kKeypadMinus = 109, kKeyPause = 19;

void PlaceClip(OClip* clip, double x, double y, double depth) {
  clip->x = x;
  clip->y = y;
  clip->depth = depth;
}

// The replay's marks: small bold gold text on a dark plate over the board.
TextStyle MarkStyle() {
  TextStyle s;
  s.textColor = layout::kReplayMarkColor;
  s.backColor = layout::kReplayPlateColor;
  s.styleFlags = TextStyle::kBold;
  s.pointSize = 10;
  s.faceName = "ARIAL";
  return s;
}

// When a replay has no record's name: the day and time its game was played.
std::string PlayedOn(const Replay& replay) {
  const int64_t ms = replay.ending && replay.ending->ended_ms > 0 ? replay.ending->ended_ms : replay.started_ms;
  if (ms <= 0) return words::YourGame();
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

}  // namespace

void AGameScreen::Show(OEngine** slot) {
  recording_clock = window->GetPlatform().Milliseconds();
  OEngine::Show(slot);
}

void AGameScreen::BeginRecording(bool dealt) {
  RDrawnBoard* board = session->board();
  if (board == nullptr) return;
  Replay replay = beginReplay(*board, dealt, options.game_kind, options.level, Players().computer,
                              options.game_speed, kProgramVersion, WallClockMs());
  replay.variant_name = gameDefinitionName(definitions, options.game_kind);
  recorder.Begin(std::move(replay));
}

void AGameScreen::TakeUpRecording() {
  // The settings file's replay goes on only where it plays to the very position saved: an older program may have
  // played on without it, or another copy's game may lie under it.
  Replay replay;
  const std::string text = settings.GetString(kReplayKey, "");
  bool fits = !settings.error && !readReplay(text, replay) && !replay.ending && replay.variant == options.game_kind &&
              replay.level == options.level;
  if (fits) {
    const ReplayRun run = runReplay(replay, definitions);
    RField saved(RulesOfOptions());
    OConfig savedText;
    fits = !run.problem && !run.finished && saved.load(saved_game);
    if (fits) {
      saved.save(savedText);
      fits = savedText.ToText() == run.position;
    }
  }
  if (fits) {
    recorder.Continue(std::move(replay));
  } else {
    BeginRecording(false);
  }
  if (recorder.Recording()) saved_game.SetString(kReplayKey, writeReplay(recorder.Current()));
}

void AGameScreen::FinishRecording() {
  last_replay.clear();
  if (!recorder.Recording()) return;
  recorder.Note(session->rules()->shots());
  Replay& replay = recorder.Current();
  const RDrawnBoard& board = *session->board();
  ReplayEnding ending;
  ending.cleared = board.board_cleared;
  ending.scores[0] = board.player_scores[0];
  ending.scores[1] = board.player_scores[1];
  ending.board_digest = boardDigest(session->rules()->endingCells());
  ending.ended_ms = WallClockMs();
  replay.ending = ending;
  replay.guide_used = guide_used;
  last_replay = watch_only ? std::string() : replay_shelf.Add(replay, scores);
  recorder.Stop();
}

std::set<int64_t> AGameScreen::RecordsWithReplay() {
  std::set<int64_t> records;
  for (const auto& [entered, path] : replay_shelf.Records()) records.insert(entered);
  return records;
}

void AGameScreen::RecordEntered(int64_t entered, const std::string& name) {
  if (!last_replay.empty()) replay_shelf.MarkRecord(last_replay, entered, name);
  last_replay.clear();
}

bool AGameScreen::ReadyReplay(const TScoresTableRec& record) {
  const std::map<int64_t, std::string> records = replay_shelf.Records();
  const auto it = records.find(record.entered);
  Replay replay;
  std::string problem;
  const bool ok =
      record.entered > 0 && it != records.end() && ReadReplayFile(it->second, definitions, replay, problem);
  if (!ok) {
    ReportError("%s", problem.empty() ? words::ReplayRefused(words::ReplayFault::Unreadable, 0, 0, 0, 0, 0).c_str()
                                      : problem.c_str());
    return false;
  }
  Watch watch;
  watch.replay = std::move(replay);
  watch.whose = record.name;
  ready_replay = std::move(watch);
  return true;
}

bool AGameScreen::WatchReplayAndExit(const std::string& path, std::string* problem) {
  Replay replay;
  std::string why;
  if (!ReadReplayFile(path, definitions, replay, why)) {
    if (problem) *problem = why;
    return false;
  }
  // This copy only shows the replay: the player's settings, scores and saved game stay as the file has them.
  watch_only = true;
  std::string whose = replay.record ? replay.record->name : PlayedOn(replay);
  StartWatching(std::move(replay), std::move(whose), true);
  return true;
}

void AGameScreen::StartWatching(Replay replay, std::string whose, bool exitAfter) {
  if (DemoRunning() || watching) return;
  // Put aside as the demo puts the player's game and options aside; nothing of them changes while it plays.
  options_before_demo = options;
  before_demo = OConfig();
  session->save(before_demo);
  score_before_demo = Score(1);
  rules_before_demo = PlayersRules();

  session->setPace(paceFor(replay.speed));
  const GameDefinition rules = definitionOf(definitions, replay.variant, replay.level);
  SessionPlayers players;
  players.replay = true;
  players.computer[0] = replay.computer[0];
  players.computer[1] = replay.computer[1];
  bool started = true;
  if (replay.board) {
    session->deal(rules, *replay.board, players);
  } else {
    OConfig position = replayPosition(replay);
    started = session->restore(rules, position, players);
  }
  Watch watch;
  watch.whose = std::move(whose);
  watch.exit_after = exitAfter;
  watch.replay = std::move(replay);
  watching = std::move(watch);
  // Checked before: a position that does not load never gets here. Should it, the player's game comes back.
  if (!started) {
    StopDemo();
    return;
  }
  ShowReplayMarks();
  ShowBoardNumber();
  RedrawAll();
}

void AGameScreen::TickWatching(int32_t elapsed) {
  if (watching->paused) return;
  // Faster is more game time in each frame, every animation and pause alike.
  for (int32_t n = 0; n < watching->pace; ++n) {
    Watch& w = *watching;
    session->tick(elapsed);
    w.since_shot += elapsed;
    const RMoveRules& rules = *session->rules();
    if (w.next < w.replay.shots.size()) {
      if (!rules.atRest()) continue;
      w.still += elapsed;
      const ReplayShot& next = w.replay.shots[w.next];
      if (w.since_shot < next.ms && w.still < kLongestStillMs) continue;
      // The shots were checked against these rules before: one refused now would stop the replay here.
      if (!session->playRecorded(next.shot)) {
        StopDemo();
        return;
      }
      ++w.next;
      w.since_shot = 0;
      w.still = 0;
      ShowReplayMarks();
    } else if (session->finished() || rules.atRest()) {
      w.ended += elapsed;
      if (w.ended >= kEndHoldMs) {
        StopDemo();
        return;
      }
    }
  }
}

void AGameScreen::WatchingKey(int32_t key) {
  Watch& w = *watching;
  if (key == vk::Escape) {
    StopDemo();
    return;
  }
  if (key == vk::Space || key == 'P' || key == kKeyPause) {
    w.paused = !w.paused;
  } else if (key == vk::Right || key == 'F' || key == kKeyPlus || key == kKeypadPlus) {
    w.pace = std::min(w.pace * 2, kFastestPace);
    w.paused = false;
  } else if (key == vk::Left || key == 'S' || key == kKeyMinus || key == kKeypadMinus) {
    w.pace = std::max(w.pace / 2, 1);
  } else {
    return;
  }
  ShowReplayMarks();
}

void AGameScreen::ShowReplayMarks() {
  const std::string texts[2] = {
      words::ReplayMark(watching->whose, watching->replay.variant, watching->replay.level),
      words::ReplayControls(watching->pace, watching->paused)};
  const int32_t ys[2] = {layout::kReplayMarkTopY, layout::kReplayMarkBottomY};
  const TextStyle style = MarkStyle();
  for (int32_t i = 0; i < 2; ++i) {
    OBitmap measure(1, 1);
    int32_t textWidth = 0, textHeight = 0;
    measure.MeasureText(texts[i], style, &textWidth, &textHeight);
    const int32_t plateWidth = std::min(textWidth + 2 * layout::kReplayPlatePadX, layout::kReplayMarkMaxWidth);
    const double left = layout::kBoardCentreX - plateWidth / 2.0;
    if (replay_plates[i] == nullptr) {
      replay_plates[i] = new OClip;
      replay_plates[i]->AddFrame(new OBitmap);
      AddClip(replay_plates[i]);
      replay_marks[i] = new AClipText(style, 0, 0, 0, 0);
      AddClip(replay_marks[i]);
    }
    OBitmap* plate = replay_plates[i]->layers.empty() ? nullptr : replay_plates[i]->layers[0];
    if (plate) plate->Create(plateWidth, layout::kReplayPlateHeight, layout::kReplayPlateColor);
    replay_plates[i]->width = plateWidth;
    replay_plates[i]->height = layout::kReplayPlateHeight;
    PlaceClip(replay_plates[i], left, ys[i], -19);
    AClipText* mark = replay_marks[i];
    mark->ClearText();
    mark->style = style;
    mark->width = plateWidth - 2 * layout::kReplayPlatePadX;
    mark->height = layout::kReplayPlateHeight;
    PlaceClip(mark, left + layout::kReplayPlatePadX, ys[i] + (layout::kReplayPlateHeight - textHeight) / 2, -20);
    mark->SetText(texts[i], AClipText::kPlainLeft, 0);
  }
  SortClips();
  RedrawAll();
}

void AGameScreen::RemoveReplayMarks() {
  for (int32_t i = 0; i < 2; ++i) {
    if (replay_plates[i]) RemoveClip(replay_plates[i]);
    if (replay_marks[i]) RemoveClip(replay_marks[i]);
    replay_plates[i] = nullptr;
    replay_marks[i] = nullptr;
  }
}
