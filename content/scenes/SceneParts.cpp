/*
 * Creates the objects that scenes have in common and returns each one for the caller to position,
 * rename or extend. The backdrop and the camera's clear colour together fill the view, the
 * backdrop stretched sideways by the screen's aspect. Animator controllers are assembled in code,
 * from clips made on the spot.
 */
#include "content/scenes/SceneParts.h"

#include <memory>

#include "content/scenes/UiBuilder.h"
#include "game/world/BgStreamAnimationLoader.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"

namespace rr {

GameObject& BuildCamera(Scene& scene) {
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    // Ten units in front of the z = 0 plane; whatever hangs from the camera at local z 10 lands
    // back on that plane.
    camera.transform().localPosition = {0.0f, 0.0f, -10.0f};
    camera.AddComponent<Camera>().backgroundColor = ui::kWater;
    return camera;
}

float StreamWidthScale(const Scene& scene) {
    // The art is drawn for 9:16 and as tall as the view; its width follows the view's, narrower or
    // wider, so both banks stay at the edges as the lanes do.
    constexpr float kDrawnAspect = 0.5625f;
    // A 9:16 view gives 1.0, a 3:4 view 0.75 / 0.5625 = 1.33, and a narrow 0.45 view 0.8.
    return scene.owner().screen.Aspect() / kDrawnAspect;
}

GameObject& BuildStreamBackground(Scene& scene) {
    GameObject& background = scene.CreateObject("BgStream");
    // Only x is scaled, and it is worked out once here, from the aspect at build time.
    background.transform().localScale = {StreamWidthScale(scene), 1.0f, 1.0f};
    auto& sprite = background.AddComponent<SpriteRenderer>();
    sprite.sprite = "BgDefault0";
    sprite.sortingLayerName = "BackGround";
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {
        {"BgStreamAnimationDefault", MakePlaceholderClip("BgStreamAnimationDefault", 1.2f, true), 1.0f}};
    controller->defaultState = "BgStreamAnimationDefault";
    auto& animator = background.AddComponent<Animator>();
    animator.controller = controller;
    // The loader gets the animator itself, so it can work on the placeholder look set up above.
    background.AddComponent<BgStreamAnimationLoader>().bgStreamAnimation = &animator;
    return background;
}

AnimatorControllerRef ShowHideController(const std::string& child, const std::string& showState,
                                         const std::string& hideState) {
    // Builds a state from a single key at time 0 on the child's active flag: 0 hides it, 1 shows
    // it. The clip is a mere 0.01 s long, so the switch takes effect at once. `child` is captured
    // by reference, which is fine as the lambda is used only inside this call.
    auto state = [&child](const std::string& name, float shown) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = name;
        clip->length = 0.01f;
        clip->tracks.push_back({child, AnimatedProperty::Active, {{0.0f, shown}}});
        return AnimatorState{name, clip, 1.0f};
    };
    auto controller = std::make_shared<AnimatorController>();
    controller->name = child + "Slides";
    controller->states = {state(hideState, 0.0f), state(showState, 1.0f)};
    controller->defaultState = hideState;
    return controller;
}

// Each canvas made here is named "Canvas"; a scene with several should rename them to tell them
// apart.
GameObject& BuildCanvas(Scene& scene, int sortingOrder) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return canvas;
}

}  // namespace rr
