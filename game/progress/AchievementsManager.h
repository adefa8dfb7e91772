#pragma once
// Reports achievements to the game-services platform at the moment their conditions are met, and
// once per app run, as soon as the player is signed in, compares the platform's completed list with
// the stored progress and reports what is due but missing. The platform's flags are the only record
// of what was reported; reports made while signed out are dropped (the catch-up recovers them, all
// but the shop's, which is only ever reported live).

#include <cstdint>
#include <vector>

#include "game/progress/AchievementType.h"
#include "game/progress/AchievementsContainer.h"
#include "platform/engine/Behaviour.h"
#include "platform/services/GameServices.h"

namespace rr {

class GameDataController;
class VibrationManager;

class AchievementsManager : public Behaviour {
public:
    static AchievementsManager* instance;

    static constexpr double kSignInPollSeconds = 0.1;

    AchievementsContainer achievementsContainer;
    GameDataController* gameDataController = nullptr;
    VibrationManager* vibrationManager = nullptr;

    void ReportAchievement(AchievementType type);
    // In the mode that is on. Follows every score change of a run.
    void ReportScoreAchievements(std::int32_t score);
    void ReportScoreAchievements(bool isFastMode, std::int32_t score);
    void ReportSkinUnlocks(int count);
    // The catch-up: the callback of the platform's achievement load.
    void ProcessAchievements(const std::vector<PlatformAchievement>& list);

    // True once the catch-up has run in this app run.
    bool CatchUpDone() const { return catchUpDone; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine CheckAchievements();

    bool catchUpDone = false;
};

}  // namespace rr
