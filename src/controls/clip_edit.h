// The one-line text entry: a button clip with the typed text and a blinking caret drawn over its frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "controls/clip_controls.h"
#include "gfx/bitmap.h"

// Layers: 0 the frame (sub-clip 0 normal, 1 pressed, 2 hover, 3 focused with its ring), 1 the text, 2 the caret
// while focused. The selection, between the anchor and the caret, is drawn inverted: typing replaces it.
class OClipEdit : public OClipButton {
 public:
  OClipEdit();

  bool Load(const std::string& path) override;
  void CopyFrom(const OClip* other) override;
  void Animate(int32_t elapsed) override;
  bool Animates() const override;
  bool OnMouseMove(int32_t x, int32_t y, bool leftButtonDown) override;
  bool OnMouseDown(int32_t x, int32_t y) override;
  bool OnMouseUp(int32_t x, int32_t y) override;
  // Uses the caret and selection keys (Left, Right, Home, End, with Shift to select; Ctrl+A all; Delete) and
  // Space, which types.
  int32_t OnKeyDown(int32_t key, int32_t modifiers) override;
  // Characters typed with Ctrl held are commands, not text.
  void OnChar(int32_t character, int32_t modifiers) override;
  void SetFocus(bool on) override;
  // Typed into, never pressed: Enter stays with the screen.
  bool Pressable() const override { return false; }
  // Walked into with the keys: the whole text is selected, so typing replaces it.
  void OnFocusByKey() override { SelectAll(); }

  // Selects the whole text, the caret at its end.
  void SelectAll();
  bool HasSelection() const { return anchor != caretPosition; }

  // Draws the visible part of the text; call after changing text, style or limits.
  void RenderText();
  void PlaceCaret();
  // Width of the characters from scrollStart up to the caret.
  int32_t TextWidth();

  // Printable characters of the game's 8-bit set: ASCII and the Latin-1 letters and signs.
  static bool Printable(int32_t character);

  std::string text;
  int32_t caretPosition = 0;
  int32_t anchor = 0;  // the other end of the selection; at the caret when nothing is selected
  int32_t maxLength = 255;
  int32_t leftMargin = 0, topMargin = 0;
  int32_t areaWidth = 1, areaHeight = 1;  // right and bottom limits of the text, from the clip's corner
  TextStyle style;                        // set by the screen that makes the entry
  // Not frames: the layers show them, and the clip's own cleanup deletes only frames.
  std::unique_ptr<OBitmap> textBitmap;  // its fill colour is the field's colour the glyph edges blend into
  std::unique_ptr<OBitmap> caretBitmap;
  bool caretShown = false;
  int32_t scrollStart = 0;

 private:
  static constexpr int32_t kBlinkMs = 300;
  // One clock for every entry, so entries focused in turn blink in step.
  static int32_t blinkClock;

  void AttachText();
  // Keeps the caret, the anchor and the scroll inside the text, whatever was set from outside.
  void ClampPositions();
  // Takes the selected characters out, the caret where they began; false when nothing was selected.
  bool EraseSelection();
  // The caret to a new place; with `extend` the anchor stays, so the selection grows or shrinks.
  void MoveCaret(int32_t position, bool extend);
  int32_t Measure(std::string_view shown);
  // The scroll that shows the caret's character: from the start, as far as the area needs, then one back.
  void ScrollToCaret();
  int32_t AreaRoom() const { return areaWidth - leftMargin; }
};
