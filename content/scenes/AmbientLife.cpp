/*
 * Builds the scenery around play: the pools and trigger volumes that a run's spawner is given, two
 * stacked stream backgrounds with the component that changes them, and a set of hidden menu
 * decorations. The three public builders do not depend on one another and only create and wire
 * objects; the behaviour lies in the components they attach. Pools and managers are scene objects
 * of their own, while whatever must keep its place in the view is a child of the camera. The links
 * are plain pointers, so the objects must live as long as the components that hold them.
 */
#include "content/scenes/AmbientLife.h"

#include <array>
#include <memory>
#include <string>

#include "content/scenes/SceneParts.h"
#include "content/templates/AmbientTemplates.h"
#include "content/templates/TemplateParts.h"
#include "game/world/BgChanger.h"
#include "game/world/FixRotation.h"
#include "game/world/FlockingFishManager.h"
#include "game/world/LilyBunchSpawnTrigger.h"
#include "game/world/MenuBackgroundElementsController.h"
#include "game/world/MultiObjectPool.h"
#include "game/world/ObjectPool.h"
#include "game/world/Rotate.h"
#include "game/world/RotationBlocker.h"
#include "game/world/Spawner.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace rr {

namespace {

// The looks of a run, in the order they come: from the default stream through the seasons to night.
constexpr std::array<const char*, 5> kLooks{"BgStreamAnimationBlue", "BgStreamAnimationGreen",
                                            "BgStreamAnimationAutumn", "BgStreamAnimationSunset",
                                            "BgStreamAnimationNight"};
// One loop of each layer state's placeholder clip, the same for the default look and the five in
// kLooks.
constexpr float kLookLength = 1.2f;
// Where the fish of a flock appear: just below the view, so they rise into it.
constexpr float kFishBelowView = 0.6f;
// The lily trigger sits between the spawn point (7 above the view's centre) and the row trigger.
constexpr float kLilyTriggerHeight = 3.0f;
// The shadows stand up to 2.3 units beyond a bank and are up to 3.8 wide; the volume they leave
// spans the view's height and reaches well past both banks.
constexpr float kShadowVolumeWidth = 20.0f;

// The new scene object owns the pool; the reference is returned so the caller can hand its address
// to the spawner. The template list is replaced by a single entry, so a pool made here starts with
// one kind of object.
ObjectPool& MakeAmbientPool(Scene& scene, const char* name, const Template& build, int count) {
    auto& pool = scene.CreateObject(name).AddComponent<ObjectPool>();
    pool.m_Templates = {build};
    pool.m_NumberInPool = count;
    return pool;
}

// Built on the first call and then shared by both layers, so a state added here exists in either
// of them. The state names are the strings of kLooks that the changer also receives; a name
// changed in only one place would no longer match.
AnimatorControllerRef LayerController() {
    static const AnimatorControllerRef controller = [] {
        auto built = std::make_shared<AnimatorController>();
        built->name = "BgStream";
        built->states.push_back({"BgStreamAnimationDefault",
                                 MakePlaceholderClip("BgStreamAnimationDefault", kLookLength, true), 1.0f});
        for (const char* look : kLooks) {
            built->states.push_back({look, MakePlaceholderClip(look, kLookLength, true), 1.0f});
        }
        built->defaultState = "BgStreamAnimationDefault";
        return built;
    }();
    return controller;
}

// Both layers get the same place, scale and controller, so `order` alone decides which covers the
// other. At 20 along z they lie deeper than the spawn point and volumes, which ride at 10.
GameObject& BuildLayer(Scene& scene, GameObject& camera, const char* name, int order) {
    GameObject& layer = camera.CreateChild(name);
    layer.transform().localPosition = {0.0f, 0.0f, 20.0f};
    // Only the width is stretched to the stream; the height keeps its scale.
    layer.transform().localScale = {StreamWidthScale(scene), 1.0f, 1.0f};
    AddSprite(layer, "BgDefault0", order, "BackGround");
    AddAnimator(layer, LayerController());
    return layer;
}

}  // namespace

// `camera` must carry a Camera with its size already set: the pointer is used unchecked, and the
// size and aspect are read once to place the fish point and shape both volumes.
void BuildAmbientLife(Scene& scene, GameObject& camera, Spawner& spawner) {
    spawner.lilyBunchObjectPool = &MakeAmbientPool(scene, "LilyBunchObjectPool", BuildLilyBunchTemplate, 2);
    auto& shadows = scene.CreateObject("PassingShadowsObjectPool").AddComponent<MultiObjectPool>();
    shadows.pooledObjects = PassingShadowPooledObjects();
    spawner.passingShadowsObjectPool = &shadows;
    auto& manager = scene.CreateObject("FlockingFishManager").AddComponent<FlockingFishManager>();
    spawner.flockingFishManager = &manager;
    // The manager has to be made first, because its numUnits sets how many fish the pool holds.
    spawner.flockingFishObjectPool =
        &MakeAmbientPool(scene, "FlockingFishObjectPool", BuildFlockingFishTemplate, manager.numUnits);

    // The orthographic size is half the view's height. With 5, the fish point lies at -5.6 and the
    // shadow volume is 10 high.
    float halfHeight = camera.GetComponent<Camera>()->orthographicSize;
    GameObject& fishPoint = camera.CreateChild("FlockingFishSpawnPoint");
    fishPoint.transform().localPosition = {0.0f, -halfHeight - kFishBelowView, 10.0f};
    spawner.flockingFishSpawnPoint = &fishPoint;

    GameObject& lilyTrigger = camera.CreateChild("LilyBunchSpawnTrigger");
    lilyTrigger.transform().localPosition = {0.0f, kLilyTriggerHeight, 10.0f};
    auto& lilyVolume = lilyTrigger.AddComponent<BoxCollider>();
    lilyVolume.isTrigger = true;
    // Full view height times aspect gives the full view width: a half height of 5 and an aspect of
    // 0.5625 make 5.625.
    lilyVolume.size = {2.0f * halfHeight * camera.GetComponent<Camera>()->aspect(), 1.0f, 0.0f};
    lilyTrigger.AddComponent<LilyBunchSpawnTrigger>().spawner = &spawner;

    GameObject& shadowVolume = camera.CreateChild("PassingShadowVolume");
    shadowVolume.transform().localPosition = {0.0f, 0.0f, 10.0f};
    auto& view = shadowVolume.AddComponent<BoxCollider2D>();
    view.isTrigger = true;
    // Centred on the camera, so it reaches 10 units to either side.
    view.size = {kShadowVolumeWidth, 2.0f * halfHeight};
}

void BuildChangingBackground(Scene& scene, GameObject& camera) {
    // A shown in front of the hidden B, as a change expects.
    GameObject& a = BuildLayer(scene, camera, "BgStreamA", BgChanger::kFrontOrder);
    GameObject& b = BuildLayer(scene, camera, "BgStreamB", BgChanger::kBackOrder);
    b.SetActive(false);
    auto& changer = scene.CreateObject("BgChanger").AddComponent<BgChanger>();
    changer.bgStreamA = &a;
    changer.bgStreamB = &b;
    // The names go over in the order of kLooks. The default state is not among them, so the
    // changer has five names while each layer has six states.
    changer.bgAnimationStates.assign(kLooks.begin(), kLooks.end());
}

// Only the children are hidden at the end; the holder stays active with the controller on it.
void BuildMenuBackgroundElements(Scene& scene) {
    GameObject& holder = scene.CreateObject("MenuBackgroundElements");
    auto& controller = holder.AddComponent<MenuBackgroundElementsController>();

    GameObject& bottle = holder.CreateChild("FloatingBottle");
    BuildFloatingBottle(bottle);
    bottle.transform().localPosition = {1.7f, -3.9f, 0.0f};

    // A leaf turning on the water with a dew drop that keeps catching the light from one side.
    GameObject& leaf = holder.CreateChild("TurningLeaf");
    leaf.transform().localPosition = {-1.8f, -3.7f, 0.0f};
    AddSprite(leaf, "LilyLeaf", 1, "Default");
    leaf.AddComponent<Rotate>().rotationSpeed = 25.0f;
    GameObject& dew = leaf.CreateChild("Dew");
    dew.transform().localPosition = {0.1f, 0.08f, 0.0f};
    dew.transform().localScale = {0.35f, 0.35f, 1.0f};
    AddSprite(dew, "BottleLight", 2, "Default");
    dew.AddComponent<RotationBlocker>();

    // A lily bunch drifting round; its flower stays upright.
    GameObject& bunch = holder.CreateChild("DriftingLilies");
    bunch.transform().localPosition = {1.6f, -3.6f, 0.0f};
    bunch.AddComponent<Rotate>().rotationSpeed = 12.0f;
    // The third number is the leaf's turn about z in degrees, not a depth: the second leaf sits at
    // (0.3, 0.05), turned by 160.
    const std::array<glm::vec3, 3> leaves{glm::vec3{-0.3f, 0.1f, 30.0f}, glm::vec3{0.3f, 0.05f, 160.0f},
                                          glm::vec3{0.0f, -0.32f, 280.0f}};
    for (const glm::vec3& place : leaves) {
        GameObject& part = bunch.CreateChild("Leaf");
        part.transform().localPosition = {place.x, place.y, 0.0f};
        part.transform().SetLocalEulerAngles({0.0f, 0.0f, place.z});
        AddSprite(part, "LilyLeaf", 1, "Default");
    }
    GameObject& flower = bunch.CreateChild("Flower");
    flower.transform().localPosition = {0.0f, 0.05f, 0.0f};
    AddSprite(flower, "LilyFlower", 3, "Default");
    flower.AddComponent<FixRotation>();

    // A new decoration must be added to this list, as the loop below hides just what is in it.
    controller.bgElements = {&bottle, &leaf, &bunch};
    for (GameObject* element : controller.bgElements) {
        element->SetActive(false);
    }
}

}  // namespace rr
