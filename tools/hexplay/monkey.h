// A seeded random player of the whole program on the headless desktop, checking that nothing saved is lost.
#pragma once

#include <cstdint>
#include <string>

struct MonkeyRun {
  uint32_t seed = 1;
  double minutes = 1;        // simulated time over all the program's runs
  std::string settingsPath;  // absolute; the settings file the program keeps between its runs
  bool verbose = false;      // every step to standard error
};

// Plays until the simulated time is used up, starting the program again after every close and now and then a
// second copy on the same settings file while the first waits, and checks the settings file at every step and after
// each run. Returns 0, or 1 after printing the seed and step of the first fault. The game's data folder must be the
// working directory.
int RunMonkey(const MonkeyRun& run);
