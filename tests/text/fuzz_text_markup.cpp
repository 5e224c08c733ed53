// Fuzzes the formatted text's markup: each input byte becomes a markup word, a near miss of one, an ordinary word,
// a tab, a line feed or an extra space. Laying the text out must not depend on the page drawn, and a page past
// the last one stays blank, whatever the style, size and mode.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "text/clip_text.h"

namespace {

const char* const kTokens[] = {"~bold",    "~italic", "~underline", "~normal", "~shadow", "~left",  "~justify",
                               "~center",  "~right",  "~newline",   "\n",      "\t",      "",       "~",
                               "~Bold",    "~boldx",  "~bold\n",    "~newline\n", "~shadow~shadow", "\xc3\xa9t\xc3\xa9"};
constexpr size_t kTokenCount = sizeof kTokens / sizeof kTokens[0];
const char* const kFaces[] = {"Times New Roman", "Arial"};
constexpr int32_t kSizes[] = {8, 12, 14, 26};

struct Result {
  int32_t lastPage, layoutPage, penX, penY;
  bool operator!=(const Result& o) const {
    return lastPage != o.lastPage || layoutPage != o.layoutPage || penX != o.penX || penY != o.penY;
  }
};

[[noreturn]] void Fault(const char* what, const std::string& text, int32_t page) {
  std::fprintf(stderr, "%s (page %d) for the text:\n%s\n", what, page, text.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const int32_t mode = data[0] % 6;
  const int32_t width = 1 + data[1] * 2;
  const int32_t height = 1 + data[2] * 2;
  TextStyle style = AClipText::DefaultStyle();
  style.styleFlags = data[3] & 7;
  style.pointSize = kSizes[(data[3] >> 4) & 3];
  style.faceName = kFaces[(data[3] >> 6) & 1];
  const bool shadow = (data[3] & 8) != 0;

  std::string text;
  for (size_t i = 4; i < size; ++i) {
    if (i > 4) text += ' ';
    const uint8_t b = data[i];
    if (b < 2 * kTokenCount) {
      text += kTokens[b % kTokenCount];
    } else {
      // An ordinary word of one to seven letters.
      text.append(1 + b % 7, static_cast<char>('a' + b % 26));
    }
  }

  AClipText clip(style, 0, 0, width, height);
  auto layOut = [&](int32_t page) {
    clip.ClearText();
    clip.width = width;
    clip.height = height;
    clip.style = style;
    clip.shadow = shadow;
    clip.SetText(text, mode, page);
    return Result{clip.lastPage, clip.layoutPage, clip.penX, clip.penY};
  };
  const Result first = layOut(0);
  if (first.lastPage != first.layoutPage) Fault("the page counters differ", text, 0);
  for (const int32_t page : {1, first.lastPage, first.lastPage + 1}) {
    if (layOut(page) != first) Fault("the layout depends on the page drawn", text, page);
  }
  // The last layout drew the page after the last: nothing but the background.
  const OBitmap* picture = clip.frames.empty() ? nullptr : clip.frames.back();
  if (picture == nullptr) Fault("the clip has no picture", text, first.lastPage + 1);
  for (int32_t y = 0; y < picture->Height(); ++y) {
    for (int32_t x = 0; x < picture->Width(); ++x) {
      if (picture->Pixel(x, y) != style.backColor) Fault("a page past the last shows text", text, first.lastPage + 1);
    }
  }
  return 0;
}
