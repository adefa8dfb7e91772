#pragma once

#include <cstdint>

namespace rr {

// The game's fifteen achievements; the values are fixed (records and the catalogue use them).
enum class AchievementType : std::int32_t {
    None = 0,
    FirstGame = 1,
    TutorialCompleted = 2,
    NormalModeCrossFifteenObstacles = 3,
    NormalModeCrossTwentyFiveObstacles = 4,
    NormalModeCrossFiftyObstacles = 5,
    NormalModeCrossHundredObstacles = 6,
    TurboModeCrossTwentyObstacles = 7,
    TurboModeCrossFiftyObstacles = 8,
    TurboModeCrossHundredObstacles = 9,
    UnlockOneSkin = 10,
    UnlockThreeSkins = 11,
    UnlockFiveSkins = 12,
    UnlockSevenSkins = 13,
    UnlockTwelveSkins = 14,
    ShopFirstOpening = 15,
};

}  // namespace rr
