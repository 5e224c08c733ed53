// The controls screen: the table of actions drawn with the game's text, the pick, waiting for a key or pad
// button, the swaps and refusals said in words, and the focus walk of its keys.
#include "screens/controls_wnd.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "lang/tr.h"
#include "screens/shared_resources.h"

namespace {

constexpr int32_t kClickEffect = 0;
constexpr int32_t kTextInset = 3;  // from a cell's top to its text's
// Number of stops in the focus walk, taken from the enum itself so that MoveFocus wraps correctly
// when a stop is added before Count.
constexpr int32_t kFocusCount = static_cast<int32_t>(AControlsWnd::Focus::Count);

// `backColor` has to be the flat colour the text is laid on: the table's for labels and the
// message, the cell's for keys and buttons. Every text starts at 9 points; ShowMessage raises its
// own to 10 afterwards.
TextStyle CellStyle(int32_t backColor, int32_t textColor, bool bold) {
  TextStyle s;
  s.textColor = textColor;
  s.backColor = backColor;
  s.styleFlags = bold ? TextStyle::kBold : 0;
  s.pointSize = 9;
  s.faceName = "Arial";
  return s;
}

constexpr int32_t kTextColor = 0xE8F3F7;
constexpr int32_t kDimColor = 0x6F8F9C;
constexpr int32_t kGoldColor = 0xF2C661;

using lang::Fill;
using lang::Tr;

// An action without a key gives an empty string, which Refresh turns into a dimmed dash.
std::string KeyText(KeyChord chord) { return chord ? ChordLabel(chord) : std::string(); }
// In the pad column the heading says it is the pad's; in sentences the button says so itself.
std::string PadText(const std::optional<PadButton>& button) {
  return button ? PadButtonLabel(*button) : std::string();
}
// Used for the button that changes hands in TakePadButton's sentences.
std::string PadWords(const std::optional<PadButton>& button) {
  return button ? Fill(Tr("pad {button}"), {{"button", PadText(button)}}) : "";
}

// Labels are written in the middle of a sentence with a small first letter ("Space now does aim left."), in the
// languages that write them so.
std::string InSentence(Action action) {
  // ActionLabel's text also stands at the start of sentences and in the table, so the first letter
  // is changed on this copy only.
  std::string label = ActionLabel(action);
  // TRANSLATORS: "lower" when the names of actions take a small first letter inside a sentence ("Space now does
  // aim left."), "keep" when they keep their capital there.
  if (std::string_view(lang::TrC("action names inside a sentence", "lower")) == "keep") return label;
  // Only a plain A to Z is changed, for example 'A' (65) - 65 + 97 = 'a'. A label that begins with
  // any other byte, such as an accented letter in UTF-8, is returned as it is.
  if (!label.empty() && label[0] >= 'A' && label[0] <= 'Z') label[0] = static_cast<char>(label[0] - 'A' + 'a');
  return label;
}

}  // namespace

// An empty answer means the key may be bound; anything else is the sentence to show. The reasons
// below KeyCanBeBound are reached only by keys it has already turned down, so they explain a
// refusal and never cause one.
std::string RefusalOf(int32_t key) {
  // The name is made without modifiers, because a refusal depends on the key alone: 1 with Ctrl
  // held is refused just as 1 is.
  const std::string name = ChordLabel({key, 0});
  if (KeyCanBeBound(key)) return {};
  if (name.empty()) return Tr("That key has no name the game can keep: pick another.");
  if (key >= '1' && key <= '6') return Fill(Tr("{key} cannot be used: 1 to 6 pick the shooters."), {{"key", name}});
  if (key == vk::F1 + 10) return Tr("F11 cannot be used: it switches the full screen.");
  if (key == vk::F3) return Tr("F3 cannot be used: it minimises the window.");
  // Catches the refused keys that have a name but no reason of their own above.
  return Fill(Tr("{key} cannot be used here."), {{"key", name}});
}

// Only a reference to the game's values is kept, so they must outlive this screen.
AControlsWnd::AControlsWnd(OWindow* window, int32_t x, int32_t y, int32_t width, int32_t height,
                           GameScreenValues& gameValues)
    : AFramedWnd(window, x, y, width, height), game(gameValues) {}

// Builds the controls once and keeps plain pointers to them, while Adopt and AdoptControl take
// over the owning pointers. Refresh later fills in the texts and moves the ring; nothing is
// created after this.
void AControlsWnd::Init() {
  InitPanel(PanelClip(kPanel), CopyOf<OClipButton>(ButtonClip(shared_button::kOk)),
            CopyOf<OClipButton>(ButtonClip(shared_button::kCancel)));
  // The labels exist already when Init runs a second time. Going on would adopt a second set of
  // texts and buttons over the first.
  if (labels[0]) return;
  Place(okButton, layout::kControlsOkButton.x, layout::kControlsOkButton.y, kButtonDepth);
  Place(cancelButton, layout::kControlsCancelButton.x, layout::kControlsCancelButton.y, kButtonDepth);
  auto reset = CopyOf<OClipButton>(ButtonClip(kResetButtonClip));
  Place(reset.get(), layout::kControlsResetButton.x, layout::kControlsResetButton.y, kButtonDepth);
  resetButton = AdoptControl(std::move(reset));

  for (int32_t r = 0; r < kActionCount; ++r) {
    // The inset moves the text down and is taken off its height as well, so the text box still
    // ends at the bottom of its cell.
    const int32_t top = layout::ControlsRowY(r) + kTextInset;
    auto label = std::make_unique<AClipText>(layout::kControlsLabelX, top, layout::kControlsLabelWidth,
                                             layout::kControlsCellHeight - kTextInset);
    label->depth = kTextDepth;
    labels[static_cast<size_t>(r)] = Adopt(std::move(label));
    for (int32_t c = 0; c < kColumns; ++c) {
      auto cell = std::make_unique<AClipText>(layout::kControlsColumnX[c], top, layout::kControlsColumnWidth,
                                              layout::kControlsCellHeight - kTextInset);
      cell->depth = kTextDepth;
      cells[static_cast<size_t>(r)][static_cast<size_t>(c)] = Adopt(std::move(cell));
    }
  }
  auto message = std::make_unique<AClipText>(layout::kControlsMessage.x, layout::kControlsMessage.y,
                                             layout::kControlsMessage.width, layout::kControlsMessage.height);
  message->depth = kTextDepth;
  messageText = Adopt(std::move(message));
  // The ring is a copy of the panel clip showing one of its ring frames.
  auto ringClip = std::make_unique<OClip>(PanelClip(kPanel));
  ringClip->depth = kRingDepth;
  // The margin counts twice, once for each side; Refresh places the ring one margin left of and
  // above the cell, which centres it around the cell.
  ringClip->width = layout::kControlsColumnWidth + 2 * layout::kControlsRingMargin;
  ringClip->height = layout::kControlsCellHeight + 2 * layout::kControlsRingMargin;
  ring = Adopt(std::move(ringClip));
  Refresh();
}

// Each showing starts from a fresh copy of the game's bindings. All changes go into that copy
// until OnOk hands it over, so whatever an earlier Cancel left behind is overwritten here.
void AControlsWnd::Show(OEngine** slot) {
  bindings = game.Controls();
  row = column = 0;
  waiting = false;
  // Set before FocusOn, whose Refresh draws it.
  message = Tr("Pick a cell with the mouse, or with the arrows and Enter, then press the new key or pad button.");
  FocusOn(Focus::Table);
  AFramedWnd::Show(slot);
}

// The pick stops at the table's edges and does not wrap: Up in row 0 asks for row -1 and stays at
// 0. It also takes the focus back from a button, so an arrow key pressed on OK returns to the
// table.
void AControlsWnd::Pick(int32_t newRow, int32_t newColumn) {
  row = std::clamp(newRow, 0, kActionCount - 1);
  column = std::clamp(newColumn, 0, kColumns - 1);
  FocusOn(Focus::Table);
}

// From here until `waiting` is cleared, the next key or pad button is meant for the picked cell.
// The cell is not stored apart: `row` and `column` say which one it is, so they must not move
// while waiting.
void AControlsWnd::StartWaiting() {
  waiting = true;
  message = Fill(column == kPadColumn ? Tr("Press the new pad button for {action}, or Escape to keep the old one.")
                                      : Tr("Press the new key for {action}, or Escape to keep the old one."),
                 {{"action", InSentence(PickedAction())}});
  Refresh();
}

// Ends the wait whether or not something was bound; the caller has already changed `bindings` if
// it was going to, so the Refresh shows the result together with the words.
void AControlsWnd::StopWaiting(const std::string& why) {
  waiting = false;
  message = why;
  Refresh();
}

// Only the working copy is reset: Cancel still brings back what the game had. Going through
// StopWaiting also ends a wait that was under way.
void AControlsWnd::ResetToDefaults() {
  bindings.Reset();
  StopWaiting(Tr("Every action has its first keys and pad button again."));
}

// Binds a pressed key to the picked cell. It must be called only while a key column is picked,
// since `column` indexes the action's keys.
void AControlsWnd::TakeKey(int32_t key, int32_t modifiers) {
  // Shift, Ctrl and Alt wait for the key they are held with.
  if (key == vk::Shift || key == vk::Control || key == vk::Alt) return;
  // A refused key leaves the screen waiting, so the player can press another at once.
  if (const std::string refusal = RefusalOf(key); !refusal.empty()) {
    message = refusal + " " + Tr("Press another key, or Escape.");
    Refresh();
    return;
  }
  const Action action = PickedAction();
  // Only these three modifiers become part of the chord; any other bit would make it differ from
  // the same chord already bound.
  const KeyChord chord{key, modifiers & (ModShift | ModCtrl | ModAlt)};
  const std::string name = ChordLabel(chord);
  // Read before BindKey changes the cell: both the test below and the sentence about the swap need
  // the former key.
  const KeyChord old = bindings[action].keys[static_cast<size_t>(column)];
  if (old == chord) {
    StopWaiting(Fill(Tr("{key} already does {action}."), {{"key", name}, {"action", InSentence(action)}}));
    return;
  }
  // BindKey names the action that held the chord before, if there was one. If aim left had A and
  // Space belonged to another action, `from` is that action and `old` is A, and the sentence says
  // that the other takes A instead. With `old` empty, the other action is left without that key.
  const std::optional<Action> from = bindings.BindKey(action, column, chord);
  std::string said = Fill(Tr("{key} now does {action}."), {{"key", name}, {"action", InSentence(action)}});
  // The chord sat in this action's other key column; the same column was ruled out by the test
  // against `old`.
  if (from == action) {
    said = Fill(Tr("{Action}'s two keys change places."), {{"Action", ActionLabel(action)}});
  } else if (from && old) {
    said = Fill(Tr("{key} now does {action}; {Other} takes {old} instead."),
                {{"key", name}, {"action", InSentence(action)}, {"Other", ActionLabel(*from)}, {"old", ChordLabel(old)}});
  } else if (from) {
    said = Fill(Tr("{key} now does {action}; {Other} no longer has it."),
                {{"key", name}, {"action", InSentence(action)}, {"Other", ActionLabel(*from)}});
  }
  StopWaiting(said);
}

// The pad's counterpart of TakeKey. An action has a single pad button, so there is no swap within
// one action, and no button is refused.
void AControlsWnd::TakePadButton(PadButton button) {
  const Action action = PickedAction();
  const std::string name = Fill(Tr("Pad {button}"), {{"button", PadButtonLabel(button)}});
  const std::optional<PadButton> old = bindings[action].pad;
  // An action without a pad button never equals `button`, so it goes on to be bound.
  if (old == button) {
    StopWaiting(Fill(Tr("{key} already does {action}."), {{"key", name}, {"action", InSentence(action)}}));
    return;
  }
  const std::optional<Action> from = bindings.BindPad(action, button);
  std::string said = Fill(Tr("{key} now does {action}."), {{"key", name}, {"action", InSentence(action)}});
  if (from && old) {
    said = Fill(Tr("{key} now does {action}; {Other} takes {old} instead."),
                {{"key", name}, {"action", InSentence(action)}, {"Other", ActionLabel(*from)}, {"old", PadWords(old)}});
  } else if (from) {
    said = Fill(Tr("{key} now does {action}; {Other} has no pad button now."),
                {{"key", name}, {"action", InSentence(action)}, {"Other", ActionLabel(*from)}});
  }
  StopWaiting(said);
}

// While waiting, every key ends here and never reaches the base screen. Tab, Enter and the arrows
// are then offered for binding instead of moving the focus, and Escape gives up the wait without
// closing the screen.
int32_t AControlsWnd::OnKeyDown(int32_t key, int32_t modifiers) {
  if (waiting) {
    if (key == vk::Escape) {
      StopWaiting(Tr("Nothing changed."));
    } else if (column == kPadColumn) {
      // A key never lands in the pad column; the message says what the screen waits for.
      if (key != vk::Shift && key != vk::Control && key != vk::Alt) {
        message = Tr("This column takes a pad button: press one on the pad, or Escape.");
        Refresh();
      }
    } else {
      // May leave the screen waiting, after a refusal or a lone modifier.
      TakeKey(key, modifiers);
    }
    return 0;
  }
  switch (key) {
    case vk::Tab:
      MoveFocus((modifiers & ModShift) ? -1 : 1);
      return 0;
    case vk::Up:
    case vk::Down:
      Pick(row + (key == vk::Down ? 1 : -1), column);
      return 0;
    case vk::Left:
    case vk::Right:
      Pick(row, column + (key == vk::Right ? 1 : -1));
      return 0;
    case vk::Enter:
    case vk::Space:
      // Enter and Space act on whatever the focus walk has reached; the default case is Cancel,
      // the one stop not named.
      switch (focus) {
        case Focus::Table: StartWaiting(); break;
        case Focus::Reset: ResetToDefaults(); break;
        case Focus::Ok: OnOk(); break;
        default: OnCancel(); break;
      }
      return 0;
    default:
      return AFramedWnd::OnKeyDown(key, modifiers);
  }
}

void AControlsWnd::OnPadButton(int32_t pad, PadButton button, bool down) {
  if (!waiting) {
    AFramedWnd::OnPadButton(pad, button, down);
    return;
  }
  // Only a press counts. Otherwise letting go of a button that was already held when the wait
  // began would bind it.
  if (!down) return;
  if (column == kPadColumn) {
    // B is bound here like any other button; it gives up the wait only in the key columns.
    TakePadButton(button);
  } else if (button == PadButton::B) {
    // The pad's cancel gives up waiting for a key; no pad button ever becomes a key.
    StopWaiting(Tr("Nothing changed."));
  }
}

OClipControl* AControlsWnd::OnMouseUp(int32_t mouseX, int32_t mouseY) {
  // The base goes first so that buttons get their release; the table is tried only if no control
  // took it.
  OClipControl* released = AFramedWnd::OnMouseUp(mouseX, mouseY);
  // A click on a button leaves the keys' focus where the keys put it.
  SetFocus(FocusedButton());
  if (released) return released;
  int32_t r = 0, c = 0;
  // The mouse comes in window coordinates, while CellAt measures from the screen's own corner.
  if (CellAt(mouseX - x, mouseY - y, &r, &c)) {
    InterfaceSounds.PlayEffect(kClickEffect);
    // A click during a wait drops that wait and starts a new one on the clicked cell, with nothing
    // bound in between.
    waiting = false;
    Pick(r, c);
    StartWaiting();
  }
  return released;
}

// A click on any button first gives up a wait. For the reset button, the message set here is
// replaced at once by that of ResetToDefaults. The base still gets every click.
void AControlsWnd::OnButtonClick(OClipControl* button) {
  if (button && waiting) StopWaiting(Tr("Nothing changed."));
  if (button && button == resetButton) ResetToDefaults();
  AFramedWnd::OnButtonClick(button);
}

void AControlsWnd::OnOk() {
  waiting = false;
  // The only place where the edited copy reaches the game.
  game.SetControls(bindings);
  Close(0);
}

// Closes with 1 and leaves the game's bindings untouched; the edited copy is simply dropped.
void AControlsWnd::OnCancel() {
  waiting = false;
  Close(1);
}

// Takes a point relative to the screen's corner. The right and bottom edges belong to no cell, and
// neither do the action labels. The two results are written only when a cell is hit.
bool AControlsWnd::CellAt(int32_t px, int32_t py, int32_t* cellRow, int32_t* cellColumn) {
  for (int32_t r = 0; r < kActionCount; ++r) {
    const int32_t top = layout::ControlsRowY(r);
    if (py < top || py >= top + layout::kControlsCellHeight) continue;
    for (int32_t c = 0; c < kColumns; ++c) {
      const int32_t left = layout::kControlsColumnX[c];
      if (px >= left && px < left + layout::kControlsColumnWidth) {
        *cellRow = r;
        *cellColumn = c;
        return true;
      }
    }
  }
  return false;
}

void AControlsWnd::MoveFocus(int32_t step) {
  // In C++ the remainder of a negative number is negative, so the count is added before the second
  // remainder. With four stops, a step back from 0 gives -1 % 4 = -1, then -1 + 4 = 3, the last
  // stop.
  FocusOn(static_cast<Focus>(((static_cast<int32_t>(focus) + step) % kFocusCount + kFocusCount) % kFocusCount));
}

// Null stands for the table, which has no button of its own; callers pass that on to SetFocus so
// that no button keeps the focus.
OClipButton* AControlsWnd::FocusedButton() const {
  switch (focus) {
    case Focus::Reset: return resetButton;
    case Focus::Ok: return okButton;
    case Focus::Cancel: return cancelButton;
    default: return nullptr;
  }
}

// Every change of focus goes through here, so that `focus`, the base's focused button and the
// table's ring agree.
void AControlsWnd::FocusOn(Focus target) {
  focus = target;
  // A button holds the screen's focus with its ring shown; the table's own ring marks its cell.
  SetFocus(FocusedButton());
  if (FocusedButton()) ShowFocusRing(true);
  Refresh();
}

OClipControl* AControlsWnd::OnMouseMove(int32_t mouseX, int32_t mouseY) {
  OClipControl* over = AFramedWnd::OnMouseMove(mouseX, mouseY);
  // The pointer leaving a button puts its picture back; the keyboard's focus stays shown all the same.
  if (OClipButton* focused = FocusedButton(); focused && focused != over) focused->SetFocus(true);
  return over;
}

void AControlsWnd::ShowMessage(const std::string& text) {
  // The box is put back to its full place and size each time, because the lines below shift x and
  // y by amounts that depend on the text. Without this, the shifts would add up from one message
  // to the next.
  messageText->ClearText();
  messageText->style = CellStyle(layout::kControlsTableColor, kTextColor, false);
  // Set before measuring, so that the measured width is that of the size drawn.
  messageText->style.pointSize = 10;
  messageText->width = layout::kControlsMessage.width;
  messageText->height = layout::kControlsMessage.height;
  messageText->x = layout::kControlsMessage.x;
  messageText->y = layout::kControlsMessage.y;
  // A line that fits is centred on its measured width; the wrapping layout pads its words and would sit left.
  OBitmap measure(1, 1);
  int32_t textWidth = 0, textHeight = 0;
  // If measuring fails, the text takes the wrapping layout too.
  const bool oneLine = measure.MeasureText(text, messageText->style, &textWidth, &textHeight) &&
                       textWidth <= layout::kControlsMessage.width;
  if (oneLine) messageText->x += (layout::kControlsMessage.width - textWidth) / 2;
  // The text is laid out before its penY is read below to centre it downwards.
  messageText->SetText(text, oneLine ? AClipText::kPlainLeft : AClipText::kCentre, 0);
  // One line or two, in the middle of the well.
  messageText->y += std::max(0, (layout::kControlsMessage.height - messageText->penY) / 2);
}

// Draws the whole table anew from `bindings`, the pick, `focus`, `waiting` and `message`, so
// callers set those first and then call this. Before Init has made the texts it does nothing,
// which lets the state be set earlier.
void AControlsWnd::Refresh() {
  if (!messageText) return;
  const bool tableFocused = focus == Focus::Table;
  for (int32_t r = 0; r < kActionCount; ++r) {
    const Binding& binding = bindings[static_cast<Action>(r)];
    AClipText* label = labels[static_cast<size_t>(r)];
    // The picked row is gold and bold only while the table has the focus; on a button, `row` is
    // kept but not shown.
    const bool picked = r == row && tableFocused;
    label->ClearText();
    label->style = CellStyle(layout::kControlsTableColor, picked ? kGoldColor : kTextColor, picked);
    label->width = layout::kControlsLabelWidth;
    label->height = layout::kControlsCellHeight - kTextInset;
    label->SetText(ActionLabel(static_cast<Action>(r)), AClipText::kPlainLeft, 0);
    for (int32_t c = 0; c < kColumns; ++c) {
      AClipText* cell = cells[static_cast<size_t>(r)][static_cast<size_t>(c)];
      std::string text = c == kPadColumn ? PadText(binding.pad) : KeyText(binding.keys[static_cast<size_t>(c)]);
      int32_t color = kTextColor;
      // The waiting cell shows the prompt in place of its binding, which is still unchanged in
      // `bindings`.
      if (waiting && r == row && c == column) {
        text = c == kPadColumn ? Tr("press a button") : Tr("press a key");
        color = kGoldColor;
      } else if (text.empty()) {
        text = "-";
        color = kDimColor;
      }
      cell->ClearText();
      cell->style = CellStyle(layout::kControlsCellColor, color, false);
      cell->width = layout::kControlsColumnWidth;
      cell->height = layout::kControlsCellHeight - kTextInset;
      cell->SetText(text, AClipText::kCentre, 0);
    }
  }
  ring->SetFrame(waiting ? kWaitingRingFrame : kRingFrame);
  ring->x = layout::kControlsColumnX[column] - layout::kControlsRingMargin;
  ring->y = layout::ControlsRowY(row) - layout::kControlsRingMargin;
  // Hidden while a button has the focus, so that only one ring is seen at a time.
  ring->visible = tableFocused;
  ShowMessage(message);
  if (picture) RedrawAll();
}
