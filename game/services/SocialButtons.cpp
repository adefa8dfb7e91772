/*
 * Passes button presses to the manager looked up once in Awake and keeps the sign-in button in
 * step with the sign-in state. If no manager existed at that moment, the presses do nothing.
 */
#include "game/services/SocialButtons.h"

#include "game/services/SocialPlatformsManager.h"
#include "platform/engine/Engine.h"

namespace rr {

void SocialButtons::Awake() {
    socialPlatformsManager = SocialPlatformsManager::instance;
}

void SocialButtons::Update() {
    if (signInButton != nullptr) {
        // Asked on every update, so the button follows a sign-in that completes later without
        // needing a callback.
        bool signedOut = !engine().GameServicesPlatform().IsAuthenticated();
        if (signInButton->activeSelf() != signedOut) {
            signInButton->SetActive(signedOut);
        }
    }
}

void SocialButtons::ShowAchievements() {
    if (socialPlatformsManager != nullptr) {
        socialPlatformsManager->ShowAchievements();
    }
}

void SocialButtons::ShowLeaderBoard() {
    if (socialPlatformsManager != nullptr) {
        socialPlatformsManager->ShowLeaderBoard();
    }
}

void SocialButtons::SignIn() {
    if (socialPlatformsManager != nullptr) {
        socialPlatformsManager->Authenticate();
    }
}

}  // namespace rr
