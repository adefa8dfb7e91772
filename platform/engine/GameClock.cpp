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
    // Summed in double from the double frame time, so game time and the fixed steps (also summed in
    // double) agree exactly: a frame of 0.02 s always runs exactly one step.
    double unscaled = std::min(realDeltaSeconds, static_cast<double>(maximumDeltaTime));
    double scaled = unscaled * static_cast<double>(timeScale);
    unscaledDeltaTime = static_cast<float>(unscaled);
    deltaTime = static_cast<float>(scaled);
    time += scaled;
}

void GameClock::BeginPhysicsStep() {
    fixedTime += kFixedDeltaTime;
    ++physicsSteps;
    inPhysicsStep = true;
}

}  // namespace rr
