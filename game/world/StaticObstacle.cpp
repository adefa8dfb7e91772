/*
 * Fits a motionless obstacle with the animation clip for its kind and kills the player on contact.
 * At start the kind is looked up in a fixed table, and a matching packaged clip, if found,
 * replaces the built-in one in the animator. Contacts are first filtered by PlayerMovement, and
 * only a vulnerable body reaches KillPlayerAt.
 */
#include "game/world/StaticObstacle.h"

#include <array>
#include <string_view>

#include "game/characters/AssetManager.h"
#include "game/run/GameController.h"
#include "game/run/PlayerMovement.h"
#include "game/run/ScoreManager.h"
#include "game/world/ObstacleType.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace rr {

namespace {

struct KindClip {
    std::string_view kind;
    std::string_view clip;  // the built-in clip; the package holds it under this name + "AB"
};

// Both tree kinds come from one template and share its clip.
constexpr std::array<KindClip, 6> kKindClips = {{
    {ObstacleType::Stone, "StoneAnimation"},
    {ObstacleType::StoneBunch, "StoneBunchAnimation"},
    {ObstacleType::SideStones, "SideStonesAnimation"},
    {ObstacleType::Tree, "TreeAnimation"},
    {ObstacleType::TreeHalf, "TreeAnimation"},
    {ObstacleType::LilyPad, "LilyPadAnimation"},
}};

}  // namespace

void StaticObstacle::Start() {
    LaneObstacle::Start();

    if (obstacleAnimation == nullptr || assetManager == nullptr) {
        return;
    }
    // A kind without a row simply keeps the clips its animator already has.
    for (const KindClip& entry : kKindClips) {
        if (entry.kind == obstacleType) {
            // The table's clip name serves twice: to find the packaged clip and to tell the
            // animator which built-in clip it replaces.
            if (AnimationClipRef clip =
                    AssetManager::FindPackaged(assetManager->obstacleAnimationClips, entry.clip)) {
                obstacleAnimation->OverrideClip(entry.clip, clip);
            }
            return;
        }
    }
}

void StaticObstacle::OnTriggerEnter(Collider& other) {
    if (!PlayerMovement::IsVulnerableBody(other, playerMovement)) {
        return;
    }
    KillPlayerAt(&other.gameObject(), other.transform().position(), bgMusicAudioSource, gameController);
}

}  // namespace rr
