// Reading the definitions file and looking up a variant's rules in it.
#include "model/definitions_file.h"

#include <algorithm>
#include <array>
#include <vector>

#include "build_keys.h"
#include "model/definitions.h"
#include "persist/encrypted_file.h"

namespace {

// Longer lists in the file are cut to this many entries.
constexpr size_t kListLimit = 32;

// The rules deal rings into sector rows 0..8 and draw colours 1..6; player numbers index the six scores.
constexpr int32_t kMaxStartRows = 9;
constexpr int32_t kMaxColors = 6;
constexpr int32_t kMaxPlayers = 6;

std::string Key(int32_t game, const char* name) { return "game" + std::to_string(game) + "." + name; }

// Replaces the leading values by the list's entries; a missing or short list leaves the rest as they were.
template <typename T, size_t N, typename Convert>
std::vector<int32_t> readList(const OConfig& definitions, const std::string& key, std::array<T, N>& values,
                              Convert convert) {
  std::vector<int32_t> list = definitions.GetIntArray(key);
  list.resize(std::min({list.size(), kListLimit, N}));
  for (size_t i = 0; i < list.size(); ++i) values[i] = convert(list[i]);
  return list;
}

int32_t asInt(int32_t v) { return v; }
bool asBool(int32_t v) { return v != 0; }
int32_t asPlayer(int32_t v) { return v >= -1 && v < kMaxPlayers ? v : -1; }

// Players are numbered from 0 in the sector list; the count is one more than the highest number in it.
int32_t countPlayers(const std::vector<int32_t>& sectorPlayers) {
  int32_t count = 0;
  for (int32_t player : sectorPlayers) count = std::max(count, asPlayer(player) + 1);
  return count;
}

}  // namespace

bool readGameDefinitions(const char* path, OConfig& definitions) {
  std::string text;
  OConfig read;
  if (!ReadEncryptedFile(path, text, kDefinitionsKey) || read.Parse(text) != 0) return false;
  definitions = std::move(read);
  return true;
}

GameDefinition definitionOf(const OConfig& definitions, int32_t game, int32_t level) {
  level = std::clamp(level, int32_t{kNovice}, int32_t{kMaster});
  GameDefinition d;
  d.start_row_count = std::clamp(definitions.GetInt(Key(game, "start_row_count"), 3), 0, kMaxStartRows);
  d.start_color_count = std::clamp(definitions.GetInt(Key(game, "start_color_count"), 6), 1, kMaxColors);
  d.mouse_select = definitions.GetInt(Key(game, "mouse_select"), 0) != 0;
  d.multicolor = definitions.GetInt(Key(game, "multicolor"), 0) != 0;
  d.change_all_colors = definitions.GetInt(Key(game, "change_all_colors"), 0) != 0;
  readList(definitions, Key(game, "shooter_groups"), d.shooter_groups, asInt);
  readList(definitions, Key(game, "shooter_try_groups"), d.shooter_try_groups, asInt);
  const std::string levelName = kSkillLevelNames[level];
  readList(definitions, Key(game, "max_try_count.") + levelName, d.max_try_count, asInt);
  readList(definitions, Key(game, "lines_to_add.") + levelName, d.lines_to_add, asInt);
  readList(definitions, Key(game, "shooter_enabled"), d.shooter_enabled, asBool);
  d.playerCount = countPlayers(readList(definitions, Key(game, "player_by_segment"), d.player_by_segment, asPlayer));
  return d;
}

int32_t gamePlayerCount(const OConfig& definitions, int32_t game) {
  std::array<int32_t, 6> sectorPlayers{};
  return countPlayers(readList(definitions, Key(game, "player_by_segment"), sectorPlayers, asPlayer));
}

std::string gameDefinitionName(const OConfig& definitions, int32_t game) {
  return definitions.GetString(Key(game, "name"), "");
}
