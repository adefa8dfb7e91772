#pragma once
// The game-over screen's rating prompt. It shows when the number of games started in this app run
// equals rateThreshold: first at the fifth game; "later" moves it 5 games on, rating (or the native
// review request) 50. The threshold lives in memory for the app run and starts at 5 again at the
// next app start. Rating opens the store page (a setting) through the URL opener. A new best's
// celebration plays out first: the prompt waits until it has gone, so it never covers it.

#include <cstdint>
#include <string>

#include "platform/engine/Behaviour.h"

namespace rr {

class GameDataController;
class SceneController;
class ScreenUtility;

class RatenReview : public Behaviour {
public:
    static constexpr std::int32_t kFirstThreshold = 5;
    static constexpr std::int32_t kLaterGames = 5;
    static constexpr std::int32_t kRatedGames = 50;

    // Shared by every prompt of the app run; ResetForAppStart sets it when the app starts.
    static std::int32_t rateThreshold;
    static void ResetForAppStart() { rateThreshold = kFirstThreshold; }

    GameObject* ratePanel = nullptr;
    GameObject* celebration = nullptr;  // the screen's new-best celebration, where it has one
    GameDataController* gameDataController = nullptr;
    SceneController* sceneController = nullptr;
    ScreenUtility* screenUtility = nullptr;
    std::int32_t numberOfSessionsPlayed = 0;
    // The store listing page; the other platform's page is not used by this game.
    std::string androidRateUrl;

    void CheckRateThreshold();
    void RateButtonClicked();
    void LaterButtonClicked();
    // The platform's own review dialog, where there is one; the prompt stays as it is.
    void ShowNativeReviewRequest();

protected:
    void Awake() override;

private:
    Routine ShowAfterCelebration();
};

}  // namespace rr
