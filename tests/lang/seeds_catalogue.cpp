// Seed writer of the catalogue fuzzer: catalogues of both byte orders, with contexts, placeholders and a broken
// entry, as the tests' writer makes them.
#include <cstdio>
#include <fstream>
#include <string>

#include "mo_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  const std::vector<lang_test::MoEntry> entries = {{"", "Content-Type: text/plain; charset=UTF-8\n"},
                                                   {"New Game", "Neues Spiel"},
                                                   {"date\4D MON YYYY", "D.M.YYYY"},
                                                   {"Board {number}", "Brett {number}"},
                                                   {"Demo", ""}};
  const struct {
    const char* name;
    std::string bytes;
  } seeds[] = {{"little", lang_test::MoBytes(entries)},
               {"big", lang_test::MoBytes(entries, true)},
               {"outside", lang_test::MoBytes(entries, false, 1)}};
  for (const auto& seed : seeds) {
    std::ofstream out(std::string(argv[1]) + "/" + seed.name + ".mo", std::ios::binary);
    out << seed.bytes;
    if (!out) return 1;
  }
  return 0;
}
