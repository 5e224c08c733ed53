// Formatted text: words measured into visual lines, aligned, split into pages and drawn with optional shadows.
#include "text/clip_text.h"

#include <algorithm>
#include <vector>

namespace {

// Lines of a page break sit this much narrower than the first page's.
constexpr int32_t kLaterPageInset = 10;
// Extra room a word takes beside its measured width while a line is filled.
constexpr int32_t kWordPadding = 2;
constexpr int32_t kShadowOffset = 2;

int32_t TextWidth(OBitmap* picture, std::string_view text, const TextStyle& style) {
  int32_t w = 0, h = 0;
  return picture->MeasureText(text, style, &w, &h) ? w : 0;
}

// The room a word takes while a line is filled: its width, a space and some padding; an empty word a space's.
int32_t WordRoom(OBitmap* picture, std::string_view word, const TextStyle& style) {
  const int32_t spaceW = TextWidth(picture, " ", style);
  // The line feed ending the paragraph's last word takes no room.
  int32_t w = TextWidth(picture, word.substr(0, word.find('\n')), style);
  if (w != 0) w += spaceW + kWordPadding;
  return std::max(w, spaceW + kWordPadding);
}

// The shadow first, then the text over it without its cell, which would cover the shadow.
void DrawShadowed(OBitmap* picture, std::string_view text, int32_t x, int32_t y, const TextStyle& style) {
  TextStyle shadowStyle = style;
  shadowStyle.textColor = 0x000000;
  picture->DrawText(text, x + kShadowOffset, y + kShadowOffset, shadowStyle);
  int32_t w = 0, h = 0;
  if (!picture->MeasureText(text, style, &w, &h)) return;
  OBitmap word;
  if (!word.Create(w + 5, h + 5, style.backColor)) return;
  word.DrawText(text, 0, 0, style);
  word.SetColorKey(style.backColor);
  picture->Blit(&word, x, y);
}

}  // namespace

struct AClipText::Layout {
  OBitmap* picture = nullptr;
  int32_t mode = 0;
  int32_t page = 0;
  int32_t availW = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t lineHeight = 0;
  bool stop = false;
};

// The words of a paragraph that fit side by side on one line.
struct AClipText::VisualLine {
  size_t end = 0;     // where the next visual line starts in the paragraph
  int32_t width = 0;  // the room the words take, padding included
  int32_t gaps = 0;   // the spaces between them that justification widens
};

TextStyle AClipText::DefaultStyle() {
  TextStyle s;
  s.textColor = 0x004129;
  s.backColor = 0xFFFFFF;
  s.styleFlags = TextStyle::kBold | TextStyle::kItalic;
  s.pointSize = 14;
  s.faceName = "Times New Roman";
  return s;
}

AClipText::AClipText(double clipX, double clipY, int32_t clipWidth, int32_t clipHeight, std::string_view text)
    : AClipText(DefaultStyle(), clipX, clipY, clipWidth, clipHeight, text) {}

AClipText::AClipText(const TextStyle& textStyle, double clipX, double clipY, int32_t clipWidth, int32_t clipHeight,
                     std::string_view)
    : style(textStyle) {
  x = clipX;
  y = clipY;
  width = clipWidth;
  height = clipHeight;
  auto* picture = new OBitmap;
  picture->Create(clipWidth + 5, clipHeight + 5, style.backColor);
  AddFrame(picture);
  stopped = true;
}

AClipText::~AClipText() = default;

void AClipText::ClearText() {
  Clear();
  penX = penY = lastPage = layoutPage = 0;
}

void AClipText::NextPage(Layout& layout) {
  ++lastPage;
  ++layoutPage;
  layout.y = 0;
  layout.x = penX;
  penY = 0;
}

bool AClipText::ApplyMarkup(std::string_view word, int32_t* mode, bool* lineBreak) {
  struct Command {
    std::string_view word;
    int32_t setFlags;     // -1: none
    int32_t clearFlags;   // all flags off first
    int32_t newMode;      // -1: none
  };
  static constexpr Command kCommands[] = {
      {"~bold", TextStyle::kBold, 0, -1},       {"~italic", TextStyle::kItalic, 0, -1},
      {"~underline", TextStyle::kUnderline, 0, -1}, {"~normal", 0, 1, -1},
      {"~left", -1, 0, kLeft},                  {"~justify", -1, 0, kJustify},
      {"~center", -1, 0, kCentre},              {"~right", -1, 0, kRight},
  };
  *lineBreak = false;
  if (word.empty() || word[0] != '~') return false;
  if (word == "~shadow") {
    shadow = !shadow;
    return true;
  }
  if (word == "~newline") {
    *lineBreak = true;
    return true;
  }
  for (const Command& c : kCommands) {
    if (word != c.word) continue;
    if (c.clearFlags) style.styleFlags = 0;
    if (c.setFlags > 0) style.styleFlags |= c.setFlags;
    if (c.newMode >= 0 && mode) *mode = c.newMode;
    return true;
  }
  return false;
}

bool AClipText::ApplyLineMarkup(std::string_view word, bool paragraphLast, bool* lineBreak) {
  *lineBreak = false;
  return !paragraphLast && ApplyMarkup(word, nullptr, lineBreak);
}

void AClipText::Draw(const Layout& layout, std::string_view text, int32_t drawX, int32_t drawY,
                     const TextStyle& textStyle, bool withShadow) {
  if (layoutPage != layout.page) return;
  if (withShadow) {
    DrawShadowed(layout.picture, text, drawX, drawY, textStyle);
  } else {
    layout.picture->DrawText(text, drawX, drawY, textStyle);
  }
}

void AClipText::SetText(std::string_view text, int32_t mode, int32_t page) {
  visible = true;
  Layout layout;
  layout.mode = mode;
  layout.page = page;
  layout.availW = width - penX;
  layout.x = penX;
  layout.y = penY;
  if (frames.empty()) {
    // A layout after ClearText keeps the size the caller set, so repeated layouts do not grow the clip.
    const int32_t keepWidth = width, keepHeight = height;
    auto* fresh = new OBitmap;
    fresh->Create(width + 5, height, style.backColor);
    AddFrame(fresh);
    width = keepWidth;
    height = keepHeight;
  }
  layout.picture = frames.back();
  if (penY == 0) {
    layout.picture->fillColor = style.backColor;
    layout.picture->Fill();
  }
  int32_t textWidth = 0;
  // Without a face or a picture nothing can be placed: the picture stays empty.
  if (layout.picture->MeasureText(text, style, &textWidth, &layout.lineHeight) && layout.lineHeight > 0) {
    std::string whole(text);
    whole += '\n';
    std::string_view rest = whole;
    while (!rest.empty() && !layout.stop) {
      const size_t end = rest.find('\n') + 1;
      const std::string_view line = rest.substr(0, end);
      rest.remove_prefix(end);
      if (layout.mode == kPlainLeft || layout.mode == kPlainRight) {
        PlainLine(layout, line);
      } else {
        FormattedLine(layout, line);
      }
    }
  }
  penX = layout.x;
  penY = layout.y;
  SetColorKeyAll(style.backColor);
}

void AClipText::PlainLine(Layout& layout, std::string_view line) {
  if (layoutPage == layout.page) {
    line.remove_suffix(1);
    const int32_t w = TextWidth(layout.picture, line, style);
    const int32_t left = layout.mode == kPlainLeft ? 0 : std::max(layout.availW - w, 0);
    Draw(layout, line, left, layout.y, style, shadow);
  }
  layout.y += layout.lineHeight;
  if (layout.y >= height) {
    NextPage(layout);
    layout.stop = true;
  }
}

void AClipText::FormattedLine(Layout& layout, std::string_view line) {
  for (size_t start = 0; start < line.size();) {
    const VisualLine visual = MeasureVisualLine(layout, line, start);
    std::string_view words = line.substr(start, visual.end - start);
    // The paragraph's last visual line is set with plain spaces and without its line feed.
    const bool paragraphEnd = visual.end == line.size() && !words.empty() && words.back() == '\n';
    if (paragraphEnd) words.remove_suffix(1);
    const int32_t spaceW = TextWidth(layout.picture, " ", style);
    const int32_t gap = StartVisualLine(layout, visual, paragraphEnd, spaceW);
    if (layout.mode == kRight) {
      DrawRightAligned(layout, words, paragraphEnd, spaceW);
    } else {
      DrawFromLeft(layout, words, paragraphEnd, gap);
    }
    start = visual.end;
    layout.y += layout.lineHeight;
  }
}

AClipText::VisualLine AClipText::MeasureVisualLine(Layout& layout, std::string_view line, size_t start) {
  // Markup takes effect from where it stands, so the style the line starts with is put back for drawing it.
  const TextStyle lineStyle = style;
  const bool lineShadow = shadow;
  VisualLine visual;
  int32_t words = 0;
  size_t next = start;
  for (;;) {
    const size_t end = std::min(line.find(' ', next), line.size());
    const std::string_view word = line.substr(next, end - next);
    bool lineBreak = false;
    if (ApplyMarkup(word, &layout.mode, &lineBreak)) {
      if (lineBreak) visual.width = 0;
      next = std::min(end + 1, line.size());
      if (next == line.size()) break;
      continue;
    }
    const int32_t w = WordRoom(layout.picture, word, style);
    visual.width += w;
    if (visual.width >= layout.availW && words > 0) {
      // This word begins the next visual line.
      visual.width -= w;
      --visual.gaps;
      break;
    }
    ++words;
    if (end >= line.size()) {
      next = line.size();
      break;
    }
    next = end + 1;
    // A lone word wider than the line stands on its own line.
    if (visual.width >= layout.availW) break;
    ++visual.gaps;
  }
  style = lineStyle;
  shadow = lineShadow;
  visual.end = next;
  return visual;
}

int32_t AClipText::StartVisualLine(Layout& layout, const VisualLine& visual, bool paragraphEnd, int32_t spaceW) {
  // Justified gaps share out the room the line left where it was measured, before any page break.
  const int32_t justifiedGap = (layout.availW - visual.width) / std::max(visual.gaps, 1) + spaceW;
  layout.x = penX;
  if (layout.y + layout.lineHeight >= height) {
    NextPage(layout);
    layout.availW = width - kLaterPageInset - penX;
  }
  if (layout.mode == kCentre) layout.x = (layout.availW - visual.width) / 2;
  return layout.mode == kJustify && !paragraphEnd ? justifiedGap : spaceW;
}

void AClipText::DrawRightAligned(Layout& layout, std::string_view words, bool paragraphEnd, int32_t spaceW) {
  struct Placed {
    std::string_view word;
    TextStyle style;
    bool shadow;
  };
  std::vector<Placed> placed;
  for (size_t pos = 0; pos < words.size();) {
    const size_t end = std::min(words.find(' ', pos), words.size());
    const std::string_view word = words.substr(pos, end - pos);
    bool lineBreak = false;
    if (!ApplyLineMarkup(word, paragraphEnd && end == words.size(), &lineBreak) && !word.empty()) {
      placed.push_back({word, style, shadow});
    }
    pos = end + 1;
  }
  int32_t right = layout.availW;
  for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
    right -= TextWidth(layout.picture, it->word, it->style) + spaceW;
    Draw(layout, it->word, right, layout.y, it->style, it->shadow);
  }
  layout.x = layout.availW;
}

void AClipText::DrawFromLeft(Layout& layout, std::string_view words, bool paragraphEnd, int32_t gap) {
  for (size_t pos = 0; pos < words.size();) {
    const size_t end = std::min(words.find(' ', pos), words.size());
    const std::string_view word = words.substr(pos, end - pos);
    bool lineBreak = false;
    if (ApplyLineMarkup(word, paragraphEnd && end == words.size(), &lineBreak)) {
      if (lineBreak) {
        layout.x = penX;
        layout.y += layout.lineHeight;
      }
      // The space after a markup word still counts as one gap.
      pos = end;
      continue;
    }
    if (word == "\t") {
      layout.x += 4 * gap;
    } else if (word.empty()) {
      layout.x += gap;
    } else {
      Draw(layout, word, layout.x, layout.y, style, shadow);
      layout.x += TextWidth(layout.picture, word, style) + gap;
    }
    pos = end + 1;
  }
}
