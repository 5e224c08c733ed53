// Cutting a line short with an ellipsis and breaking a text into pages at its paragraphs and sentences.
#include "text/text_fit.h"

#include <algorithm>
#include <utility>

#include "persist/config.h"
#include "platform/utf8.h"

namespace {

int32_t Width(std::string_view text, const TextStyle& style) {
  OBitmap measure(1, 1);
  int32_t w = 0, h = 0;
  return measure.MeasureText(text, style, &w, &h) ? w : 0;
}

bool Blank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// The sentences (two spaces or more apart) or the words (one space or more) of a line: a run of spaces after a
// character separates two pieces and belongs to neither. Spaces at the start stay with the first piece, at the
// end with the last.
std::vector<std::string_view> Pieces(std::string_view line, size_t separatorRun) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (size_t i = 1; i < line.size();) {
    if (line[i] != ' ' || line[i - 1] == ' ') {
      ++i;
      continue;
    }
    const size_t runEnd = std::min(line.find_first_not_of(' ', i), line.size());
    if (runEnd - i >= separatorRun && runEnd < line.size()) {
      pieces.push_back(line.substr(start, i - start));
      start = runEnd;
    }
    i = runEnd;
  }
  pieces.push_back(line.substr(start));
  return pieces;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? "" : "\n") + lines[i];
  return text;
}

// Fills pages of the clip's size, style and mode, a paragraph (one line of the text) at a time.
class PageFiller {
 public:
  PageFiller(const AClipText& clip, int32_t layoutMode)
      : scratch(clip.style, 0, 0, clip.width, clip.height),
        style(clip.style),
        width(clip.width),
        height(clip.height),
        mode(layoutMode) {}

  void AddParagraph(std::string_view line) {
    if (lines.empty() && Blank(line)) return;  // no page starts with a blank line
    if (FitsWith(std::string(line))) {
      lines.emplace_back(line);
      return;
    }
    if (Blank(line)) {
      EndPage();
      return;
    }
    Place(Pieces(line, 2), false);
    if (!part.empty()) lines.push_back(std::move(part));
    part.clear();
  }

  std::vector<std::string> Finish() {
    EndPage();
    if (pages.empty()) pages.emplace_back();
    return std::move(pages);
  }

 private:
  // The page's lines with one more after them, laid out alone on the clip, stay on its first page.
  bool FitsWith(const std::string& last) {
    std::vector<std::string> trial = lines;
    trial.push_back(last);
    scratch.ClearText();
    scratch.style = style;
    scratch.width = width;
    scratch.height = height;
    scratch.SetText(Joined(trial), mode, -1);
    return scratch.lastPage == 0;
  }

  // The open paragraph takes as many pieces as the page has room for, with the spaces the text has between them;
  // the rest go on over the next pages. A sentence too long for a page of its own is broken between words, and a
  // word too long for one stands on its own, clipped by the layout.
  void Place(const std::vector<std::string_view>& pieces, bool words) {
    for (const std::string_view piece : pieces) {
      std::string longer = std::string(piece);
      if (!part.empty()) longer = part + std::string(partEnd, piece.data()) + longer;
      if (FitsWith(longer)) {
        part = std::move(longer);
        partEnd = piece.data() + piece.size();
        continue;
      }
      if (!part.empty()) lines.push_back(std::move(part));
      part.clear();
      EndPage();
      if (words || FitsWith(std::string(piece))) {
        part = piece;
        partEnd = piece.data() + piece.size();
      } else {
        Place(Pieces(piece, 1), true);
      }
    }
  }

  void EndPage() {
    // Blank lines at the foot of a page would only push the text's end down.
    while (!lines.empty() && Blank(lines.back())) lines.pop_back();
    if (!lines.empty()) pages.push_back(Joined(lines));
    lines.clear();
  }

  AClipText scratch;
  TextStyle style;
  int32_t width, height;
  int32_t mode;
  std::vector<std::string> lines;  // of the page being filled
  std::string part;                // of the paragraph being placed, on the page being filled
  const char* partEnd = nullptr;   // where the part ends in the text
  std::vector<std::string> pages;
};

}  // namespace

std::string FitWithEllipsis(std::string_view text, const TextStyle& style, int32_t width) {
  if (Width(text, style) <= width) return std::string(text);
  const std::string ellipsis = OBitmap::FontHas("\u2026", style) ? "\u2026" : "...";
  // Character boundaries from the start; the longest start that fits with the ellipsis wins.
  std::vector<size_t> ends;
  for (size_t at = 0; at < text.size();) {
    NextUtf8Character(text, &at);
    ends.push_back(at);
  }
  size_t low = 0, high = ends.size();  // ends[low - 1] fits (none when 0); ends[high] does not
  while (low < high) {
    const size_t middle = (low + high + 1) / 2;
    const std::string_view start = text.substr(0, ends[middle - 1]);
    if (Width(std::string(start) + ellipsis, style) <= width) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  std::string_view kept = text.substr(0, low == 0 ? 0 : ends[low - 1]);
  while (!kept.empty() && kept.back() == ' ') kept.remove_suffix(1);
  return std::string(kept) + ellipsis;
}

std::vector<std::string> WrapLines(std::string_view text, const TextStyle& style, int32_t width) {
  std::vector<std::string> lines;
  std::string line;
  for (const std::string_view word : SplitText(text, ' ')) {
    if (word.empty()) continue;
    const std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (line.empty() || Width(longer, style) <= width) {
      line = longer;
    } else {
      lines.push_back(std::move(line));
      line = word;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> SplitIntoPages(const AClipText& clip, std::string_view text, int32_t mode) {
  PageFiller filler(clip, mode);
  for (const std::string_view line : SplitText(text, '\n')) filler.AddParagraph(line);
  return filler.Finish();
}
