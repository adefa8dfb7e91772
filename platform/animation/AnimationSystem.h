#pragma once
// Advances every live animator once per frame, in the animation phase of the frame.

#include <vector>

namespace rr {

class Animator;

class AnimationSystem {
public:
    AnimationSystem() { animators.reserve(256); }

    void Register(Animator& animator);
    void Unregister(Animator& animator);
    // Animators on real time advance by `unscaledDeltaTime`, the others by `deltaTime`.
    void Update(float deltaTime, float unscaledDeltaTime);
    std::size_t Count() const { return animators.size(); }

private:
    std::vector<Animator*> animators;
    bool updating = false;
    bool dirty = false;
};

}  // namespace rr
