// The rule values a game plays by, and the animation pace that follows from a speed setting.
#pragma once

#include <array>
#include <cstdint>

#include "persist/ranges.h"

// Skill levels 0..2; their names are the level part of the definition keys.
enum SkillLevel : int32_t { kNovice = 0, kExpert = 1, kMaster = 2 };
inline constexpr const char* kSkillLevelNames[kSkillLevelCount] = {"novice", "expert", "master"};

// Every rule that differs between variants and levels. Fields carry the key names of the definitions file.
struct GameDefinition {
  int32_t start_row_count = 3;
  int32_t start_color_count = 6;
  bool mouse_select = true;
  bool multicolor = false;
  bool change_all_colors = false;
  std::array<int32_t, 6> shooter_groups{0, 1, 0, 1, 0, 1};
  std::array<int32_t, 6> shooter_try_groups{0, 1, 0, 1, 0, 1};
  // Indexed by the number of colours on the board (0..6), for the chosen skill level.
  std::array<int32_t, 7> max_try_count{0, 1, 2, 3, 4, 5, 6};
  std::array<int32_t, 7> lines_to_add{0, 6, 5, 4, 3, 2, 1};
  std::array<bool, 6> shooter_enabled{true, true, true, true, true, true};
  std::array<int32_t, 6> player_by_segment{0, 0, 1, 1, 1, 0};
  int32_t playerCount = 2;
};

// Speeds of a drawn board's animations, derived from a speed setting 1..6: a value of each game on show.
struct GameSpeed {
  double flight_speed;    // speed of a flying sphere
  double fade_rate;       // transparency change per millisecond of an appearing or vanishing sphere
  int32_t ring_delay;     // ms between rings of the new-board and board-clearing animations
  int32_t vanish_delay;   // ms between successive spheres of a vanishing group
};

// The pace of speed setting s; a damaged setting is taken to the nearest speed offered.
GameSpeed paceFor(int32_t s);
