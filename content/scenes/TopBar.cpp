/*
 * Builds the top-edge controls as bare objects with their looks and, where the back key matters, a
 * BackTarget. What a press does is mostly left to the caller: the pause and skip buttons get no
 * handler here, and a closable panel gets one only on request. The elixir counter returns pointers
 * to its parts so that other code can write the count and make the icon pop.
 */
#include "content/scenes/TopBar.h"

#include <memory>

#include "content/scenes/UiBuilder.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/BackTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rr {

namespace {

// Where the top controls sit on a screen without a cut-out, in reference pixels.
constexpr glm::vec2 kElixirAnchor{0.16f, 0.952f};
constexpr glm::vec2 kElixirSize{320.0f, 110.0f};
constexpr glm::vec2 kCornerAnchor{0.9f, 0.952f};
// The back button and the skip panel share this corner and size, so a change here moves both.
constexpr glm::vec2 kCornerSize{190.0f, 110.0f};

// The icon grows by a quarter and settles again each time the count changes: by the trigger "Scale"
// in a run, by the state "ElixirChangeAnimation" when the menu's counter counts.
AnimatorControllerRef ElixirIconController() {
    auto pop = std::make_shared<AnimationClip>();
    pop->name = "ElixirScale";
    pop->length = 0.3f;
    for (AnimatedProperty axis : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY}) {
        // The empty path aims the track at the animator's own object. The 80x106 icon reaches
        // 100x132.5 at 0.12 s and is back to size at 0.3 s, where the clip ends, so returning to
        // Idle causes no jump.
        pop->tracks.push_back({"", axis, {{0.0f, 1.0f}, {0.12f, 1.25f}, {0.3f, 1.0f}}});
    }
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "ElixirIcon";
    controller->states = {{"Idle", MakePlaceholderClip("ElixirIdle", 1.0f, true), 1.0f},
                          {"Scale", pop, 1.0f},
                          {"ElixirChangeAnimation", pop, 1.0f}};
    // The first entry names no source state, so the trigger works from whichever state is playing.
    // The other two have no trigger and lead back to Idle once the pop has run out. Nothing leads
    // into "ElixirChangeAnimation": it has to be played by name.
    controller->transitions = {{"", "Scale", "Scale", false},
                               {"Scale", "Idle", "", true},
                               {"ElixirChangeAnimation", "Idle", "", true}};
    controller->defaultState = "Idle";
    return controller;
}

}  // namespace

// Without a background canvas `background` and `main` are the same object, so code that shifts
// both by an offset must not shift it twice. With one, they are separate objects with equal anchor
// and size, and have to be moved together to stay aligned.
ElixirPanel BuildElixirPanel(GameObject& canvas, GameObject* backgroundCanvas) {
    ElixirPanel panel;
    panel.main = &ui::Element(canvas, "ElixirPanel", kElixirAnchor, kElixirSize);
    if (backgroundCanvas != nullptr) {
        panel.background =
            &ui::Element(*backgroundCanvas, "ElixirPanelBackground", kElixirAnchor, kElixirSize);
    } else {
        panel.background = panel.main;
    }
    ui::PillImage(*panel.background, {0.05f, 0.16f, 0.22f, 0.55f}).raycastTarget = false;

    GameObject& icon = ui::Element(*panel.main, "ElixirImage", {0.18f, 0.5f}, {80.0f, 106.0f});
    ui::AddImage(icon, glm::vec4(1.0f), "Collectable").raycastTarget = false;
    auto& animator = icon.AddComponent<Animator>();
    animator.controller = ElixirIconController();
    panel.icon = &animator;

    panel.count = &ui::PlainLabel(*panel.main, "ElixirText", "0", {0.64f, 0.5f}, {200.0f, 100.0f}, 64);
    panel.count->bold = true;
    panel.count->alignment = TextAnchor::MiddleLeft;
    return panel;
}

// The back key and a tap go through the same Button, so a handler added to it serves both. When
// `backCloses` is false the button does nothing until the caller adds one. `backButton` is
// overwritten whatever it held before.
GameObject& BuildClosablePanel(GameObject& canvas, const char* name, const char* titleKey,
                               GameObject*& backButton, bool backCloses) {
    GameObject& panel = ui::Fill(canvas, name);
    ui::AddImage(panel, {0.06f, 0.26f, 0.34f, 0.96f});
    ui::KeyLabel(panel, "Title", titleKey, {0.5f, 0.8f}, {900.0f, 140.0f}, 84).bold = true;
    backButton = &ui::Element(panel, "BackButton", kCornerAnchor, kCornerSize);
    ui::PillImage(*backButton, ui::kWarm);
    ui::PlainLabel(*backButton, "Arrow", "\u2190", {0.5f, 0.5f}, kCornerSize, 72, ui::kInk).bold = true;
    auto& back = backButton->AddComponent<Button>();
    ui::Layer(panel, ui::kScreenLayer, &back);
    if (backCloses) {
        back.onClick.Add([&panel] { panel.SetActive(false); });
    }
    panel.SetActive(false);
    return panel;
}

// The BackTarget is added without a canvas layer, unlike a panel's, so the button stays part of
// the canvas it is built on.
GameObject& BuildPauseButton(GameObject& canvas) {
    GameObject& button = ui::Element(canvas, "PauseButton", {0.93f, 0.952f}, {96.0f, 96.0f});
    ui::PillImage(button, {0.05f, 0.16f, 0.22f, 0.55f});
    ui::PlainLabel(button, "Bars", "II", {0.5f, 0.5f}, {96.0f, 96.0f}, 56).bold = true;
    // With no panel open the back key pauses, while the button is there to press.
    button.AddComponent<BackTarget>().button = &button.AddComponent<Button>();
    return button;
}

GameObject& BuildSkipPanel(GameObject& canvas) {
    GameObject& panel = ui::Element(canvas, "SkipPanel", kCornerAnchor, kCornerSize);
    ui::PillImage(panel, {0.05f, 0.16f, 0.22f, 0.55f});
    ui::PlainLabel(panel, "Arrows", "\u00bb", {0.5f, 0.5f}, kCornerSize, 72).bold = true;
    // Its handler is added by BuildTutorialPrompts. With no BackTarget here, the back key does not
    // press it.
    panel.AddComponent<Button>();
    panel.SetActive(false);
    return panel;
}

}  // namespace rr
