#pragma once
// The rewarded-video side of an ad mediation service, as the game sees it: initialise it once with
// the player's consent answer, register one handler, ask whether a video is loaded and show it.
// Every callback reaches the handler on the main thread, from Update, never from inside a call the
// game makes, so a handler may call back into the service.

#include <functional>
#include <string>
#include <string_view>

namespace rr {

// The mediation's rewarded-video event codes.
enum class AdEvent : int { AdError = -1, AdOpened = 1001, AdClosed = 1002, AdReward = 2001 };

// "AdOpened" and so on; an unknown code reads "AdEvent(<code>)".
std::string AdEventName(AdEvent event);

// What comes with every event; code 0 and no message when nothing went wrong.
struct AdErrorInfo {
    int code = 0;
    std::string message;

    std::string ToString() const;
};

class AdMediation {
public:
    using RewardedVideoHandler = std::function<void(AdEvent, const AdErrorInfo&)>;

    virtual ~AdMediation() = default;

    // Without consent the service shows only non-personalised ads. Nothing loads before this.
    virtual void Init(bool personalisedAdsAllowed) = 0;
    virtual bool IsInitialised() const = 0;
    // One handler: a second registration replaces the first.
    virtual void SetRewardedVideoHandler(RewardedVideoHandler handler) = 0;
    // False before Init and while a video is on screen.
    virtual bool IsRewardedVideoLoaded() const = 0;
    // Does nothing unless a video is loaded.
    virtual void ShowRewardedVideo() = 0;
    // The heading of a video the game draws itself, in the player's language; a service whose
    // videos bring their own screens ignores it.
    virtual void SetTitle(const std::string& text) { (void)text; }

    // Called by the engine once a frame with the real frame time; delivers what became due.
    virtual void Update(double realDeltaSeconds) = 0;

    virtual std::string_view Name() const = 0;
};

}  // namespace rr
