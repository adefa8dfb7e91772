/*
 * Plays a rewarded video as a small state machine that Update moves one phase per call. A video
 * shown now reports AdOpened at the next Update, then AdReward (only for a Finish ending) and
 * AdClosed at the one after. Showing needs a prior Init and a loaded video.
 */
#include "platform/services/ScriptedAdMediation.h"

namespace rr {

bool ScriptedAdMediation::Command(std::string_view state) {
    if (state == "ready") {
        SetVideoLoaded(true);
    } else if (state == "none") {
        SetVideoLoaded(false);
    } else if (state == "finish") {
        SetNextEnding(Ending::Finish);
    } else if (state == "close-early") {
        SetNextEnding(Ending::CloseEarly);
    } else {
        return false;
    }
    return true;
}

void ScriptedAdMediation::Init(bool personalisedAdsAllowed) {
    initialised = true;
    personalised = personalisedAdsAllowed;
}

void ScriptedAdMediation::ShowRewardedVideo() {
    if (!IsRewardedVideoLoaded()) {
        return;
    }
    // The ending is fixed for this video and the default restored, so a SetNextEnding made during
    // playback applies to the following one.
    playingEnding = nextEnding;
    nextEnding = Ending::Finish;
    phase = Phase::Opening;
}

void ScriptedAdMediation::QueueError(AdErrorInfo error) {
    queuedError = std::move(error);
    errorQueued = true;
}

void ScriptedAdMediation::Update(double) {
    // A queued error is delivered before the phase moves, so it precedes any video event of the
    // same Update.
    if (errorQueued) {
        errorQueued = false;
        Deliver(AdEvent::AdError, queuedError);
    }
    switch (phase) {
        case Phase::Idle:
            break;
        case Phase::Opening:
            phase = Phase::Playing;
            Deliver(AdEvent::AdOpened);
            break;
        case Phase::Playing:
            // Idle before the callbacks, so a handler may show the next video at once.
            phase = Phase::Idle;
            if (playingEnding == Ending::Finish) {
                Deliver(AdEvent::AdReward);
            }
            Deliver(AdEvent::AdClosed);
            break;
    }
}

void ScriptedAdMediation::Deliver(AdEvent event, const AdErrorInfo& error) {
    if (handler) {
        handler(event, error);
    }
}

}  // namespace rr
