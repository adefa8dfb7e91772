#pragma once
// Lays the stream out row by row: one or two obstacles across the three lanes at the height of the
// obstacle spawn point, ahead of the player, and a pickup lane that is always left open. The first
// row comes `spawnDelay` seconds into the run; the row trigger asks for each further one. The kinds
// that may be placed widen with the score in five stages; the lane rules keep at least one lane of
// every row open and, up to `safeZoneScore`, keep the open lane next to the player.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"

namespace rr {

class BoxCollider;
class BubbleShield;
class Camera;
class Collectable;
class Collider;
class FlockingFish;
class FlockingFishManager;
class LilyBunch;
class MultiObjectPool;
class ObjectPool;
class Obstacle;
class PassingShadow;
class PlayerMovement;
class Rigidbody;
class SceneController;
class ScoreManager;
class ScreenUtility;
class SpriteRenderer;

class Spawner : public Behaviour {
public:
    enum class Direction { Left = 0, Centre = 1, Right = 2 };

    static std::string_view DirectionName(Direction direction);

    Spawner();

    // Scene references.
    MultiObjectPool* obstacleObjectPool = nullptr;
    ObjectPool* collectableObjectPool = nullptr;
    ObjectPool* bubbleShieldObjectPool = nullptr;
    GameObject* obstacleSpawnPoint = nullptr;
    // Ambient life: lily bunches, passing shadows by kind, and the flocks of faint fish.
    ObjectPool* lilyBunchObjectPool = nullptr;
    MultiObjectPool* passingShadowsObjectPool = nullptr;
    ObjectPool* flockingFishObjectPool = nullptr;
    GameObject* flockingFishSpawnPoint = nullptr;
    FlockingFishManager* flockingFishManager = nullptr;

    // Fetched at start.
    Camera* mainCamera = nullptr;
    SceneController* sceneController = nullptr;
    ScreenUtility* screenUtility = nullptr;
    PlayerMovement* playerMovement = nullptr;
    ScoreManager* scoreManager = nullptr;

    // Tuning values.
    float spawnDelay = 3.0f;
    std::int32_t dynamicObstacleSpawnFrequency = 10;
    std::int32_t trapObstacleSpawnFrequency = 10;
    std::int32_t safeZoneScore = 6;

    // Horizontal placement, world units from the screen edge of the chosen side lane.
    float xMax = 0.0f;
    float stoneXOffset = 0.8f;
    float sideStonesXOffset = 0.3425f;
    float treeXOffset = 1.982f;
    float treeHalfXOffset = 0.34f;
    float lilyPadXOffset = 0.8f;
    float shoreXOffset = 0.45f;
    float crocodileXOffset = 0.8f;
    float anglerfishXOffset = 0.8f;
    float slowTrapXOffset = 0.8f;
    float collectableXOffset = 0.8f;
    float bubbleShieldXOffset = 0.8f;
    // Pickups: a shield every 18th row (unless one is worn), else elixir every 10th.
    std::int32_t collectableSpawnLimit = 10;
    std::int32_t bubbleShieldSpawnLimit = 18;
    // Ambient timing, game-clock seconds: 1 to `maxNumOfPassingShadows` shadows after each pause,
    // a flock after a whole number of seconds from the minimum to below the maximum.
    float passingShadowMinSpawnTime = 2.0f;
    float passingShadowMaxSpawnTime = 4.0f;
    std::int32_t maxNumOfPassingShadows = 2;
    std::int32_t flockingFishMinSpawnTime = 10;
    std::int32_t flockingFishMaxSpawnTime = 20;
    // Negative: a shadow stands beyond the screen edge of its side by the offset's size.
    float passingShadowAxOffset = -1.4155f;
    float passingShadowBxOffset = -1.6495f;
    float passingShadowCxOffset = -2.2975f;
    glm::quat yFlip;
    float treeColliderDefaultXOffset = 0.453173f;
    float treeShadowDefaultXPos = 0.24f;

    static constexpr std::string_view PassingShadowA = "PassingShadowA";
    static constexpr std::string_view PassingShadowB = "PassingShadowB";
    static constexpr std::string_view PassingShadowC = "PassingShadowC";
    std::vector<std::string> passingShadows;

    // Kind lists; draws are uniform over entries.
    std::vector<std::string> obstacles;
    std::vector<std::string> singleObstacles;
    std::vector<std::string> centreObstacles;
    std::vector<std::string> treeObstacles;
    std::vector<std::string> dynamicObstacles;

    // Run state.
    std::int32_t spawnCycle = 0;
    std::int32_t numberOfObstaclesSpawnedSinceTheLastDynamicObstacle = 0;
    std::int32_t numberOfObstaclesSpawnedSinceTheLastTrapObstacle = 0;
    std::vector<Direction> usedDirections;
    bool includeLilyPad = false;
    bool includeTree = false;
    bool includeShore = false;
    bool includeCrocodile = false;
    bool includeTrapObstacle = false;
    bool includeAnglerFish = false;

    // Raised with the row's number and the world height of its lowest edge when the last obstacle of
    // the newest row goes back to its pool: nothing has asked for the row after it yet.
    Event<std::int32_t, float> OnNewestRowLeftPlay;

    // Lays one row at the height of the spawn point.
    void Spawn();
    // Lays one row at that world height (at or above the spawn point, so it appears out of sight).
    void SpawnAt(float rowHeight);
    // Places one obstacle of a kind drawn from `list` in the lane; no lane rules, no row counted.
    std::string SpawnObstacle(Direction obstacleDirection, const std::vector<std::string>& list);
    // A centre obstacle and a right one, the pattern the tutorial lays.
    void SpawnTwoObstacles();
    // The row's free lane; its pickup comes with the pickups of the stream.
    void SpawnConsumables(Direction consumableDirection);
    // An elixir drop in that lane at the spawn height; null without a pool to take it from.
    GameObject* SpawnCollectable(Direction collectableDirection);
    void RemoveCollectable(Collectable& collectable);
    GameObject* SpawnBubbleShield(Direction shieldDirection);
    void RemoveBubbleShield(BubbleShield& bubbleShield);

    // A lily bunch anywhere across the stream at the spawn height.
    void SpawnLilyBunch();
    void RemoveLilyBunch(LilyBunch& lilyBunch);
    // A shadow of a random kind beyond the bank of that side lane (never the centre).
    void SpawnPassingShadow(Direction direction);
    void RemovePassingShadow(PassingShadow& passingShadow);
    // One fish at the flock spawn point, riding with the view, faint and a little smaller at random;
    // null without a pool to take it from.
    GameObject* SpawnFlockingFish();
    void RemoveFlockingFish(FlockingFish& flockingFish);
    // A single obstacle in the left lane and an elixir drop in the centre, handed back.
    void SpawnCollectableAndObstacle(GameObject*& collectable);

    std::string GetRandomObstacle(const std::vector<std::string>& list);
    Direction GetRandomDirection();
    // True when the lane must not take the row's obstacle number `iteration` (0 or 1).
    bool EvaluateDirectionConditions(int iteration, Direction direction) const;
    Direction GetRemainingDirection() const;
    float GetXPosition(Direction direction, float xOffset) const;
    glm::quat GetRandomRotation();

    void RotateObstacle(GameObject& instance, const glm::quat& rotation, std::string_view obstacleType);
    void AdjustTreeCollider(BoxCollider& box);
    void RemoveObstacle(Obstacle& obstacle);
    void ResetTreeObstacle(GameObject& instance);

    void AdjustObstaclePositionOffset();
    void AdjustObjectScale(Transform& t);
    // A pickup from `pool` in `lane` at the spawn height, turned at random and fitted to the screen.
    GameObject* PlacePickup(ObjectPool* pool, Direction lane, float xOffset, std::string_view kind);

    void HandleScoreChange(std::int32_t score);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The row `Spawn` is laying: its number and its height.
    struct LayingRow {
        std::int32_t row = 0;
        float height = 0.0f;
    };

    Routine StartSpawning();
    Routine MonitorTimeForShadowSpawning();
    Routine MonitorTimeForFlockingFishSpawning();
    bool IsUsed(Direction direction) const;
    bool IsReferenceAspectRatio() const;
    // Where a placement goes: the row being laid, else (the tutorial's own placements) the spawn
    // point and the row counter as it stands.
    float PlacementHeight() const;
    std::int32_t PlacementRow() const;

    // The lowest edge of the obstacle's colliders, in world height.
    float LowestEdge(const Obstacle& obstacle);

    std::optional<LayingRow> layingRow;
    // Obstacles of the newest row laid by Spawn that are still out in the stream, and the lowest
    // edge of those that have left.
    std::int32_t newestRowInPlay = 0;
    float newestRowLowestEdge = 0.0f;
    std::vector<Collider*> colliderParts;  // reused

    std::vector<SpriteRenderer*> spriteParts;  // reused, so placing a row allocates nothing
    std::vector<Rigidbody*> bodyParts;         // reused, for the lily bunches' leaves
};

}  // namespace rr
