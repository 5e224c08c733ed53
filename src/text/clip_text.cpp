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

TextStyle AClipText::DefaultStyle() {
  TextStyle s;
  s.textColour = 0x004129;
  s.backColour = 0xFFFFFF;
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
  picture->Create(clipWidth + 5, clipHeight + 5, style.backColour);
  AddFrame(picture);
  stopped = true;
}

AClipText::~AClipText() = default;

void AClipText::ClearText() {
  Clear();
  penX = penY = lastPage = layoutPage = 0;
}

int32_t AClipText::Width(OBitmap* picture, std::string_view text) {
  int32_t w = 0, h = 0;
  return picture->MeasureText(text, &w, &h) ? w : 0;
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

void AClipText::Draw(OBitmap* picture, std::string_view text, int32_t drawX, int32_t drawY, const Layout& layout) {
  if (layoutPage != layout.page) return;
  if (!shadow) {
    currentTextStyle = style;
    picture->DrawText(text, drawX, drawY);
    return;
  }
  currentTextStyle = style;
  currentTextStyle.textColour = 0x000000;
  picture->DrawText(text, drawX + kShadowOffset, drawY + kShadowOffset);
  currentTextStyle = style;
  int32_t w = 0, h = 0;
  if (!picture->MeasureText(text, &w, &h)) return;
  // The text's own cell would cover the shadow: draw it apart and leave its background out.
  OBitmap word;
  if (!word.Create(w + 5, h + 5, style.backColour)) return;
  word.DrawText(text, 0, 0);
  word.SetColourKey(style.backColour);
  picture->Blit(&word, drawX, drawY);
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
    fresh->Create(width + 5, height, style.backColour);
    AddFrame(fresh);
    width = keepWidth;
    height = keepHeight;
  }
  layout.picture = frames.back();
  if (penY == 0) {
    layout.picture->fillColour = style.backColour;
    layout.picture->Fill();
  }
  currentTextStyle = style;
  int32_t textWidth = 0;
  // Without a face or a picture nothing can be placed: the picture stays empty.
  if (layout.picture->MeasureText(text, &textWidth, &layout.lineHeight) && layout.lineHeight > 0) {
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
  SetColourKeyAll(style.backColour);
}

void AClipText::PlainLine(Layout& layout, std::string_view line) {
  if (layoutPage == layout.page) {
    line.remove_suffix(1);
    currentTextStyle = style;
    const int32_t w = Width(layout.picture, line);
    const int32_t left = layout.mode == kPlainLeft ? 0 : std::max(layout.availW - w, 0);
    Draw(layout.picture, line, left, layout.y, layout);
  }
  layout.y += layout.lineHeight;
  if (layout.y >= height) {
    NextPage(layout);
    layout.stop = true;
  }
}

void AClipText::FormattedLine(Layout& layout, std::string_view line) {
  OBitmap* picture = layout.picture;
  size_t start = 0;
  while (start < line.size()) {
    // Measuring: as many words as fit. The style the visual line starts with is kept for drawing, so markup
    // takes effect from where it stands.
    const TextStyle lineStyle = style;
    const bool lineShadow = shadow;
    int32_t lineW = 0, gaps = 0, words = 0;
    size_t next = start;
    for (;;) {
      currentTextStyle = style;
      const int32_t spaceW = Width(picture, " ");
      const size_t end = std::min(line.find(' ', next), line.size());
      const std::string_view word = line.substr(next, end - next);
      bool lineBreak = false;
      if (ApplyMarkup(word, &layout.mode, &lineBreak)) {
        if (lineBreak) lineW = 0;
        next = std::min(end + 1, line.size());
        if (next == line.size()) break;
        continue;
      }
      // The line feed ending the paragraph's last word takes no room.
      int32_t w = Width(picture, word.substr(0, word.find('\n')));
      if (w != 0) w += spaceW + kWordPadding;
      w = std::max(w, spaceW + kWordPadding);
      lineW += w;
      if (lineW >= layout.availW && words > 0) {
        // This word begins the next visual line.
        lineW -= w;
        --gaps;
        break;
      }
      ++words;
      if (end >= line.size()) {
        next = line.size();
        break;
      }
      next = end + 1;
      // A lone word wider than the line stands on its own line.
      if (lineW >= layout.availW) break;
      ++gaps;
    }
    style = lineStyle;
    shadow = lineShadow;

    currentTextStyle = style;
    const int32_t spaceW = Width(picture, " ");
    int32_t gap = (layout.availW - lineW) / std::max(gaps, 1) + spaceW;
    layout.x = penX;
    if (layout.y + layout.lineHeight >= height) {
      NextPage(layout);
      layout.availW = width - kLaterPageInset - penX;
    }
    if (layout.mode == kCentre) {
      layout.x = (layout.availW - lineW) / 2;
      gap = spaceW;
    } else if (layout.mode != kJustify) {
      gap = spaceW;
    }
    std::string_view visual = line.substr(start, next - start);
    // The paragraph's last visual line is set with plain spaces and without its line feed; its last word,
    // written against the line feed, is text even when it reads as a markup word.
    const bool paragraphEnd = next == line.size() && !visual.empty() && visual.back() == '\n';
    if (paragraphEnd) {
      visual.remove_suffix(1);
      gap = spaceW;
    }
    auto isMarkup = [&](std::string_view word, size_t end, bool* lineBreak) {
      return !(paragraphEnd && end == visual.size()) && ApplyMarkup(word, nullptr, lineBreak);
    };

    if (layout.mode == kRight) {
      struct Placed {
        std::string_view word;
        TextStyle style;
        bool shadow;
      };
      std::vector<Placed> placed;
      bool lineBreak = false;
      for (size_t pos = 0; pos < visual.size();) {
        const size_t end = std::min(visual.find(' ', pos), visual.size());
        const std::string_view word = visual.substr(pos, end - pos);
        if (!isMarkup(word, end, &lineBreak) && !word.empty()) placed.push_back({word, style, shadow});
        pos = end + 1;
      }
      const TextStyle after = style;
      const bool afterShadow = shadow;
      int32_t right = layout.availW;
      for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        style = it->style;
        shadow = it->shadow;
        currentTextStyle = style;
        right -= Width(picture, it->word) + spaceW;
        Draw(picture, it->word, right, layout.y, layout);
      }
      style = after;
      shadow = afterShadow;
      layout.x = layout.availW;
    } else {
      for (size_t pos = 0; pos < visual.size();) {
        const size_t end = std::min(visual.find(' ', pos), visual.size());
        const std::string_view word = visual.substr(pos, end - pos);
        bool lineBreak = false;
        if (isMarkup(word, end, &lineBreak)) {
          if (lineBreak) {
            layout.x = penX;
            layout.y += layout.lineHeight;
          }
          // The space after a markup word still counts as one gap.
          pos = end;
          continue;
        }
        currentTextStyle = style;
        if (word == "\t") {
          layout.x += 4 * gap;
        } else if (word.empty()) {
          layout.x += gap;
        } else {
          Draw(picture, word, layout.x, layout.y, layout);
          layout.x += Width(picture, word) + gap;
        }
        pos = end + 1;
      }
    }
    start = next;
    layout.y += layout.lineHeight;
  }
}
