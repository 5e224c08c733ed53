// A game screen in miniature for tests and benchmarks: the drawn board, the rules and the counters on a screen
// of the headless desktop, driven tick by tick on its scripted clock.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/app_fixture.h"
#include "game/counter.h"
#include "game/visual_ball.h"
#include "game/visual_field.h"
#include "game/visual_shooter.h"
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

// The screen the board is drawn on, with the two score counters and two attempt counters of the game screen.
class BoardScreen : public OEngine, public RGameScreenHooks {
 public:
  using OEngine::OEngine;
  ~BoardScreen() override {
    // The board and the counters take their pictures off this screen before it goes.
    field.reset();
    for (auto& c : scores) c.reset();
    for (auto& c : attempts) c.reset();
  }

  void showScores() override {
    for (int32_t p = 0; p < 2; ++p) {
      if (scores[p]) scores[p]->setValue(field->player_scores[p]);
    }
  }
  void fadeOutCounters() override {
    for (auto* set : {&scores, &attempts}) {
      for (auto& c : *set) {
        if (c) c->hide();
      }
    }
  }
  bool countersIdle() const override {
    for (const auto* set : {&scores, &attempts}) {
      for (const auto& c : *set) {
        if (c && !c->isIdle()) return false;
      }
    }
    return true;
  }
  void moveCompleted() override { ++moves_completed; }
  void gameEnded() override { ++games_ended; }

  std::unique_ptr<RVisualField> field;
  std::unique_ptr<RCounter> scores[2];
  std::unique_ptr<RCounter> attempts[2];
  int32_t moves_completed = 0;
  int32_t games_ended = 0;
};

class DrawnGame {
 public:
  // The generated pictures and sounds; false when they are missing.
  bool loadData() {
    if (!pictures.Load(dataFolder())) return false;
    if (!scoreDigits.Load(dataPath("clp/num2.clp")) || !attemptDigits.Load(dataPath("clp/num1.clp"))) return false;
    if (!sounds.OpenOutput(window.GetPlatform().Audio())) return false;
    for (int32_t i = 0; i < 10; ++i) {
      if (!sounds.LoadEffect(i, dataPath("wav/g" + std::to_string(i) + ".wav"))) return false;
    }
    return true;
  }

  DrawnGame() {
    window.Create("Hexorbia", 800, 600);
    window.SetFrameInterval(10);
    screen.redrawMode = OEngine::kRedrawChanged;
    screen.backgroundColour = 0;
    OClip* backdrop = SolidClip(800, 600, kBackdrop);
    backdrop->depth = 5;
    screen.AddClip(backdrop);
    screen.Show(&slot);
  }

  // Deals a new board of the rule values in force, shows the counters and arms the first shooter.
  void start() {
    rules.reset();
    screen.field.reset();
    screen.field = std::make_unique<RVisualField>(&screen, &pictures, &sounds, &screen);
    field = screen.field.get();
    const bool two = gameDefinition.playerCount > 1;
    for (int32_t p = 0; p < 2; ++p) {
      if (!screen.scores[p]) {
        screen.scores[p] = std::make_unique<RCounter>(&screen, &scoreDigits, p == 0 ? 560 : 16, p == 0 ? 556 : 56,
                                                      -10, 15, 7, true);
        screen.attempts[p] = std::make_unique<RCounter>(&screen, &attemptDigits, 733, 325, -10, 0, 1, false);
      }
      field->attempt_counters[p] = screen.attempts[p].get();
      screen.scores[p]->setValue(0);
    }
    screen.attempts[0]->setPosition(733, two ? 340 : 325, -10);
    screen.attempts[1]->setPosition(733, 310, -10);
    screen.scores[0]->show();
    screen.attempts[0]->show();
    if (two) {
      screen.scores[1]->show();
      screen.attempts[1]->show();
    } else {
      screen.scores[1]->hide();
      screen.attempts[1]->hide();
    }
    field->createShooterVisuals(false);
    field->syncBalls(false);
    rules = std::make_unique<RMoveRules>(*field, *field);
  }

  // One tick of the game screen: the screen moves and draws, the board and counters animate, the rules step,
  // and the computer takes its turn.
  void tick(int32_t ms) {
    platform.AdvanceClock(static_cast<uint32_t>(ms));
    screen.Tick(ms);
    field->tickAll(ms);
    for (auto* set : {&screen.scores, &screen.attempts}) {
      for (auto& c : *set) c->tick(ms);
    }
    rules->tick(ms);
    if (computerPlays) rules->armComputer();
  }

  HeadlessPlatform platform;
  TestWindow window{platform};
  OEngine* slot = nullptr;
  BoardScreen screen{&window, 0, 0, 800, 600};
  BoardPictures pictures;
  OClip scoreDigits;
  OClip attemptDigits;
  OSound sounds;
  RVisualField* field = nullptr;
  std::unique_ptr<RMoveRules> rules;
  bool computerPlays = true;
};
