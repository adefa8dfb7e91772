#pragma once
// The run scene with obstacles placed by hand the way the spawner places them: the kind's distance
// from the bank, mirrored or turned sprite parts and the mirrored tree box. The run's own rows are
// switched off, so only the placed obstacles are in the stream. Sounds get samples, so the voices
// show what played where, and the music plays, so its stop shows.

#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/templates/BottomSpikeTemplate.h"
#include "game/characters/AssetManager.h"
#include "game/run/GameController.h"
#include "game/world/Obstacle.h"
#include "game/world/ObstacleType.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/game/run/RunSceneFixture.h"
#include "tests/platform/audio/TestClips.h"

namespace rr::test {

enum class Lane { Left, Centre, Right };

inline const char* LaneName(Lane lane) {
    return lane == Lane::Left ? "Left" : lane == Lane::Centre ? "Centre" : "Right";
}

class ObstacleRunFixture : public RunSceneFixture {
protected:
    void SetUp() override {
        RunSceneFixture::SetUp();
        AddScene("GameOver", [](Scene&) {});
    }

    // With `servicesFirst` the first scene's services run a frame before the run scene opens, as they
    // do in the game, so the spawner finds them at its start.
    // `prepare` may change the stored state first.
    void StartObstacleRun(bool servicesFirst = false,
                          const std::function<void(GameDataController&)>& prepare = {}) {
        if (servicesFirst) {
            StartRun("Game", [this, &prepare](GameDataController& store) {
                if (prepare) {
                    prepare(store);
                }
                StepFrames(1);
            });
        } else {
            StartRun();
        }
        player = &movement->gameObject();
        GameObject* controllerObject = engine().FindWithTag("GameController");
        controller = controllerObject->GetComponent<GameController>();
        music = controllerObject->GetComponent<AudioSource>();
        StepFrames(1);  // the run's music has started fading in
        music->clip = Sound("Music");
        music->Play();
        camera = Camera::main(engine());
        xMax = camera->orthographicSize * camera->aspect();
        for (const char* rows : {"Spawner", "Main Camera/SpawnTrigger"}) {
            if (GameObject* object = engine().Find(rows)) {
                object->SetActive(false);
            }
        }
    }

    // The player's solid collider (hits) and its trigger collider (passing), where they stand now.
    Bounds PlayerVolume(bool trigger) {
        std::vector<Collider*> volumes;
        player->GetComponents(volumes);
        for (Collider* volume : volumes) {
            if (volume->isTrigger == trigger) {
                return volume->bounds();
            }
        }
        ADD_FAILURE() << "the player has no " << (trigger ? "trigger" : "solid") << " collider";
        return {};
    }

    // From the centre lane into `lane`, settled.
    void MoveTo(Lane lane) {
        if (lane == Lane::Centre) {
            return;
        }
        Tap(lane == Lane::Left ? 0.2f : 0.8f, 0.5f);
        ASSERT_GT(StepsUntilSettled(), 0);
    }

    // The upward speed the player keeps, lane changes included.
    void SetCruiseSpeed(float speed) {
        movement->upwardVelocity.y = speed;
        body->SetVelocity({body->velocity().x, speed, 0.0f});
    }

    static float BankOffset(std::string_view kind) {
        if (kind == ObstacleType::SideStones) {
            return 0.3425f;
        }
        if (kind == ObstacleType::Tree) {
            return 1.982f;
        }
        if (kind == ObstacleType::TreeHalf) {
            return 0.34f;
        }
        if (kind == ObstacleType::Shore) {
            return 0.45f;
        }
        return 0.8f;
    }

    float LaneX(Lane lane, float offset) const {
        return lane == Lane::Left ? offset - xMax : lane == Lane::Right ? xMax - offset : 0.0f;
    }

    static bool Mirrored(std::string_view kind, Lane lane) {
        bool tree = kind == ObstacleType::Tree || kind == ObstacleType::TreeHalf;
        bool bank = kind == ObstacleType::SideStones || kind == ObstacleType::Shore;
        return (tree && lane == Lane::Left) || (bank && lane == Lane::Right);
    }

    // A clone of `build` placed as the spawner places `kind` in `lane`, `ahead` units above the player.
    Obstacle& Place(const Template& build, std::string_view kind, Lane lane, float ahead) {
        GameObject& instance = engine().Instantiate(build);
        instance.transform().SetPosition({LaneX(lane, BankOffset(kind)), body->position().y + ahead, 0.0f});
        bool tree = kind == ObstacleType::Tree || kind == ObstacleType::TreeHalf;
        bool turned =
            kind == ObstacleType::Stone || kind == ObstacleType::StoneBunch || kind == ObstacleType::LilyPad;
        glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
        if (Mirrored(kind, lane)) {
            rotation = glm::quat(glm::radians(glm::vec3(0.0f, 180.0f, 0.0f)));
        } else if (turned) {
            rotation = glm::angleAxis(glm::radians(67.0f), glm::vec3(0.0f, 0.0f, 1.0f));
        }
        std::vector<SpriteRenderer*> parts;
        instance.GetComponentsInChildren(parts);
        for (SpriteRenderer* part : parts) {
            part->transform().SetRotation(rotation);
            if (tree && Mirrored(kind, lane) && part->gameObject().CompareTag("Shadow")) {
                part->transform().localPosition.x *= -3.0f;
            }
        }
        if (tree && lane == Lane::Left) {
            BoxCollider* box = instance.GetComponentInChildren<BoxCollider>();
            box->center.x = -box->center.x;
        }
        auto* obstacle = instance.GetComponent<Obstacle>();
        obstacle->obstacleType = std::string(kind);
        obstacle->scoreValue = kind == ObstacleType::Tree ? 2 : 1;
        obstacle->deathAudioClip = Sound("Death");
        obstacle->obstacleCrossAudioClip = Sound("ObstacleCross");
        return *obstacle;
    }

    // The kill volume under the camera: the run scene's own, else one placed as the run scene would.
    GameObject& TheBottomSpike() {
        for (const auto& child : camera->gameObject().Children()) {
            if (child->CompareTag("BotSpike")) {
                return *child;
            }
        }
        GameObject& spike = engine().Instantiate(BuildBottomSpikeTemplate, &camera->gameObject());
        spike.transform().localPosition = {0.0f, -camera->orthographicSize, 10.0f};
        return spike;
    }

    // Physics steps until the player's body is `beyond` above `y`, the player is caught, or `limit`.
    void SwimPast(float y, float beyond = 1.0f, int limit = 400) {
        for (int i = 0; i < limit && body->position().y < y + beyond && !Caught(); ++i) {
            StepPhysics(1);
        }
    }

    // Out of play, or held by a predator.
    bool Caught() const { return !player->activeSelf() || movement->ignoreInput; }

    // A playing one-shot of nobody's (PlayClipAtPoint) with that clip.
    const AudioVoice* PointSound(std::string_view name) {
        for (int i = 0; i < AudioSystem::kVoiceCount; ++i) {
            const AudioVoice& voice = engine().audio.VoiceAt(i);
            if (voice.playing && voice.owner == nullptr && voice.clip && voice.clip->name == name) {
                return &voice;
            }
        }
        return nullptr;
    }

    std::vector<std::string> DeathsBy() const {
        std::vector<std::string> by;
        for (const auto& event : TraceEvents("death")) {
            by.push_back(event.value("by", ""));
        }
        return by;
    }

    static AudioClipRef Sound(const std::string& name) { return ConstantClip(name, 0.1f, 44100); }

    GameObject* player = nullptr;
    GameController* controller = nullptr;
    AudioSource* music = nullptr;
    Camera* camera = nullptr;
    float xMax = 0.0f;
};

}  // namespace rr::test
