// The game's window: its screens' lifetimes and which dialog each opening operation shows.
#include "game/main_window.h"

#include <memory>
#include <utility>

#include "model/definitions_file.h"
#include "screens/controls_wnd.h"
#include "screens/game_over_wnd.h"
#include "screens/help_wnd.h"
#include "screens/layout.h"
#include "screens/options_wnd.h"
#include "screens/pick_game_wnd.h"
#include "screens/question_boxes.h"
#include "screens/shared_resources.h"
#include "screens/stats_wnd.h"
#include "screens/top_ten_wnd.h"

namespace {

// Makes the screen at its place and sets it up, unless there already is one.
template <class Screen, class... Links>
void Make(std::unique_ptr<OEngine>& field, AMainWindow* window, const layout::Frame& f, Links&... links) {
  if (field) return;
  auto screen = std::make_unique<Screen>(window, f.x, f.y, f.width, f.height, links...);
  screen->Init();
  field = std::move(screen);
}

// The game-over screens load their digit pictures themselves.
bool DigitsFound(const std::unique_ptr<OEngine>& screen) {
  const auto* gameOver = dynamic_cast<const AGameOverBase*>(screen.get());
  return !gameOver || gameOver->Loaded();
}

}  // namespace

AMainWindow::~AMainWindow() {
  // A window that never ran its loop still owns its screens.
  DeleteScreens();
}

void AMainWindow::DeleteScreens() {
  currentScreen = nullptr;
  introWnd.reset();
  myGame.reset();
  for (std::unique_ptr<OEngine>* screen : {&gameOverWnd, &gameOverTwoPlayersWnd, &helpWnd, &exitWnd, &restartWnd,
                                           &restartTwoPlayersWnd, &clearTop10Wnd, &top10Wnd, &optionsWnd,
                                           &pickGameWnd, &controlsWnd, &clearStatsWnd, &statsWnd}) {
    screen->reset();
  }
}

void AMainWindow::OnDestroy() {
  OMainWindow::OnDestroy();
  DeleteScreens();
  FreeInterfaceClips();
  FreeInterfaceSounds();
}

bool AMainWindow::CreateDialogs(GameScreenValues& game, GameResults* results) {
  DialogOpener& opener = *this;
  Make<AHelpWnd>(helpWnd, this, layout::kHelpFrame);
  Make<AExitWnd>(exitWnd, this, layout::kExitFrame);
  Make<ARestartWnd>(restartWnd, this, layout::kRestartFrame, game);
  Make<ARestartTwoPlayersWnd>(restartTwoPlayersWnd, this, layout::kRestart2Frame, game);
  Make<AClearTop10Wnd>(clearTop10Wnd, this, layout::kClearTopTenFrame);
  Make<AOptionsWnd>(optionsWnd, this, layout::kOptionsFrame, game, opener);
  Make<APickGameWnd>(pickGameWnd, this, layout::kPickGameFrame, game, opener);
  Make<AControlsWnd>(controlsWnd, this, layout::kControlsFrame, game);
  if (!results) return true;
  Make<AGameOverWnd>(gameOverWnd, this, layout::kGameOverFrame, game, *results, opener);
  Make<AGameOverTwoPlayersWnd>(gameOverTwoPlayersWnd, this, layout::kGameOverFrame, game, *results);
  Make<ATop10Wnd>(top10Wnd, this, layout::kTopTenFrame, game, *results, opener);
  Make<AStatsWnd>(statsWnd, this, layout::kStatsFrame, game, *results, opener);
  Make<AClearStatsWnd>(clearStatsWnd, this, layout::kClearStatsFrame);
  return DigitsFound(gameOverWnd) && DigitsFound(gameOverTwoPlayersWnd);
}

int32_t AMainWindow::PickedVariant() {
  const auto* picker = dynamic_cast<const APickGameWnd*>(pickGameWnd.get());
  return picker ? picker->SelectedVariant() : 0;
}

void AMainWindow::OnTick(int32_t elapsed) {
  OMainWindow::OnTick(elapsed);
  // Other screens take presses on their buttons only: the arrow. The game screen shows its own.
  if (currentScreen != myGame.get()) GetPlatform().SetPointer(PointerKind::Arrow);
  if (introWnd && introWnd.get() != currentScreen) introWnd.reset();
}

int32_t AMainWindow::RestTime() {
  return introWnd && introWnd.get() != currentScreen ? 0 : OMainWindow::RestTime();
}

void AMainWindow::ShowGameOverScreen() {
  ShowOver((IsTwoPlayerGame(GameVariant()) ? gameOverTwoPlayersWnd : gameOverWnd).get());
}

void AMainWindow::ShowHelpScreen() {
  ShowOver(helpWnd.get());
}

void AMainWindow::ShowClearScoresBox() {
  ShowOver(clearTop10Wnd.get());
}

void AMainWindow::ShowTopTenScreen() {
  ShowOver(top10Wnd.get());
}

void AMainWindow::ShowExitBox() {
  ShowOver(exitWnd.get());
}

bool AMainWindow::Showing(const OEngine* screen) const {
  for (const OEngine* shown = currentScreen; shown; shown = shown->screenBelow) {
    if (shown == screen) return true;
  }
  return false;
}

void AMainWindow::OnCloseAsked() {
  // Before the game is up (the start-up picture) there is nothing to lose by closing, and nothing to ask over.
  if (!myGame || !exitWnd || !Showing(myGame.get())) {
    RequestClose();
  } else if (!Showing(exitWnd.get())) {
    // Asked again while the question is up, the player still has the one question to answer.
    ShowExitBox();
  }
}

void AMainWindow::ShowOptionsScreen() {
  ShowOver(optionsWnd.get());
}

void AMainWindow::ShowPickGameScreen() {
  ShowOver(pickGameWnd.get());
}

void AMainWindow::ShowRestartBox() {
  // Over the game the game's own variant decides; over a dialog, the one chosen in the picker.
  int32_t variant = currentScreen == myGame.get() ? GameVariant() : PickedVariant();
  ShowOver((IsTwoPlayerGame(variant) ? restartTwoPlayersWnd : restartWnd).get());
}

void AMainWindow::ShowControlsScreen() {
  ShowOver(controlsWnd.get());
}

void AMainWindow::ShowStatisticsScreen() {
  // Asked again while it is up (its key on the top ten under it), it stays as it is.
  if (!Showing(statsWnd.get())) ShowOver(statsWnd.get());
}

void AMainWindow::ShowClearStatisticsBox(const std::string& listName) {
  if (auto* box = dynamic_cast<AClearStatsWnd*>(clearStatsWnd.get())) box->SetListName(listName);
  ShowOver(clearStatsWnd.get());
}

std::string ScreenName(const AMainWindow& w) {
  const std::pair<const OEngine*, const char*> screens[] = {
      {w.myGame.get(), "game"},
      {w.introWnd.get(), "intro"},
      {w.helpWnd.get(), "help"},
      {w.restartWnd.get(), "restart"},
      {w.restartTwoPlayersWnd.get(), "restart2"},
      {w.gameOverWnd.get(), "gameover"},
      {w.gameOverTwoPlayersWnd.get(), "gameover2"},
      {w.optionsWnd.get(), "options"},
      {w.pickGameWnd.get(), "pickgame"},
      {w.top10Wnd.get(), "top10"},
      {w.clearTop10Wnd.get(), "cleartop10"},
      {w.exitWnd.get(), "exit"},
      {w.controlsWnd.get(), "controls"},
      {w.statsWnd.get(), "stats"},
      {w.clearStatsWnd.get(), "clearstats"}};
  for (const auto& [screen, name] : screens) {
    if (screen && screen == w.currentScreen) return name;
  }
  return "none";
}
