#pragma once
// The catalogue of achievements: one entry per type, paired with the account's ids, and the score
// and character-count thresholds that earn them, each map ordered largest threshold first.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/progress/Achievement.h"
#include "game/progress/AchievementType.h"

namespace rr {

struct GameServicesIds;

class AchievementsContainer {
public:
    using ThresholdMap = std::map<int, AchievementType, std::greater<>>;

    std::vector<Achievement> achievements;
    ThresholdMap normalModeScoreAchievements;
    ThresholdMap fastModeScoreAchievements;
    ThresholdMap skinUnlockAchievements;

    // Builds the entries from the account's ids and the three maps.
    void Init(const GameServicesIds& ids);

    // The first entry of that type, or none.
    const Achievement* operator[](AchievementType type) const;
    // Empty when no entry has that type.
    // Empty when there is no entry; a reference, so the reports made at every point copy nothing.
    const std::string& GetAchievementId(AchievementType type) const;
    // The first entry whose androidId or iosId is `id`; an empty id matches nothing.
    const Achievement* GetAchievementById(std::string_view id) const;
    AchievementType GetScoreAchievementType(bool isFastMode, int score) const;
    AchievementType GetSkinUnlockAchievementType(int numberOfUnlockedSkins) const;
    // The first key (largest first) not greater than `value`; -1 when there is none.
    static int GetFloorKey(const ThresholdMap& keys, int value);

private:
    void InitialiseNormalModeScoreAchievements();
    void InitialiseFastModeScoreAchievements();
    void InitialiseSkinUnlockAchievements();
    static AchievementType Lookup(const ThresholdMap& map, int value);
};

}  // namespace rr
