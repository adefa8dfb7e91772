/*
 * Gives the obstacle kinds their shared reactions: killing the player, scoring a pass and handing
 * the obstacle back. ScoreIfPassed and RecycleIfBottomSpike work on the same flag, which the
 * caller owns; the first sets it and the second clears it, so a pass counts once between two
 * returns.
 */
#include "game/world/Obstacle.h"

#include "game/progress/GameDataController.h"
#include "game/run/GameController.h"
#include "game/run/ScoreManager.h"
#include "game/world/PlayerDeath.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace rr {

void Obstacle::InvokeObstacleNotVisible() {
    if (OnObstacleNotVisible.Count() > 0) {
        OnObstacleNotVisible.Raise(*this);
    }
}

void Obstacle::KillPlayerAt(GameObject* player, const glm::vec3& where, AudioSource* bgMusicAudioSource,
                            GameController* gameController) {
    if (player != nullptr) {
        PlayerDeath{deathAudioClip, deathParticles}.Kill(engine(), *player, where, obstacleType,
                                                         bgMusicAudioSource, gameController);
    }
}

void Obstacle::AddPassingScore(ScoreManager* scoreManager) {
    if (scoreManager != nullptr) {
        scoreManager->SetScore(scoreManager->score + scoreValue);
    }
    // The sound does not depend on the score manager: without one the points are skipped but the
    // crossing is still heard.
    engine().audio.PlayClipAtPoint(obstacleCrossAudioClip, transform().position());
}

void Obstacle::ScoreIfPassed(const Collider& other, GameObject* player, ScoreManager* scoreManager,
                             bool& crossed) {
    if (!other.gameObject().CompareTag("Player") || !other.isTrigger || player == nullptr) {
        return;
    }
    auto* body = player->GetComponent<Rigidbody>();
    // The comparison is strict, so a body level with the obstacle has not passed yet; a later
    // contact can still score.
    if (body != nullptr && body->position().y > transform().position().y && !crossed) {
        crossed = true;
        AddPassingScore(scoreManager);
    }
}

bool Obstacle::RecycleIfBottomSpike(const Collider& other, bool& crossed) {
    if (!other.gameObject().CompareTag("BotSpike")) {
        return false;
    }
    // Cleared before the event is raised, so listeners already receive an obstacle that is ready
    // to score again.
    crossed = false;
    InvokeObstacleNotVisible();
    return true;
}

}  // namespace rr
