#include "platform/services/LocalVideoAdMediation.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rr {

namespace {

// Above every game canvas, the scene fade included, so the video covers and takes every press.
constexpr int kOverlaySortingOrder = 2000;

Text& AddLabel(GameObject& parent, const char* name, const char* text, glm::vec2 anchor, glm::vec2 size,
               int fontSize) {
    GameObject& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = size;
    auto& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    return label;
}

}  // namespace

LocalVideoAdMediation::LocalVideoAdMediation(Engine& engine, double videoSeconds)
    : engine(engine), videoSeconds(videoSeconds) {}

void LocalVideoAdMediation::Init(bool personalisedAdsAllowed) {
    // A local video knows nothing of the player, so the answer changes nothing here.
    (void)personalisedAdsAllowed;
    initialised = true;
}

void LocalVideoAdMediation::ShowRewardedVideo() {
    if (!IsRewardedVideoLoaded()) {
        return;
    }
    if (overlay == nullptr) {
        BuildOverlay();
    }
    played = 0.0;
    closeRequested = false;
    ShowSecondsLeft(static_cast<int>(std::ceil(videoSeconds)));
    overlay->SetActive(true);
    phase = Phase::Opening;
}

void LocalVideoAdMediation::Update(double realDeltaSeconds) {
    switch (phase) {
        case Phase::Idle:
            break;
        case Phase::Opening:
            phase = Phase::Playing;
            Deliver(AdEvent::AdOpened);
            break;
        case Phase::Playing:
            if (closeRequested) {
                End(false);
                break;
            }
            played += realDeltaSeconds;
            if (played + 1e-9 >= videoSeconds) {
                End(true);
                break;
            }
            ShowSecondsLeft(static_cast<int>(std::ceil(videoSeconds - played - 1e-9)));
            break;
    }
}

void LocalVideoAdMediation::End(bool rewarded) {
    // Idle and hidden before the callbacks, so a handler may show the next video at once.
    phase = Phase::Idle;
    overlay->SetActive(false);
    if (rewarded) {
        Deliver(AdEvent::AdReward);
    }
    Deliver(AdEvent::AdClosed);
}

void LocalVideoAdMediation::ShowSecondsLeft(int seconds) {
    // Rewritten only when the number changes: once a second, not every frame.
    if (seconds != shownSeconds && countdownText != nullptr) {
        shownSeconds = seconds;
        countdownText->text = std::to_string(seconds);
    }
}

void LocalVideoAdMediation::BuildOverlay() {
    GameObject& root = engine.Instantiate([this](GameObject& canvas) {
        canvas.name = std::string(kOverlayName);
        canvas.AddComponent<Canvas>().sortingOrder = kOverlaySortingOrder;
        GameObject& panel = canvas.CreateChild("Panel");
        panel.AddComponent<RectTransform>().Stretch();
        panel.AddComponent<Image>().color = {0.02f, 0.05f, 0.08f, 0.92f};
        AddLabel(canvas, "Title", "Rewarded video", {0.5f, 0.62f}, {1000.0f, 160.0f}, 80).bold = true;
        countdownText = &AddLabel(canvas, "Countdown", "", {0.5f, 0.5f}, {600.0f, 260.0f}, 200);
        GameObject& close = canvas.CreateChild("CloseButton");
        auto& rect = close.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = {0.9f, 0.94f};
        rect.sizeDelta = {140.0f, 140.0f};
        close.AddComponent<Image>().color = {0.85f, 0.88f, 0.9f, 0.9f};
        close.AddComponent<Button>().onClick.Add([this] { closeRequested = true; });
        Text& cross = AddLabel(close, "Label", "X", {0.5f, 0.5f}, {140.0f, 140.0f}, 72);
        cross.color = {0.05f, 0.08f, 0.1f, 1.0f};
        cross.bold = true;
    });
    engine.KeepAcrossSceneLoads(root);
    overlay = &root;
}

void LocalVideoAdMediation::Deliver(AdEvent event) {
    if (handler) {
        handler(event, AdErrorInfo{});
    }
}

}  // namespace rr
