// Text entry: typing, editing keys, horizontal scrolling, focus by click and the shared caret blink.
#include "controls/clip_edit.h"

#include <algorithm>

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
  scrollStart = std::clamp(scrollStart, 0, caretPosition);
}

int32_t OClipEdit::TextWidth() {
  ClampPositions();
  if (caretPosition == scrollStart) return 0;
  if (!textBitmap->HasPixels()) RenderText();
  const std::string_view shown = std::string_view(text).substr(scrollStart, caretPosition - scrollStart);
  int32_t w = 0, h = 0;
  return textBitmap->MeasureText(shown, style, &w, &h) ? w : 0;
}

void OClipEdit::RenderText() {
  ClampPositions();
  textBitmap->offsetX = leftMargin;
  textBitmap->offsetY = topMargin;
  textBitmap->Create(std::max(areaWidth - leftMargin, 1), std::max(areaHeight - topMargin, 1));
  TextStyle drawn = style;
  drawn.backColor = textBitmap->fillColor;
  textBitmap->DrawText(std::string_view(text).substr(scrollStart), 0, 0, drawn);
  // The field's colour around the glyphs is left out, whatever glyph reaches the corner.
  textBitmap->SetColorKey(textBitmap->fillColor);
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
  if (on) {
    if (!caretShown) layers.push_back(caretBitmap.get());
    caretShown = true;
    caretPosition = 0;
    scrollStart = 0;
    // The caret stands before the first character, so the text is shown from its start too.
    RenderText();
    PlaceCaret();
  } else if (caretShown) {
    layers.pop_back();
    caretShown = false;
  }
}

bool OClipEdit::OnMouseMove(int32_t x, int32_t y, bool leftButtonDown) {
  if (!leftButtonDown && visible && InsideClipBox(*this, x, y)) {
    if (subClips.size() > 2 && subClipIndex != 2) SetFrame(0, 2);
    return true;
  }
  if (subClipIndex != 0) SetFrame(0, 0);
  return false;
}

bool OClipEdit::OnMouseDown(int32_t x, int32_t y) {
  if (visible && InsideClipBox(*this, x, y)) {
    SetFocus(true);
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

int32_t OClipEdit::OnKeyDown(int32_t key, int32_t) {
  ClampPositions();
  const int32_t length = static_cast<int32_t>(text.size());
  switch (key) {
    case vk::Left:
      if (caretPosition == 0) break;
      if (caretPosition == scrollStart) {
        --scrollStart;
        RenderText();
      }
      --caretPosition;
      PlaceCaret();
      break;
    case vk::Right:
      if (caretPosition >= length) break;
      if (TextWidth() > AreaRoom() && scrollStart < caretPosition) {
        ++scrollStart;
        RenderText();
      }
      ++caretPosition;
      PlaceCaret();
      break;
    case vk::Delete:
      if (caretPosition >= length) break;
      text.erase(static_cast<size_t>(caretPosition), 1);
      RenderText();
      break;
    case vk::Home:
      caretPosition = 0;
      scrollStart = 0;
      RenderText();
      PlaceCaret();
      break;
    case vk::End:
      caretPosition = length;
      ScrollToCaret();
      RenderText();
      PlaceCaret();
      break;
    default:
      break;
  }
  return 0;
}

void OClipEdit::OnChar(int32_t character, int32_t) {
  ClampPositions();
  character &= 0xFF;
  if (character == vk::Backspace) {
    if (!text.empty() && caretPosition > 0) {
      text.erase(static_cast<size_t>(caretPosition - 1), 1);
      --caretPosition;
      ScrollToCaret();
    }
  } else if (Printable(character) && static_cast<int32_t>(text.size()) < maxLength) {
    text.insert(text.begin() + caretPosition, static_cast<char>(character));
    ++caretPosition;
    if (TextWidth() > AreaRoom() && scrollStart < caretPosition) ++scrollStart;
  }
  // Tab and Enter belong to the screen; refused characters change nothing. Every character redraws.
  RenderText();
  PlaceCaret();
}
