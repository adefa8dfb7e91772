#pragma once
// Base of every obstacle the spawner places (stones, trees, shores, the slow trap, the predators):
// its kind, points and row, the sounds and death effect of its template, and the event that hands
// it back to its pool once it has left the play area behind the player.

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Event.h"

namespace rr {

class AudioSource;
class Collider;
class GameController;
class ScoreManager;

class Obstacle : public Behaviour {
public:
    Event<Obstacle&> OnObstacleNotVisible{2};

    // Set on the template.
    AudioClipRef deathAudioClip;
    Template deathParticles;
    AudioClipRef obstacleCrossAudioClip;
    // Set at each placement.
    std::int32_t spawnTag = 0;
    std::string obstacleType;
    std::int32_t scoreValue = 0;

    // Raises OnObstacleNotVisible with this obstacle when anyone listens.
    void InvokeObstacleNotVisible();

protected:
    // The player has been caught at `where`: the music stops, the death sound and one vibration
    // play, the death effect appears there, the player is switched off and the run controller hears
    // of the death. A player already out of play (killed by something else in the same moment) is
    // not killed a second time.
    void KillPlayerAt(GameObject* player, const glm::vec3& where, AudioSource* bgMusicAudioSource,
                      GameController* gameController);
    // The player went past: the score grows by `scoreValue` and the crossing sound plays here.
    void AddPassingScore(ScoreManager* scoreManager);
    // Scores once per placement (`crossed` remembers it) while the player's trigger collider is in
    // the volume and the player's body is above the obstacle.
    void ScoreIfPassed(const Collider& other, GameObject* player, ScoreManager* scoreManager, bool& crossed);
    // The bottom spike has left the volume: the obstacle is handed back to its pool. True when so.
    bool RecycleIfBottomSpike(const Collider& other, bool& crossed);
};

}  // namespace rr
