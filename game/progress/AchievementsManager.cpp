/*
 * Turns score changes and skin counts into achievement reports, and makes up for missing ones
 * after sign-in. Live calls pick a type from the container's thresholds; the catch-up waits in
 * CheckAchievements, receives the platform's list in ProcessAchievements and walks the catalogue.
 * Both paths end in ReportAchievement, which drops a report that has no id or no signed-in player.
 * Awake fills the catalogue before Start launches the routine that depends on it.
 */
#include "game/progress/AchievementsManager.h"

#include <algorithm>
#include <string>

#include "game/progress/GameDataController.h"
#include "game/progress/GameServicesIds.h"
#include "game/run/ScoreManager.h"
#include "game/settings/VibrationManager.h"
#include "platform/engine/Engine.h"

namespace rr {

AchievementsManager* AchievementsManager::instance = nullptr;

void AchievementsManager::Awake() {
    instance = this;
    engine().KeepAcrossSceneLoads(gameObject());
    achievementsContainer.Init(GameServicesIds::Load(engine()));
}

void AchievementsManager::Start() {
    // Either pointer may be null here; the code that uses them checks first.
    gameDataController = GameDataController::instance;
    vibrationManager = VibrationManager::instance;
    StartRoutine("CheckAchievements", CheckAchievements());
}

void AchievementsManager::OnEnable() {
    ScoreManager::OnScoreChange.Add(this, &AchievementsManager::ReportScoreAchievements);
}

void AchievementsManager::OnDisable() {
    ScoreManager::OnScoreChange.RemoveAll(this);
}

void AchievementsManager::OnDestroy() {
    ScoreManager::OnScoreChange.RemoveAll(this);
    // Cleared only while it still points here, so a manager that has since taken the slot stays
    // registered.
    if (instance == this) {
        instance = nullptr;
    }
}

Routine AchievementsManager::CheckAchievements() {
    GameServices& services = engine().GameServicesPlatform();
    // There is no time limit, so a player who signs in long after launch still gets the catch-up.
    while (!services.IsAuthenticated()) {
        co_await WaitSeconds{kSignInPollSeconds};
    }
    // The callback holds a plain pointer to this manager, which therefore has to exist when the
    // list arrives.
    services.LoadAchievements(
        [this](const std::vector<PlatformAchievement>& list) { ProcessAchievements(list); });
}

void AchievementsManager::ReportAchievement(AchievementType type) {
    const std::string& id = achievementsContainer.GetAchievementId(type);
    if (id.empty()) {
        return;  // no entry (or no id in the settings): nothing to report to
    }
    GameServices& services = engine().GameServicesPlatform();
    if (!services.IsAuthenticated()) {
        return;
    }
    if (engine().trace.IsOpen()) {  // the fields are built only for a trace that takes them
        engine().trace.Emit("achievement", {{"id", id}, {"progress", 100.0}});
    }
    services.ReportProgress(id, 100.0, [this](bool success) {
        // The manager lives for the whole app run, so it is still here when the answer comes.
        // Through the vibration service, so the vibration switch governs it.
        if (success && vibrationManager != nullptr) {
            vibrationManager->HapticFeedback(HapticKind::Success);
        }
    });
}

void AchievementsManager::ReportScoreAchievements(std::int32_t score) {
    // The event brings only the score, so the mode is read at the time of the change; without
    // stored data it counts as normal mode.
    bool fast = gameDataController != nullptr && gameDataController->GetFastModeStatus();
    ReportScoreAchievements(fast, score);
}

void AchievementsManager::ReportScoreAchievements(bool isFastMode, std::int32_t score) {
    // Only the highest threshold reached is reported: a normal-mode jump from 20 to 60 reports the
    // 50 achievement and leaves the 25 one to a later catch-up.
    AchievementType type = achievementsContainer.GetScoreAchievementType(isFastMode, score);
    if (type != AchievementType::None) {
        ReportAchievement(type);
    }
}

void AchievementsManager::ReportSkinUnlocks(int count) {
    AchievementType type = achievementsContainer.GetSkinUnlockAchievementType(count);
    if (type != AchievementType::None) {
        ReportAchievement(type);
    }
}

void AchievementsManager::ProcessAchievements(const std::vector<PlatformAchievement>& list) {
    catchUpDone = true;
    if (gameDataController == nullptr) {
        return;
    }
    std::vector<std::string> completed;
    for (const PlatformAchievement& item : list) {
        if (item.completed) {
            completed.push_back(item.id);
        }
    }
    bool tutorialWatched = gameDataController->GetTutorialStatus();
    int normalBest = gameDataController->GetNormalModeHighScore();
    int turboBest = gameDataController->GetFastModeHighScore();
    int bought = gameDataController->GetNumberOfUnlockedCharacters();
    // Finds the threshold for a type, the reverse of the container's lookup, by scanning the
    // values because the map is keyed by threshold. UnlockFiveSkins gives 5; a type not in the map
    // gives -1, which the callers' checks for >= 0 turn away.
    auto reachedKey = [](const AchievementsContainer::ThresholdMap& map, AchievementType type) {
        auto found =
            std::find_if(map.begin(), map.end(), [type](const auto& item) { return item.second == type; });
        return found == map.end() ? -1 : found->first;
    };
    // Each entry is judged by itself, so several steps can be reported in one pass: with a normal
    // best of 60 and only the 15 achievement completed, 25 and 50 are reported and 100 is not.
    for (const Achievement& entry : achievementsContainer.achievements) {
        if (std::find(completed.begin(), completed.end(), entry.androidId) != completed.end()) {
            continue;
        }
        switch (entry.type) {
            case AchievementType::FirstGame:
            case AchievementType::TutorialCompleted:
                // Both types rest on the same stored tutorial flag.
                if (tutorialWatched) {
                    ReportAchievement(entry.type);
                }
                break;
            case AchievementType::NormalModeCrossFifteenObstacles:
            case AchievementType::NormalModeCrossTwentyFiveObstacles:
            case AchievementType::NormalModeCrossFiftyObstacles:
            case AchievementType::NormalModeCrossHundredObstacles: {
                int threshold = reachedKey(achievementsContainer.normalModeScoreAchievements, entry.type);
                if (threshold >= 0 && normalBest >= threshold) {
                    // Passes the threshold and not the best score, so that the lookup returns to
                    // this entry's own type. A best of 60 would resolve to the 50 achievement for
                    // the 15 and 25 entries too.
                    ReportScoreAchievements(false, threshold);
                }
                break;
            }
            case AchievementType::TurboModeCrossTwentyObstacles:
            case AchievementType::TurboModeCrossFiftyObstacles:
            case AchievementType::TurboModeCrossHundredObstacles: {
                int threshold = reachedKey(achievementsContainer.fastModeScoreAchievements, entry.type);
                if (threshold >= 0 && turboBest >= threshold) {
                    // The mode is given outright, because the mode now switched on says nothing
                    // about where the stored best was made.
                    ReportScoreAchievements(true, threshold);
                }
                break;
            }
            case AchievementType::UnlockOneSkin:
            case AchievementType::UnlockThreeSkins:
            case AchievementType::UnlockFiveSkins:
            case AchievementType::UnlockSevenSkins:
            case AchievementType::UnlockTwelveSkins: {
                int threshold = reachedKey(achievementsContainer.skinUnlockAchievements, entry.type);
                if (threshold >= 0 && bought >= threshold) {
                    ReportSkinUnlocks(threshold);
                }
                break;
            }
            // None of the progress values read above tells whether the shop was opened, so there
            // is nothing to compare.
            case AchievementType::ShopFirstOpening:
            case AchievementType::None:
                break;
        }
    }
}

}  // namespace rr
