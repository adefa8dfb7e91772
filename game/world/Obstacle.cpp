#include "game/world/Obstacle.h"

#include "game/progress/GameDataController.h"
#include "game/run/GameController.h"
#include "game/run/ScoreManager.h"
#include "platform/audio/AudioSource.h"

namespace rr {

void Obstacle::InvokeObstacleNotVisible() {
    if (OnObstacleNotVisible.Count() > 0) {
        OnObstacleNotVisible.Raise(*this);
    }
}

void Obstacle::KillPlayerAt(GameObject* player, const glm::vec3& where, AudioSource* bgMusicAudioSource,
                            GameController* gameController) {
    if (player == nullptr || !player->activeInHierarchy()) {
        return;
    }
    if (bgMusicAudioSource != nullptr) {
        bgMusicAudioSource->Stop();
    }
    engine().audio.PlayClipAtPoint(deathAudioClip, where);
    if (GameDataController::instance != nullptr && GameDataController::instance->GetVibrationStatus()) {
        engine().haptics.Vibrate();
    }
    if (deathParticles) {
        engine().Instantiate(deathParticles, where, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    player->SetActive(false);
    engine().trace.Emit("death", {{"by", obstacleType}});
    if (gameController != nullptr) {
        gameController->Gameover();
    }
}

void Obstacle::AddPassingScore(ScoreManager* scoreManager) {
    if (scoreManager != nullptr) {
        scoreManager->SetScore(scoreManager->score + scoreValue);
    }
    engine().audio.PlayClipAtPoint(obstacleCrossAudioClip, transform().position());
}

}  // namespace rr
