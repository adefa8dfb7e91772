#include "game/characters/ShopController.h"

#include <cstdio>

#include "game/localization/LocalizationManager.h"
#include "game/progress/AchievementsManager.h"
#include "game/progress/ElixirMath.h"
#include "game/progress/GameDataController.h"
#include "game/services/AdManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/services/AdMediation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace rr {

std::int32_t ShopController::videoAdCount = 0;

// Minutes are not wrapped into hours: 125 gives 02:05 and 6000 gives 100:00. The largest int32
// needs eight digits of minutes, so 24 chars hold any result.
std::string ShopController::FormatCountdown(std::int32_t seconds) {
    seconds = seconds < 0 ? 0 : seconds;
    char text[24];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

// Static, so a caller needs just the Animator, which also gives access to the engine. With a null
// Animator nothing is played, traced or reported.
void ShopController::SlideUp(Animator* shopAnimation) {
    if (shopAnimation == nullptr) {
        return;
    }
    shopAnimation->Play("ShopSlideUpAnimation");
    shopAnimation->engine().trace.Emit("shop", {{"event", "opened"}});
    // Every opening, from the menu, the game-over screen or the go-to-shop alert.
    if (AchievementsManager::instance != nullptr) {
        AchievementsManager::instance->ReportAchievement(AchievementType::ShopFirstOpening);
    }
}

void ShopController::Awake() {
    // The shop sits on the sliding object itself, so it hears the ad events while slid out too.
    slideAnimation = gameObject().GetComponentInParent<Animator>();
    if (gameObject().scene() != nullptr) {
        currentSceneName = gameObject().scene()->name();
    }
}

void ShopController::OnEnable() {
    // Kept in members so that OnDisable removes the handlers from the same objects they were added
    // to, even if instance has changed by then.
    adManager = AdManager::instance;
    gameDataController = GameDataController::instance;
    if (adManager != nullptr) {
        adManager->OnRewardedVideoShown.Add(this, &ShopController::HandleRewardedVideoShown);
        adManager->OnRewardedVideoFinished.Add(this, &ShopController::HandleRewardedVideoFinished);
        adManager->OnRewardedVideoClosed.Add(this, &ShopController::HandleRewardedVideoClosed);
        adManager->OnCountdownUpdate.Add(this, &ShopController::HandleCountdownUpdate);
        adManager->OnCountdownEnd.Add(this, &ShopController::HandleCountdownEnd);
    }
    if (gameDataController != nullptr) {
        gameDataController->OnElixirUpdate.Add(this, &ShopController::ShowElixirBoughtMessage);
    }
    LocalizationManager::OnLanguageLoaded.Add(this, &ShopController::RefreshTexts);
    // The ad state may have changed while the shop was disabled, when its handlers were not
    // subscribed.
    SetVideoAdUI();
}

void ShopController::OnDisable() {
    if (adManager != nullptr) {
        adManager->OnRewardedVideoShown.Remove(this, &ShopController::HandleRewardedVideoShown);
        adManager->OnRewardedVideoFinished.Remove(this, &ShopController::HandleRewardedVideoFinished);
        adManager->OnRewardedVideoClosed.Remove(this, &ShopController::HandleRewardedVideoClosed);
        adManager->OnCountdownUpdate.Remove(this, &ShopController::HandleCountdownUpdate);
        adManager->OnCountdownEnd.Remove(this, &ShopController::HandleCountdownEnd);
    }
    if (gameDataController != nullptr) {
        gameDataController->OnElixirUpdate.Remove(this, &ShopController::ShowElixirBoughtMessage);
    }
    LocalizationManager::OnLanguageLoaded.Remove(this, &ShopController::RefreshTexts);
    // A scene that ends during a video must not leave the next one silent.
    RestoreVolume();
}

void ShopController::Update() {
    // A video loads or goes away on the service's own time; the button follows it.
    if (WantedLook() != look) {
        SetVideoAdUI();
    }
}

void ShopController::ShowVideoAd() {
    if (adManager != nullptr) {
        // The shop pays for the videos it asked for, wherever it is open; the revive's video is the
        // continue panel's own.
        videoRequested = true;
        adManager->ShowRewardedVideo();
    }
}

void ShopController::CloseShop() {
    // A second press while it drops away (the back key again) closes nothing more.
    if (slideAnimation != nullptr && slideAnimation->CurrentStateName() == "ShopSlideDownAnimation") {
        return;
    }
    if (elixirBoughtMessage != nullptr && elixirBoughtMessage->activeSelf()) {
        // Closing the shop over the message closes the message too: the menu's counter catches up.
        elixirBoughtMessage->SetActive(false);
        if (gameDataController != nullptr) {
            gameDataController->AnimateElixirUI();
        }
    }
    if (slideAnimation != nullptr) {
        slideAnimation->Play("ShopSlideDownAnimation");
    }
    engine().trace.Emit("shop", {{"event", "closed"}});
    if (OnShopClose.Count() > 0) {
        StopRoutine("DealyedShopCloseNotification");
        StartRoutine("DealyedShopCloseNotification", DealyedShopCloseNotification());
    }
}

Routine ShopController::DealyedShopCloseNotification() {
    // Real time: in a run the game is frozen while the shop is open.
    co_await WaitRealSeconds{1.0};
    OnShopClose.Raise();
}

bool ShopController::SceneMutesForVideos() const {
    return currentSceneName == "MainMenu" || currentSceneName == "GameOver";
}

// mutedForVideo records that this shop turned the sound off. RestoreVolume acts only on that flag,
// so a video in another scene leaves the volume alone, and a repeated call does nothing.
void ShopController::HandleRewardedVideoShown() {
    if (!SceneMutesForVideos()) {
        return;
    }
    mutedForVideo = true;
    engine().audio.SetVolume(0.0f);
}

// Also reached when a video is closed early. Clearing the request keeps a later video that the
// shop did not ask for from being paid here.
void ShopController::HandleRewardedVideoClosed() {
    videoRequested = false;
    RestoreVolume();
}

void ShopController::RestoreVolume() {
    if (mutedForVideo) {
        mutedForVideo = false;
        engine().audio.SetVolume(1.0f);
    }
}

void ShopController::HandleRewardedVideoFinished() {
    if (!videoRequested) {
        return;
    }
    videoRequested = false;
    RestoreVolume();
    if (gameDataController != nullptr) {
        std::int32_t balance = gameDataController->GetElixir();
        gameDataController->SetElixirBought(
            ElixirMath::Add(gameDataController->GetElixirBought(), videoAdElixirReward));
        std::int32_t paid = ElixirMath::Add(balance, videoAdElixirReward);
        gameDataController->SetElixir(paid, "video");
    } else {
        engine().log.Error("ShopController: no data store; the video's elixir is lost");
    }
    ++videoAdCount;
    if (videoAdCount >= maxVideoAdCount) {
        videoAdCount = 0;
        DisableVideoAd();
        if (adManager != nullptr) {
            adManager->StartShopVideoAdCountdown();
        }
    }
}

void ShopController::HandleCountdownUpdate(std::int32_t countdown) {
    // Stored even when the label shows something else, so RefreshTexts can show the time once the
    // look is Waiting.
    countdownShown = countdown;
    if (countdownText != nullptr && look == VideoLook::Waiting) {
        countdownText->text = LocalizationManager::TextOf("adCntdwn") + " " + FormatCountdown(countdown);
    }
}

void ShopController::HandleCountdownEnd() {
    // -1 means no tick is known, and RefreshTexts then leaves the time out.
    countdownShown = -1;
    SetVideoAdUI();
}

// The cool-down comes first: while the ad manager has the shop's video disabled, the result is
// Waiting even with a video loaded. A missing ad manager counts as no cool-down. Unset is never
// returned.
ShopController::VideoLook ShopController::WantedLook() const {
    if (adManager != nullptr && !adManager->shopVideoAdEnabled) {
        return VideoLook::Waiting;
    }
    return engine().Ads().IsRewardedVideoLoaded() ? VideoLook::Ready : VideoLook::NoVideo;
}

void ShopController::SetVideoAdUI() {
    switch (WantedLook()) {
        case VideoLook::Ready:
            EnableVideoAd();
            break;
        case VideoLook::NoVideo:
            ShowNoVideo();
            break;
        case VideoLook::Waiting:
        case VideoLook::Unset:
            DisableVideoAd();
            break;
    }
}

void ShopController::EnableVideoAd() {
    look = VideoLook::Ready;
    if (videoAdButton != nullptr) {
        videoAdButton->interactable = true;
    }
    if (videoAdButtonElixirImage != nullptr) {
        videoAdButtonElixirImage->SetActive(true);
    }
    if (videoAdButtonBorder != nullptr) {
        videoAdButtonBorder->SetActive(true);
    }
    if (countdownText != nullptr) {
        countdownText->gameObject().SetActive(false);
    }
}

void ShopController::DisableVideoAd() {
    // Set before RefreshTexts, which chooses the label by look; with a stale Ready it would write
    // nothing.
    look = VideoLook::Waiting;
    if (videoAdButton != nullptr) {
        videoAdButton->interactable = false;
    }
    if (videoAdButtonElixirImage != nullptr) {
        videoAdButtonElixirImage->SetActive(false);
    }
    if (videoAdButtonBorder != nullptr) {
        videoAdButtonBorder->SetActive(false);
    }
    if (countdownText != nullptr) {
        countdownText->gameObject().SetActive(true);
        RefreshTexts();
    }
}

// Waiting for the service to load one: the offer stays in view, dimmed, with a word why.
void ShopController::ShowNoVideo() {
    look = VideoLook::NoVideo;
    if (videoAdButton != nullptr) {
        videoAdButton->interactable = false;
    }
    if (videoAdButtonElixirImage != nullptr) {
        videoAdButtonElixirImage->SetActive(true);
    }
    if (videoAdButtonBorder != nullptr) {
        videoAdButtonBorder->SetActive(false);
    }
    if (countdownText != nullptr) {
        countdownText->gameObject().SetActive(true);
        RefreshTexts();
    }
}

// Also the handler for a newly loaded language. In the Ready look the label is hidden, so its old
// text stays. A last tick of 90 gives the cool-down words followed by 01:30.
void ShopController::RefreshTexts() {
    if (countdownText == nullptr) {
        return;
    }
    if (look == VideoLook::NoVideo) {
        countdownText->text = LocalizationManager::TextOf("no_video");
    } else if (look == VideoLook::Waiting) {
        // Between two ticks (a shop opened mid cool-down, a new language) the last tick still holds.
        countdownText->text = countdownShown >= 0 ? LocalizationManager::TextOf("adCntdwn") + " " +
                                                        FormatCountdown(countdownShown)
                                                  : LocalizationManager::TextOf("adCntdwn");
    }
}

bool ShopController::PanelOpen() const {
    if (slideAnimation != nullptr && slideAnimation->CurrentStateName() == "ShopSlideDownAnimation") {
        return false;
    }
    GameObject* panel = elixirBoughtMessage != nullptr ? elixirBoughtMessage->parent() : nullptr;
    return panel != nullptr && panel->activeInHierarchy();
}

void ShopController::ShowElixirBoughtMessage() {
    if (gameDataController == nullptr || elixirBoughtMessage == nullptr ||
        gameDataController->GetElixirBought() <= 0) {
        return;
    }
    if (!PanelOpen() && SceneMutesForVideos()) {
        // A reward that lands while the shop is closed (or closing) has no message to be read; the
        // menu's counter counts to it now, and no stale message waits for the next opening.
        elixirBoughtMessage->SetActive(false);
        gameDataController->SetElixirBought(0);
        gameDataController->AnimateElixirUI();
        return;
    }
    if (elixirBoughtMessage->activeSelf()) {
        elixirBoughtMessage->SetActive(false);
    }
    elixirBoughtMessage->SetActive(true);
}

}  // namespace rr
