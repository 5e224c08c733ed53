// The controls screen: every action of the game with its two keys and its pad button, changed by pressing the
// new key or button.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "input/bindings.h"
#include "screens/framed_wnd.h"
#include "screens/game_values.h"
#include "screens/layout.h"
#include "text/clip_text.h"

// A table of one row per action and three cells per row: the key, the other key and the pad button. The player
// picks a cell (a click, or the arrow keys and Enter or Space; the pad's D-pad and A walk as those keys) and
// presses the new key, or the new pad button in the pad column; Escape gives up waiting. A key that belonged to
// another action is swapped with the cell's old key (so no action loses its only key unseen), and the message
// line says what moved; keys the game keeps for itself are refused there. Reset puts back the defaults. OK
// hands the whole table to the game, Cancel drops it; every Show starts from the game's controls.
// Tab and Shift+Tab walk the table, Reset, OK and Cancel in turn; Enter and Space act on the one that has the
// focus, and Escape is Cancel whenever the screen is not waiting for a key.
class AControlsWnd : public AFramedWnd {
 public:
  static constexpr int32_t kPanel = 8;
  static constexpr int32_t kResetButtonClip = 13;
  static constexpr int32_t kColumns = layout::kControlsColumnCount;
  static constexpr int32_t kPadColumn = 2;
  static constexpr double kButtonDepth = -4;
  static constexpr double kRingDepth = -2;
  static constexpr double kTextDepth = -3;
  // The ring's frames in the panel clip.
  static constexpr int32_t kRingFrame = 1;
  static constexpr int32_t kWaitingRingFrame = 2;

  // What holds the keyboard focus, in the order of Tab.
  enum class Focus : int32_t { Table, Reset, Ok, Cancel, Count };

  AControlsWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height, GameScreenValues& game);

  void Init() override;
  void Show(OEngine** slot) override;
  int32_t OnKeyDown(int32_t key, int32_t modifiers) override;
  OClipControl* OnMouseMove(int32_t x, int32_t y) override;
  OClipControl* OnMouseUp(int32_t x, int32_t y) override;
  void OnButtonClick(OClipControl* button) override;
  void OnPadButton(int32_t pad, PadButton button, bool down) override;
  void OnOk() override;
  void OnCancel() override;
  // The table, where every Show starts: no button.
  OClipControl* InitialFocus() override { return FocusedButton(); }

  // Moves the pick to a cell (clamped into the table) and gives the table the focus.
  void Pick(int32_t row, int32_t column);
  // Waits for the new key or pad button of the picked cell.
  void StartWaiting();
  void StopWaiting(const std::string& why);
  void ResetToDefaults();
  // The cell under a point of the screen: true with its row and column.
  static bool CellAt(int32_t x, int32_t y, int32_t* row, int32_t* column);

  Bindings bindings;  // the copy being edited
  int32_t row = 0;
  int32_t column = 0;
  bool waiting = false;
  Focus focus = Focus::Table;
  std::string message;

  OClipButton* resetButton = nullptr;
  OClip* ring = nullptr;
  AClipText* messageText = nullptr;
  std::array<AClipText*, kActionCount> labels{};
  std::array<std::array<AClipText*, kColumns>, kActionCount> cells{};

 private:
  Action PickedAction() const { return static_cast<Action>(row); }
  // The new key or button for the picked cell; a key that cannot be bound leaves the screen waiting.
  void TakeKey(int32_t key, int32_t modifiers);
  void TakePadButton(PadButton button);
  void MoveFocus(int32_t step);
  void FocusOn(Focus target);
  // The button that has the focus; null while the table has it.
  OClipButton* FocusedButton() const;
  // Draws every cell, the ring and the message afresh.
  void Refresh();
  void ShowMessage(const std::string& text);

  GameScreenValues& game;
};

// What the controls screen says about a key the player pressed: why it cannot be bound (empty when it can).
std::string RefusalOf(int32_t key);
