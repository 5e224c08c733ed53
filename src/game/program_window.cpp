// The program's start and end: the screens built in order, the game's resources and settings, the last save.
#include "game/program_window.h"

#include <cstdlib>

#include "game/my_game.h"
#include "screens/intro_wnd.h"
#include "screens/shared_resources.h"

namespace {

constexpr int32_t kIntroSize = 400;
constexpr uint32_t kIntroBackground = 0xC8C8C8;

}  // namespace

AProgramWindow::AProgramWindow(Platform& platform, ProgramSettings settings)
    : AMainWindow(platform), programSettings(std::move(settings)) {
  backgroundColour = 0x003300;
  noCaption = true;
  notResizable = true;
}

bool AProgramWindow::OnCreate() {
  game = new AMyGame(this, programSettings.settingsPath);
  if (programSettings.seed) game->fixedSeed = programSettings.seed;
  game->manualAddress = programSettings.manualAddress;
  myGame = game;

  // The start-up picture shows in a small window while the rest is made; it hands over to the game screen.
  auto* intro = new AIntroWnd(this, 0, 0, kIntroSize, kIntroSize, game);
  introWnd.reset(intro);
  intro->backgroundColour = kIntroBackground;
  CentreWindow(kIntroSize, kIntroSize);
  currentScreen = nullptr;
  intro->redrawMode = OEngine::kRedrawAll;
  intro->Show(&currentScreen);
  // Up at once: the sound device, the fonts and every other picture are found while the player looks at it.
  ShowAndUpdate();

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
