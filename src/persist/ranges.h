// The ranges of the player's choices, as every screen shows them and the settings file keeps them.
#pragma once

#include <cstdint>

// Games 0..5 are for one player, 6..8 for two.
inline constexpr int32_t kGameVariantCount = 9;
inline constexpr int32_t kFirstTwoPlayerVariant = 6;
// Skill levels 0..2: novice, expert, master.
inline constexpr int32_t kSkillLevelCount = 3;
// Game speeds 1 (slowest) .. 6 (fastest).
inline constexpr int32_t kSlowestSpeed = 1;
inline constexpr int32_t kFastestSpeed = 6;
inline constexpr int32_t kSpeedCount = kFastestSpeed - kSlowestSpeed + 1;
inline constexpr int32_t kDefaultGameSpeed = 3;
// Effects volume levels 1 (quietest) .. 6 (as loud as the sounds were made); the sound option still switches
// them off altogether.
inline constexpr int32_t kVolumeLevelCount = 6;
inline constexpr int32_t kLoudestVolume = kVolumeLevelCount;
// The player's name is typed into a 15-character entry; a longer one never reaches the screens or the file.
inline constexpr int32_t kPlayerNameLength = 15;
