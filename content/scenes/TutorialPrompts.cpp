/*
 * Adds the tutorial to the controller object and builds what it shows: two tap prompts, four plain
 * message bands and a countdown, all switched off at the start. The tutorial component is created
 * first, because the tap areas and the skip button call it directly. It then receives the player's
 * movement, the spawner and the spike collider from the scene, so those objects must already be
 * built.
 */
#include "content/scenes/TutorialPrompts.h"

#include "content/scenes/SceneParts.h"
#include "content/scenes/UiBuilder.h"
#include "game/run/GameController.h"
#include "game/run/PlayerMovement.h"
#include "game/screen/InvisibleButton.h"
#include "game/tutorial/Tutorial.h"
#include "game/world/Spawner.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyShortcut.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rr {

namespace {

// The band lets presses through, so a message shown during play does not block the controls
// beneath it.
GameObject& Prompt(GameObject& canvas, const char* name, const char* key) {
    GameObject& panel = ui::Fill(canvas, name);
    GameObject& band = ui::Element(panel, "Band", {0.5f, 0.7f}, {1080.0f, 200.0f});
    ui::AddImage(band, {0.02f, 0.06f, 0.09f, 0.45f}).raycastTarget = false;
    ui::KeyLabel(band, "Text", key, {0.5f, 0.5f}, {1000.0f, 180.0f}, 54).bold = true;
    panel.SetActive(false);
    return panel;
}

// A tap prompt: the half of the screen to tap takes the tap, and an arrow points the way.
GameObject& TapPrompt(GameObject& canvas, const char* name, const char* key, bool right, Tutorial& tutorial) {
    GameObject& panel = Prompt(canvas, name, key);
    GameObject& area = panel.CreateChild("TapArea");
    auto& rect = area.AddComponent<RectTransform>();
    // The anchors cover half the width and the full height: x from 0.5 to 1 for the right side, 0
    // to 0.5 for the left.
    rect.anchorMin = {right ? 0.5f : 0.0f, 0.0f};
    rect.anchorMax = {right ? 1.0f : 0.5f, 1.0f};
    rect.sizeDelta = glm::vec2(0.0f);  // exactly its half: the two areas meet at the middle
    area.AddComponent<InvisibleButton>();
    area.AddComponent<KeyShortcut>().key = right ? Key::Right : Key::Left;  // the arrow answers as a tap
    area.AddComponent<Button>().onClick.Add([&tutorial, right] {
        if (right) {
            tutorial.HandleRightTap();
        } else {
            tutorial.HandleLeftTap();
        }
    });
    GameObject& hint = ui::Element(area, "Hint", {0.5f, 0.42f}, {300.0f, 300.0f});
    // The arrow lies inside the tap area and must not catch the tap itself.
    ui::AddImage(hint, {1.0f, 1.0f, 1.0f, 0.9f}, right ? "PlayHint" : "PlayHintLeft").raycastTarget = false;
    panel.SetActive(false);
    return panel;
}

}  // namespace

void BuildTutorialPrompts(Scene& scene, GameObject& controller, GameController& run, GameObject& skipPanel) {
    GameObject& canvas = BuildCanvas(scene, 5);
    canvas.name = "TutorialCanvas";
    auto& tutorial = controller.AddComponent<Tutorial>();
    // The run asks through this function each time, so it sees the current value of allowReload
    // and not the one at build time.
    run.tutorialAllowsReload = [&tutorial] { return tutorial.allowReload; };
    tutorial.playerMovement = scene.Find("Player")->GetComponent<PlayerMovement>();
    tutorial.spawner = scene.Find("Spawner")->GetComponent<Spawner>();
    tutorial.bottomSpikeCollider = scene.Find("Main Camera/BottomSpike")->GetComponent<BoxCollider>();
    tutorial.skipPanel = &skipPanel;
    skipPanel.GetComponent<Button>()->onClick.Add([&tutorial] { tutorial.HandleSkipButtonClick(); });

    // The order is part of the contract, since prompts are picked by position: the completion
    // panel has to stay at index 5 for the lookup below. Insert a prompt before it and that index
    // must change too.
    tutorial.messagePanels = {
        &TapPrompt(canvas, "RightTapPrompt", "tut_right", true, tutorial),
        &TapPrompt(canvas, "LeftTapPrompt", "tut_left", false, tutorial),
        &Prompt(canvas, "SteerPrompt", "tut_steer"),
        &Prompt(canvas, "DodgePrompt", "tut_dodge"),
        &Prompt(canvas, "ElixirPrompt", "tut_elixir"),
        &Prompt(canvas, "CompletionPanel", "tut_done"),
    };
    // "Band/Text" is the path that Prompt gives its label.
    tutorial.completionText = tutorial.messagePanels[5]->FindChild("Band/Text")->GetComponent<Text>();
    Text& digits = ui::PlainLabel(canvas, "TutorialCountdown", "3", {0.5f, 0.55f}, {600.0f, 420.0f}, 300);
    digits.bold = true;
    digits.gameObject().SetActive(false);
    tutorial.countdownText = &digits;
}

}  // namespace rr
