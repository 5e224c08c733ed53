// Text entry: typing, editing keys, horizontal scrolling, focus by click and the shared caret blink.
#include "controls/clip_edit.h"

#include <algorithm>
#include <cstdlib>

#include "platform/platform.h"

int32_t OClipEdit::blinkClock = 0;

OClipEdit::OClipEdit() : textBitmap(std::make_unique<OBitmap>()), caretBitmap(std::make_unique<OBitmap>()) {}

void OClipEdit::AttachText() {
  areaWidth = width;
  areaHeight = height;
  caretShown = false;
  layers.push_back(textBitmap.get());
}

bool OClipEdit::Load(const std::string& path) {
  const bool loaded = OClip::Load(path);
  AttachText();
  return loaded;
}

void OClipEdit::CopyFrom(const OClip* other) {
  OClip::CopyFrom(other);
  AttachText();
}

bool OClipEdit::Printable(int32_t character) {
  return (character >= 32 && character < 127) || (character >= 160 && character <= 255);
}

void OClipEdit::ClampPositions() {
  const int32_t length = static_cast<int32_t>(text.size());
  caretPosition = std::clamp(caretPosition, 0, length);
  anchor = std::clamp(anchor, 0, length);
  scrollStart = std::clamp(scrollStart, 0, caretPosition);
}

int32_t OClipEdit::Measure(std::string_view shown) {
  if (shown.empty()) return 0;
  if (!textBitmap->HasPixels()) RenderText();
  int32_t w = 0, h = 0;
  return textBitmap->MeasureText(shown, style, &w, &h) ? w : 0;
}

int32_t OClipEdit::TextWidth() {
  ClampPositions();
  return Measure(std::string_view(text).substr(scrollStart, caretPosition - scrollStart));
}

void OClipEdit::RenderText() {
  ClampPositions();
  textBitmap->offsetX = leftMargin;
  textBitmap->offsetY = topMargin;
  textBitmap->Create(std::max(areaWidth - leftMargin, 1), std::max(areaHeight - topMargin, 1));
  TextStyle drawn = style;
  drawn.backColor = textBitmap->fillColor;
  const std::string_view shown = std::string_view(text).substr(scrollStart);
  textBitmap->DrawText(shown, 0, 0, drawn);
  // The selection inverted: its characters in the field's colour on a cell of the text's colour, over what the
  // plain text drew there. Its glyphs then fall under the colour key and show the field itself.
  const int32_t from = std::max(std::min(anchor, caretPosition), scrollStart);
  const int32_t to = std::max(anchor, caretPosition);
  if (to > from) {
    TextStyle inverted = drawn;
    inverted.textColor = textBitmap->fillColor;
    inverted.backColor = style.textColor;
    const int32_t left = Measure(shown.substr(0, static_cast<size_t>(from - scrollStart)));
    textBitmap->DrawText(shown.substr(static_cast<size_t>(from - scrollStart), static_cast<size_t>(to - from)),
                         left, 0, inverted);
  }
  // The field's colour around the glyphs is left out, whatever glyph reaches the corner.
  textBitmap->SetColorKey(textBitmap->fillColor);
}

bool OClipEdit::EraseSelection() {
  ClampPositions();
  if (!HasSelection()) return false;
  const int32_t from = std::min(anchor, caretPosition);
  text.erase(static_cast<size_t>(from), static_cast<size_t>(std::abs(anchor - caretPosition)));
  caretPosition = anchor = from;
  scrollStart = std::min(scrollStart, from);
  return true;
}

void OClipEdit::SelectAll() {
  anchor = 0;
  caretPosition = static_cast<int32_t>(text.size());
  ScrollToCaret();
  RenderText();
  PlaceCaret();
}

void OClipEdit::MoveCaret(int32_t position, bool extend) {
  caretPosition = position;
  if (!extend) anchor = position;
  ClampPositions();
  if (caretPosition < scrollStart) scrollStart = caretPosition;
  while (scrollStart < caretPosition && TextWidth() > AreaRoom()) ++scrollStart;
  RenderText();
  PlaceCaret();
}

void OClipEdit::PlaceCaret() {
  caretBitmap->Create(2, std::max(style.pointSize, 1), style.textColor);
  caretBitmap->colorKey = style.backColor;
  caretBitmap->offsetX = leftMargin + (text.empty() ? 0 : TextWidth());
  caretBitmap->offsetY = topMargin + 3;
}

void OClipEdit::ScrollToCaret() {
  scrollStart = 0;
  // Never past the caret: an area too narrow for one character still ends the search.
  while (scrollStart < caretPosition && TextWidth() > AreaRoom()) ++scrollStart;
  if (scrollStart > 0) --scrollStart;
}

void OClipEdit::Animate(int32_t elapsed) {
  if (!caretBitmap->HasPixels()) return;
  blinkClock += elapsed;
  if (blinkClock <= kBlinkMs) return;
  blinkClock = 0;
  // The visible phase is a bar of text colour; the other a bar of the field's background.
  if (caretBitmap->fillColor == style.backColor) {
    caretBitmap->fillColor = style.textColor;
    caretBitmap->colorKey = style.backColor;
  } else {
    caretBitmap->fillColor = style.backColor;
    caretBitmap->colorKey = style.textColor;
  }
  caretBitmap->Fill();
}

// The caret blinks on its own clock, whatever the frames do.
bool OClipEdit::Animates() const {
  return caretBitmap->HasPixels();
}

void OClipEdit::SetFocus(bool on) {
  focused = on;
  ShowRest();
  if (on) {
    if (!caretShown) layers.push_back(caretBitmap.get());
    caretShown = true;
    caretPosition = 0;
    anchor = 0;
    scrollStart = 0;
    // The caret stands before the first character, so the text is shown from its start too.
    RenderText();
    PlaceCaret();
  } else {
    if (caretShown) layers.pop_back();
    caretShown = false;
    // A selection is only seen with the focus.
    if (HasSelection()) {
      anchor = caretPosition;
      RenderText();
    }
  }
}

bool OClipEdit::OnMouseMove(int32_t x, int32_t y, bool leftButtonDown) {
  if (!leftButtonDown && visible && InsideClipBox(*this, x, y)) {
    hovered = true;
    if (subClips.size() > 2 && subClipIndex != 2) SetFrame(0, 2);
    return true;
  }
  hovered = false;
  ShowRest();
  return false;
}

bool OClipEdit::OnMouseDown(int32_t x, int32_t y) {
  if (visible && InsideClipBox(*this, x, y)) {
    SetFocus(true);
    hovered = true;
    SetFrame(0, subClips.size() >= 2 ? 1 : -1);
    return true;
  }
  SetFocus(false);
  SetFrame(0, -1);
  return false;
}

bool OClipEdit::OnMouseUp(int32_t x, int32_t y) {
  return OnMouseMove(x, y, false);
}

int32_t OClipEdit::OnKeyDown(int32_t key, int32_t modifiers) {
  ClampPositions();
  const int32_t length = static_cast<int32_t>(text.size());
  const bool shift = (modifiers & ModShift) != 0;
  if ((modifiers & ModCtrl) && !(modifiers & ModAlt)) {
    if (key != 'A') return 0;
    SelectAll();
    return 1;
  }
  switch (key) {
    case vk::Left:
    case vk::Right:
      if (HasSelection() && !shift) {
        // The selection gives way to a caret at its near end.
        MoveCaret(key == vk::Left ? std::min(anchor, caretPosition) : std::max(anchor, caretPosition), false);
      } else if (shift) {
        MoveCaret(caretPosition + (key == vk::Left ? -1 : 1), true);
      } else if (key == vk::Left) {
        if (caretPosition == 0) break;
        if (caretPosition == scrollStart) {
          --scrollStart;
          RenderText();
        }
        anchor = --caretPosition;
        PlaceCaret();
      } else {
        if (caretPosition >= length) break;
        if (TextWidth() > AreaRoom() && scrollStart < caretPosition) {
          ++scrollStart;
          RenderText();
        }
        anchor = ++caretPosition;
        PlaceCaret();
      }
      break;
    case vk::Delete:
      if (!EraseSelection()) {
        if (caretPosition >= length) break;
        text.erase(static_cast<size_t>(caretPosition), 1);
      }
      RenderText();
      PlaceCaret();
      break;
    case vk::Home:
      MoveCaret(0, shift);
      break;
    case vk::End:
      if (shift) {
        MoveCaret(length, true);
        break;
      }
      anchor = caretPosition = length;
      ScrollToCaret();
      RenderText();
      PlaceCaret();
      break;
    case vk::Space:
    case vk::Backspace:
      // They type (the character follows); the screen must not take them as well.
      break;
    default:
      return 0;
  }
  return 1;
}

void OClipEdit::OnChar(int32_t character, int32_t modifiers) {
  if ((modifiers & ModCtrl) && !(modifiers & ModAlt)) return;
  ClampPositions();
  character &= 0xFF;
  if (character == vk::Backspace) {
    if (EraseSelection()) {
      ScrollToCaret();
    } else if (!text.empty() && caretPosition > 0) {
      text.erase(static_cast<size_t>(caretPosition - 1), 1);
      anchor = --caretPosition;
      ScrollToCaret();
    }
  } else if (Printable(character)) {
    EraseSelection();
    if (static_cast<int32_t>(text.size()) < maxLength) {
      text.insert(text.begin() + caretPosition, static_cast<char>(character));
      anchor = ++caretPosition;
      if (TextWidth() > AreaRoom() && scrollStart < caretPosition) ++scrollStart;
    }
  }
  // Tab and Enter belong to the screen; refused characters change nothing. Every character redraws.
  RenderText();
  PlaceCaret();
}
