#include "content/templates/ObstacleTemplates.h"

#include <string>
#include <utility>

#include "content/templates/DeathParticlesTemplate.h"
#include "content/templates/TemplateParts.h"
#include "game/world/Anglerfish.h"
#include "game/world/AnglerfishAnimationEvent.h"
#include "game/world/Crocodile.h"
#include "game/world/CrocodileAttack.h"
#include "game/world/CrocodileExit.h"
#include "game/world/CrocodileKill.h"
#include "game/world/ObstacleType.h"
#include "game/world/SlowTrap.h"
#include "game/world/StaticObstacle.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/SpriteRenderer.h"

namespace rr {

namespace {

// All volumes reach well past the world's depth 0 in both directions.
constexpr float kVolumeDepth = 2.0f;

// The drawings are 0.005 units per pixel of their art. Stones, bunches and lily pads turn freely,
// so their volumes are circles inside the outline in every turn.
constexpr float kStoneRadius = 0.44f;       // the stone is 1.16 x 0.91
constexpr float kStoneBunchRadius = 0.55f;  // three stones; the notch between the upper two is 0.47 deep
constexpr float kLilyPadRadius = 0.5f;      // pad radius 0.565
constexpr float kSlowTrapRadius = 0.62f;    // mud patch radius about 0.72
// Mirrored kinds keep their box centred on the drawing, so it fits either way round. The stones
// reach 0.45 to 0.59 from the centre towards the stream, the sand at least 0.33.
constexpr glm::vec3 kSideStonesBox{0.9f, 1.25f, kVolumeDepth};
constexpr glm::vec3 kShoreBox{0.66f, 3.9f, kVolumeDepth};
// The trunk: its root end lies 1.9 left of the drawing's centre, 0.17 to 0.33 thick; the box runs
// from just inside that end across the crown to the bank (off screen).
constexpr glm::vec3 kTreeBoxCenter{0.453173f, 0.0f, 0.0f};
constexpr glm::vec3 kTreeBox{4.5f, 0.26f, kVolumeDepth};
constexpr glm::vec3 kTreeShadowPosition{0.24f, -0.1f, 0.0f};
constexpr glm::vec3 kTreeShadowScale{3.2f, 0.45f, 1.0f};
// The crocodile lies across its lane, head to the right, its body 0.4 thick from 1.35 left of the
// drawing's centre (tail tip) to 1.25 right (snout). Wherever it lies, a player in its lane meets
// the middle of the body, so the bite reaches along the body and head. The snap starts when the
// player comes within 0.38 below the jaws or 0.25 beside them: even at the slowest cruise speed a
// player held on its course is bitten before the attack animation ends.
constexpr glm::vec3 kCrocodileJawsCenter{0.175f, 0.0f, 0.0f};
constexpr glm::vec3 kCrocodileJaws{2.05f, 0.34f, kVolumeDepth};
constexpr glm::vec3 kCrocodileAttackCenter{0.175f, -0.15f, 0.0f};
constexpr glm::vec3 kCrocodileAttack{2.55f, 0.8f, kVolumeDepth};
constexpr glm::vec3 kCrocodileWhole{2.7f, 1.2f, kVolumeDepth};
// The anglerfish's round body, 0.92 across, sits 0.125 below the drawing's centre (the lure above).
constexpr float kAnglerfishRadius = 0.42f;
constexpr glm::vec3 kAnglerfishCenter{0.0f, -0.125f, 0.0f};

template <typename T>
T& AddObstacle(GameObject& root, std::string_view kind, int scoreValue) {
    root.name = std::string(kind);
    auto& obstacle = root.AddComponent<T>();
    Engine& engine = root.engine();
    obstacle.deathAudioClip = engine.sounds.Get("Death");
    obstacle.obstacleCrossAudioClip = engine.sounds.Get("ObstacleCross");
    obstacle.deathParticles = BuildDeathParticlesTemplate;
    obstacle.obstacleType = std::string(kind);
    obstacle.scoreValue = scoreValue;
    return obstacle;
}

void AddCircle(GameObject& root, float radius, const glm::vec3& center = glm::vec3(0.0f)) {
    auto& volume = root.AddComponent<SphereCollider>();
    volume.isTrigger = true;
    volume.radius = radius;
    volume.center = center;
}

void AddBox(GameObject& root, const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f)) {
    auto& volume = root.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = size;
    volume.center = center;
}

// A static obstacle whose one drawing is animated by the built-in clip `clipName`.
void BuildAnimatedStatic(GameObject& root, std::string_view kind, const std::string& sprite,
                         AnimatorControllerRef controller) {
    root.tag = "Obstacle";
    auto& obstacle = AddObstacle<StaticObstacle>(root, kind, 1);
    GameObject& drawing = root.CreateChild("Sprite");
    AddSprite(drawing, sprite).outlined = true;
    obstacle.obstacleAnimation = &AddAnimator(drawing, std::move(controller));
}

}  // namespace

void BuildStoneTemplate(GameObject& root) {
    BuildAnimatedStatic(root, ObstacleType::Stone, "StoneFoam0",
                        SharedLoopingController("StoneAnimation", 0.8f));
    AddCircle(root, kStoneRadius);
}

void BuildStoneBunchTemplate(GameObject& root) {
    BuildAnimatedStatic(root, ObstacleType::StoneBunch, "StoneBunchFoam0",
                        SharedLoopingController("StoneBunchAnimation", 0.8f));
    AddCircle(root, kStoneBunchRadius);
}

void BuildSideStonesTemplate(GameObject& root) {
    BuildAnimatedStatic(root, ObstacleType::SideStones, "SideStonesFoam0",
                        SharedLoopingController("SideStonesAnimation", 0.8f));
    AddBox(root, kSideStonesBox);
}

void BuildTreeTemplate(GameObject& root) {
    BuildAnimatedStatic(root, ObstacleType::Tree, "TreeLeaves0",
                        SharedLoopingController("TreeAnimation", 1.6f));
    root.GetComponent<StaticObstacle>()->scoreValue = 2;
    AddBox(root, kTreeBox, kTreeBoxCenter);
    GameObject& shadow = root.CreateChild("Shadow");
    shadow.tag = "Shadow";
    shadow.transform().localPosition = kTreeShadowPosition;
    shadow.transform().localScale = kTreeShadowScale;
    AddSprite(shadow, "Shadow", -1).color = {1.0f, 1.0f, 1.0f, 0.6f};
}

void BuildLilyPadTemplate(GameObject& root) {
    BuildAnimatedStatic(root, ObstacleType::LilyPad, "LilyPad",
                        SharedLoopingController("LilyPadAnimation", 2.4f));
    AddCircle(root, kLilyPadRadius);
}

void BuildShoreTemplate(GameObject& root) {
    root.tag = "Obstacle";
    AddObstacle<StaticObstacle>(root, ObstacleType::Shore, 1);
    AddSprite(root.CreateChild("Sprite"), "Shore").outlined = true;
    AddBox(root, kShoreBox);
}

void BuildSlowTrapTemplate(GameObject& root) {
    auto& trap = AddObstacle<SlowTrap>(root, ObstacleType::SlowTrap, 1);
    AddCircle(root, kSlowTrapRadius);
    GameObject& mud = root.CreateChild("Mud");
    // The mud is the trap's outline; the weed on it stays unrimmed.
    AddSprite(mud, "SlowTrapMud0", 0).outlined = true;
    trap.slowTrapBottomAnimation =
        &AddAnimator(mud, SharedLoopingController("SlowTrapBottomAnimation", 1.0f));
    GameObject& weed = root.CreateChild("Weed");
    AddSprite(weed, "SlowTrapWeed0", 1);
    trap.slowTrapTopAnimation = &AddAnimator(weed, SharedLoopingController("SlowTrapTopAnimation", 1.0f));
}

void BuildCrocodileTemplate(GameObject& root) {
    auto& crocodile = AddObstacle<Crocodile>(root, ObstacleType::Crocodile, 1);
    crocodile.attackAudioClip = root.engine().sounds.Get("CrocodileSnap");
    // The animation sits with the crocodile itself, whose Exit() its attack clip may call.
    AddSprite(root, "CrocodileIdle0").outlined = true;
    static const AnimatorControllerRef controller =
        AttackController("CrocodileIdleAnimation", 2.0f, "CrocodileAttackAnimation", 0.6f);
    crocodile.crocodileAnimation = &AddAnimator(root, controller);

    GameObject& attack = root.CreateChild("Attack");
    AddBox(attack, kCrocodileAttack, kCrocodileAttackCenter);
    attack.AddComponent<CrocodileAttack>().crocodile = &crocodile;
    GameObject& jaws = root.CreateChild("Jaws");
    jaws.tag = "Obstacle";
    AddBox(jaws, kCrocodileJaws, kCrocodileJawsCenter);
    jaws.AddComponent<CrocodileKill>().crocodile = &crocodile;
    GameObject& exit = root.CreateChild("Exit");
    AddBox(exit, kCrocodileWhole);
    exit.AddComponent<CrocodileExit>().crocodile = &crocodile;
}

void BuildAnglerfishTemplate(GameObject& root) {
    root.tag = "Obstacle";
    auto& anglerfish = AddObstacle<Anglerfish>(root, ObstacleType::Anglerfish, 1);
    AddCircle(root, kAnglerfishRadius, kAnglerfishCenter);
    root.AddComponent<AudioSource>();
    anglerfish.attackAudioClip = root.engine().sounds.Get("AnglerfishGulp");
    GameObject& drawing = root.CreateChild("Sprite");
    AddSprite(drawing, "AnglerfishIdle0").outlined = true;
    static const AnimatorControllerRef controller =
        AttackController("AnglerfishIdleAnimation", 1.0f, "AnglerfishAttackAnimation", 0.7f);
    anglerfish.anglerfishAnimation = &AddAnimator(drawing, controller);
    drawing.AddComponent<AnglerfishAnimationEvent>().anglerFish = &anglerfish;
}

std::vector<PooledObject> ObstaclePooledObjects() {
    return {
        {BuildStoneTemplate, 6, std::string(ObstacleType::Stone)},
        {BuildStoneBunchTemplate, 6, std::string(ObstacleType::StoneBunch)},
        {BuildSideStonesTemplate, 4, std::string(ObstacleType::SideStones)},
        {BuildTreeTemplate, 3, std::string(ObstacleType::Tree)},
        {BuildLilyPadTemplate, 4, std::string(ObstacleType::LilyPad)},
        {BuildShoreTemplate, 3, std::string(ObstacleType::Shore)},
        {BuildCrocodileTemplate, 2, std::string(ObstacleType::Crocodile)},
        {BuildAnglerfishTemplate, 2, std::string(ObstacleType::Anglerfish)},
        {BuildSlowTrapTemplate, 2, std::string(ObstacleType::SlowTrap)},
    };
}

}  // namespace rr
