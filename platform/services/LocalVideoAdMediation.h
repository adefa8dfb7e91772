#pragma once
// The desktop's rewarded "video": a full-screen overlay drawn by the game that plays for a set number
// of seconds of real time: a short clip of the stream (its flowing water and a swimmer weaving
// between the lanes, from the game's own sprites), a countdown, a close button and a jingle of its
// own that the game's volume does not reach (the shop mutes the game while a video plays). Watched
// to the end it rewards (AdReward, then AdClosed); closed early it only closes (AdClosed). Always
// loaded once initialised. Not implemented: real video files, loading delays or load failures.

#include <array>
#include <string>
#include <string_view>

#include "platform/assets/SpriteFrame.h"
#include "platform/audio/AudioVoiceHandle.h"

#include "platform/services/AdMediation.h"

namespace rr {

class Engine;
class GameObject;
class Image;
class RectTransform;
class Text;

class LocalVideoAdMediation : public AdMediation {
public:
    static constexpr std::string_view kOverlayName = "RewardedVideoCanvas";
    static constexpr std::size_t kWaterFrameCount = 3;
    static constexpr std::size_t kSwimmerFrameCount = 2;

    LocalVideoAdMediation(Engine& engine, double videoSeconds);

    void Init(bool personalisedAdsAllowed) override;
    bool IsInitialised() const override { return initialised; }
    void SetRewardedVideoHandler(RewardedVideoHandler handler) override {
        this->handler = std::move(handler);
    }
    bool IsRewardedVideoLoaded() const override { return initialised && phase == Phase::Idle; }
    void ShowRewardedVideo() override;
    void SetTitle(const std::string& text) override;
    void Update(double realDeltaSeconds) override;
    std::string_view Name() const override { return "local video"; }

    double VideoSeconds() const { return videoSeconds; }

private:
    enum class Phase { Idle, Opening, Playing };

    void BuildOverlay();
    void ShowSecondsLeft(int seconds);
    void FindClipFrames();
    void AnimateClip();
    void End(bool rewarded);
    void Deliver(AdEvent event);

    Engine& engine;
    double videoSeconds;
    RewardedVideoHandler handler;
    bool initialised = false;
    Phase phase = Phase::Idle;
    double played = 0.0;
    int shownSeconds = -1;
    bool closeRequested = false;
    std::string title = "Rewarded video";  // until the game gives it in the player's language
    // Built on the first show and kept across scene loads; the engine owns and destroys it.
    GameObject* overlay = nullptr;
    Text* countdownText = nullptr;
    Text* titleText = nullptr;
    Image* water = nullptr;
    Image* swimmer = nullptr;
    RectTransform* swimmerRect = nullptr;
    std::array<SpriteFrameRef, kWaterFrameCount> waterFrames{};
    std::array<SpriteFrameRef, kSwimmerFrameCount> swimmerFrames{};
    AudioVoiceHandle jingle;
};

}  // namespace rr
