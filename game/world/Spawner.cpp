/*
 * Builds the stream's rows from pooled objects and takes them back when they leave. SpawnAt picks
 * the lanes, has SpawnObstacle draw and place a kind in each, then offers the free lane to a
 * pickup. Score changes widen the kind lists those draws read, while two spacing counters hold
 * back the dynamic and trap kinds. Placed objects come back through events: a placement subscribes
 * a Remove handler, which unsubscribes and returns the instance to its pool. spawnCycle links
 * these steps, being the number of the row under construction until SpawnAt advances it and the
 * count of rows laid afterwards.
 */
#include "game/world/Spawner.h"

#include <algorithm>
#include <array>
#include <limits>

#include "game/run/PlayerMovement.h"
#include "game/run/SceneController.h"
#include "game/run/ScoreManager.h"
#include "game/screen/ScreenUtility.h"
#include "game/world/BubbleShield.h"
#include "game/world/Collectable.h"
#include "game/world/MultiObjectPool.h"
#include "game/world/ObjectPool.h"
#include "game/world/Obstacle.h"
#include "game/world/ObstacleType.h"
#include "game/world/RunObjects.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace rr {

namespace {

using Direction = Spawner::Direction;

enum class Turn { None, Random, Mirror };

// How each kind is placed. A mirrored kind turns by `yFlip` in the lane named by `mirroredIn`.
struct KindRule {
    std::string_view kind;
    std::string_view poolId;
    // A pointer to the member rather than a copied number, so the table can be constexpr and a
    // placement still reads the offset as AdjustObstaclePositionOffset left it.
    float Spawner::*xOffset;
    Turn turn;
    Direction mirroredIn;
    // Copied to the obstacle when it is placed, because the two tree kinds share a pool but differ
    // in worth.
    std::int32_t scoreValue;
};

constexpr std::array<KindRule, 10> kKindRules{{
    {ObstacleType::Stone, ObstacleType::Stone, &Spawner::stoneXOffset, Turn::Random, Direction::Centre, 1},
    {ObstacleType::StoneBunch, ObstacleType::StoneBunch, &Spawner::stoneXOffset, Turn::Random,
     Direction::Centre, 1},
    {ObstacleType::SideStones, ObstacleType::SideStones, &Spawner::sideStonesXOffset, Turn::Mirror,
     Direction::Right, 1},
    {ObstacleType::LilyPad, ObstacleType::LilyPad, &Spawner::lilyPadXOffset, Turn::Random, Direction::Centre,
     1},
    {ObstacleType::Tree, ObstacleType::Tree, &Spawner::treeXOffset, Turn::Mirror, Direction::Left, 2},
    // A half tree is a tree instance placed closer to its bank.
    {ObstacleType::TreeHalf, ObstacleType::Tree, &Spawner::treeHalfXOffset, Turn::Mirror, Direction::Left, 1},
    {ObstacleType::Shore, ObstacleType::Shore, &Spawner::shoreXOffset, Turn::Mirror, Direction::Right, 1},
    {ObstacleType::Crocodile, ObstacleType::Crocodile, &Spawner::crocodileXOffset, Turn::None,
     Direction::Centre, 1},
    {ObstacleType::SlowTrap, ObstacleType::SlowTrap, &Spawner::slowTrapXOffset, Turn::None, Direction::Centre,
     1},
    {ObstacleType::Anglerfish, ObstacleType::Anglerfish, &Spawner::anglerfishXOffset, Turn::None,
     Direction::Centre, 1},
}};

// Null for a kind without an entry; SpawnObstacle then falls back to no offset, no turn, a score
// value of 0 and the kind itself as pool id.
const KindRule* RuleOf(std::string_view kind) {
    for (const KindRule& rule : kKindRules) {
        if (rule.kind == kind) {
            return &rule;
        }
    }
    return nullptr;
}

bool IsTree(std::string_view kind) {
    return kind == ObstacleType::Tree || kind == ObstacleType::TreeHalf;
}

bool Contains(const std::vector<std::string>& list, std::string_view kind) {
    return std::find(list.begin(), list.end(), kind) != list.end();
}

}  // namespace

std::string_view Spawner::DirectionName(Direction direction) {
    switch (direction) {
        case Direction::Left:
            return "Left";
        case Direction::Centre:
            return "Centre";
        case Direction::Right:
            return "Right";
    }
    return "Centre";
}

Spawner::Spawner()
    : yFlip(glm::quat(glm::radians(glm::vec3(0.0f, 180.0f, 0.0f)))),
      passingShadows{std::string(PassingShadowA), std::string(PassingShadowB), std::string(PassingShadowC)},
      obstacles{"Stone", "StoneBunch", "SideStones"},
      singleObstacles{"Stone", "StoneBunch", "SideStones"},
      centreObstacles{"Stone", "StoneBunch"},
      treeObstacles{"TreeHalf", "Tree"},
      dynamicObstacles{"Crocodile", "Anglerfish"} {
    // Three entries are the most a row records: two obstacles and a pickup, or a full tree's bank,
    // the centre it covers and a pickup.
    usedDirections.reserve(3);
    // Room for every kind the stages add, so a stage change in the run allocates nothing.
    for (auto* list : {&obstacles, &singleObstacles, &centreObstacles}) {
        // The longest list, obstacles, ends at ten entries once the five stages have run: three at
        // first, then one lily pad, two trees, a shore, a crocodile, a slow trap and an
        // anglerfish.
        list->reserve(16);
    }
}

// ---- set-up ----

void Spawner::OnEnable() {
    ScoreManager::OnScoreChange.Add(this, &Spawner::HandleScoreChange);
}

// The score event is static and not tied to this object, so the subscription has to be taken back
// here.
void Spawner::OnDisable() {
    ScoreManager::OnScoreChange.Remove(this, &Spawner::HandleScoreChange);
}

void Spawner::Start() {
    spawnCycle = 0;
    // Both spacing counters start at their limit, so the first crocodile, anglerfish or slow trap
    // can be placed as soon as its stage opens instead of after ten other obstacles.
    numberOfObstaclesSpawnedSinceTheLastDynamicObstacle = dynamicObstacleSpawnFrequency;
    numberOfObstaclesSpawnedSinceTheLastTrapObstacle = trapObstacleSpawnFrequency;
    mainCamera = Camera::main(engine());
    sceneController = SceneController::instance;
    screenUtility = ScreenUtility::instance;
    RunObjects run = RunObjects::Find(engine());
    playerMovement = run.playerMovement;
    scoreManager = run.scoreManager;
    if (mainCamera == nullptr || sceneController == nullptr || screenUtility == nullptr ||
        playerMovement == nullptr || scoreManager == nullptr) {
        engine().log.Error(
            "Spawner: needs the main camera, the scene and screen services, the player and "
            "the score");
        // Returns before the routines start, so no row is laid with a service missing.
        SetEnabled(false);
        return;
    }
    // Distance from the centre line to a screen edge in world units; GetXPosition measures side
    // lanes inward from it.
    xMax = mainCamera->orthographicSize * mainCamera->aspect();
    // Other scenes (the tutorial) lay their rows themselves through the public operations.
    if (sceneController->GetCurrentSceneName() == "Game") {
        StartRoutine("StartSpawning", StartSpawning());
        StartRoutine("MonitorTimeForShadowSpawning", MonitorTimeForShadowSpawning());
        StartRoutine("MonitorTimeForFlockingFishSpawning", MonitorTimeForFlockingFishSpawning());
    }
    AdjustObstaclePositionOffset();
}

Routine Spawner::StartSpawning() {
    co_await WaitSeconds{spawnDelay};
    Spawn();
}

bool Spawner::IsReferenceAspectRatio() const {
    return screenUtility->currentAspectRatio == screenUtility->referenceAspectRatio;
}

// Multiplies the offsets in place, so a second call would scale them twice. Start calls it once,
// before the first row's delay has run out.
void Spawner::AdjustObstaclePositionOffset() {
    if (IsReferenceAspectRatio()) {
        return;
    }
    // Every bank offset follows the screen's width but the slow trap's; the pickups' too, so they
    // float on their lane's line.
    for (float* offset :
         {&stoneXOffset, &sideStonesXOffset, &treeXOffset, &treeHalfXOffset, &lilyPadXOffset, &shoreXOffset,
          &crocodileXOffset, &anglerfishXOffset, &collectableXOffset, &bubbleShieldXOffset,
          &passingShadowAxOffset, &passingShadowBxOffset, &passingShadowCxOffset}) {
        *offset *= screenUtility->scaleFactor;
    }
}

// Assigns the scale instead of multiplying it, so a pooled instance does not grow or shrink with
// each reuse. At the reference aspect ratio the present scale is left as it is.
void Spawner::AdjustObjectScale(Transform& t) {
    if (!IsReferenceAspectRatio()) {
        t.localScale = {screenUtility->scaleFactor, screenUtility->scaleFactor, 1.0f};
    }
}

// ---- stages ----

void Spawner::HandleScoreChange(std::int32_t score) {
    // One stage per call at most: a score that jumps past several thresholds takes the rest on the
    // following changes.
    if (!includeLilyPad) {
        // A jump from 4 to 12 adds lily pads in this call; the trees, due at 10, wait for the next
        // score change.
        if (score >= 5) {
            includeLilyPad = true;
            for (auto* list : {&obstacles, &singleObstacles, &centreObstacles}) {
                list->emplace_back(ObstacleType::LilyPad);
            }
        }
    } else if (!includeTree) {
        if (score >= 10) {
            includeTree = true;
            // The full tree joins only this list, which SpawnAt uses for a lone obstacle in a side
            // lane. It covers the centre as well, so beside a second obstacle it could close the
            // row; singleObstacles gets just the half tree.
            obstacles.insert(obstacles.end(), treeObstacles.begin(), treeObstacles.end());
            singleObstacles.emplace_back(ObstacleType::TreeHalf);
        }
    } else if (!includeShore && !includeCrocodile) {
        if (score >= 15) {
            includeShore = true;
            includeCrocodile = true;
            // Shore goes into the two side-lane lists but not centreObstacles, as it belongs to a
            // bank.
            obstacles.emplace_back(ObstacleType::Shore);
            singleObstacles.emplace_back(ObstacleType::Shore);
            for (auto* list : {&obstacles, &singleObstacles, &centreObstacles}) {
                list->emplace_back(ObstacleType::Crocodile);
            }
        }
    } else if (!includeTrapObstacle) {
        if (score >= 20) {
            includeTrapObstacle = true;
            for (auto* list : {&obstacles, &singleObstacles, &centreObstacles}) {
                list->emplace_back(ObstacleType::SlowTrap);
            }
        }
    } else if (!includeAnglerFish) {
        if (score >= 25) {
            includeAnglerFish = true;
            for (auto* list : {&obstacles, &singleObstacles, &centreObstacles}) {
                list->emplace_back(ObstacleType::Anglerfish);
            }
        }
    }
}

// ---- rows ----

void Spawner::Spawn() {
    SpawnAt(obstacleSpawnPoint->transform().position().y);
}

float Spawner::PlacementHeight() const {
    return layingRow ? layingRow->height : obstacleSpawnPoint->transform().position().y;
}

// The pickup is placed after spawnCycle has advanced, so the trace needs the stored number: for
// row 9 the counter already reads 10, yet the pickup is reported in row 9.
std::int32_t Spawner::PlacementRow() const {
    return layingRow ? layingRow->row : spawnCycle;
}

void Spawner::SpawnAt(float rowHeight) {
    // Set before the first placement, since PlacementHeight, PlacementRow and the count of
    // obstacles in play depend on it.
    layingRow = LayingRow{spawnCycle, rowHeight};
    // From here the tracking belongs to the new row; leftovers of the previous one no longer
    // count. Infinity lets the first obstacle that leaves set the lowest edge.
    newestRowInPlay = 0;
    newestRowLowestEdge = std::numeric_limits<float>::infinity();
    usedDirections.clear();
    int count = engine().random.Range(0.0f, 1.0f) < 0.5f ? 1 : 2;
    std::string kind;
    for (int iteration = 0; iteration < count; ++iteration) {
        Direction lane = GetRandomDirection();
        // Draws again until a lane is allowed. This ends because the rules leave at least one lane
        // for either obstacle: with one on the left and the player in the centre, for instance,
        // the second can still take the centre.
        while (EvaluateDirectionConditions(iteration, lane)) {
            lane = GetRandomDirection();
        }
        usedDirections.push_back(lane);
        // The full tree can be drawn only from obstacles, hence only when it stands alone in a
        // side lane. The other two lists hold kinds that keep to their own lane.
        const std::vector<std::string>& list = lane == Direction::Centre ? centreObstacles
                                               : count == 1              ? obstacles
                                                                         : singleObstacles;
        kind = SpawnObstacle(lane, list);
    }
    // A full tree reaches from its bank across the centre lane.
    if (kind == ObstacleType::Tree) {
        usedDirections.push_back(Direction::Centre);
    }
    // Advanced after the obstacles, which carry the old value as their tag, and before the pickup,
    // which is chosen by the number of rows laid.
    ++spawnCycle;

    Direction pickup;
    // Two obstacles or a full tree leave exactly one lane. A lone smaller obstacle leaves two, and
    // the pickup takes either at random.
    if (count == 2 || kind == ObstacleType::Tree) {
        pickup = GetRemainingDirection();
    } else {
        pickup = GetRandomDirection();
        while (IsUsed(pickup)) {
            pickup = GetRandomDirection();
        }
    }
    usedDirections.push_back(pickup);
    SpawnConsumables(pickup);
    // Later direct placements, such as the tutorial's, fall back to the spawn point's height and
    // are not counted as part of this row.
    layingRow.reset();
}

// Does not advance spawnCycle, so both obstacles carry the same tag, and their removal does not
// raise OnNewestRowLeftPlay.
void Spawner::SpawnTwoObstacles() {
    SpawnObstacle(Direction::Centre, centreObstacles);
    SpawnObstacle(Direction::Right, singleObstacles);
}

void Spawner::SpawnConsumables(Direction consumableDirection) {
    std::int32_t c = spawnCycle;
    // The shield has priority. After row 90 both limits divide the count, and the shield is placed
    // unless one is worn, in which case the elixir is. After row 18 with a shield worn, nothing is
    // placed. A limit of 0 turns that pickup off and avoids a division by zero.
    if (bubbleShieldSpawnLimit > 0 && c % bubbleShieldSpawnLimit == 0 && playerMovement != nullptr &&
        !playerMovement->isShieldActive) {
        SpawnBubbleShield(consumableDirection);
    } else if (collectableSpawnLimit > 0 && c % collectableSpawnLimit == 0) {
        SpawnCollectable(consumableDirection);
    }
}

GameObject* Spawner::PlacePickup(ObjectPool* pool, Direction lane, float xOffset, std::string_view kind) {
    if (pool == nullptr || obstacleSpawnPoint == nullptr || screenUtility == nullptr) {
        engine().log.Error("Spawner: no " + std::string(kind) +
                           " pool, spawn point or screen service; nothing placed");
        return nullptr;
    }
    glm::vec3 position{GetXPosition(lane, xOffset), PlacementHeight(), 0.0f};
    glm::quat rotation = GetRandomRotation();
    GameObject* instance = pool->GetObjectFromPool();
    if (instance == nullptr) {
        return nullptr;
    }
    instance->transform().SetPosition(position);
    instance->transform().SetRotation(rotation);
    instance->transform().localScale = glm::vec3(1.0f);  // a worn shield came back scaled up
    // Has to follow the reset to 1, because at the reference aspect ratio this call changes
    // nothing and an old scale would remain.
    AdjustObjectScale(instance->transform());
    if (engine().trace.IsOpen()) {
        engine().trace.Emit("pickup",
                            {{"kind", kind}, {"lane", DirectionName(lane)}, {"row", PlacementRow()}});
    }
    return instance;
}

GameObject* Spawner::SpawnCollectable(Direction collectableDirection) {
    GameObject* instance =
        PlacePickup(collectableObjectPool, collectableDirection, collectableXOffset, "Collectable");
    if (auto* collectable = instance != nullptr ? instance->GetComponent<Collectable>() : nullptr) {
        collectable->OnNotVisible.Add(this, &Spawner::RemoveCollectable);
    }
    return instance;
}

// Unsubscribes before the instance goes back; otherwise the next use would add a second
// subscription and the pickup would be returned twice.
void Spawner::RemoveCollectable(Collectable& collectable) {
    collectable.OnNotVisible.Remove(this, &Spawner::RemoveCollectable);
    collectableObjectPool->ReturnObjectToPool(collectable.gameObject());
}

GameObject* Spawner::SpawnBubbleShield(Direction shieldDirection) {
    GameObject* instance =
        PlacePickup(bubbleShieldObjectPool, shieldDirection, bubbleShieldXOffset, "BubbleShield");
    if (auto* shield = instance != nullptr ? instance->GetComponent<BubbleShield>() : nullptr) {
        shield->OnHit.Add(this, &Spawner::RemoveBubbleShield);
        shield->OnNotVisible.Add(this, &Spawner::RemoveBubbleShield);
    }
    return instance;
}

// Serves both the hit and the leaving of the view. Dropping both subscriptions at once keeps the
// later event from returning the same shield again.
void Spawner::RemoveBubbleShield(BubbleShield& bubbleShield) {
    bubbleShield.OnHit.Remove(this, &Spawner::RemoveBubbleShield);
    bubbleShield.OnNotVisible.Remove(this, &Spawner::RemoveBubbleShield);
    bubbleShieldObjectPool->ReturnObjectToPool(bubbleShield.gameObject());
}

bool Spawner::IsUsed(Direction direction) const {
    return std::find(usedDirections.begin(), usedDirections.end(), direction) != usedDirections.end();
}

// True rejects the lane. Up to safeZoneScore the result also depends on where the player is when
// the row is laid; above it, the second obstacle merely has to avoid the first one's lane.
bool Spawner::EvaluateDirectionConditions(int iteration, Direction direction) const {
    bool secondTakesAUsedLane = iteration > 0 && IsUsed(direction);
    // With the default of 6, the stricter rules still hold at a score of 6 and end at 7.
    if (scoreManager->score > safeZoneScore) {
        return secondTakesAUsedLane;
    }
    if (!playerMovement->center) {
        // The centre stays open, right next to the player's bank.
        return direction == Direction::Centre || secondTakesAUsedLane;
    }
    // With the player in the centre the first obstacle may take any lane, even the player's own,
    // since both banks are next to it.
    if (iteration == 0) {
        return false;
    }
    // Never both banks: the open bank stays next to the player in the centre.
    return secondTakesAUsedLane || (direction == Direction::Right && IsUsed(Direction::Left)) ||
           (direction == Direction::Left && IsUsed(Direction::Right));
}

Spawner::Direction Spawner::GetRandomDirection() {
    return static_cast<Direction>(engine().random.Range(0, 3));
}

// Returns the leftmost free lane, which is the sole one when SpawnAt calls this. Centre is the
// answer if none is free.
Spawner::Direction Spawner::GetRemainingDirection() const {
    for (Direction direction : {Direction::Left, Direction::Centre, Direction::Right}) {
        if (!IsUsed(direction)) {
            return direction;
        }
    }
    return Direction::Centre;
}

// With xMax 3 and an offset of 0.8 the side lanes lie at -2.2 and 2.2. A negative offset lands
// beyond the edge: -1.4155 gives 4.4155 on the right. The centre ignores the offset.
float Spawner::GetXPosition(Direction direction, float xOffset) const {
    switch (direction) {
        case Direction::Left:
            return xOffset - xMax;
        case Direction::Centre:
            return 0.0f;
        case Direction::Right:
            return xMax - xOffset;
    }
    return 0.0f;
}

// Turns about z alone, so a flat sprite keeps facing the camera.
glm::quat Spawner::GetRandomRotation() {
    return glm::quat(glm::radians(glm::vec3(0.0f, 0.0f, engine().random.Range(0.0f, 360.0f))));
}

// ---- kinds ----

std::string Spawner::GetRandomObstacle(const std::vector<std::string>& list) {
    // A draw that comes too soon is thrown away and repeated. The list must therefore be non-empty
    // and hold at least one kind that is neither dynamic nor a trap; the built-in lists meet this
    // with their stones.
    while (true) {
        const std::string& kind =
            list[static_cast<std::size_t>(engine().random.Range(0, static_cast<int>(list.size())))];
        // Before the stage opens the counter is left alone and keeps its starting value. Crocodile
        // and anglerfish share it, so one of them also holds back the other.
        if (includeCrocodile || includeAnglerFish) {
            if (Contains(dynamicObstacles, kind)) {
                if (numberOfObstaclesSpawnedSinceTheLastDynamicObstacle < dynamicObstacleSpawnFrequency) {
                    continue;
                }
                numberOfObstaclesSpawnedSinceTheLastDynamicObstacle = 0;
            } else {
                ++numberOfObstaclesSpawnedSinceTheLastDynamicObstacle;
            }
        }
        // The trap has its own counter: after a slow trap, ten obstacles of other kinds must be
        // drawn and accepted before the next, counted per obstacle and not per row.
        if (includeTrapObstacle) {
            if (kind == ObstacleType::SlowTrap) {
                if (numberOfObstaclesSpawnedSinceTheLastTrapObstacle < trapObstacleSpawnFrequency) {
                    continue;
                }
                numberOfObstaclesSpawnedSinceTheLastTrapObstacle = 0;
            } else {
                ++numberOfObstaclesSpawnedSinceTheLastTrapObstacle;
            }
        }
        return kind;
    }
}

// ---- placement ----

std::string Spawner::SpawnObstacle(Direction obstacleDirection, const std::vector<std::string>& list) {
    std::string kind = GetRandomObstacle(list);
    const KindRule* rule = RuleOf(kind);
    float offset = rule != nullptr ? this->*(rule->xOffset) : 0.0f;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    if (rule != nullptr && rule->turn == Turn::Random) {
        rotation = GetRandomRotation();
    } else if (rule != nullptr && rule->turn == Turn::Mirror && obstacleDirection == rule->mirroredIn) {
        // Tree kinds flip on the left, side stones and shores on the right; on the opposite bank
        // they keep their unturned pose.
        rotation = yFlip;
    }
    glm::vec3 position{GetXPosition(obstacleDirection, offset), PlacementHeight(), 0.0f};

    // The pool id can differ from the kind: a half tree takes a Tree instance, so whatever sets
    // the two apart has to be written on each placement.
    GameObject* taken = obstacleObjectPool->GetObjectFromPool(rule != nullptr ? rule->poolId : kind);
    if (taken == nullptr) {
        return kind;  // the pool has logged the missing id
    }
    GameObject& instance = *taken;
    instance.transform().SetPosition(position);
    AdjustObjectScale(instance.transform());
    RotateObstacle(instance, rotation, kind);
    // Matches the lane in which kKindRules flips both tree kinds, so the two must change together.
    // RotateObstacle turns just the parts with a sprite, and the box is mirrored by its centre
    // instead.
    if (IsTree(kind) && obstacleDirection == Direction::Left) {
        if (auto* box = instance.GetComponentInChildren<BoxCollider>()) {
            AdjustTreeCollider(*box);
        }
    }

    Obstacle* obstacle = instance.GetComponent<Obstacle>();
    obstacle->scoreValue = rule != nullptr ? rule->scoreValue : 0;
    obstacle->obstacleType = kind;
    // Obstacles of one row share this number, which lets SpawnTrigger ask for the next row once
    // and ignore the rest of the row.
    obstacle->spawnTag = spawnCycle;
    obstacle->OnObstacleNotVisible.Add(this, &Spawner::RemoveObstacle);
    if (layingRow) {
        ++newestRowInPlay;
    }
    // The event's fields are built only for an open trace: a run without one allocates nothing here.
    if (engine().trace.IsOpen()) {
        engine().trace.Emit(
            "spawn", {{"kind", kind}, {"lane", DirectionName(obstacleDirection)}, {"row", spawnCycle}});
    }
    return kind;
}

void Spawner::RotateObstacle(GameObject& instance, const glm::quat& rotation, std::string_view obstacleType) {
    // Exact comparison works because a flipped tree's rotation is a plain copy of yFlip.
    bool mirroredTree = IsTree(obstacleType) && rotation == yFlip;
    spriteParts.clear();
    instance.GetComponentsInChildren(spriteParts);
    for (SpriteRenderer* part : spriteParts) {
        part->transform().SetRotation(rotation);
        // The shadow falls on the other side of a mirrored tree.
        if (mirroredTree && part->gameObject().CompareTag("Shadow")) {
            // From the default 0.24 the shadow moves to -0.72. This relies on ResetTreeObstacle
            // having restored the default: a second mirroring from -0.72 would put it at 2.16.
            part->transform().localPosition.x *= -3.0f;
        }
    }
}

void Spawner::AdjustTreeCollider(BoxCollider& box) {
    box.center.x = -box.center.x;
}

void Spawner::RemoveObstacle(Obstacle& obstacle) {
    obstacle.OnObstacleNotVisible.Remove(this, &Spawner::RemoveObstacle);
    // Rows are asked for one after the other; a newest row that leaves play before it has reached
    // the row trigger (a predator that swims off) would otherwise end the stream.
    if (obstacle.spawnTag == spawnCycle - 1 && newestRowInPlay > 0) {
        // Once row 7 is laid spawnCycle is 8, so only obstacles tagged 7 get here. The edge is
        // measured before the instance goes back to the pool, while its colliders are still in
        // place.
        newestRowLowestEdge = std::min(newestRowLowestEdge, LowestEdge(obstacle));
        if (--newestRowInPlay == 0) {
            // SpawnTrigger answers by laying the next row, which resets the row tracking and
            // advances spawnCycle, so nothing below may rely on those fields. The leaving obstacle
            // is not yet in the pool and cannot be picked for that row.
            OnNewestRowLeftPlay.Raise(obstacle.spawnTag, newestRowLowestEdge);
        }
    }
    GameObject& instance = obstacle.gameObject();
    obstacleObjectPool->ReturnObjectToPool(instance);
    // Applies to both tree kinds in either lane, because the next user of this instance may be the
    // other kind or stand on the other bank.
    if (IsTree(obstacle.obstacleType)) {
        ResetTreeObstacle(instance);
    }
}

float Spawner::LowestEdge(const Obstacle& obstacle) {
    // Starting from the object's own height gives a usable result without an enabled collider.
    // With the object at 4, an enabled collider reaching down to 3.2 and a disabled one to 2.5,
    // the answer is 3.2.
    float lowest = obstacle.transform().position().y;
    colliderParts.clear();
    obstacle.gameObject().GetComponentsInChildren(colliderParts);
    for (const Collider* part : colliderParts) {
        if (part->enabled()) {
            lowest = std::min(lowest, part->bounds().min.y);
        }
    }
    return lowest;
}

// Undoes the changes SpawnObstacle makes for a left-hand tree: the sprites' turn, the shadow's
// shift and the mirrored box. It writes fixed defaults instead of reversing the steps, so it does
// no harm to a tree that was not mirrored.
void Spawner::ResetTreeObstacle(GameObject& instance) {
    spriteParts.clear();
    instance.GetComponentsInChildren(spriteParts, true);
    for (SpriteRenderer* part : spriteParts) {
        part->transform().SetRotation(glm::quat{1.0f, 0.0f, 0.0f, 0.0f});
        if (part->gameObject().CompareTag("Shadow")) {
            part->transform().localPosition.x = treeShadowDefaultXPos;
        }
    }
    if (auto* box = instance.GetComponentInChildren<BoxCollider>(true)) {
        // Restores x to the unmirrored default and keeps the template's height.
        box->center = {treeColliderDefaultXOffset, box->center.y, 0.0f};
    }
}

}  // namespace rr
