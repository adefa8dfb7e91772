#pragma once
// The scriptable ad service for headless runs and tests: a script or a test says whether a video is
// loaded and how the next shown video ends. Deterministic: a video shown in one frame opens at the
// start of the next and ends at the start of the one after, with no clock involved.

#include <string_view>

#include "platform/services/AdMediation.h"

namespace rr {

class ScriptedAdMediation : public AdMediation {
public:
    enum class Ending { Finish, CloseEarly };

    // The script's "ad" states: "ready", "none", "finish", "close-early". False for anything else.
    bool Command(std::string_view state);
    // Stays as set across videos, as a mediation loads the next video at once.
    void SetVideoLoaded(bool loaded) { videoLoaded = loaded; }
    // Applies to the next video shown only; later ones are watched to the end again.
    void SetNextEnding(Ending ending) { nextEnding = ending; }
    // An error the service reports at the start of the next frame, as a failed load would.
    void QueueError(AdErrorInfo error);

    void Init(bool personalisedAdsAllowed) override;
    bool IsInitialised() const override { return initialised; }
    bool PersonalisedAdsAllowed() const { return personalised; }
    void SetRewardedVideoHandler(RewardedVideoHandler handler) override {
        this->handler = std::move(handler);
    }
    bool IsRewardedVideoLoaded() const override { return initialised && videoLoaded && phase == Phase::Idle; }
    void ShowRewardedVideo() override;
    void Update(double realDeltaSeconds) override;
    std::string_view Name() const override { return "scripted"; }

private:
    enum class Phase { Idle, Opening, Playing };

    void Deliver(AdEvent event, const AdErrorInfo& error = {});

    RewardedVideoHandler handler;
    bool initialised = false;
    bool personalised = false;
    bool videoLoaded = false;
    Ending nextEnding = Ending::Finish;
    Ending playingEnding = Ending::Finish;
    Phase phase = Phase::Idle;
    bool errorQueued = false;
    AdErrorInfo queuedError;
};

}  // namespace rr
