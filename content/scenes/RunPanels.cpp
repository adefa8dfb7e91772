#include "content/scenes/RunPanels.h"

#include "content/scenes/AnalyticsReporting.h"
#include "content/scenes/CharacterCarousel.h"
#include "content/scenes/UiBuilder.h"
#include "game/characters/GoToShopAlertController.h"
#include "game/characters/ShopController.h"
#include "game/progress/ElixirManager.h"
#include "game/run/ContinueController.h"
#include "game/run/GameController.h"
#include "game/run/ResumeController.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusStart.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TwoLineLabel.h"

namespace rr {

namespace {

// The glow behind the video button: it swells and fades, over and over, to draw the eye to it.
AnimatorControllerRef VideoGlowController() {
    auto glow = std::make_shared<AnimationClip>();
    glow->name = "AdContinueBgImageAnimation";
    glow->length = 1.4f;
    glow->loop = true;
    glow->tracks.push_back({"", AnimatedProperty::ScaleX, {{0.0f, 1.0f}, {0.7f, 1.08f}, {1.4f, 1.0f}}});
    glow->tracks.push_back({"", AnimatedProperty::ScaleY, {{0.0f, 1.0f}, {0.7f, 1.22f}, {1.4f, 1.0f}}});
    glow->tracks.push_back({"", AnimatedProperty::ColorA, {{0.0f, 0.9f}, {0.7f, 0.25f}, {1.4f, 0.9f}}});
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "AdContinueBgImage";
    controller->states = {{"AdContinueBgImage", glow, 1.0f}};
    controller->defaultState = "AdContinueBgImage";
    return controller;
}

void BuildVideoButton(GameObject& card, ContinueController& offer) {
    GameObject& glow = ui::Element(card, "AdContinueBgImage", {0.5f, 0.585f}, {580.0f, 190.0f});
    ui::PillImage(glow, {1.0f, 0.86f, 0.4f, 0.9f}).raycastTarget = false;
    auto& animator = glow.AddComponent<Animator>();
    animator.controller = VideoGlowController();
    animator.unscaledTime = true;  // the game is frozen while the offer is open
    animator.SetEnabled(false);
    offer.adContinueBgImageAnim = &animator;

    Button& watch = ui::KeyButton(card, "VideoButton", "watch_video", {0.5f, 0.585f}, {560.0f, 170.0f},
                                  {0.22f, 0.52f, 0.86f, 1.0f});
    watch.onClick.Add([&offer] { offer.HandleAdContinue(); });
    watch.gameObject().AddComponent<FocusStart>();
    ReportOnClick(watch, AnalyticsEventType::WatchVideoToRevive);
    offer.videoButton = &watch;
}

GameObject& BuildContinuePanel(GameObject& canvas, GameController& run, ResumeController& resume,
                               PlayerMovement& movement, GameObject* pauseButton) {
    GameObject* card = nullptr;
    // The offer has to be answered (or run out): the back key neither takes nor declines it.
    GameObject& panel = ui::AlertPanel(canvas, "ContinuePanel", {860.0f, 980.0f}, card);
    auto& offer = panel.AddComponent<ContinueController>();
    offer.gameController = &run;
    offer.resumeController = &resume;
    offer.playerMovement = &movement;
    offer.elixirManager = run.elixirManager;
    offer.pauseButton = pauseButton;

    ui::KeyLabel(*card, "Title", "continue", {0.5f, 0.9f}, {780.0f, 130.0f}, 76, ui::kInk).bold = true;
    // The time left to decide: the bar fills up and the offer is gone.
    GameObject& track = ui::Element(*card, "CountdownTrack", {0.5f, 0.77f}, {700.0f, 44.0f});
    ui::BarImage(track, {0.11f, 0.17f, 0.23f, 0.25f}).raycastTarget = false;
    GameObject& bar = ui::Fill(track, "CountdownBar");
    // Inside the track's rounded rim.
    bar.GetComponent<RectTransform>()->sizeDelta = {-24.0f, -16.0f};
    Image& fill = ui::AddImage(bar, ui::kWarm);
    fill.type = ImageType::Filled;
    fill.fillAmount = 0.0f;
    fill.raycastTarget = false;
    offer.countdownBar = &fill;

    // A revive for a watched video, or for elixir.
    BuildVideoButton(*card, offer);
    // The caption is written by the offer itself: the price, a line break and the word. The price
    // shows large over its word, each on its own line at its own size; a long word shrinks rather
    // than wrapping onto a third line.
    GameObject& pay = ui::Element(*card, "ElixirButton", {0.5f, 0.33f}, {620.0f, 250.0f});
    ui::PillImage(pay, ui::kAccept);
    Button& payButton = pay.AddComponent<Button>();
    payButton.onClick.Add([&offer] { offer.HandleElixirContinue(); });
    ReportOnClick(payButton, AnalyticsEventType::SpendElixirToRevive);
    Text& caption = ui::PlainLabel(pay, "Label", "", {0.6f, 0.5f}, {420.0f, 220.0f}, 68);
    caption.bold = true;
    offer.elixirContinueText = &caption;
    auto& lines = caption.gameObject().AddComponent<TwoLineLabel>();
    lines.source = &caption;
    lines.first = &ui::PlainLabel(caption.gameObject(), "Price", "", {0.5f, 0.72f}, {420.0f, 120.0f}, 96);
    lines.second = &ui::PlainLabel(caption.gameObject(), "Word", "", {0.5f, 0.22f}, {420.0f, 80.0f}, 56);
    for (Text* line : {lines.first, lines.second}) {
        line->bold = true;
        line->wrap = false;
        line->shrinkLimit = 0.6f;
    }
    GameObject& icon = ui::Element(pay, "ElixirImage", {0.16f, 0.5f}, {110.0f, 150.0f});
    ui::AddImage(icon, glm::vec4(1.0f), "Collectable").raycastTarget = false;

    Button& decline = ui::KeyButton(*card, "DeclineButton", "cancel", {0.5f, 0.11f}, {420.0f, 110.0f},
                                    {0.85f, 0.35f, 0.3f, 1.0f});
    decline.onClick.Add([&offer] { offer.Cancel(); });
    ReportOnClick(decline, AnalyticsEventType::SkipRevive);
    panel.SetActive(false);
    return panel;
}

GameObject& BuildResumePanel(GameObject& canvas, ResumeController& resume) {
    GameObject* card = nullptr;
    GameObject& panel = ui::AlertPanel(canvas, "ResumePanel", {820.0f, 520.0f}, card);
    ui::KeyLabel(*card, "Title", "pause", {0.5f, 0.72f}, {760.0f, 150.0f}, 80, ui::kInk).bold = true;
    Button& play =
        ui::KeyButton(*card, "ResumeButton", "resume", {0.5f, 0.26f}, {520.0f, 150.0f}, ui::kAccept);
    play.onClick.Add([&resume] { resume.ResumeGame(false); });
    play.gameObject().AddComponent<FocusStart>();
    ui::BackPresses(panel, play);
    panel.SetActive(false);
    return panel;
}

GameObject& BuildCountdownPanel(GameObject& canvas, ResumeController& resume) {
    GameObject& panel = ui::Fill(canvas, "CountdownPanel");
    ui::AddImage(panel, {0.02f, 0.06f, 0.09f, 0.3f});
    Text& digits = ui::PlainLabel(panel, "CountdownText", "3", {0.5f, 0.55f}, {600.0f, 420.0f}, 300);
    digits.bold = true;
    resume.countdownText = &digits;
    panel.SetActive(false);
    return panel;
}

}  // namespace

void BuildRunPanels(GameObject& canvas, GameObject& controller, GameController& run, PlayerMovement& movement,
                    GameObject* pauseButton) {
    auto& resume = controller.AddComponent<ResumeController>();
    resume.gameController = &run;
    resume.pauseButton = pauseButton;
    if (pauseButton != nullptr) {
        pauseButton->GetComponent<Button>()->onClick.Add([&resume] { resume.PauseGame(); });
    }
    run.continuePanel = &BuildContinuePanel(canvas, run, resume, movement, pauseButton);
    // Not enough elixir for the revive: this alert stands in for the offer until it is closed, or
    // leads to the run's shop. Without a shop (the tutorial) it offers only its close button.
    Animator* shop =
        run.shopController != nullptr ? run.shopController->gameObject().GetComponent<Animator>() : nullptr;
    GameObject& alert = BuildGoToShopAlert(canvas, shop);
    if (shop == nullptr) {
        alert.FindChild("Card/ShopButton")->SetActive(false);
        alert.FindChild("Card/CloseButton")->GetComponent<RectTransform>()->anchorMin = {0.5f, 0.2f};
        alert.FindChild("Card/CloseButton")->GetComponent<RectTransform>()->anchorMax = {0.5f, 0.2f};
    }
    run.continuePanel->GetComponent<ContinueController>()->goToShopAlertPanel = &alert;
    run.goToShopAlertController = alert.GetComponent<GoToShopAlertController>();
    run.resumePanel = resume.resumePanel = &BuildResumePanel(canvas, resume);
    run.countdownPanel = resume.countdownPanel = &BuildCountdownPanel(canvas, resume);
}

}  // namespace rr
