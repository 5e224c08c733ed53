// Framed screens whose choice may mean a new game: such a choice is confirmed by the restart question first.
#pragma once

#include <cstdint>

#include "screens/dialog_opener.h"
#include "screens/framed_wnd.h"
#include "screens/game_values.h"
#include "screens/layout.h"

// OK with a choice that keeps the game closes at once with 0; one that needs a new game opens the restart
// question over this screen. Its yes closes this screen with 0 as well, its no puts the choice back and the
// screen stays open. Cancel (Escape) hands nothing over and closes with 1.
class AChoiceWnd : public AFramedWnd {
 public:
  static constexpr double kButtonDepth = -4;

  AChoiceWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height, GameScreenValues& game,
             DialogOpener& opener);

  void OnOk() override;
  void OnCancel() override { Close(1); }
  void OnChildClosed(OEngine* screen, int32_t result) override;

  OClipButton* yesButton = nullptr;
  OClipButton* noButton = nullptr;

 protected:
  // Runs the base Init with the yes and no buttons placed at the given points.
  void InitChoice(int32_t panelEntry, layout::Point yes, layout::Point no);
  // The choice as it stands would start a new game.
  virtual bool NeedsNewGame() const = 0;
  // Hands the choice to the game just before the screen closes with 0; afterNewGameQuestion when the player
  // has just agreed to the new game.
  virtual void Apply(bool afterNewGameQuestion) = 0;
  // The player declined the new game: the choice that needed it goes back to the game's value.
  virtual void Revert() = 0;

  GameScreenValues& game;
  DialogOpener& opener;
};
