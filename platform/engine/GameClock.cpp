#include "platform/engine/GameClock.h"

#include <algorithm>

namespace rr {

void GameClock::SetTimeScale(float scale) {
    scale = std::max(scale, 0.0f);
    if (scale == timeScale) {
        return;
    }
    timeScale = scale;
    if (onTimeScale) {
        onTimeScale(scale);
    }
}

void GameClock::BeginFrame(double realDeltaSeconds) {
    realDeltaSeconds = std::max(realDeltaSeconds, 0.0);
    ++frameCount;
    realTime += realDeltaSeconds;
    unscaledDeltaTime = static_cast<float>(std::min(realDeltaSeconds, static_cast<double>(maximumDeltaTime)));
    deltaTime = unscaledDeltaTime * timeScale;
    time += deltaTime;
}

void GameClock::BeginPhysicsStep() {
    fixedTime += kFixedDeltaTime;
    ++physicsSteps;
    inPhysicsStep = true;
}

}  // namespace rr
