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
  struct VisualLine;
  void PlainLine(Layout& layout, std::string_view line);
  // A paragraph, ending in its line feed, as visual lines: each measured, placed, then drawn.
  void FormattedLine(Layout& layout, std::string_view line);
  // The words from `start` that fit on one line. Alignment markup among them holds from this line on; the
  // style and the shadow are left as the line started, for drawing it.
  VisualLine MeasureVisualLine(Layout& layout, std::string_view line, size_t start);
  // Breaks the page if the line does not fit and puts the pen at the line's left end; returns the gap to
  // leave between its words.
  int32_t StartVisualLine(Layout& layout, const VisualLine& visual, bool paragraphEnd, int32_t spaceW);
  // Sets the words back from the right end, each in the style the markup before it left.
  void DrawRightAligned(Layout& layout, std::string_view words, bool paragraphEnd, int32_t spaceW);
  void DrawFromLeft(Layout& layout, std::string_view words, bool paragraphEnd, int32_t gap);
  // True when the word is a markup word; its effect is applied. Sets *lineBreak for "~newline".
  bool ApplyMarkup(std::string_view word, int32_t* mode, bool* lineBreak);
  // Markup met while a measured line is drawn: the alignment was taken already, and the paragraph's last word,
  // written against the line feed, is text even when it reads as a markup word.
  bool ApplyLineMarkup(std::string_view word, bool paragraphLast, bool* lineBreak);
  // Draws when the page being laid out is the one shown.
  void Draw(const Layout& layout, std::string_view text, int32_t x, int32_t y, const TextStyle& textStyle,
            bool withShadow);
  void NextPage(Layout& layout);
};
