// Fitting text into the room it has: a line cut short with an ellipsis, a long text broken into pages between
// paragraphs and sentences.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/bitmap.h"
#include "text/clip_text.h"

// The text as it fits on one line of `width` pixels in the style: whole when it fits, otherwise the longest start
// that fits with an ellipsis after it ("…", or "..." where the font has no such character), cut between two
// characters and without the spaces before the cut. Nothing but the ellipsis when not even one character fits.
std::string FitWithEllipsis(std::string_view text, const TextStyle& style, int32_t width);

// The text as lines of at most `width` pixels in the style, broken between words (at single spaces); a word wider
// than the line stands on a line of its own.
std::vector<std::string> WrapLines(std::string_view text, const TextStyle& style, int32_t width);

// The text as pages of the clip (its size, style and the layout mode), each to be laid out alone with
// SetText(page, mode, 0): every page takes as many whole paragraphs and sentences as fit on it. Paragraphs end
// with a line feed and sentences are two spaces apart, as the game's texts write them. A paragraph that
// continues on the next page goes on there without the blank lines around it; a sentence longer than a page is
// broken between words. Never empty: an empty text is one empty page.
std::vector<std::string> SplitIntoPages(const AClipText& clip, std::string_view text, int32_t mode);
