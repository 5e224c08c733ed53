// The one UTF-8 reader of the program.
#include "platform/utf8.h"

// Takes the sequence length from the lead byte and checks the decoded value; ASCII and every
// failure share the final one-byte return.
char32_t NextUtf8Character(std::string_view text, size_t* at) {
  const auto lead = static_cast<unsigned char>(text[*at]);
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length > 1 && *at + length <= text.size()) {
    // Length 3 masks with 0x0F, so E2 82 AC yields 0x20AC.
    char32_t c = lead & (0x7F >> length);
    bool valid = true;
    for (int i = 1; i < length && valid; ++i) {
      const auto next = static_cast<unsigned char>(text[*at + i]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    // Indexed by length: C0 80 decodes to 0, below 0x80, and is refused.
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (valid && c >= smallest[length] && c <= 0x10FFFF) {
      *at += length;
      return c;
    }
  }
  *at += 1;
  return lead;
}
