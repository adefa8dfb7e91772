#pragma once
// The game's one contact with the rewarded-video service. It sets the service up once the player has
// answered the consent prompt, shows a video on request, turns the service's callbacks into the
// game's two video events, and runs the shop's video cool-down, whose start is stored so that it
// carries on across app restarts. The cool-down never lasts longer than countdownInSeconds, even
// when the clock was set back after it started.

#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"

namespace rr {

class GameDataController;
enum class AdEvent : int;
struct AdErrorInfo;

class AdManager : public Behaviour {
public:
    static AdManager* instance;

    // A video has opened.
    Event<> OnRewardedVideoShown;
    // A video was closed after the player earned its reward.
    Event<> OnRewardedVideoFinished;
    // Every video that opened ends with this, watched to the end or not (after the finish event).
    Event<> OnRewardedVideoClosed;
    // Seconds left in the shop's cool-down.
    Event<std::int32_t> OnCountdownUpdate;
    Event<> OnCountdownEnd;

    float shopVideoAdCountdownTime = 30.0f;  // minutes
    bool shopVideoAdEnabled = true;
    GameDataController* gameDataController = nullptr;
    bool rewardedVideoWatched = false;
    std::int32_t countdownInSeconds = 0;

    // Whether ShowRewardedVideo would show one now.
    bool RewardedVideoReady();
    void ShowRewardedVideo();
    void StartShopVideoAdCountdown();
    void HandleRewardedVideoAdEvents(AdEvent event, const AdErrorInfo& error);

    bool AdsInitialised() const { return adsInitialised; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Waits for the stored consent answer, then initialises the service with it.
    Routine InitialiseAdsAfterConsent();
    void InitialiseAds();
    void SetVideoAdStatus();
    Routine ShopVideoAdCountdown(std::int32_t seconds);

    bool adsInitialised = false;
};

}  // namespace rr
