#include "game/bot/AutoplayBot.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "game/run/PlayerMovement.h"
#include "game/world/Obstacle.h"
#include "game/world/ObstacleType.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/BackTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Toggle.h"

namespace rr {

namespace {

constexpr std::string_view kConsentPanel = "Canvas/AdConsentPanel";
constexpr std::string_view kConsentSwitch = "Canvas/AdConsentPanel/Card/ConsentSwitch/Box";
constexpr std::string_view kConsentOk = "Canvas/AdConsentPanel/Card/OkButton";
constexpr std::string_view kCharacterButton = "Canvas/Characters/Carousel";  // the centred panel
constexpr std::string_view kRetryButton = "Canvas/RetryButton";
// The tutorial's tap prompts wait, with the stream frozen, for a tap on their own half.
constexpr std::string_view kTapPrompts[] = {"TutorialCanvas/RightTapPrompt/TapArea",
                                            "TutorialCanvas/LeftTapPrompt/TapArea"};

// The plans are followed in steps of one frame.
constexpr float kPlanStep = 1.0f / 60.0f;
// A tap takes effect about two frames after the bot presses.
constexpr float kTapDelay = 2.0f / 60.0f;
// The later starts the plans try: up to 8 steps of 0.15 s before the first change, 4 before a second.
constexpr float kWaitStep = 0.15f;
constexpr int kFirstWaits = 8;
constexpr int kSecondWaits = 4;
// Plans that get this close to each other before their first touch count as equally clear.
constexpr float kSameDistance = 1e-3f;

// Every panel is a layer of its own that names the button the back key presses while it is on top:
// the one that declines or closes it. The buttons that answer the back key with no panel open (pause,
// the game-over screen's menu) are not layers, so they are never taken for an answer.
void FindPanelAnswer(const GameObject& object, Button*& answer, int& top) {
    if (!object.activeSelf()) {
        return;
    }
    const BackTarget* target = object.GetComponent<BackTarget>();
    const Canvas* layer = object.GetComponent<Canvas>();
    if (target != nullptr && layer != nullptr && target->enabled() && target->button != nullptr &&
        target->button->isActiveAndEnabled() && target->button->interactable && layer->sortingOrder >= top) {
        answer = target->button;  // later in drawing order is on top
        top = layer->sortingOrder;
    }
    for (const auto& child : object.Children()) {
        FindPanelAnswer(*child, answer, top);
    }
}

}  // namespace

void AutoplayBot::Awake() {
    engine().KeepAcrossSceneLoads(gameObject());
    engine().scenes.sceneLoaded.Add(this, &AutoplayBot::HandleSceneLoaded);
    colliders.reserve(16);
}

void AutoplayBot::OnDestroy() {
    engine().scenes.sceneLoaded.Remove(this, &AutoplayBot::HandleSceneLoaded);
}

void AutoplayBot::HandleSceneLoaded(Scene&) {
    movement = nullptr;
    playerBody = nullptr;
    waitFrames = interfacePause;
}

void AutoplayBot::Update() {
    if (releasePending) {
        engine().input.Push(InputEvent{InputEvent::Type::PointerUp, releaseAt, 0, Key::Back});
        releasePending = false;
        return;
    }
    if (waitFrames > 0) {
        --waitFrames;
        return;
    }
    std::string scene = engine().scenes.ActiveSceneName();
    if (scene == "Splash") {
        AnswerConsent();
    } else if (AnswerOpenPanel(scene)) {
        return;
    } else if (scene == "MainMenu") {
        TapCentreOf(kCharacterButton);
    } else if (scene == "GameOver") {
        TapInterface(kRetryButton);
    } else if (scene == "Tutorial" && engine().time.TimeScale() == 0.0f) {
        for (std::string_view prompt : kTapPrompts) {
            TapInterface(prompt);
        }
    } else if (scene == "Game" || scene == "Tutorial") {
        Steer();
    }
}

// ---- the interface ----

void AutoplayBot::AnswerConsent() {
    GameObject* panel = engine().Find(kConsentPanel);
    GameObject* box = engine().Find(kConsentSwitch);
    if (panel == nullptr || !panel->activeInHierarchy() || box == nullptr) {
        return;
    }
    Toggle* toggle = box->GetComponent<Toggle>();
    TapInterface(toggle != nullptr && !toggle->isOn() ? kConsentSwitch : kConsentOk);
}

bool AutoplayBot::AnswerOpenPanel(std::string_view scene) {
    // A run opens panels only while the game is frozen (pause, the revive offer, which has no answer
    // of its own and runs out): the stream is not searched while it plays.
    if ((scene == "Game" || scene == "Tutorial") && engine().time.TimeScale() != 0.0f) {
        return false;
    }
    Scene* active = engine().scenes.ActiveScene();
    if (active == nullptr) {
        return false;
    }
    Button* answer = nullptr;
    int top = INT_MIN;
    for (const auto& root : active->RootObjects()) {
        FindPanelAnswer(*root, answer, top);
    }
    if (answer == nullptr) {
        return false;
    }
    TapCentreOf(answer->gameObject().Path());
    return true;
}

void AutoplayBot::TapInterface(std::string_view path) {
    // Only a button that would take the press: a player does not tap a greyed-out one.
    GameObject* object = engine().Find(path);
    Button* button = object != nullptr ? object->GetComponent<Button>() : nullptr;
    if (button != nullptr && button->isActiveAndEnabled() && button->interactable) {
        TapCentreOf(path);
    }
}

void AutoplayBot::TapCentreOf(std::string_view path) {
    std::optional<glm::vec2> centre = engine().ui.ElementCentre(path, engine().screen);
    if (!centre) {
        return;
    }
    Press({centre->x * static_cast<float>(engine().screen.width),
           (1.0f - centre->y) * static_cast<float>(engine().screen.height)});
    waitFrames = interfacePause;
}

void AutoplayBot::Press(glm::vec2 pixel) {
    engine().input.Push(InputEvent{InputEvent::Type::PointerMove, pixel, 0, Key::Back});
    engine().input.Push(InputEvent{InputEvent::Type::PointerDown, pixel, 0, Key::Back});
    releaseAt = pixel;
    releasePending = true;
}

void AutoplayBot::TapSide(bool toLeft) {
    // The left or right quarter of the screen at mid-height, clear of every button of the run.
    Press({static_cast<float>(engine().screen.width) * (toLeft ? 0.25f : 0.75f),
           static_cast<float>(engine().screen.height) * 0.5f});
}

// ---- the run ----

bool AutoplayBot::FindPlayer() {
    if (movement != nullptr) {
        return true;
    }
    GameObject* player = engine().FindWithTag("Player");
    if (player == nullptr) {
        return false;
    }
    movement = player->GetComponent<PlayerMovement>();
    playerBody = player->GetComponent<Rigidbody>();
    colliders.clear();
    player->GetComponents(colliders);
    for (Collider* collider : colliders) {
        if (!collider->isTrigger) {
            playerRadius = collider->bounds().extents().x;
        }
    }
    return movement != nullptr && playerBody != nullptr;
}

void AutoplayBot::Steer() {
    if (engine().time.TimeScale() == 0.0f || !FindPlayer() || !movement->gameObject().activeInHierarchy() ||
        movement->ignoreInput) {
        return;
    }
    // One change at a time: wait until the last one has settled and no tap is still pending.
    if (!movement->move || movement->clickLeft || movement->clickRight) {
        return;
    }
    int current = movement->left ? 0 : movement->right ? 2 : 1;
    float y = playerBody->position().y;
    ReadHazards(y - playerRadius - clearance, y + planDistance + playerRadius + clearance);

    Plan best;
    float bestDistance = ClearDistance(best);
    auto consider = [&](const Plan& plan) {
        float distance = ClearDistance(plan);
        if (Better(plan, distance, best, bestDistance)) {
            best = plan;
            bestDistance = distance;
        }
    };
    for (int first : {current - 1, current + 1}) {
        if (first < 0 || first >= kLanes) {
            continue;
        }
        int beyond = first + (first - current);
        for (int firstWait = 0; firstWait <= kFirstWaits; ++firstWait) {
            consider(Plan{first, static_cast<float>(firstWait) * kWaitStep, -1, 0.0f});
            for (int secondWait = 0; beyond >= 0 && beyond < kLanes && secondWait <= kSecondWaits;
                 ++secondWait) {
                consider(Plan{first, static_cast<float>(firstWait) * kWaitStep, beyond,
                              static_cast<float>(secondWait) * kWaitStep});
            }
        }
    }
    if (best.first >= 0 && best.firstWait == 0.0f) {
        TapSide(best.first < current);
    }
}

bool AutoplayBot::Better(const Plan& plan, float distance, const Plan& incumbent,
                         float incumbentDistance) const {
    if (std::abs(distance - incumbentDistance) > kSameDistance) {
        return distance > incumbentDistance;
    }
    auto changes = [](const Plan& p) { return p.first < 0 ? 0 : p.second < 0 ? 1 : 2; };
    bool startsNow = plan.first >= 0 && plan.firstWait == 0.0f;
    bool incumbentStartsNow = incumbent.first >= 0 && incumbent.firstWait == 0.0f;
    // With the way clear, a change now is a dash: a change carries the player forward fastest.
    if (distance >= planDistance - kSameDistance && startsNow != incumbentStartsNow) {
        return startsNow;
    }
    if (changes(plan) != changes(incumbent)) {
        return changes(plan) < changes(incumbent);
    }
    return plan.firstWait < incumbent.firstWait;
}

void AutoplayBot::ReadHazards(float fromY, float toY) {
    hazardCount = 0;
    Scene* scene = engine().scenes.ActiveScene();
    if (scene == nullptr) {
        return;
    }
    // Placed obstacles stand at the scene's top level. Their harmful volumes are on the parts tagged
    // "Obstacle"; the slow trap, which only brakes, carries no tag, and the bot keeps out of it too.
    for (const auto& root : scene->RootObjects()) {
        Obstacle* obstacle = root->activeInHierarchy() ? root->GetComponent<Obstacle>() : nullptr;
        if (obstacle != nullptr) {
            AddHazards(*root, obstacle->obstacleType == ObstacleType::SlowTrap, fromY, toY);
        }
    }
}

void AutoplayBot::AddHazards(GameObject& object, bool harmfulAncestor, float fromY, float toY) {
    if (!object.activeInHierarchy()) {
        return;
    }
    bool harmful = harmfulAncestor || object.CompareTag("Obstacle");
    if (harmful) {
        colliders.clear();
        object.GetComponents(colliders);
        for (Collider* collider : colliders) {
            Bounds bounds = collider->bounds();
            if (hazardCount < kMaxHazards && bounds.max.y >= fromY && bounds.min.y <= toY) {
                hazards[hazardCount++] = Box{{bounds.min.x, bounds.min.y}, {bounds.max.x, bounds.max.y}};
            }
        }
    }
    for (const auto& child : object.Children()) {
        AddHazards(*child, harmfulAncestor, fromY, toY);
    }
}

bool AutoplayBot::Touches(glm::vec2 at) const {
    float reach = playerRadius + clearance;
    for (std::size_t i = 0; i < hazardCount; ++i) {
        const Box& box = hazards[i];
        // Most boxes lie well above or below: that gap alone is out of reach, whatever the other.
        if (std::max(box.min.y - at.y, at.y - box.max.y) >= reach) {
            continue;
        }
        glm::vec2 gap = glm::max(glm::max(box.min - at, at - box.max), glm::vec2(0.0f));
        if (glm::dot(gap, gap) < reach * reach) {
            return true;
        }
    }
    return false;
}

float AutoplayBot::ClearDistance(const Plan& plan) const {
    if (hazardCount == 0) {
        return planDistance;  // nothing to touch on the way: every plan runs its whole length
    }
    const float laneX[kLanes] = {-movement->xBound, 0.0f, movement->xBound};
    // A stalled player (in a slow trap) still gets a plan that ends.
    float cruise = std::max(playerBody->velocity().y, 0.5f);
    float sideways = 2.0f * movement->speed / playerBody->mass;
    glm::vec2 start{playerBody->position().x, playerBody->position().y};
    glm::vec2 at = start;
    const int lanes[2] = {plan.first, plan.second};
    const float waits[2] = {plan.firstWait + kTapDelay, plan.secondWait + kTapDelay};
    int next = 0;
    float settledFor = 0.0f;
    // A change runs at the sideways speed and carries the player as fast forward, on top of the cruise.
    while (at.y - start.y < planDistance) {
        if (next < 2 && lanes[next] >= 0 && settledFor >= waits[next]) {
            float target = laneX[lanes[next]];
            float step = sideways * kPlanStep;
            at.x += std::clamp(target - at.x, -step, step);
            at.y += (cruise + sideways) * kPlanStep;
            if (std::abs(target - at.x) < 1e-4f) {
                ++next;
                settledFor = 0.0f;
            }
        } else {
            at.y += cruise * kPlanStep;
            settledFor += kPlanStep;
        }
        if (Touches(at)) {
            return at.y - start.y;
        }
    }
    return planDistance;
}

}  // namespace rr
