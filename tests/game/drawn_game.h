// The game's session for tests and benchmarks: the drawn board, the rules and the counters on a screen of the
// headless desktop, driven tick by tick on its scripted clock.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/app_fixture.h"
#include "game/drawn_board.h"
#include "game/drawn_shooter.h"
#include "game/drawn_sphere.h"
#include "game/fading_picture.h"
#include "game/game_session.h"
#include "model/definitions.h"
#include "model/definitions_file.h"
#include "model/rules.h"
#include "sound/sound.h"

inline std::string dataFolder() {
  const char* dir = std::getenv("HEX_DATA_DIR");
#ifdef HEX_BUILD_DATA_DIR
  if (dir == nullptr) dir = HEX_BUILD_DATA_DIR;
#endif
  return dir != nullptr ? dir : "data";
}

inline std::string dataPath(const std::string& name) { return dataFolder() + "/" + name; }

// The game screen's plain dark backdrop, a whole-window picture behind everything as the real one is.
inline constexpr uint32_t kBackdrop = 0x1E2430;

// What the game screen hears of a game: counted here, and the players of the shots told and of the spheres
// brought down, with how many.
struct CountedEvents : SessionEvents {
  void moveCompleted() override { ++moves_completed; }
  void gameEnded() override { ++games_ended; }
  void shotFired(int32_t player) override { shots.push_back(player); }
  void spheresFell(int32_t player, int32_t count) override { falls.emplace_back(player, count); }
  int32_t moves_completed = 0;
  int32_t games_ended = 0;
  std::vector<int32_t> shots;
  std::vector<std::pair<int32_t, int32_t>> falls;
};

// The game's own session on a bare screen of the headless desktop, driven tick by tick on its scripted clock: the
// same board, rules, counters and computer turns as on the game screen, without its panel.
class DrawnGame {
 public:
  // The generated pictures and sounds; false when they are missing.
  bool loadData() {
    if (!pictures.Load(dataFolder(), window.GetPlatform().Audio())) return false;
    return pictures.sounds.effects.size() == 10;
  }

  DrawnGame() {
    window.Create("Hexorbia", 800, 600);
    window.SetFrameInterval(10);
    screen.redrawMode = OEngine::kRedrawChanged;
    screen.backgroundColor = 0;
    OClip* backdrop = SolidClip(800, 600, kBackdrop);
    backdrop->depth = 5;
    screen.AddClip(backdrop);
    screen.Show(&slot);
  }

  // Deals board `number` to be played by `definition`, shows the counters and arms the first shooter. The
  // computer plays every side unless computerPlays is false.
  void start(uint32_t number = 4242) {
    if (!session) session = std::make_unique<RGameSession>(screen, pictures, &events);
    SessionPlayers players;
    players.demo = computerPlays;
    session->deal(definition, number, players);
    field = session->board();
    rules = session->rules();
  }

  // One tick of the game screen: the screen moves and draws, then the session's board, counters and rules.
  void tick(int32_t ms) {
    platform.AdvanceClock(static_cast<uint32_t>(ms));
    screen.Tick(ms);
    session->tick(ms);
  }

  HeadlessPlatform platform;
  TestWindow window{platform};
  OEngine* slot = nullptr;
  OEngine screen{&window, 0, 0, 800, 600};
  SessionPictures pictures;
  CountedEvents events;
  std::unique_ptr<RGameSession> session;
  RDrawnBoard* field = nullptr;
  RMoveRules* rules = nullptr;
  // The rule values of the games start deals; the session's own pace, speed 3, unless a test sets another.
  GameDefinition definition;
  bool computerPlays = true;
};
