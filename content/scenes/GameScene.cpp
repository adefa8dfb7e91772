#include "content/scenes/GameScene.h"

#include <memory>
#include <string>
#include <vector>

#include "content/characters/Roster.h"
#include "content/scenes/AmbientLife.h"
#include "content/scenes/AnalyticsReporting.h"
#include "content/scenes/RunPanels.h"
#include "content/scenes/SceneParts.h"
#include "content/scenes/ScoreDisplays.h"
#include "content/scenes/ShopScreen.h"
#include "content/scenes/TopBar.h"
#include "content/scenes/TutorialPrompts.h"
#include "content/scenes/UiBuilder.h"
#include "content/templates/BottomSpikeTemplate.h"
#include "content/templates/BubbleShieldTemplates.h"
#include "content/templates/CollectableTemplates.h"
#include "content/templates/ObstacleTemplates.h"
#include "game/characters/CharacterClipOverrides.h"
#include "game/characters/PlayerThrust.h"
#include "game/progress/ElixirManager.h"
#include "game/run/CameraFollow.h"
#include "game/run/CenterUp.h"
#include "game/run/GameController.h"
#include "game/run/PlayerMovement.h"
#include "game/run/ScoreManager.h"
#include "game/screen/GameUIAdjuster.h"
#include "game/screen/TutorialUIAdjuster.h"
#include "game/world/AdjustGameElements.h"
#include "game/world/MultiObjectPool.h"
#include "game/world/ObjectPool.h"
#include "game/world/Ripple.h"
#include "game/world/SpawnTrigger.h"
#include "game/world/Spawner.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"

namespace rr {

namespace {

// A lane change carries the player sideways at 2 x speed / mass; with the side lanes 2.1 units from
// the centre, 5.25 makes a change take 0.2 s (turbo: about 0.16 s).
constexpr float kPlayerMass = 1.0f;
constexpr float kSpeedNormalMode = 5.25f;
constexpr float kSpeedFastMode = 6.5f;
// The view's centre runs this far ahead of the player, so the player swims in the lower part of the
// screen and sees the stream coming.
constexpr float kViewAheadOfPlayer = 2.0f;
constexpr float kPlayerScale = 0.6f;
// The solid collider takes hits and pickups and stops lane changes. A sphere's size follows the
// largest axis of its object's scale, here the depth scale of 1, so in the world its radius is its own
// 0.2625; AdjustGameElements measures it by the player's width scale (0.6 on 9:16) and so sets the
// centre stops to meet it 0.2625 x 0.4 = 0.105 before the centre line: half a lane-change step
// (0.21 per physics step), and a player coming back from a bank settles within half a step of the
// lane. The trigger counts passing and reaches across the whole stream from any lane, so every
// obstacle the player swims past scores.
constexpr float kPlayerSolidRadius = 0.2625f;
constexpr glm::vec3 kPlayerPassingSize{17.0f, 1.0f, 1.0f};
// Rows appear this far above the view's centre, out of sight (the view's top edge is 5 above it).
// The next row is asked for when the row before meets the row trigger `kRowSpacing` lower, by the
// lower edge of its volumes: rows of the common obstacles come 5.5 to 6 units apart, room for two
// lane changes (each carries the player 2.1 units forward) from one row's open lane to the next's.
constexpr float kSpawnAboveView = 7.0f;
constexpr float kRowSpacing = 7.0f;
// The row trigger as AdjustGameElements fits it to a 9:16 view.
constexpr glm::vec3 kRowTriggerSize{2.0f * 5.0f * 0.5625f, 1.0f, 0.0f};
// The score from which a death offers one revive.
constexpr int kContinueScore = 10;

// A swimmer's animator: it idles (the strokes that push are events of the idle clip), and each lane
// trigger plays one stroke to that side before it idles again. The clips are placeholders here; the
// player puts the package's in at its start.
AnimatorControllerRef SwimController(const std::vector<std::string>& states) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = states.front();
    controller->states = {{states[0], MakePlaceholderClip(states[0], 0.8f, true), 1.0f}};
    controller->defaultState = states[0];
    if (states.size() == 3) {
        for (std::size_t side = 1; side < 3; ++side) {
            controller->states.push_back(
                {states[side], MakePlaceholderClip(states[side], 0.3f, false), 1.0f});
            controller->transitions.push_back(
                {"", states[side], side == 1 ? "MoveLeft" : "MoveRight", false});
            controller->transitions.push_back({states[side], states[0], "", true});
        }
    }
    return controller;
}

// One character of the player: its sprite, its stroke, and for the swimmers of the package their
// animator. Those with clips to both sides are tagged "Animated" and swim with them; one with an idle
// clip only plays it while it spins, as the sprites without clips do.
GameObject& BuildCharacter(GameObject& player, const RosterEntry& entry) {
    GameObject& character = player.CreateChild(std::string(entry.objectName));
    auto& sprite = character.AddComponent<SpriteRenderer>();
    sprite.sprite = std::string(entry.objectName) + "Swim0";
    sprite.sortingLayerName = "Player";
    character.AddComponent<PlayerThrust>().thrustVelocity = {0.0f, entry.thrust};
    std::vector<std::string> states = CharacterClipOverrides::StatesFor(entry.objectName);
    if (!states.empty()) {
        character.AddComponent<Animator>().controller = SwimController(states);
        if (states.size() == 3) {
            character.tag = "Animated";
        }
    }
    return character;
}

GameObject& BuildPlayer(Scene& scene, PlayerMovement*& movement) {
    GameObject& player = scene.CreateObject("Player");
    player.tag = "Player";
    player.transform().localScale = {kPlayerScale, kPlayerScale, 1.0f};
    auto& body = player.AddComponent<Rigidbody>();
    body.mass = kPlayerMass;
    body.drag = 0.0f;
    player.AddComponent<SphereCollider>().radius = kPlayerSolidRadius;
    auto& passing = player.AddComponent<BoxCollider>();
    passing.isTrigger = true;
    passing.size = kPlayerPassingSize;
    player.AddComponent<AudioSource>();
    movement = &player.AddComponent<PlayerMovement>();
    movement->speedNormalMode = kSpeedNormalMode;
    movement->speedFastMode = kSpeedFastMode;
    movement->waterSplashAudioClip = scene.owner().sounds.Get("WaterSplash");
    for (std::size_t i = 0; i < kRoster.size(); ++i) {
        movement->characters[i] = &BuildCharacter(player, kRoster[i]);
    }
    // The wake: small bubbles left behind in the water, drifting back and fading.
    GameObject& trail = player.CreateChild("PlayerTrailParticles");
    trail.transform().localPosition = {0.0f, -0.35f / kPlayerScale, 0.0f};
    auto& wake = trail.AddComponent<ParticleEmitter>();
    wake.sprite = "TrailBubble";
    wake.color = {1.0f, 1.0f, 1.0f, 0.8f};
    wake.rate = 24.0f;
    wake.lifetime = 0.9f;
    wake.minSpeed = 0.2f;
    wake.maxSpeed = 0.6f;
    wake.direction = {0.0f, -1.0f};
    wake.spread = 35.0f;
    wake.minSize = 0.4f;
    wake.maxSize = 0.8f;
    wake.endSizeFactor = 1.3f;
    wake.maxParticles = 32;
    wake.sortingLayerName = "Player";
    wake.sortingOrder = -1;
    movement->playerTrailParticles = &trail;

    GameObject& cameraTarget = player.CreateChild("CameraTarget");
    cameraTarget.transform().localPosition = {0.0f, kViewAheadOfPlayer / kPlayerScale, 0.0f};
    return player;
}

// The two centre-stop volumes ride with the camera at the player's height; AdjustGameElements
// places them by the player's sphere.
GameObject& BuildCentreStop(GameObject& camera, const char* name, float side, PlayerMovement& movement) {
    GameObject& volume = camera.CreateChild(name);
    constexpr float width = 1.0f;
    // Where AdjustGameElements puts them on a 9:16 screen: one box half-width beyond the sphere's reach.
    float reach = kPlayerSolidRadius * kPlayerScale;
    volume.transform().localPosition = {side * (width / 2.0f + reach), -kViewAheadOfPlayer, 10.0f};
    auto& box = volume.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {width, 4.0f, 2.0f};
    volume.AddComponent<CenterUp>().playerMovement = &movement;
    return volume;
}

// The elixir counter at the top left; at the top right the pause button in the run, or the skip
// panel in the tutorial; the shop the run can open. On phones with a top cut-out the scene's adjuster
// moves them lower.
struct TopControls {
    GameObject* pause = nullptr;  // the run's
    GameObject* skip = nullptr;   // the tutorial's
};

TopControls BuildTopControls(Scene& scene, GameObject& canvas, GameObject& controller, GameController& run) {
    ElixirPanel elixir = BuildElixirPanel(canvas, nullptr);
    elixir.icon->gameObject().tag = "CollectableParticleTarget";  // where the glints fly
    auto& counter = controller.AddComponent<ElixirManager>();
    counter.elixirText = elixir.count;
    counter.elixirImageAnimation = elixir.icon;
    run.elixirManager = &counter;

    auto* elixirRect = elixir.main->GetComponent<RectTransform>();
    if (scene.name() == "Tutorial") {
        counter.pickUpsKept = false;
        auto& adjuster = controller.AddComponent<TutorialUIAdjuster>();
        adjuster.elixirPanelMainCanvasTransform = elixirRect;
        GameObject& skip = BuildSkipPanel(canvas);
        adjuster.skipPanelMainCanvasTransform = skip.GetComponent<RectTransform>();
        return {nullptr, &skip};
    }
    GameObject& pause = BuildPauseButton(canvas);
    scene.Find("Player")->GetComponent<PlayerMovement>()->pauseButton = &pause;
    ShopScreen shop = BuildShopScreen(canvas);
    run.shopController = shop.controller;
    GameObject* shopBack = shop.backButton;
    auto& adjuster = controller.AddComponent<GameUIAdjuster>();
    adjuster.elixirPanelMainCanvasTransform = elixirRect;
    adjuster.pauseButtonMainCanvasTransform = pause.GetComponent<RectTransform>();
    adjuster.shopBackButtonRectTransform = shopBack->GetComponent<RectTransform>();
    return {&pause, nullptr};
}

// Returns the tutorial's skip panel, in the "Tutorial" scene.
GameObject* BuildRunController(Scene& scene, GameObject& controller, GameObject& player,
                               ScoreManager& score) {
    auto& music = controller.AddComponent<AudioSource>();
    music.loop = true;
    auto& run = controller.AddComponent<GameController>();
    run.scoreManager = &score;
    score.gameController = &run;
    run.player = &player;
    run.normalModeBGSound = scene.owner().sounds.GetStreamed("MusicNormalLoop");
    run.fastModeBGSound = scene.owner().sounds.GetStreamed("MusicTurboIntro");
    run.fastModeBGSoundLoop = scene.owner().sounds.GetStreamed("MusicTurboLoop");
    run.continueScore = kContinueScore;
    GameObject& canvas = BuildCanvas(scene, 10);
    TopControls top = BuildTopControls(scene, canvas, controller, run);
    BuildRunPanels(canvas, controller, run, *player.GetComponent<PlayerMovement>(), top.pause);
    // One ring on the water, moved to each new score pop-up; it switches itself off when played.
    GameObject& ripple = scene.CreateObject("Ripple");
    auto& ring = ripple.AddComponent<SpriteRenderer>();
    ring.sprite = "Ripple";
    ring.sortingLayerName = "Obstacles";
    ring.sortingOrder = -1;  // on the water, under what stands in it
    auto rippleStates = std::make_shared<AnimatorController>();
    rippleStates->states = {{"RippleAnimation", MakePlaceholderClip("RippleAnimation", 0.8f, false), 1.0f}};
    rippleStates->defaultState = "RippleAnimation";
    auto& rippleAnimator = ripple.AddComponent<Animator>();
    rippleAnimator.controller = rippleStates;
    ripple.AddComponent<Ripple>().rippleAnimation = &rippleAnimator;
    ripple.SetActive(false);
    run.rippleObj = &ripple;
    return top.skip;
}

// A pool of one template's clones, named (and, when others look it up, tagged) `name`.
ObjectPool& MakePool(Scene& scene, const char* name, const Template& build, int count, bool tagged) {
    GameObject& object = scene.CreateObject(name);
    if (tagged) {
        object.tag = name;
    }
    auto& pool = object.AddComponent<ObjectPool>();
    pool.m_Templates = {build};
    pool.m_NumberInPool = count;
    return pool;
}

// What lays the stream out: the obstacle pool, the spawner with its spawn point above the view, the
// row trigger that asks for each further row, and the bottom spike below the view. Everything that
// rides with the view is a child of the camera, at the world's depth 0.
void BuildStream(Scene& scene, GameObject& camera) {
    auto& pool = scene.CreateObject("ObstacleObjectPool").AddComponent<MultiObjectPool>();
    pool.pooledObjects = ObstaclePooledObjects();

    GameObject& spawnPoint = camera.CreateChild("ObstacleSpawnPoint");
    spawnPoint.transform().localPosition = {0.0f, kSpawnAboveView, 10.0f};
    auto& spawner = scene.CreateObject("Spawner").AddComponent<Spawner>();
    spawner.obstacleObjectPool = &pool;
    // The elixir drops, the sparkles of a pick-up and the glints they send to the counter; the bubble
    // shields and their pops.
    // The effects' pools are found by their tags.
    spawner.collectableObjectPool =
        &MakePool(scene, "CollectableObjectPool", BuildCollectableTemplate, 2, false);
    MakePool(scene, "CollectableParticleObjectPool", BuildCollectableParticleTemplate, 2, true);
    MakePool(scene, "CollectParticleObjectPool", BuildCollectParticlesTemplate, 2, true);
    spawner.bubbleShieldObjectPool =
        &MakePool(scene, "BubbleShieldObjectPool", BuildBubbleShieldTemplate, 1, false);
    MakePool(scene, "BubbleShieldBurstObjectPool", BuildBubbleShieldBurstTemplate, 1, true);
    spawner.obstacleSpawnPoint = &spawnPoint;

    GameObject& rowTrigger = camera.CreateChild("SpawnTrigger");
    rowTrigger.transform().localPosition = {0.0f, kSpawnAboveView - kRowSpacing, 10.0f};
    auto& rowVolume = rowTrigger.AddComponent<BoxCollider>();
    rowVolume.isTrigger = true;
    rowVolume.size = kRowTriggerSize;
    // The tutorial lays every row itself; only the run chains them.
    if (scene.name() != "Tutorial") {
        rowTrigger.AddComponent<SpawnTrigger>().spawner = &spawner;
    }

    GameObject& spike = camera.CreateChild("BottomSpike");
    BuildBottomSpikeTemplate(spike);
    spike.transform().localPosition = {0.0f, -camera.GetComponent<Camera>()->orthographicSize, 10.0f};

    // Created after the player, so it measures the player as its own start has scaled it.
    auto& adjust = scene.CreateObject("AdjustGameElements").AddComponent<AdjustGameElements>();
    adjust.spawnCollider = &rowVolume;
    adjust.bottomSpike = &spike;
    adjust.centerLeftCollider = camera.FindChild("CenterLeftCollider")->GetComponent<BoxCollider>();
    adjust.centerRightCollider = camera.FindChild("CenterRightCollider")->GetComponent<BoxCollider>();
    adjust.playerCollider = scene.Find("Player")->GetComponent<SphereCollider>();

    BuildAmbientLife(scene, camera, spawner);
}

}  // namespace

void BuildGameScene(Scene& scene) {
    BuildAnalyticsManager(scene);
    PlayerMovement* movement = nullptr;
    GameObject& player = BuildPlayer(scene, movement);

    GameObject& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().localPosition = {0.0f, kViewAheadOfPlayer, -10.0f};
    camera.AddComponent<Camera>();
    camera.AddComponent<Rigidbody>().isKinematic = true;
    camera.AddComponent<CameraFollow>().target = player.FindChild("CameraTarget");
    movement->centerLeftCollider = &BuildCentreStop(camera, "CenterLeftCollider", -1.0f, *movement);
    movement->centerRightCollider = &BuildCentreStop(camera, "CenterRightCollider", 1.0f, *movement);

    BuildChangingBackground(scene, camera);

    GameObject& controller = scene.CreateObject("GameController");
    controller.tag = "GameController";
    auto& score = controller.AddComponent<ScoreManager>();
    score.playerRB = player.GetComponent<Rigidbody>();
    score.popupCanvas = &scene.CreateObject("PopupCanvas");
    movement->scoreManager = &score;
    GameObject* skip = BuildRunController(scene, controller, player, score);
    BuildScoreDisplays(scene, camera, score, *controller.GetComponent<GameController>());

    BuildStream(scene, camera);
    if (skip != nullptr) {
        BuildTutorialPrompts(scene, controller, *controller.GetComponent<GameController>(), *skip);
    }
}

}  // namespace rr
