#pragma once
// The burst that greets a new best: eight pieces appear one after another with a fanfare, then the
// celebration goes away once its sound has ended.

#include <array>
#include <string>

#include "platform/engine/Behaviour.h"

namespace rr {

class AudioSource;

class HighScoreCelebration : public Behaviour {
public:
    std::array<GameObject*, 8> highScoreAnimationObjects{};
    AudioSource* audioSource = nullptr;
    std::string highScoreCelebrationAnimationClipName = "HighScoreCelebrationAnimation";

protected:
    void Start() override;

private:
    Routine StartCelebration();
    Routine WaitForSfxToFinish();
};

}  // namespace rr
