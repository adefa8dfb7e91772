#pragma once
// The star that marks where the player passed the best score; the stream carries it down, and it goes
// when it leaves the play area at the bottom.

#include <string>

#include "platform/engine/Behaviour.h"

namespace rr {

class Animator;

class FloatingHighScore : public Behaviour {
public:
    Animator* floatingHighScoreAnimation = nullptr;
    std::string floatingHighScoreAnimationClip = "HighScoreFloatingAnimation";

protected:
    void Start() override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace rr
