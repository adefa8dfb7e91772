/*
 * Passes both the automatic sign-in and the button's press through Authenticate, which either
 * refuses at once or calls the platform. The automatic one has two triggers, the poll begun in
 * Start and the checker's connectivity event. They share signInStarted, which is set only when the
 * platform is really called, so a refused try leaves the next trigger free to act. signingIn spans
 * the time from that call to its callback.
 */
#include "game/services/SocialPlatformsManager.h"

#include <optional>

#include "game/progress/GameDataController.h"
#include "game/services/InternetChecker.h"
#include "platform/engine/Engine.h"

namespace rr {

SocialPlatformsManager* SocialPlatformsManager::instance = nullptr;

void SocialPlatformsManager::Awake() {
    instance = this;
    engine().KeepAcrossSceneLoads(gameObject());
    gameServicesIds = GameServicesIds::Load(engine());
}

void SocialPlatformsManager::Start() {
    gameDataController = GameDataController::instance;
    internetChecker = InternetChecker::instance;
    if (internetChecker != nullptr) {
        internetChecker->OnConnectivityChanged.Add(this, &SocialPlatformsManager::HandleConnectivityChanged);
    }
    StartRoutine("WaitForInternetConnection", WaitForInternetConnection());
}

void SocialPlatformsManager::OnDestroy() {
    // The checker may already be gone at teardown; its instance says whether it is.
    if (InternetChecker::instance != nullptr && InternetChecker::instance == internetChecker) {
        internetChecker->OnConnectivityChanged.RemoveAll(this);
    }
    // Another manager's Awake may have taken over the pointer; only its current holder clears it.
    if (instance == this) {
        instance = nullptr;
    }
}

Routine SocialPlatformsManager::WaitForInternetConnection() {
    for (;;) {
        // Read before the wait, unlike the connectivity below, so consent stored during a wait
        // counts one round later, about 0.1 s.
        bool consent = gameDataController != nullptr && gameDataController->GetAdConsentStatus();
        co_await WaitSeconds{kPollSeconds};
        bool online = internetChecker != nullptr && internetChecker->isConnected;
        // Consent alone ends the poll even while offline; if Authenticate then refuses,
        // HandleConnectivityChanged makes the attempt later.
        if (online || consent) {
            TryAutomaticSignIn();
            co_return;
        }
    }
}

void SocialPlatformsManager::HandleConnectivityChanged(bool connected) {
    // The first attempt may have come before the first connectivity answer and done nothing.
    if (connected) {
        TryAutomaticSignIn();
    }
}

void SocialPlatformsManager::TryAutomaticSignIn() {
    // One real attempt per app run; a failed one is not retried unless the player asks.
    if (!signInStarted) {
        Authenticate();
    }
}

void SocialPlatformsManager::Authenticate(const SignInAnswered& answered) {
    GameServices& services = engine().GameServicesPlatform();
    bool reachable =
        !services.NeedsConnection() || (internetChecker != nullptr && internetChecker->isConnected);
    std::optional<SignInAnswer> refused;
    // The order decides the answer: a signed-in player whose needed connection has dropped hears
    // Offline, not AlreadySignedIn.
    if (!reachable) {
        refused = SignInAnswer::Offline;
    } else if (services.IsAuthenticated()) {
        refused = SignInAnswer::AlreadySignedIn;
    } else if (signingIn) {
        refused = SignInAnswer::UnderWay;
    }
    if (refused) {
        if (answered) {
            answered(*refused);
        }
        return;
    }
    services.Initialise();
    // Both flags are set before the call, since a callback run inside it would clear signingIn
    // first and leave it stuck at true, turning later presses into UnderWay.
    signingIn = true;
    signInStarted = true;
    // `answered` is captured by copy because the caller's function object may be gone when the
    // platform replies.
    services.Authenticate([this, answered](bool success) {
        // Cleared before `answered` runs, so a handler that asks again is not told UnderWay.
        signingIn = false;
        engine().trace.Emit("signin", {{"success", success}});
        engine().log.Info(success ? "You've successfully logged in" : "Login failed for some reason");
        if (answered) {
            answered(success ? SignInAnswer::SignedIn : SignInAnswer::Failed);
        }
    });
}

void SocialPlatformsManager::ReportHighScore(std::int32_t best) {
    const std::string& board = gameServicesIds.leaderboard_highscore;
    engine().trace.Emit("leaderboard", {{"id", board}, {"score", best}});
    engine().GameServicesPlatform().ReportScore(best, board, [](bool) {});
}

void SocialPlatformsManager::ShowAchievements() {
    engine().GameServicesPlatform().ShowAchievementsUI();
}

void SocialPlatformsManager::ShowLeaderBoard() {
    engine().GameServicesPlatform().ShowLeaderboardUI();
}

}  // namespace rr
