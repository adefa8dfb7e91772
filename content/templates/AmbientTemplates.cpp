#include "content/templates/AmbientTemplates.h"

#include <array>
#include <memory>

#include "content/templates/TemplateParts.h"
#include "game/world/BottleShadow.h"
#include "game/world/FlockingFish.h"
#include "game/world/LilyBunch.h"
#include "game/world/LilyBunchElement.h"
#include "game/world/PassingShadow.h"
#include "game/world/Rotate.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/SpriteRenderer.h"

namespace rr {

namespace {

// A pushed leaf (force 15 for one physics step) starts at about 1.2 units a second and, with this
// drag, comes to rest about 0.8 units away within two seconds or so.
constexpr float kLeafMass = 0.25f;
constexpr float kLeafDrag = 1.5f;
constexpr float kLeafRadius = 0.25f;

struct LeafPlace {
    float x;
    float y;
    float turn;
    bool flower;
};

constexpr std::array<LeafPlace, 6> kLeaves{{
    {0.0f, 0.0f, 20.0f, true},
    {0.42f, 0.12f, 110.0f, false},
    {-0.38f, 0.2f, 250.0f, false},
    {0.1f, -0.44f, 330.0f, false},
    {-0.3f, -0.32f, 60.0f, false},
    {0.36f, -0.3f, 190.0f, false},
}};

// The shadow swims slowly upstream and sways, so it slides past the view a little slower than the
// stream does. The spawner stands it beyond the bank; its drawing is set `inset` units towards the
// stream (its local x: the spawner mirrors a kind on the side where local +x would point away), so
// it shows over the bank and the water's edge.
AnimatorControllerRef ShadowController(const std::string& name, float inset, float sway) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name + "Glide";
    clip->length = 12.0f;
    clip->tracks.push_back({"Art", AnimatedProperty::PositionY, {{0.0f, 0.0f}, {12.0f, 7.0f}}});
    clip->tracks.push_back(
        {"Art",
         AnimatedProperty::PositionX,
         {{0.0f, inset}, {3.0f, inset + sway}, {6.0f, inset}, {9.0f, inset - sway}, {12.0f, inset}}});
    auto controller = std::make_shared<AnimatorController>();
    controller->name = name;
    controller->states = {{clip->name, clip, 1.0f}};
    controller->defaultState = clip->name;
    return controller;
}

// `overhead`: the shadow of something flying over the stream falls on everything in it.
void BuildPassingShadow(GameObject& root, const char* id, glm::vec2 size, const AnimatorControllerRef& glide,
                        bool overhead) {
    root.name = id;
    root.AddComponent<Rigidbody2D>().isKinematic = true;
    root.AddComponent<PassingShadow>();
    GameObject& art = root.CreateChild("Art");
    AddSprite(art, id, -5, overhead ? "Foreground" : "Default");
    // Solid, so two shadows that overlap never meet: only the view's trigger volume notices them.
    art.AddComponent<BoxCollider2D>().size = size;
    AddAnimator(root, glide);
}

}  // namespace

void BuildLilyBunchTemplate(GameObject& root) {
    root.name = "LilyBunch";
    root.AddComponent<LilyBunch>();
    int order = 0;
    for (const LeafPlace& place : kLeaves) {
        GameObject& leaf = root.CreateChild(place.flower ? "Flower" : "Leaf");
        leaf.transform().localPosition = {place.x, place.y, 0.0f};
        leaf.transform().SetLocalEulerAngles({0.0f, 0.0f, place.turn});
        AddSprite(leaf, place.flower ? "LilyFlower" : "LilyLeaf", place.flower ? 10 : order++, "Default");
        auto& body = leaf.AddComponent<Rigidbody>();
        body.mass = kLeafMass;
        body.drag = kLeafDrag;
        auto& volume = leaf.AddComponent<SphereCollider>();
        volume.isTrigger = true;
        volume.radius = kLeafRadius;
        leaf.AddComponent<LilyBunchElement>();
    }
}

void BuildFlockingFishTemplate(GameObject& root) {
    root.name = "FlockingFish";
    root.AddComponent<Rigidbody2D>();
    GameObject& art = root.CreateChild("Art");
    auto& sprite = AddSprite(art, "FlockFish", 5, "BackGround");
    auto& fish = root.AddComponent<FlockingFish>();
    fish.fishSprite = &sprite;
}

std::vector<PooledObject> PassingShadowPooledObjects() {
    // One controller per kind, shared by its clones.
    // A and B are mirrored in the right lane, C in the left one, so C's stream side is its local -x.
    static const AnimatorControllerRef pike = ShadowController("PassingShadowA", 2.0f, 0.2f);
    static const AnimatorControllerRef turtle = ShadowController("PassingShadowB", 2.3f, 0.15f);
    static const AnimatorControllerRef heron = ShadowController("PassingShadowC", -2.6f, 0.35f);
    return {
        {[](GameObject& root) {
             BuildPassingShadow(root, "PassingShadowA", {1.2f, 3.8f}, pike, false);
         },
         2, "PassingShadowA"},
        {[](GameObject& root) {
             BuildPassingShadow(root, "PassingShadowB", {1.8f, 2.2f}, turtle, false);
         },
         2, "PassingShadowB"},
        {[](GameObject& root) {
             BuildPassingShadow(root, "PassingShadowC", {3.4f, 2.0f}, heron, true);
         },
         2, "PassingShadowC"},
    };
}

void BuildFloatingBottle(GameObject& root) {
    root.name = "FloatingBottle";
    AddSprite(root, "Bottle", 2, "Default");
    root.AddComponent<Rotate>().rotationSpeed = 18.0f;
    GameObject& shadow = root.CreateChild("BottleShadow");
    shadow.transform().localPosition = {0.14f, -0.16f, 0.0f};
    AddSprite(shadow, "BottleShadow", 0, "Default");
    GameObject& light = root.CreateChild("BottleLight");
    light.tag = "Light";
    light.transform().localPosition = {-0.08f, 0.3f, 0.0f};
    AddSprite(light, "BottleLight", 3, "Default");
    auto& follow = root.AddComponent<BottleShadow>();
    follow.children = {&shadow, &light};
}

}  // namespace rr
