#pragma once
// The shop panel: a rewarded video for elixir, at most maxVideoAdCount in a row before the ad
// manager's cool-down. The video button shows one of three looks: ready, no video loaded, or the
// cool-down's time left. Video events count only in the menu and the game-over screen; in a run
// the revive offer owns them. The game's volume is 0 while a video it muted plays and comes back
// whenever that video closes, watched to the end or not.

#include <cstdint>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"

namespace rr {

class AdManager;
class Animator;
class Button;
class GameDataController;
class Text;

class ShopController : public Behaviour {
public:
    // Videos watched since the last cool-down, by every shop of this app run.
    static std::int32_t videoAdCount;

    // Raised 1 s of real time after the shop was closed.
    Event<> OnShopClose;

    std::int32_t videoAdElixirReward = 10;
    std::int32_t maxVideoAdCount = 2;
    Button* videoAdButton = nullptr;
    GameObject* videoAdButtonElixirImage = nullptr;
    GameObject* videoAdButtonBorder = nullptr;
    Text* countdownText = nullptr;
    GameObject* elixirBoughtMessage = nullptr;
    std::string currentSceneName;

    // The video button's handler.
    void ShowVideoAd();
    // The back button's handler.
    void CloseShop();

    void HandleRewardedVideoShown();
    void HandleRewardedVideoFinished();
    void HandleRewardedVideoClosed();
    void HandleCountdownUpdate(std::int32_t countdown);
    void HandleCountdownEnd();
    void ShowElixirBoughtMessage();

    // What every opener of the shop does: slides it in and notes it in the trace.
    static void SlideUp(Animator* shopAnimation);

    // "mm:ss" with at least two digits of minutes; negative counts read 00:00.
    static std::string FormatCountdown(std::int32_t seconds);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class VideoLook { Unset, Ready, NoVideo, Waiting };

    bool SceneMutesForVideos() const;
    // Slid in and not on its way out: a message shown now is seen.
    bool PanelOpen() const;
    void SetVideoAdUI();
    void EnableVideoAd();
    void DisableVideoAd();
    void ShowNoVideo();
    VideoLook WantedLook() const;
    void RefreshTexts();
    void RestoreVolume();
    Routine DealyedShopCloseNotification();

    Animator* slideAnimation = nullptr;
    AdManager* adManager = nullptr;
    GameDataController* gameDataController = nullptr;
    VideoLook look = VideoLook::Unset;
    std::int32_t countdownShown = -1;
    bool mutedForVideo = false;
    bool videoRequested = false;  // the video playing is one its button asked for
};

}  // namespace rr
