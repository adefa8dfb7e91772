#pragma once
// Signs the player in to the game-services platform and opens its achievements and leaderboard
// screens. The automatic sign-in is tried once the device is online or consent is stored; when that
// check found the device still offline (a first connectivity answer that comes late), it is tried
// when the connection comes up, so a returning player still signs in that run. One real attempt per
// app run: a failure is not retried unless the player presses the sign-in button. A platform that
// lives on the player's own disk needs no connection, so offline play is recorded there too.

#include <cstdint>
#include <functional>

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

    enum class SignInAnswer { SignedIn, Failed, Offline, AlreadySignedIn, UnderWay };
    using SignInAnswered = std::function<void(SignInAnswer)>;

    // Does nothing while offline (for a platform that needs a connection) or signed in; otherwise
    // starts the sign-in. `answered` hears how it went, at once when nothing is started.
    void Authenticate(const SignInAnswered& answered = {});
    void ShowAchievements();
    void ShowLeaderBoard();
    // Sends a best score to the high-score board (dropped by the platform while signed out).
    void ReportHighScore(std::int32_t best);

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
