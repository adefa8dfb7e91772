#pragma once
// The game clock. Game time advances by the (capped) real frame time times the time scale; physics
// runs in fixed steps of game time, so a time scale of 0 runs none. Real time always advances.

#include <cstdint>
#include <functional>

namespace rr {

class GameClock {
public:
    static constexpr double kFixedDeltaTime = 0.02;

    // Time of the current frame, or of the current physics step while one runs.
    double Time() const { return inPhysicsStep ? fixedTime : time; }
    float DeltaTime() const { return inPhysicsStep ? static_cast<float>(kFixedDeltaTime) : deltaTime; }
    double FixedTime() const { return fixedTime; }
    float FixedDeltaTime() const { return static_cast<float>(kFixedDeltaTime); }
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    double RealTime() const { return realTime; }
    std::int64_t FrameCount() const { return frameCount; }
    std::int64_t PhysicsStepCount() const { return physicsSteps; }
    bool InPhysicsStep() const { return inPhysicsStep; }

    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale);
    void SetTimeScaleObserver(std::function<void(float)> observer) { onTimeScale = std::move(observer); }

    float MaximumDeltaTime() const { return maximumDeltaTime; }
    void SetMaximumDeltaTime(float seconds) { maximumDeltaTime = seconds; }
    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int fps) { targetFrameRate = fps; }

    // Engine side.
    void BeginFrame(double realDeltaSeconds);
    bool NextPhysicsStepDue() const { return fixedTime + kFixedDeltaTime <= time + 1e-9; }
    void BeginPhysicsStep();
    void EndPhysicsStep() { inPhysicsStep = false; }

private:
    double time = 0;
    double fixedTime = 0;
    double realTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    int targetFrameRate = -1;
    std::int64_t frameCount = 0;
    std::int64_t physicsSteps = 0;
    bool inPhysicsStep = false;
    std::function<void(float)> onTimeScale;
};

}  // namespace rr
