// The UTF-8 reader: whole sequences become their code points, and every other byte stays one Latin-1 character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/utf8.h"

namespace {

// Decodes each text to its end and compares the whole list, so a wrong value, a skipped byte or a
// byte read twice fails. The loop relies on NextUtf8Character to move the position; without that
// it would never end.
std::vector<char32_t> Read(const std::string& text) {
  std::vector<char32_t> out;
  for (size_t at = 0; at < text.size();) out.push_back(NextUtf8Character(text, &at));
  return out;
}

TEST(Utf8, SequencesAndStrayBytes) {
  // C3 A9 gives 3 * 64 + 0x29 = 0xE9. A literal is split where a hex escape would swallow the next
  // letter.
  struct Case { const char* what; std::string text; std::vector<char32_t> expected; } cases[] = {
      {"ASCII", "Ab1", {'A', 'b', '1'}},
      {"two bytes", "\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9}},
      {"three bytes", "\xE2\x82\xAC", {0x20AC}},
      {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
      {"Latin-1 byte", "caf\xE9", {'c', 'a', 'f', 0xE9}},
      {"cut short at the end", "a\xE2\x82", {'a', 0xE2, 0x82}},
      {"broken by a plain byte", "\xC3" "A", {0xC3, 'A'}},
      {"lone continuation byte", "\x80x", {0x80, 'x'}},
      {"longer than needed", "\xC0\x80", {0xC0, 0x80}},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", {0xF4, 0x90, 0x80, 0x80}},
      {"never a lead byte", "\xFF", {0xFF}},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.expected) << c.what;
}

}  // namespace
