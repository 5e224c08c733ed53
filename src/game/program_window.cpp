// The program's start and end: the screens built in order, the game's resources and settings, the last save.
#include "game/program_window.h"

#include <cstdlib>

#include "game/my_game.h"
#include "screens/shared_resources.h"

AProgramWindow::AProgramWindow(Platform& platform, ProgramSettings settings)
    : AMainWindow(platform), programSettings(std::move(settings)) {
  backgroundColour = 0x003300;
  noCaption = true;
  notResizable = true;
}

bool AProgramWindow::OnCreate() {
  game = new AMyGame(this, programSettings.settingsPath);
  if (programSettings.seed) game->fixedSeed = programSettings.seed;
  myGame = game;
  LoadInterfaceClips();
  game->backgroundColour = 0xEBEBEB;
  game->redrawMode = OEngine::kRedrawChanged;
  if (!game->LoadResources()) {
    ReportError("Game init error");
    std::exit(kGameInitErrorCode);
  }
  game->Setup();

  CreateDialogs(*game, game);
  LoadInterfaceSounds(*this);

  CentreWindow(800, 600);
  game->Show(&currentScreen);
  return true;
}

void AProgramWindow::OnDestroy() {
  if (game) {
    game->StopDemo();
    game->SaveSettings();
  }
  // The screens go, then the shared pictures and sounds they used.
  AMainWindow::OnDestroy();
  game = nullptr;
}

int32_t AProgramWindow::GameVariant() { return game ? game->GameKind() : 0; }
