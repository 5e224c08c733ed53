// Fuzzes reading a replay file and playing it through, as the game does before it shows one: whatever reads must
// write back to the same text and read again the same, and playing it must end in a sound field or a refusal.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/replay.h"
#include "source_definitions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Replay replay;
  if (readReplay(text, replay)) return 0;
  // Every text that reads is one writeReplay would write: nothing is read that is not written back.
  const std::string again = writeReplay(replay);
  Replay reread;
  if (readReplay(again, reread) || writeReplay(reread) != again) {
    std::fprintf(stderr, "a replay that reads does not write back the same:\n%s\n", again.c_str());
    std::abort();
  }
  runReplay(replay, SourceDefinitions());
  return 0;
}
