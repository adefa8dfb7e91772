/*
 * Builds the table of achievements and answers lookups on it: type to platform id, id to entry,
 * and a score or skin count to the achievement it earns. The number lookups go through Lookup,
 * which asks GetFloorKey for the largest threshold reached and reads the type stored under it.
 * Init has to run first; until then the tables are empty and lookups yield null, an empty id or
 * None.
 */
#include "game/progress/AchievementsContainer.h"

#include "game/progress/GameServicesIds.h"

namespace rr {

void AchievementsContainer::Init(const GameServicesIds& ids) {
    // Refills the whole vector, so entry pointers and id references handed out earlier must not be
    // kept across another Init.
    achievements = {
        {"ach_first_game", AchievementType::FirstGame, ids.achievement_first_game, ""},
        {"ach_tutorial", AchievementType::TutorialCompleted, ids.achievement_tutorial_completed, ""},
        {"ach_normal_15", AchievementType::NormalModeCrossFifteenObstacles, ids.achievement_fifteen_obstacles,
         ""},
        {"ach_normal_25", AchievementType::NormalModeCrossTwentyFiveObstacles,
         ids.achievement_twenty_five_obstacles, ""},
        {"ach_normal_50", AchievementType::NormalModeCrossFiftyObstacles, ids.achievement_fifty_obstacles,
         ""},
        {"ach_normal_100", AchievementType::NormalModeCrossHundredObstacles,
         ids.achievement_hundred_obstacles, ""},
        {"ach_turbo_20", AchievementType::TurboModeCrossTwentyObstacles,
         ids.achievement_turbo_twenty_obstacles, ""},
        {"ach_turbo_50", AchievementType::TurboModeCrossFiftyObstacles, ids.achievement_turbo_fifty_obstacles,
         ""},
        {"ach_turbo_100", AchievementType::TurboModeCrossHundredObstacles,
         ids.achievement_turbo_hundred_obstacles, ""},
        {"ach_skins_1", AchievementType::UnlockOneSkin, ids.achievement_one_skin, ""},
        {"ach_skins_3", AchievementType::UnlockThreeSkins, ids.achievement_three_skins, ""},
        {"ach_skins_5", AchievementType::UnlockFiveSkins, ids.achievement_five_skins, ""},
        {"ach_skins_7", AchievementType::UnlockSevenSkins, ids.achievement_seven_skins, ""},
        {"ach_skins_12", AchievementType::UnlockTwelveSkins, ids.achievement_twelve_skins, ""},
        {"ach_shop", AchievementType::ShopFirstOpening, ids.achievement_shop_first_opening, ""},
    };
    InitialiseNormalModeScoreAchievements();
    InitialiseFastModeScoreAchievements();
    InitialiseSkinUnlockAchievements();
}

void AchievementsContainer::InitialiseNormalModeScoreAchievements() {
    // Thresholds must not be negative, because Lookup takes a negative key to mean that none was
    // reached. A type added here also needs an entry in Init, or GetAchievementId finds no id for
    // it.
    normalModeScoreAchievements = {{100, AchievementType::NormalModeCrossHundredObstacles},
                                   {50, AchievementType::NormalModeCrossFiftyObstacles},
                                   {25, AchievementType::NormalModeCrossTwentyFiveObstacles},
                                   {15, AchievementType::NormalModeCrossFifteenObstacles}};
}

void AchievementsContainer::InitialiseFastModeScoreAchievements() {
    // The lowest step differs from normal mode: a score of 17 earns the 15 achievement there and
    // None here.
    fastModeScoreAchievements = {{100, AchievementType::TurboModeCrossHundredObstacles},
                                 {50, AchievementType::TurboModeCrossFiftyObstacles},
                                 {20, AchievementType::TurboModeCrossTwentyObstacles}};
}

void AchievementsContainer::InitialiseSkinUnlockAchievements() {
    skinUnlockAchievements = {{12, AchievementType::UnlockTwelveSkins},
                              {7, AchievementType::UnlockSevenSkins},
                              {5, AchievementType::UnlockFiveSkins},
                              {3, AchievementType::UnlockThreeSkins},
                              {1, AchievementType::UnlockOneSkin}};
}

const Achievement* AchievementsContainer::operator[](AchievementType type) const {
    for (const Achievement& entry : achievements) {
        if (entry.type == type) {
            return &entry;
        }
    }
    return nullptr;
}

const std::string& AchievementsContainer::GetAchievementId(AchievementType type) const {
    // Static, so the reference returned for a missing entry stays valid after the call.
    static const std::string none;
    const Achievement* entry = (*this)[type];
    return entry != nullptr ? entry->androidId : none;
}

const Achievement* AchievementsContainer::GetAchievementById(std::string_view id) const {
    // Every entry has an empty iosId, so without this check an empty id would match the first
    // entry.
    if (id.empty()) {
        return nullptr;
    }
    for (const Achievement& entry : achievements) {
        if (entry.androidId == id || entry.iosId == id) {
            return &entry;
        }
    }
    return nullptr;
}

int AchievementsContainer::GetFloorKey(const ThresholdMap& keys, int value) {
    // The map runs from large to small, so the first key that fits is the largest one reached: in
    // normal mode 60 passes over 100 and stops at 50, while 14 fits none and gives -1.
    for (const auto& [key, type] : keys) {
        if (key <= value) {
            return key;
        }
    }
    return -1;
}

AchievementType AchievementsContainer::Lookup(const ThresholdMap& map, int value) {
    int key = GetFloorKey(map, value);
    // The key comes from this same map, so at() finds it.
    return key < 0 ? AchievementType::None : map.at(key);
}

AchievementType AchievementsContainer::GetScoreAchievementType(bool isFastMode, int score) const {
    return Lookup(isFastMode ? fastModeScoreAchievements : normalModeScoreAchievements, score);
}

AchievementType AchievementsContainer::GetSkinUnlockAchievementType(int numberOfUnlockedSkins) const {
    // A count between two steps falls to the lower one: 6 gives UnlockFiveSkins, and 0 gives None.
    return Lookup(skinUnlockAchievements, numberOfUnlockedSkins);
}

}  // namespace rr
