// The definitions read from main.dat: every variant's rule values at every level, looked up by the game being
// dealt. The program reads them once and passes them down; nothing here is kept between calls.
#pragma once

#include <cstdint>
#include <string>

#include "model/definitions.h"
#include "persist/config.h"

// Reads and parses the enciphered definitions file into definitions; false if it cannot be read or parsed, and
// definitions is then unchanged.
bool readGameDefinitions(const char* path, OConfig& definitions);

// The rules of variant game at skill level level (0..2, nearer ones taken for others) as the definitions give
// them; values the definitions lack keep their defaults, and values out of the board's reach are kept within it.
GameDefinition definitionOf(const OConfig& definitions, int32_t game, int32_t level);

// How many players variant game has (0..6), as its definition shares out the sectors: 2 for the two-player
// variants. 0 when the definitions hold no such variant.
int32_t gamePlayerCount(const OConfig& definitions, int32_t game);

// The variant's display name ("game%d.name"), empty if the definitions have none.
std::string gameDefinitionName(const OConfig& definitions, int32_t game);
