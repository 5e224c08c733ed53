// The program's start and end: the screens built in order, the game's resources and settings, the last save.
#include "game/program_window.h"

#include <cstdlib>

#include "game/my_game.h"
#include "screens/options_wnd.h"
#include "screens/pick_game_wnd.h"
#include "screens/question_boxes.h"
#include "screens/shared_resources.h"
#include "screens/layout.h"

namespace {

template <class Screen, class... Extra>
Screen* Framed(AMainWindow* window, layout::Frame f, int32_t redrawMode, Extra&&... extra) {
  auto* screen = new Screen(window, f.x, f.y, f.width, f.height, std::forward<Extra>(extra)...);
  screen->Init();
  screen->redrawMode = redrawMode;
  return screen;
}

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
  myGame = game;
  LoadInterfaceClips();
  game->backgroundColour = 0xEBEBEB;
  game->redrawMode = OEngine::kRedrawChanged;
  if (!game->LoadResources()) {
    ReportError("Game init error");
    std::exit(kGameInitErrorCode);
  }
  game->Setup();

  using namespace layout;
  restartWnd2 = Framed<ARestartWnd2>(this, kRestart2Frame, OEngine::kRedrawAll, *game);
  optionsWnd = Framed<AOptionsWnd>(this, kOptionsFrame, OEngine::kRedrawAll, *game, *this);
  picker = Framed<APickGameWnd>(this, kPickGameFrame, OEngine::kRedrawAll, *game, *this);
  pickGameWnd = picker;
  restartWnd = Framed<ARestartWnd>(this, kRestartFrame, OEngine::kRedrawChanged, *game);
  clearTop10Wnd = Framed<AClearTop10Wnd>(this, kClearTopTenFrame, OEngine::kRedrawChanged);
  exitWnd = Framed<AExitWnd>(this, kExitFrame, OEngine::kRedrawChanged);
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
  AMainWindow::OnDestroy();
  game = nullptr;
  picker = nullptr;
  FreeInterfaceSounds();
  FreeButtonClips();
  FreeBackgroundClips();
  FreePanelClips();
}

int32_t AProgramWindow::GameVariant() { return game ? game->GameKind() : 0; }

int32_t AProgramWindow::PickedVariant() { return picker ? picker->SelectedVariant() : GameVariant(); }
