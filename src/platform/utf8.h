// Reading UTF-8 text one character at a time, for the font rasteriser and for text that comes from the desktop.
#pragma once

#include <cstddef>
#include <string_view>

// The character that starts at *at, which moves past it. A byte that does not start a complete, shortest-form
// sequence of a code point up to U+10FFFF is taken as one Latin-1 character, so every byte is read and none is
// lost. *at must be below text.size().
char32_t NextUtf8Character(std::string_view text, size_t* at);
