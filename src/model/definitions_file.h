// The definitions store read from main.dat, and the selection of one variant and level into the values in force.
#pragma once

#include <cstdint>
#include <string>

#include "persist/config.h"

// Filled once at start-up from the definitions file, only read afterwards.
extern OConfig gameDefinitions;
// The file's "game_count"; informational, the game always offers nine variants.
extern int32_t gameDefinitionCount;

// Reads and parses the enciphered definitions file into the store; false if it cannot be read or parsed.
bool readGameDefinitions(const char* path);

// Copies the rules of variant game at skill level level (0..2) from the store into gameDefinition.
void selectGameDefinition(int32_t game, int32_t level);

// How many players variant game has (0..6), as its definition shares out the sectors, without selecting it:
// 2 for the two-player variants. 0 when the store holds no definition of that variant.
int32_t gamePlayerCount(int32_t game);

// The variant's display name ("game%d.name"), empty if the store has none.
std::string gameDefinitionName(int32_t game);
