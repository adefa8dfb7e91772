/*
 * Keeps the sign-in message as a text key: Say stores it, RefreshMessage turns it into panel state
 * and translated text, and HideMessageLater empties it again. SignIn speaks on the press and, for
 * most answers, again when the manager calls back. While the manager pointer fetched in Awake is
 * null, the three buttons do nothing.
 */
#include "game/services/SocialButtons.h"

#include "game/localization/LocalizationManager.h"
#include "game/services/SocialPlatformsManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

namespace rr {

void SocialButtons::Awake() {
    socialPlatformsManager = SocialPlatformsManager::instance;
    LocalizationManager::OnLanguageLoaded.Add(this, &SocialButtons::RefreshMessage);
}

void SocialButtons::OnDestroy() {
    *alive = false;
    LocalizationManager::OnLanguageLoaded.RemoveAll(this);
}

void SocialButtons::Update() {
    if (signInButton != nullptr) {
        bool signedOut = !engine().GameServicesPlatform().IsAuthenticated();
        // Compared first, so that SetActive is called only on a change and not on every frame.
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
    if (socialPlatformsManager == nullptr) {
        return;
    }
    // Said before Authenticate, which may answer inside the call (when offline, for one); said
    // afterwards, it would overwrite that answer.
    Say(engine().GameServicesPlatform().NeedsConnection() ? "signin_progress" : "signin_progress_local");
    std::weak_ptr<bool> menu = alive;
    socialPlatformsManager->Authenticate([this, menu](SocialPlatformsManager::SignInAnswer answer) {
        // Tested before anything touches `this`: the flag reads false after OnDestroy and has
        // expired once the object is freed.
        if (menu.expired() || !*menu.lock()) {
            return;
        }
        using Answer = SocialPlatformsManager::SignInAnswer;
        switch (answer) {
            case Answer::SignedIn:
            case Answer::AlreadySignedIn:
                Say(engine().GameServicesPlatform().NeedsConnection() ? "signin_done" : "signin_done_local");
                break;
            case Answer::Failed:
                Say("signin_failed");
                break;
            case Answer::Offline:
                Say("signin_offline");
                break;
            case Answer::UnderWay:
                break;  // the first press's answer is still to come
        }
    });
}

void SocialButtons::Say(const std::string& key) {
    messageKey = key;
    RefreshMessage();
    // Restarts the countdown: a message said 3 s after another would otherwise be cleared 1 s
    // later by the earlier timer.
    StopRoutine("HideMessageLater");
    StartRoutine("HideMessageLater", HideMessageLater());
}

void SocialButtons::RefreshMessage() {
    // Equal values mean the panel is in the wrong state: shown without a key, or hidden with one.
    if (signInMessagePanel != nullptr && signInMessagePanel->activeSelf() == messageKey.empty()) {
        signInMessagePanel->SetActive(!messageKey.empty());
    }
    if (signInMessage != nullptr && !messageKey.empty()) {
        signInMessage->text = LocalizationManager::TextOf(messageKey);
    }
}

Routine SocialButtons::HideMessageLater() {
    // Real time: the menu may sit under a frozen clock (a shop, an alert).
    co_await WaitRealSeconds{kMessageSeconds};
    messageKey.clear();
    RefreshMessage();
}

}  // namespace rr
