// Fuzzes the formatted-text layout (every mode, page and size) and the text entry's editing with arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "controls/clip_edit.h"
#include "text/clip_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const int32_t mode = data[0] % 6;
  const int32_t page = data[1] % 4;
  const int32_t width = data[2] - 8;   // also too narrow for anything, or negative
  const int32_t height = data[3] - 8;
  const std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);

  AClipText clip(0, 0, width, height);
  clip.ClearText();
  clip.width = width;
  clip.height = height;
  clip.SetText(text, mode, page);
  clip.SetText(text, mode, page);  // going on below the first text

  // The same bytes as keys and characters typed into a small entry.
  OClipEdit edit;
  OClip frame;
  auto* picture = new OBitmap;
  picture->Create(40 + data[2] % 64, 20);
  frame.AddFrame(picture);
  edit.CopyFrom(&frame);
  edit.maxLength = data[3] % 20;
  edit.leftMargin = data[0] % 30;
  edit.SetFocus(true);
  for (uint8_t c : text) {
    if (c >= 0xF0) {
      edit.OnKeyDown(35 + c % 12, 0);  // End, Home, arrows, Insert, Delete
    } else {
      edit.OnChar(c, 0);
    }
  }
  edit.caretPosition = data[1];
  edit.OnKeyDown(39, 0);
  return 0;
}
