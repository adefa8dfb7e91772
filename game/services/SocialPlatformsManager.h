#pragma once
// Signs the player in to the game-services platform and opens its achievements and leaderboard
// screens. The automatic sign-in is tried once the device is online or consent is stored; when that
// check found the device still offline (a first connectivity answer that comes late), it is tried
// when the connection comes up, so a returning player still signs in that run. One real attempt per
// app run: a failure is not retried unless the player presses the sign-in button.

#include "game/progress/GameServicesIds.h"
#include "platform/engine/Behaviour.h"

namespace rr {

class GameDataController;
class InternetChecker;

class SocialPlatformsManager : public Behaviour {
public:
    static SocialPlatformsManager* instance;

    static constexpr double kPollSeconds = 0.1;

    GameDataController* gameDataController = nullptr;
    InternetChecker* internetChecker = nullptr;
    GameServicesIds gameServicesIds;  // the account's ids, from the settings

    // Does nothing while offline or signed in; otherwise starts the sign-in.
    void Authenticate();
    void ShowAchievements();
    void ShowLeaderBoard();

    bool SignInUnderWay() const { return signingIn; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine WaitForInternetConnection();
    void HandleConnectivityChanged(bool connected);
    void TryAutomaticSignIn();

    bool signingIn = false;
    bool signInStarted = false;
};

}  // namespace rr
