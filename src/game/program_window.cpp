// The program's start and end: the screens built in order, the game's resources and settings, the last save.
#include "game/program_window.h"

#include "game/game_screen.h"
#include "lang/tr.h"
#include "model/definitions_file.h"
#include "screens/intro_wnd.h"
#include "screens/shared_resources.h"

namespace {

constexpr int32_t kIntroSize = 400;
constexpr uint32_t kIntroBackground = 0xC8C8C8;

}  // namespace

AProgramWindow::AProgramWindow(Platform& platform, ProgramSettings settings)
    : AMainWindow(platform), programSettings(std::move(settings)) {
  backgroundColor = 0x003300;
  noCaption = true;
  notResizable = true;
}

bool AProgramWindow::OnCreate() {
  myGame = std::make_unique<AGameScreen>(this, programSettings.settingsPath);
  game = static_cast<AGameScreen*>(myGame.get());
  if (programSettings.seed) game->NumberBoardsFrom(*programSettings.seed);
  if (programSettings.board) game->RequestBoard(*programSettings.board);
  game->manualAddress = programSettings.manualAddress;

  // The start-up picture shows in a small window while the rest is made; it hands over to the game screen.
  auto* intro = new AIntroWnd(this, 0, 0, kIntroSize, kIntroSize, game);
  introWnd.reset(intro);
  // Without its picture the program cannot start; the player has been told which file is missing.
  if (!intro->Loaded()) return Fail();
  intro->backgroundColor = kIntroBackground;
  CentreWindow(kIntroSize, kIntroSize);
  currentScreen = nullptr;
  intro->redrawMode = OEngine::kRedrawAll;
  intro->Show(&currentScreen);
  // Up at once: the sound device, the fonts and every other picture are found while the player looks at it.
  ShowAndUpdate();

  if (!LoadInterfaceClips()) return Fail();
  game->backgroundColor = 0xEBEBEB;
  game->redrawMode = OEngine::kRedrawChanged;
  if (!game->LoadResources()) return Fail(lang::Tr("Game init error"));
  game->Setup();
  // Before anything counts as set up: a copy that only shows a replay never writes the player's file.
  if (!programSettings.replay.empty()) {
    std::string problem;
    if (!game->WatchReplayAndExit(programSettings.replay, &problem)) return Fail(problem);
  }
  set_up = true;

  if (!CreateDialogs(*game, game)) return Fail();
  LoadInterfaceSounds(*this);
  return true;
}

bool AProgramWindow::Fail(std::string message) {
  start_error = std::move(message);
  return false;
}

void AProgramWindow::OnDestroy() {
  // A game that never got its data has nothing to save, and must not write over the player's file.
  if (game && set_up) {
    game->StopDemo();
    game->SaveSettingsBeforeExit();
  }
  // The screens go, then the shared pictures and sounds they used.
  AMainWindow::OnDestroy();
  game = nullptr;
}

int32_t AProgramWindow::GameVariant() { return game ? game->GameKind() : 0; }

bool AProgramWindow::IsTwoPlayerGame(int32_t variant) const {
  return game ? gamePlayerCount(game->Definitions(), variant) > 1 : AMainWindow::IsTwoPlayerGame(variant);
}
