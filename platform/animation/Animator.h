#pragma once
// Plays an AnimatorController on its object: the current state's clip drives the tracks' targets
// (found by child path), clip events call the handlers of that name on the object's behaviours, and
// set triggers or a finished clip move it to the next state. Clip overrides replace, on this object
// only, the clip of every state that plays a clip of a given name.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/engine/Component.h"

namespace rr {

class GameObject;

class Animator : public Component {
public:
    // Room for a typical object's clip set-up, taken when the object is built, so its first
    // appearance in play (a pooled instance's) allocates nothing.
    Animator();

    AnimatorControllerRef controller;
    float speed = 1.0f;
    // Plays on real time, also while the game clock is frozen (panels over a paused run).
    bool unscaledTime = false;

    // The numeric id of a trigger or state name (stable across runs).
    static int StringToHash(std::string_view name);

    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    void Play(int stateHash, float normalizedTime = 0.0f);
    // The controller's default state from its start, as for an object shown anew (pooled effects).
    void PlayDefault() {
        if (controller) {
            Play(controller->defaultState, 0.0f);
        }
    }
    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);

    void OverrideClip(std::string_view originalClipName, AnimationClipRef replacement);
    // The clip a state plays on this object, overrides applied.
    AnimationClipRef StateClip(std::string_view stateName) const;

    const std::string& CurrentStateName() const;
    float CurrentStateTime() const { return stateTime; }
    // Length in seconds of the current state's clip at the current speeds.
    float GetCurrentStateLength() const;

    // Animation system side.
    void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Enter(int stateIndex, float time);
    const AnimationClip* Clip(int stateIndex) const;
    void Bind();
    void Apply(float time);
    void FireEvents(float from, float to);
    void Dispatch(const std::string& functionName);
    bool TakeTransition();

    int state = -1;
    float stateTime = 0.0f;
    bool playedOnce = false;
    std::vector<int> triggers;
    // The original is named by a clip of the controller when it has one of that name (holding it
    // costs no allocation), else by its own copy of the name.
    struct Override {
        AnimationClipRef namedBy;
        std::string ownName;
        AnimationClipRef clip;
        std::string_view Original() const { return namedBy ? std::string_view(namedBy->name) : ownName; }
    };
    std::vector<Override> overrides;
    struct Binding {
        GameObject* object = nullptr;
        class SpriteRenderer* sprite = nullptr;
        class Image* image = nullptr;
        class Text* text = nullptr;  // colour tracks tint labels too
        class RectTransform* rect = nullptr;
        int lastFrame = -1;
    };
    std::vector<Binding> bindings;             // per track of the bound clip
    std::vector<std::string> unhandledEvents;  // warned about once each
    const AnimationClip* boundClip = nullptr;
};

}  // namespace rr
