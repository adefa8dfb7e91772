/*
 * Builds what a run shows about the score: a popup text, a high score banner, a marker star in the
 * world and a celebration of sprite bursts with a sound. Texts live on one canvas and are tied to
 * world objects through anchors, while stars and bursts are sprites in the world. Small helpers
 * make one-state animator controllers and fade clips for these pieces. The finished objects are
 * handed to the score manager and the run controller by pointer, with the banner, the marker and
 * the celebration switched off until needed.
 */
#include "content/scenes/ScoreDisplays.h"

#include <memory>
#include <string>

#include "content/scenes/SceneParts.h"
#include "content/scenes/UiBuilder.h"
#include "game/progress/FloatingHighScore.h"
#include "game/progress/HighScoreCelebration.h"
#include "game/progress/HighScoreGameText.h"
#include "game/progress/PopupTextManager.h"
#include "game/run/GameController.h"
#include "game/run/ScoreManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldAnchor.h"

namespace rr {

namespace {

// Uses one name for the controller, its only state and its default, so the clip is what the
// animator starts with.
AnimatorControllerRef OneState(const std::string& state, AnimationClipRef clip) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = state;
    controller->states = {{state, std::move(clip), 1.0f}};
    controller->defaultState = state;
    return controller;
}

// A clip that fades its object in, holds, and fades it out.
AnimationClipRef FadeClip(const std::string& name, float length, float in, float out) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    // With length 0.9, in 0.08 and out 0.35 the text is opaque from 0.08 to 0.55 and gone at 0.9.
    // `in` + `out` must not exceed `length`, or the keys fall out of time order.
    clip->tracks.push_back(
        {"", AnimatedProperty::ColorA, {{0.0f, 0.0f}, {in, 1.0f}, {length - out, 1.0f}, {length, 0.0f}}});
    return clip;
}

// An interface element on `canvas` held over `target`; returns the element's content.
GameObject& Anchored(GameObject& canvas, const char* name, Transform& target) {
    GameObject& anchor = ui::Element(canvas, name, {0.5f, 0.5f}, {600.0f, 240.0f});
    GameObject& content = ui::Fill(anchor, "Content");
    auto& follow = anchor.AddComponent<WorldAnchor>();
    // Held by pointer, so the target has to stay around as long as the anchor follows it.
    follow.target = &target;
    follow.content = &content;
    return content;
}

// Needs `score.popupCanvas` set beforehand, since the popup is anchored to its transform.
void BuildPopup(GameObject& canvas, ScoreManager& score) {
    GameObject& content = Anchored(canvas, "PopupAnchor", score.popupCanvas->transform());
    Text& label = ui::PlainLabel(content, "PopupText", "", {0.5f, 0.5f}, {400.0f, 140.0f}, 80);
    label.bold = true;
    auto& popup = label.gameObject().AddComponent<PopupTextManager>();
    popup.popupText = &label;
    // The label must already carry a Shadow and an Outline: both pointers are used just below to
    // turn the effects off at the start.
    popup.shadow = label.gameObject().GetComponent<Shadow>();
    popup.outline = label.gameObject().GetComponent<Outline>();
    popup.shadow->SetEnabled(false);
    popup.outline->SetEnabled(false);
    // Goes on the label's own object because the fade clip's track has an empty path, which means
    // the object that holds the animator.
    auto& animation = label.gameObject().AddComponent<Animator>();
    animation.controller = OneState("PopupTextAnimation", FadeClip("PopupTextAnimation", 0.9f, 0.08f, 0.35f));
    popup.popupAnimation = &animation;
    score.popupTextManager = &popup;
}

GameObject& BuildBanner(Scene& scene, GameObject& canvas) {
    GameObject& banner = scene.CreateObject("HighScoreCanvas");
    auto& star = banner.AddComponent<SpriteRenderer>();
    star.sprite = "HighScoreStar";
    star.sortingLayerName = "Effects";
    auto& animation = banner.AddComponent<Animator>();
    // Opaque from 0.3 s to 2.4 s of the 3 s. The track acts on the banner's own object, the star,
    // and not on the words.
    animation.controller = OneState("HighScoreBanner", FadeClip("HighScoreBanner", 3.0f, 0.3f, 0.6f));
    // The words hang below the star, which sits on the view's top edge.
    GameObject& textPoint = banner.CreateChild("TextPoint");
    textPoint.transform().localPosition = {0.0f, -1.3f, 0.0f};
    // The words are canvas elements rather than children of the banner; the anchor is what ties
    // them to TextPoint.
    GameObject& content = Anchored(canvas, "BannerAnchor", textPoint.transform());
    Text& words = ui::PlainLabel(content, "HighScoreText", "", {0.5f, 0.5f}, {900.0f, 220.0f}, 62);
    words.bold = true;
    auto& text = banner.AddComponent<HighScoreGameText>();
    text.highScoreText = &words;
    text.bannerAnimation = &animation;
    banner.SetActive(false);
    return banner;
}

GameObject& BuildFloatingHighScore(Scene& scene) {
    // The marker is placed in the world and its clip bobs the star about that spot, so the clip
    // animates a child: an animated position is local to its parent.
    GameObject& marker = scene.CreateObject("FloatingHighScore");
    // The trigger sits on the marker, not on the bobbing star, so its volume stays where the
    // marker was placed.
    auto& volume = marker.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {0.5f, 0.5f, 2.0f};
    GameObject& starObject = marker.CreateChild("Star");
    auto& star = starObject.AddComponent<SpriteRenderer>();
    star.sprite = "HighScoreStar";
    star.sortingLayerName = "Effects";
    auto& animation = starObject.AddComponent<Animator>();
    animation.controller =
        OneState("Floating", MakePlaceholderClip("HighScoreFloatingAnimation", 1.2f, true));
    marker.AddComponent<FloatingHighScore>().floatingHighScoreAnimation = &animation;
    marker.SetActive(false);
    return marker;
}

}  // namespace

GameObject& BuildHighScoreCelebration(GameObject& parent, float height) {
    GameObject& celebration = parent.CreateChild("HighScoreCelebration");
    // With the camera from BuildCamera as parent, at z -10, the local z of 10 puts the bursts at
    // world z 0. Being a child, the celebration also moves along with the camera.
    celebration.transform().localPosition = {0.0f, height, 10.0f};
    auto& sound = celebration.AddComponent<AudioSource>();
    sound.clip = parent.engine().sounds.Get("HighScoreCelebration");
    auto& burst = celebration.AddComponent<HighScoreCelebration>();
    burst.audioSource = &sound;
    // Eight bursts scattered over the upper view.
    const glm::vec2 spots[8] = {{-1.6f, 0.6f}, {1.5f, 1.1f},  {0.0f, 1.6f}, {-0.9f, -0.4f},
                                {1.0f, -0.2f}, {-1.9f, 1.7f}, {1.9f, 0.1f}, {0.2f, 0.4f}};
    // The count has to match both `spots` and the slots of `highScoreAnimationObjects`; change all
    // three together.
    for (std::size_t i = 0; i < 8; ++i) {
        GameObject& piece = celebration.CreateChild("Burst" + std::to_string(i));
        piece.transform().localPosition = {spots[i].x, spots[i].y, 0.0f};
        auto& sprite = piece.AddComponent<SpriteRenderer>();
        sprite.sprite = "Celebration0";
        sprite.sortingLayerName = "Effects";
        piece.AddComponent<Animator>().controller =
            OneState("Celebration", MakePlaceholderClip("HighScoreCelebrationAnimation", 1.5f, false));
        // Pieces are switched off one by one as well as through their parent, so activating the
        // celebration alone shows none of them; each has to be turned on through the array.
        piece.SetActive(false);
        burst.highScoreAnimationObjects[i] = &piece;
    }
    celebration.SetActive(false);
    return celebration;
}

// Call it once `score.popupCanvas` exists. The celebration is hung on `camera`, 2 units above its
// centre, while the banner and the marker are free objects of the scene.
void BuildScoreDisplays(Scene& scene, GameObject& camera, ScoreManager& score, GameController& run) {
    GameObject& canvas = BuildCanvas(scene, 4);
    canvas.name = "ScoreCanvas";
    BuildPopup(canvas, score);
    run.highScoreCanvas = &BuildBanner(scene, canvas);
    score.floatingHighScore = &BuildFloatingHighScore(scene);
    score.highScoreAnimationParent = &BuildHighScoreCelebration(camera, 2.0f);
}

}  // namespace rr
