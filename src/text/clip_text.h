// A clip whose picture is text it lays out itself: markup words, wrapping, alignment, pages and drop shadows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gfx/bitmap.h"
#include "gfx/clip.h"

class AClipText : public OClip {
 public:
  // Layout modes of SetText.
  static constexpr int32_t kLeft = 0;
  static constexpr int32_t kJustify = 1;
  static constexpr int32_t kCentre = 2;
  static constexpr int32_t kPlainLeft = 3;
  static constexpr int32_t kRight = 4;
  static constexpr int32_t kPlainRight = 5;

  // Dark green bold italic Times on white.
  static TextStyle DefaultStyle();

  // The picture is (width + 5) x (height + 5) in backColour and starts empty; the text is not drawn yet.
  AClipText(double x, double y, int32_t width, int32_t height, std::string_view text = {});
  AClipText(const TextStyle& style, double x, double y, int32_t width, int32_t height, std::string_view text = {});
  ~AClipText() override;

  // Drops the picture and the pen; set size, style and shadow afterwards, then SetText.
  void ClearText();
  // Lays the text out and draws what falls on `page`. Without ClearText the text goes on where the last one ended.
  void SetText(std::string_view text, int32_t mode, int32_t page);

  TextStyle style;
  bool shadow = false;
  int32_t penX = 0;        // left start of the lines; after a layout, where the text ended
  int32_t penY = 0;        // where the next line starts
  int32_t lastPage = 0;    // page breaks made so far
  int32_t layoutPage = 0;  // page being laid out

 private:
  struct Layout;
  void PlainLine(Layout& layout, std::string_view line);
  void FormattedLine(Layout& layout, std::string_view line);
  // True when the word is a markup word; its effect is applied. Sets *lineBreak for "~newline".
  bool ApplyMarkup(std::string_view word, int32_t* mode, bool* lineBreak);
  void Draw(OBitmap* picture, std::string_view text, int32_t x, int32_t y, const Layout& layout);
  int32_t Width(OBitmap* picture, std::string_view text);
  void NextPage(Layout& layout);
};
