#include "platform/services/LocalVideoAdMediation.h"

#include <array>
#include <cmath>

#include "platform/audio/AudioVoiceRequest.h"
#include "platform/engine/Engine.h"
#include "platform/ui/BackTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SlicedLook.h"
#include "platform/ui/Text.h"

namespace rr {

namespace {

// Above every game canvas, the scene fade included, so the video covers and takes every press.
constexpr int kOverlaySortingOrder = 2000;
// The clip: the stream's own animation frames and a swimmer's, as the packages name them.
constexpr std::array<const char*, LocalVideoAdMediation::kWaterFrameCount> kWaterFrames = {
    "BgDefault0", "BgDefault1", "BgDefault2"};
constexpr std::array<const char*, LocalVideoAdMediation::kSwimmerFrameCount> kSwimmerFrames = {"BallSwim0",
                                                                                               "BallSwim1"};
constexpr double kWaterFrameSeconds = 0.4;
constexpr double kSwimmerFrameSeconds = 0.25;
// The palette of the game's own panels.
const glm::vec4 kCard{0.97f, 0.95f, 0.88f, 1.0f};
const glm::vec4 kInk{0.11f, 0.17f, 0.23f, 1.0f};
const glm::vec4 kClose{0.85f, 0.35f, 0.3f, 1.0f};

GameObject& Element(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 size) {
    GameObject& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = size;
    return object;
}

Text& AddLabel(GameObject& parent, const char* name, const char* text, glm::vec2 anchor, glm::vec2 size,
               int fontSize) {
    auto& label = Element(parent, name, anchor, size).AddComponent<Text>();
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

void LocalVideoAdMediation::SetTitle(const std::string& text) {
    title = text;
    if (titleText != nullptr) {
        titleText->text = title;
    }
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
    FindClipFrames();
    AnimateClip();
    overlay->SetActive(true);
    AudioVoiceRequest sound;
    sound.clip = engine.sounds.Get("VideoJingle");
    sound.loop = true;
    sound.volume = 0.8f;
    sound.beyondGameVolume = true;
    jingle = engine.audio.Start(sound);
    phase = Phase::Opening;
}

void LocalVideoAdMediation::FindClipFrames() {
    // From the sprite library the packages fill, once a video shows; before they load the clip is plain.
    for (std::size_t i = 0; i < std::size(kWaterFrames); ++i) {
        waterFrames[i] = engine.render.FindSprite(kWaterFrames[i]);
    }
    for (std::size_t i = 0; i < std::size(kSwimmerFrames); ++i) {
        swimmerFrames[i] = engine.render.FindSprite(kSwimmerFrames[i]);
    }
}

void LocalVideoAdMediation::AnimateClip() {
    auto waterFrame = static_cast<std::size_t>(played / kWaterFrameSeconds) % std::size(kWaterFrames);
    auto swimmerFrame = static_cast<std::size_t>(played / kSwimmerFrameSeconds) % std::size(kSwimmerFrames);
    if (water != nullptr && water->frame != waterFrames[waterFrame]) {
        water->frame = waterFrames[waterFrame];
    }
    if (swimmer != nullptr && swimmer->frame != swimmerFrames[swimmerFrame]) {
        swimmer->frame = swimmerFrames[swimmerFrame];
    }
    if (swimmerRect != nullptr) {
        // Weaving from lane to lane.
        swimmerRect->anchoredPosition.x = static_cast<float>(std::sin(played * 2.2) * 150.0);
    }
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
            AnimateClip();
            break;
    }
}

void LocalVideoAdMediation::End(bool rewarded) {
    // Idle and hidden before the callbacks, so a handler may show the next video at once.
    phase = Phase::Idle;
    overlay->SetActive(false);
    engine.audio.Stop(jingle);
    jingle = {};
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
        // The kit's card holds the title, the clip and the countdown, as the game's alerts do.
        kit::kPanel.Apply(Element(canvas, "Card", {0.5f, 0.5f}, {820.0f, 1500.0f}).AddComponent<Image>(),
                          kCard);
        titleText = &AddLabel(canvas, "Title", title.c_str(), {0.5f, 0.82f}, {740.0f, 130.0f}, 72);
        titleText->bold = true;
        titleText->color = kInk;
        // The clip, framed at the stream's own 9:16.
        Element(canvas, "ClipFrame", {0.5f, 0.48f}, {504.0f, 880.0f}).AddComponent<Image>().color = kInk;
        GameObject& clip = Element(canvas, "Clip", {0.5f, 0.48f}, {486.0f, 862.0f});
        water = &clip.AddComponent<Image>();
        water->color = {0.16f, 0.55f, 0.72f, 1.0f};
        GameObject& swim = clip.CreateChild("Swimmer");
        swimmerRect = &swim.AddComponent<RectTransform>();
        swimmerRect->anchorMin = swimmerRect->anchorMax = {0.5f, 0.3f};
        swimmerRect->sizeDelta = {110.0f, 110.0f};
        swimmer = &swim.AddComponent<Image>();
        // The seconds left on a dark counter, as the game's own counters are.
        kit::kPill.Apply(
            Element(canvas, "CountdownBack", {0.5f, 0.17f}, {300.0f, 150.0f}).AddComponent<Image>(), kInk);
        countdownText = &AddLabel(canvas, "Countdown", "", {0.5f, 0.17f}, {260.0f, 140.0f}, 110);
        countdownText->bold = true;
        GameObject& close = Element(canvas, "CloseButton", {0.9f, 0.94f}, {140.0f, 140.0f});
        kit::kPill.Apply(close.AddComponent<Image>(), kClose);
        Button& closeButton = close.AddComponent<Button>();
        closeButton.onClick.Add([this] { closeRequested = true; });
        // Back ends the video as its close button does; nothing under the overlay hears it.
        canvas.AddComponent<BackTarget>().button = &closeButton;
        Text& cross = AddLabel(close, "Label", "X", {0.5f, 0.5f}, {140.0f, 140.0f}, 64);
        cross.bold = true;
        cross.gameObject().AddComponent<Outline>().effectColor = kInk;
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
