/*
 * Sets up the ad service once consent is answered, passes its callbacks on as events, and runs the
 * cool-down between shop videos. Start installs the handler, then initialises ads directly or
 * through a routine that waits for the answer. The cool-down's start time is kept in the data
 * store, so a later Start can resume what is left of it. The countdown routine holds
 * shopVideoAdEnabled false until it ends; ShowRewardedVideo looks only at whether a video is
 * loaded, not at that flag.
 */
#include "game/services/AdManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "game/localization/LocalizationManager.h"
#include "game/progress/GameDataController.h"
#include "platform/device/LocalDateTime.h"
#include "platform/engine/Engine.h"
#include "platform/services/AdMediation.h"

namespace rr {

AdManager* AdManager::instance = nullptr;

namespace {

// For example, 1.5 minutes gives 90, and 0.99 gives 59 because the fraction of 59.4 is dropped.
std::int32_t MinutesToSeconds(float minutes) {
    // Truncated toward zero, and kept inside int32 so a wild tuning value cannot overflow.
    float seconds = std::trunc(minutes * 60.0f);
    // NaN passes through clamp unchanged, and converting it to an integer is undefined, so it is
    // caught first.
    if (std::isnan(seconds)) {
        return 0;
    }
    // The limit is the largest float below 2^31. The int32 maximum itself would round up to 2^31
    // as a float and no longer fit the cast.
    return static_cast<std::int32_t>(std::clamp(seconds, -2147483520.0f, 2147483520.0f));
}

}  // namespace

void AdManager::Awake() {
    instance = this;
    engine().KeepAcrossSceneLoads(gameObject());
}

void AdManager::Start() {
    rewardedVideoWatched = false;
    // Must be set before SetVideoAdStatus below, which measures the remaining cool-down against
    // it.
    countdownInSeconds = MinutesToSeconds(shopVideoAdCountdownTime);
    gameDataController = GameDataController::instance;
    engine().Ads().SetRewardedVideoHandler(
        [this](AdEvent event, const AdErrorInfo& error) { HandleRewardedVideoAdEvents(event, error); });
    // The service learns the consent answer at its set-up, so it waits for the player's answer;
    // a no sets it up too, for ads that are not personalised.
    if (gameDataController != nullptr && gameDataController->IsAdConsentAnswered()) {
        InitialiseAds();
    } else {
        StartRoutine("InitialiseAdsAfterConsent", InitialiseAdsAfterConsent());
    }
    SetVideoAdStatus();
}

void AdManager::OnDestroy() {
    // The handler captures this object, so it has to go before the object does.
    engine().Ads().SetRewardedVideoHandler(nullptr);
    if (instance == this) {
        instance = nullptr;
    }
}

Routine AdManager::InitialiseAdsAfterConsent() {
    if (gameDataController == nullptr) {
        engine().log.Warning("AdManager: no data store to read the ad consent from; ads stay off");
        co_return;
    }
    co_await WaitUntil{[this] { return gameDataController->IsAdConsentAnswered(); }};
    InitialiseAds();
}

void AdManager::InitialiseAds() {
    bool consent = gameDataController != nullptr && gameDataController->GetAdConsentStatus();
    AdMediation& ads = engine().Ads();
    ads.Init(consent);
    adsInitialised = true;
    engine().log.Info("AdManager: " + std::string(ads.Name()) + " ad service initialised; personalised ads " +
                      (consent ? "allowed" : "off"));
    engine().trace.Emit("ad", {{"event", "initialised"}, {"personalised", consent}});
}

void AdManager::SetVideoAdStatus() {
    shopVideoAdEnabled = true;
    if (gameDataController == nullptr) {
        return;
    }
    LocalDateTime last = gameDataController->GetLastVideoAdShownTime();
    // MinValue is taken as no video shown yet, so the shop video stays enabled.
    if (last == LocalDateTime::MinValue()) {
        return;
    }
    LocalDateTime now = LocalDateTime::FromTimePoint(engine().device.Now());
    std::int64_t elapsed =
        std::chrono::duration_cast<std::chrono::seconds>(now.ToTimePoint() - last.ToTimePoint()).count();
    if (elapsed < 0) {
        // The clock was set back since the cool-down began: it resumes as if it had just begun,
        // never longer than a whole cool-down.
        engine().log.Warning("AdManager: the last video is stored " + std::to_string(-elapsed) +
                             " s in the future; the cool-down restarts at its full length");
        elapsed = 0;
    }
    // With a cool-down of 300 s and 100 s elapsed, the countdown resumes at 200. At exactly 300 it
    // still runs, starting from 0.
    if (countdownInSeconds >= elapsed) {
        StartRoutine("ShopVideoAdCountdown",
                     ShopVideoAdCountdown(countdownInSeconds - static_cast<std::int32_t>(elapsed)));
    }
}

bool AdManager::RewardedVideoReady() {
    return engine().Ads().IsRewardedVideoLoaded();
}

void AdManager::ShowRewardedVideo() {
    AdMediation& ads = engine().Ads();
    bool loaded = ads.IsRewardedVideoLoaded();
    engine().trace.Emit("ad", {{"event", "requested"}, {"loaded", loaded}});
    // With no video loaded the request is only traced; no event is raised to tell the caller.
    if (loaded) {
        ads.SetTitle(LocalizationManager::TextOf("video_title"));
        ads.ShowRewardedVideo();
    }
}

void AdManager::StartShopVideoAdCountdown() {
    if (gameDataController != nullptr) {
        gameDataController->SetLastVideoAdShownTime(LocalDateTime::FromTimePoint(engine().device.Now()));
    }
    // One cool-down at a time: a second one beside it would count twice.
    StopRoutine("ShopVideoAdCountdown");
    StartRoutine("ShopVideoAdCountdown", ShopVideoAdCountdown(countdownInSeconds));
}

Routine AdManager::ShopVideoAdCountdown(std::int32_t seconds) {
    shopVideoAdEnabled = false;
    // Each second is counted from the start, so a long countdown does not drift by a frame a step.
    const double start = engine().time.RealTime();
    double step = 0.0;
    // Zero is counted too: a start value of 3 raises 3, 2, 1 and 0, with a one-second wait after
    // each.
    for (std::int32_t left = seconds; left >= 0; --left) {
        OnCountdownUpdate.Raise(left);
        step += 1.0;
        // Waits for the next whole second after the start: if the first step wakes at 1.02 s, the
        // next wait is about 0.98 s.
        co_await WaitRealSeconds{start + step - engine().time.RealTime() - 1e-6};
    }
    shopVideoAdEnabled = true;
    OnCountdownEnd.Raise();
}

void AdManager::HandleRewardedVideoAdEvents(AdEvent event, const AdErrorInfo& error) {
    engine().log.Info("AdManager: " + AdEventName(event) + " (" + error.ToString() + ")");
    switch (event) {
        case AdEvent::AdOpened:
            engine().trace.Emit("ad", {{"event", "opened"}});
            OnRewardedVideoShown.Raise();
            break;
        case AdEvent::AdReward:
            engine().trace.Emit("ad", {{"event", "reward"}});
            // The reward is only noted here. Closing the video raises OnRewardedVideoFinished for
            // it, ahead of OnRewardedVideoClosed, and clears the note so that one reward is not
            // paid out twice.
            rewardedVideoWatched = true;
            break;
        case AdEvent::AdClosed:
            engine().trace.Emit("ad", {{"event", "closed"}, {"rewarded", rewardedVideoWatched}});
            if (rewardedVideoWatched) {
                rewardedVideoWatched = false;
                OnRewardedVideoFinished.Raise();
            }
            OnRewardedVideoClosed.Raise();
            break;
        case AdEvent::AdError:
            engine().log.Warning("AdManager: the ad service reports " + error.ToString());
            engine().trace.Emit("ad", {{"event", "error"}, {"text", error.ToString()}});
            break;
    }
}

}  // namespace rr
