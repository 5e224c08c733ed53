// The real program on the headless desktop played without a mouse: the aim keys turn by their steps and stop at
// the shooter's range, the shooter keys pick what the rules allow, a whole game is played with keys alone and
// its name typed at the end, a whole game with a pad alone, the panel key walks the panel, and in a two-player
// game only the pad of the player to move plays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <string>

#include "build_keys.h"
#include "controls/clip_edit.h"
#include "game/aim.h"
#include "game/game_screen.h"
#include "game/program_window.h"
#include "model/computer.h"
#include "model/definitions.h"
#include "model/definitions_file.h"
#include "persist/config.h"
#include "persist/settings_file.h"
#include "platform/headless_platform.h"
#include "scratch_dir.h"
#include "screens/game_over_wnd.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

class KeysAndPadsTest : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    ASSERT_NE(getcwd(folder_, sizeof folder_), nullptr);
    const char* data = std::getenv("HEX_DATA_DIR");
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(chdir(data), 0);
  }
  void TearDown() override {
    if (window_) {
      // Closed as the desktop closes it: the program saves and frees everything.
      platform_.CloseAt(platform_.clock);
      window_->Run();
      window_.reset();
    }
    ASSERT_EQ(chdir(folder_), 0);
    ScratchDir::TearDown();
  }

  // Starts the program with a settings file of these values and waits until the board is dealt.
  void Start(const std::map<std::string, int32_t>& values) {
    OConfig store;
    store.SetString("Game.Scores.Table", "");
    for (const auto& [key, value] : values) store.SetInt(key, value);
    ASSERT_TRUE(WriteSettingsFile(Path("hexorbia.dat"), store.ToText(), kSettingsKey));
    ProgramSettings settings;
    settings.settingsPath = Path("hexorbia.dat");
    settings.seed = 7;
    window_ = std::make_unique<AProgramWindow>(platform_, settings);
    ASSERT_TRUE(window_->Create("Hexorbia", 800, 600));
    window_->SetFrameInterval(10);
    // Past the start-up picture.
    Key(vk::Space);
    RunUntil([&] { return Session().aimedShooter() >= 0; });
  }

  void Send(PlatformEvent e) { window_->HandleEvent(e); }
  // A key pressed and released, with the modifiers held and the character it types.
  void Key(int32_t key, int32_t modifiers = 0) {
    platform_.modifiers = modifiers;
    PlatformEvent e;
    e.kind = PlatformEvent::Kind::KeyDown;
    e.key = key;
    Send(e);
    if (vk::CharacterOf(key) >= 0) {
      PlatformEvent c;
      c.kind = PlatformEvent::Kind::Char;
      c.character = vk::CharacterOf(key);
      Send(c);
    }
    e.kind = PlatformEvent::Kind::KeyUp;
    Send(e);
    platform_.modifiers = 0;
  }
  void Type(const std::string& text) {
    for (const char c : text) {
      PlatformEvent e;
      e.kind = PlatformEvent::Kind::KeyDown;
      e.key = std::toupper(static_cast<unsigned char>(c));
      Send(e);
      e.kind = PlatformEvent::Kind::Char;
      e.character = static_cast<unsigned char>(c);
      Send(e);
      e.kind = PlatformEvent::Kind::KeyUp;
      Send(e);
    }
  }
  void Click(int32_t x, int32_t y) {
    PlatformEvent e;
    e.x = x;
    e.y = y;
    for (const auto kind : {PlatformEvent::Kind::MouseMove, PlatformEvent::Kind::LeftDown,
                            PlatformEvent::Kind::LeftUp}) {
      e.kind = kind;
      platform_.pointerX = x;
      platform_.pointerY = y;
      Send(e);
    }
  }
  void PadEvent(PlatformEvent::Kind kind, int32_t pad, int32_t what = 0, int32_t value = 0) {
    PlatformEvent e;
    e.kind = kind;
    e.pad = pad;
    e.button = what;
    e.axis = what;
    e.value = value;
    Send(e);
  }
  void Press(int32_t pad, PadButton button) {
    PadEvent(PlatformEvent::Kind::PadButtonDown, pad, static_cast<int32_t>(button));
    PadEvent(PlatformEvent::Kind::PadButtonUp, pad, static_cast<int32_t>(button));
  }
  void Stick(int32_t pad, int32_t x) {
    PadEvent(PlatformEvent::Kind::PadAxis, pad, static_cast<int32_t>(PadAxis::LeftX), x);
  }

  // The loop's ticks, 10 ms apart.
  void Run(int32_t ms) {
    for (int32_t t = 0; t < ms; t += 10) {
      platform_.AdvanceClock(10);
      window_->OnTick(10);
    }
  }
  template <typename Done>
  void RunUntil(Done done, int32_t limitMs = 30000) {
    for (int32_t t = 0; t < limitMs && !done(); t += 10) Run(10);
    ASSERT_TRUE(done()) << "not reached within " << limitMs << " ms";
  }

  // The presses that turn the aim to `angle`: coarse and normal steps towards the screen's left (negative counts:
  // to the right), and the rest in degrees, less than a normal step.
  struct AimPresses {
    double coarse, normal, rest;
  };
  AimPresses PressesTo(double angle) const {
    const double clockwise = (angle - Aim()) / kDegree;
    double left = Aimed().position.y > boardCentre.y ? -clockwise : clockwise;
    const double coarse = std::trunc(left / kAimCoarseDegrees);
    left -= coarse * kAimCoarseDegrees;
    const double normal = std::trunc(left / kAimNormalDegrees);
    return {coarse, normal, left - normal * kAimNormalDegrees};
  }

  AGameScreen& Game() const { return *window_->Game(); }
  RGameSession& Session() const { return *Game().Session(); }
  const RShooter& Aimed() const { return *Session().board()->shooters[Session().aimedShooter()]; }
  double Aim() const { return Session().aim().angle(Session().aimedShooter()); }
  std::string Screen() const { return ScreenName(*window_); }

  HeadlessPlatform platform_;
  std::unique_ptr<AProgramWindow> window_;
  // The build folder the tests run in; the program runs in the data folder.
  char folder_[PATH_MAX]{};

 private:
};

}  // namespace

// The steps of the aim keys (Left turning the bottom shooter anticlockwise and the upper left one clockwise, both
// towards the screen's left), a held key that keeps turning, and the ends of the range.
TEST_F(KeysAndPadsTest, AimKeysTurnByTheirStepsTowardsTheScreensSideAndStopAtTheRange) {
  Start({{"Game.Options.AimGuide", 1}});
  ASSERT_EQ(Session().aimedShooter(), 0);
  // Waiting for the player with the guide shown, the program sleeps; a turn of the aim is drawn, then it sleeps.
  Run(2000);
  EXPECT_EQ(window_->RestTime(), OWindow::kRestUntilInput);
  Key(vk::Left);
  EXPECT_EQ(window_->RestTime(), 0);
  Run(20);
  EXPECT_EQ(window_->RestTime(), OWindow::kRestUntilInput);
  const struct {
    int32_t key, modifiers;
    double degreesLeft;
  } steps[] = {{vk::Left, 0, 2},        {vk::Right, 0, -2},      {vk::Left, ModShift, 0.25},
               {vk::Right, ModShift, -0.25}, {vk::Up, 0, 10},    {vk::Down, 0, -10}};
  // Shooter 0 sits below the centre, shooter 2 (picked with 3) above it.
  for (const int32_t digit : {'1', '3'}) {
    Key(digit);
    const RShooter& shooter = Aimed();
    ASSERT_EQ(shooter.side, digit - '1');
    const double towardsLeft = shooter.side == 0 ? -1.0 : 1.0;
    for (const auto& step : steps) {
      SCOPED_TRACE(std::to_string(step.key) + " on shooter " + std::to_string(shooter.side));
      const double before = Aim();
      Key(step.key, step.modifiers);
      EXPECT_NEAR(Aim() - before, towardsLeft * step.degreesLeft * kDegree, 1e-9);
    }
    // The platform repeats a held key: each repeat turns again.
    const double before = Aim();
    PlatformEvent held;
    held.kind = PlatformEvent::Kind::KeyDown;
    held.key = vk::Right;
    for (int32_t n = 0; n < 3; ++n) Send(held);
    held.kind = PlatformEvent::Kind::KeyUp;
    Send(held);
    EXPECT_NEAR(Aim() - before, -towardsLeft * 3 * kAimNormalDegrees * kDegree, 1e-9);
    // Far past either end, the aim stops exactly at the end of the range.
    for (int32_t n = 0; n < 20; ++n) Key(vk::Up);
    EXPECT_EQ(Aim(), shooter.side == 0 ? shooter.angle_min : shooter.angle_max);
    for (int32_t n = 0; n < 20; ++n) Key(vk::Down);
    EXPECT_EQ(Aim(), shooter.side == 0 ? shooter.angle_max : shooter.angle_min);
  }
}

// In the first variant the player picks one of three shooters; Tab and Shift+Tab go round them, the digits (and the
// keypad's) pick directly, and a shooter the rules would not take is not picked. Fire shoots at the aim.
TEST_F(KeysAndPadsTest, ShooterKeysPickWhatTheRulesAllowAndFireShootsAtTheAim) {
  Start({{"Game.Options.GameKind", 0}});
  const RField& field = *Session().board();
  auto armed = [&] { return field.shooters[field.current_shooter]->state == kShooterActive ? field.current_shooter : -1; };
  ASSERT_EQ(field.current_shooter, 0);
  const struct {
    int32_t key, modifiers, armed;
  } presses[] = {{vk::Tab, 0, 2}, {vk::Tab, 0, 4}, {vk::Tab, 0, 0}, {vk::Tab, ModShift, 4},
                 {'2', 0, 4},     {'1', 0, 0},     {vk::Numpad0 + 3, 0, 2}};
  for (const auto& press : presses) {
    SCOPED_TRACE(std::to_string(press.key));
    Key(press.key, press.modifiers);
    EXPECT_EQ(armed(), press.armed);
  }
  Key(vk::Left);
  const Shot aimed{2, Aim()};
  Key(vk::Space);
  ASSERT_EQ(Session().rules()->shots().size(), 1u);
  EXPECT_EQ(Session().rules()->shots().back(), aimed);
  // Nothing more while the sphere flies: not another shot, not a turn of the aim.
  Key(vk::Space);
  Key(vk::Left);
  EXPECT_EQ(Session().rules()->shots().size(), 1u);
  EXPECT_EQ(Session().aim().angle(2), aimed.angle);
}

// Enter that closes a dialog over the board, held, repeats on the board: it fires only once pressed again.
TEST_F(KeysAndPadsTest, AHeldEnterThatClosedADialogDoesNotFire) {
  Start({});
  Key('O');
  ASSERT_EQ(Screen(), "options");
  PlatformEvent enter;
  enter.kind = PlatformEvent::Kind::KeyDown;
  enter.key = vk::Enter;
  Send(enter);
  ASSERT_EQ(Screen(), "game");
  Send(enter);
  Send(enter);
  EXPECT_TRUE(Session().rules()->shots().empty());
  enter.kind = PlatformEvent::Kind::KeyUp;
  Send(enter);
  Key(vk::Enter);
  EXPECT_EQ(Session().rules()->shots().size(), 1u);
}

// A whole game with keys alone, until the board overflows or is cleared; then the name typed on the game-over
// screen goes into the top ten. The player takes the computer's choice of shot every other turn (a few random
// keys otherwise) and gets there with keys only: the shooter's digit, then coarse, normal and fine steps.
TEST_F(KeysAndPadsTest, AWholeGameIsPlayedWithKeysAloneAndTheNameIsTypedAtTheEnd) {
  Start({{"Game.Options.GameKind", 0}, {"Game.Options.GameSpeed", 6}, {"Game.Options.AimGuide", 1}});
  std::mt19937 random(5);
  auto roll = [&](int32_t n) { return static_cast<int32_t>(random() % static_cast<uint32_t>(n)); };
  const int32_t someKeys[][2] = {{vk::Left, 0},        {vk::Right, 0},        {vk::Up, 0},  {vk::Down, 0},
                                 {vk::Left, ModShift}, {vk::Right, ModShift}, {vk::Tab, 0}, {vk::Tab, ModShift}};
  // Presses the key for `left` (or `right` for a negative count) so many times.
  auto press = [&](double count, int32_t left, int32_t right, int32_t modifiers) {
    for (int32_t n = static_cast<int32_t>(std::lround(std::fabs(count))); n > 0; --n) {
      Key(count > 0 ? left : right, modifiers);
    }
  };
  int32_t shots = 0;
  int32_t review = 0;
  for (int32_t t = 0; t < 900000 && Screen() == "game"; t += 20) {
    if (Session().aimedShooter() >= 0 && Session().rules()->atRest()) {
      if (shots % 2 == 0) {
        const Shot choice = chooseShot(*Session().board());
        Key('1' + choice.shooter);
        ASSERT_EQ(Session().aimedShooter(), choice.shooter);
        const AimPresses to = PressesTo(choice.angle);
        press(to.coarse, vk::Up, vk::Down, 0);
        press(to.normal, vk::Left, vk::Right, 0);
        press(to.rest / kAimFineDegrees, vk::Left, vk::Right, ModShift);
        EXPECT_NEAR(Aim(), choice.angle, kAimFineDegrees / 2 * kDegree + 1e-9);
      } else {
        for (int32_t n = roll(6); n > 0; --n) {
          const int32_t* key = someKeys[roll(8)];
          Key(key[0], key[1]);
        }
      }
      // For review: the whole screen with the mark and the guide as the keys left them, the first time and the
      // first time the guide shows a bounce.
      Run(20);
      const bool bounce = Session().aim().guideLine().size() > 3;
      if (review < (bounce ? 2 : 1)) {
        const std::filesystem::path folder = std::filesystem::path(folder_) / "review/aim";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(platform_.SavePng((folder / (bounce ? "keys-game-bounce.png" : "keys-game.png")).string()));
        review = bounce ? 2 : 1;
      }
      const size_t before = Session().rules()->shots().size();
      Key(roll(2) == 0 ? vk::Space : vk::Enter);
      ASSERT_EQ(Session().rules()->shots().size(), before + 1) << "the shot was refused";
      ++shots;
    }
    Run(20);
  }
  ASSERT_EQ(Screen(), "gameover") << "after " << shots << " shots";
  const int32_t score = Game().Score(1);
  auto* over = dynamic_cast<AGameOverWnd*>(window_->gameOverWnd.get());
  ASSERT_NE(over, nullptr);
  ASSERT_NE(over->nameEdit, nullptr) << "the score " << score << " does not reach the top ten";
  // The entry has the focus with the proposed name selected: what is typed replaces it.
  Type("Quill");
  Key(vk::Enter);
  EXPECT_EQ(Screen(), "top10");
  const auto top = Game().Scores().ListTop(TScoresTable::ListKey(Game().GameKind(), Game().Level()), 10);
  const auto entered = std::find_if(top.begin(), top.end(), [](const auto& r) { return r->second.name == "Quill"; });
  ASSERT_NE(entered, top.end());
  EXPECT_EQ((*entered)->first, score);
}

// The same with a pad alone: the shoulder button goes round to the shooter, the D-pad turns the aim in coarse
// and normal steps and a short push of the stick does the rest, A fires; at the end A takes the proposed name.
TEST_F(KeysAndPadsTest, AWholeGameIsPlayedWithAPadAloneAndANameTakenAtTheEnd) {
  Start({{"Game.Options.GameKind", 0}, {"Game.Options.GameSpeed", 6}});
  PadEvent(PlatformEvent::Kind::PadAdded, 0);
  // Presses the button for `left` (or `right` for a negative count) so many times.
  auto press = [&](double count, PadButton left, PadButton right) {
    for (int32_t n = static_cast<int32_t>(std::lround(std::fabs(count))); n > 0; --n) Press(0, count > 0 ? left : right);
  };
  int32_t shots = 0;
  for (int32_t t = 0; t < 900000 && Screen() == "game"; t += 20) {
    if (Session().aimedShooter() >= 0 && Session().rules()->atRest()) {
      const Shot choice = chooseShot(*Session().board());
      for (int32_t n = 0; n < 6 && Session().aimedShooter() != choice.shooter; ++n) Press(0, PadButton::RightShoulder);
      ASSERT_EQ(Session().aimedShooter(), choice.shooter);
      const AimPresses to = PressesTo(choice.angle);
      const double left = to.rest;
      press(to.coarse, PadButton::DpadUp, PadButton::DpadDown);
      press(to.normal, PadButton::DpadLeft, PadButton::DpadRight);
      // The rest, less than a normal step, by the stick held 100 ms at the speed that turns it: the speed grows
      // as the square of the push beyond the dead zone.
      const double speed = std::fabs(left) * 10;
      const double push = kStickDeadZone + std::sqrt(speed / kStickTopDegreesPerSecond) * (32767 - kStickDeadZone);
      const bool stickLeft = left > 0;
      if (speed > 0) {
        Stick(0, static_cast<int32_t>(std::lround(stickLeft ? -push : push)));
        Run(100);
        Stick(0, 0);
      }
      EXPECT_NEAR(Aim(), choice.angle, kAimNormalDegrees / 4 * kDegree);
      const size_t before = Session().rules()->shots().size();
      Press(0, PadButton::A);
      ASSERT_EQ(Session().rules()->shots().size(), before + 1) << "the shot was refused";
      ++shots;
    }
    Run(20);
  }
  ASSERT_EQ(Screen(), "gameover") << "after " << shots << " shots";
  const int32_t score = Game().Score(1);
  auto* over = dynamic_cast<AGameOverWnd*>(window_->gameOverWnd.get());
  ASSERT_NE(over, nullptr);
  ASSERT_NE(over->nameEdit, nullptr) << "the score " << score << " does not reach the top ten";
  Press(0, PadButton::A);
  ASSERT_EQ(Screen(), "top10");
  const auto top = Game().Scores().ListTop(TScoresTable::ListKey(Game().GameKind(), Game().Level()), 10);
  EXPECT_TRUE(std::any_of(top.begin(), top.end(), [&](const auto& r) { return r->first == score; }));
  Press(0, PadButton::B);
  EXPECT_EQ(Screen(), "game");
}

// F6 (or the pad's Y) takes the keys to the panel: its buttons are walked and pressed as on every screen, with
// the ring shown, and Escape (or B) brings them back to the board, where they aim again.
TEST_F(KeysAndPadsTest, ThePanelKeyWalksThePanelsButtonsAndEscapeComesBackToTheBoard) {
  Start({{"Game.Options.GameKind", 0}});
  PadEvent(PlatformEvent::Kind::PadAdded, 0);
  RunUntil([&] { return Session().aimedShooter() >= 0 && Session().rules()->atRest(); });
  const struct {
    const char* how;
    std::function<void()> enter, next, press, back;
  } ways[] = {
      {"keys", [&] { Key(vk::F1 + 5); }, [&] { Key(vk::Tab); }, [&] { Key(vk::Enter); }, [&] { Key(vk::Escape); }},
      {"pad", [&] { Press(0, PadButton::Y); }, [&] { Press(0, PadButton::DpadDown); }, [&] { Press(0, PadButton::A); },
       [&] { Press(0, PadButton::B); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    const double aim = Aim();
    way.enter();
    EXPECT_TRUE(Game().FocusRingShown());
    EXPECT_EQ(Game().FocusedControl(), Game().PanelButton(AGameScreen::kNewGame));
    way.next();
    way.next();
    EXPECT_EQ(Game().FocusedControl(), Game().PanelButton(AGameScreen::kOptions));
    EXPECT_EQ(Aim(), aim) << "the walk turned the aim";
    Run(100);
    const std::filesystem::path folder = std::filesystem::path(folder_) / "review/focus";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(platform_.SavePng((folder / "game-panel.png").string()));
    way.press();
    EXPECT_EQ(Screen(), "options");
    way.back();
    EXPECT_EQ(Screen(), "game");
    EXPECT_TRUE(Game().FocusRingShown()) << "the panel lost the keys when the options closed";
    way.back();
    EXPECT_FALSE(Game().FocusRingShown());
    // Back on the board, the same keys play again.
    Key(vk::Left);
    EXPECT_NE(Aim(), aim);
  }
}

// Two people, two pads: each pad plays only its player's turns, and the other one changes nothing (not the aim,
// not the shooter, no shot). With one pad left, it plays for whoever is to move.
TEST_F(KeysAndPadsTest, InATwoPlayerGameOnlyThePadOfThePlayerToMovePlays) {
  Start({{"Game.Options.GameKind", 6}, {"field.player1", 0}, {"field.player2", 0}});
  PadEvent(PlatformEvent::Kind::PadAdded, 0);
  PadEvent(PlatformEvent::Kind::PadAdded, 1);
  for (const int32_t player : {0, 1}) {
    SCOPED_TRACE("player " + std::to_string(player + 1) + " to move");
    RunUntil([&] { return Session().aimedShooter() >= 0 && Session().rules()->atRest(); });
    ASSERT_EQ(Session().currentPlayer(), player);
    const int32_t other = 1 - player;
    const int32_t shooter = Session().aimedShooter();
    const double aim = Aim();
    const size_t shots = Session().rules()->shots().size();
    for (const PadButton b : {PadButton::DpadLeft, PadButton::DpadUp, PadButton::RightShoulder, PadButton::A,
                              PadButton::B, PadButton::Start, PadButton::Back}) {
      Press(other, b);
    }
    Stick(other, -32768);
    Run(300);
    Stick(other, 0);
    EXPECT_EQ(Screen(), "game");
    EXPECT_EQ(Session().aimedShooter(), shooter);
    EXPECT_EQ(Aim(), aim);
    EXPECT_EQ(Session().rules()->shots().size(), shots);

    // The player's own pad: a D-pad step, the stick pushed full for 200 ms (at the top speed, clamped at the end
    // of the range), then A fires.
    const RShooter& aimed = Aimed();
    const double left = aimed.position.y > boardCentre.y ? -1.0 : 1.0;
    Press(player, PadButton::DpadLeft);
    EXPECT_NEAR(Aim() - aim, left * kAimNormalDegrees * kDegree, 1e-9);
    const double before = Aim();
    Stick(player, 32767);
    Run(200);
    Stick(player, 0);
    const double turned = std::clamp(before - left * kStickTopDegreesPerSecond * 0.2 * kDegree, aimed.angle_min,
                                     aimed.angle_max);
    EXPECT_NEAR(Aim(), turned, 1e-9);
    Press(player, PadButton::A);
    EXPECT_EQ(Session().rules()->shots().size(), shots + 1);
  }
  // Player 1's pad alone plays player 1's turn and, with player 2's pad gone, player 2's too.
  PadEvent(PlatformEvent::Kind::PadRemoved, 1);
  RunUntil([&] { return Session().aimedShooter() >= 0 && Session().rules()->atRest(); });
  ASSERT_EQ(Session().currentPlayer(), 0);
  Press(0, PadButton::A);
  RunUntil([&] { return Session().aimedShooter() >= 0 && Session().rules()->atRest(); });
  ASSERT_EQ(Session().currentPlayer(), 1);
  Press(0, PadButton::A);
  EXPECT_EQ(Session().rules()->shots().size(), 4u);
}
