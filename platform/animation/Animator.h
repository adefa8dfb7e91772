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
    AnimatorControllerRef controller;
    float speed = 1.0f;
    // Plays on real time, for interface that moves while the game clock is frozen.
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
    std::vector<std::pair<std::string, AnimationClipRef>> overrides;
    struct Binding {
        GameObject* object = nullptr;
        class SpriteRenderer* sprite = nullptr;
        class Image* image = nullptr;
        class Text* text = nullptr;  // colour tracks tint labels too
        int lastFrame = -1;
    };
    std::vector<Binding> bindings;             // per track of the bound clip
    std::vector<std::string> unhandledEvents;  // warned about once each
    const AnimationClip* boundClip = nullptr;
};

}  // namespace rr
