#include "content/scenes/MainMenuScene.h"

#include "content/scenes/SceneParts.h"
#include "content/scenes/TopBar.h"
#include "content/scenes/UiBuilder.h"
#include "game/characters/FirstOpenUnlock.h"
#include "game/progress/ElixirBalanceLabel.h"
#include "game/run/FastMode.h"
#include "game/run/Play.h"
#include "game/run/QuitController.h"
#include "game/run/QuitHandler.h"
#include "game/screen/MainMenuUIAdjuster.h"
#include "game/screen/Title.h"
#include "game/world/Rotate.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rr {

namespace {

// The title is drawn at 4.5 times its element's size; phones with a top cut-out show it at 4.
constexpr float kTitleScale = 4.5f;

GameObject& BuildTitle(GameObject& canvas) {
    GameObject& title = ui::Element(canvas, "Title", {0.5f, 0.82f}, glm::vec2(940.0f, 300.0f) / kTitleScale);
    title.transform().localScale = {kTitleScale, kTitleScale, 1.0f};
    ui::AddImage(title, glm::vec4(1.0f), "Title0").raycastTarget = false;
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{"TitleAnimation", MakePlaceholderClip("TitleAnimation", 2.0f, true), 1.0f}};
    controller->defaultState = "TitleAnimation";
    auto& animator = title.AddComponent<Animator>();
    animator.controller = controller;
    title.AddComponent<Title>().titleAnimation = &animator;
    return title;
}

void BuildStartButton(GameObject& canvas, Play& play) {
    // The centred character: tap it to swim.
    GameObject& character = ui::Element(canvas, "CharacterButton", {0.5f, 0.5f}, {460.0f, 460.0f});
    ui::AddImage(character, glm::vec4(1.0f), "BallSwim0");
    character.AddComponent<Button>().onClick.Add([&play] { play.GameStart(); });
    ui::KeyLabel(canvas, "TapToStart", "tap_to_start", {0.5f, 0.34f}, {900.0f, 90.0f}, 56).bold = true;
}

void BuildTurboButton(GameObject& canvas) {
    GameObject& button = ui::Element(canvas, "FastModeButton", {0.82f, 0.12f}, {200.0f, 200.0f});
    Image& face = ui::AddImage(button, {1.0f, 1.0f, 1.0f, 0.95f}, "Collectable");
    GameObject& ring = ui::Element(button, "OuterRing", {0.5f, 0.5f}, {230.0f, 230.0f});
    ui::AddImage(ring, {1.0f, 1.0f, 1.0f, 0.8f}, "BubbleShield").raycastTarget = false;
    ring.AddComponent<Rotate>();
    auto& fast = button.AddComponent<FastMode>();
    fast.outerRing = &ring;
    fast.fastModeImage = &face;
    fast.fastModeColor = {1.0f, 0.55f, 0.15f, 1.0f};
    button.AddComponent<Button>().onClick.Add([&fast] { fast.ToggleFastMode(); });
    ui::KeyLabel(canvas, "TurboLabel", "turbo", {0.82f, 0.045f}, {300.0f, 70.0f}, 40);
}

GameObject& BuildQuitAlert(GameObject& canvas) {
    GameObject* card = nullptr;
    GameObject& alert = ui::AlertPanel(canvas, "QuitAlert", {860.0f, 560.0f}, card);
    auto& handler = alert.AddComponent<QuitHandler>();
    ui::KeyLabel(*card, "Title", "quit_title", {0.5f, 0.8f}, {800.0f, 100.0f}, 58, ui::kInk).bold = true;
    ui::KeyLabel(*card, "Text", "quit_text", {0.5f, 0.55f}, {780.0f, 160.0f}, 42, ui::kInk);
    ui::KeyButton(*card, "YesButton", "yes", {0.27f, 0.18f}, {320.0f, 120.0f}, {0.85f, 0.35f, 0.3f, 1.0f})
        .onClick.Add([&handler] { handler.Quit(); });
    ui::KeyButton(*card, "NoButton", "no", {0.73f, 0.18f}, {320.0f, 120.0f}, ui::kAccept)
        .onClick.Add([&handler] { handler.Cancel(); });
    alert.SetActive(false);
    return alert;
}

}  // namespace

void BuildMainMenuScene(Scene& scene) {
    BuildCamera(scene);
    BuildStreamBackground(scene);
    GameObject& backgroundCanvas = BuildCanvas(scene, -1);
    backgroundCanvas.name = "BackgroundCanvas";
    GameObject& canvas = BuildCanvas(scene);
    auto& play = canvas.AddComponent<Play>();
    canvas.AddComponent<FirstOpenUnlock>();
    GameObject& title = BuildTitle(canvas);
    BuildStartButton(canvas, play);
    BuildTurboButton(canvas);
    ElixirPanel elixir = BuildElixirPanel(canvas, &backgroundCanvas);
    elixir.count->gameObject().AddComponent<ElixirBalanceLabel>();
    GameObject* shopBack = nullptr;
    BuildClosablePanel(canvas, "ShopPanel", "shop", shopBack);
    GameObject* optionsBack = nullptr;
    BuildClosablePanel(canvas, "OptionsPanel", "settings", optionsBack);
    canvas.AddComponent<QuitController>().quitAlertPanel = &BuildQuitAlert(canvas);

    auto& adjuster = canvas.AddComponent<MainMenuUIAdjuster>();
    adjuster.elixirPanelBackgroundCanvasTransform = elixir.background->GetComponent<RectTransform>();
    adjuster.elixirPanelMainCanvasTransform = elixir.main->GetComponent<RectTransform>();
    adjuster.shopBackButtonRectTransform = shopBack->GetComponent<RectTransform>();
    adjuster.optionsBackButtonRectTransform = optionsBack->GetComponent<RectTransform>();
    adjuster.titleTransform = &title.transform();
}

}  // namespace rr
