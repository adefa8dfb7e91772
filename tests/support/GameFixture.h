#pragma once
// Boots the engine headless in a fresh temporary data folder with a seed, loads scenes from builders
// the test supplies, steps frames, physics steps or seconds, injects input and reads the trace back.
// Teardown destroys everything, so the next test starts from nothing.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"

namespace rr::test {

class GameFixture : public ::testing::Test {
protected:
    static constexpr double kFrameTime = 1.0 / 60.0;

    void SetUp() override;
    void TearDown() override;

    // Starts the engine; `adjust` may change the configuration before it is used.
    void Boot(std::uint32_t seed = 1, const std::function<void(EngineConfig&)>& adjust = {});
    void Shutdown();
    void AddScene(const std::string& name, SceneBuilder builder);
    void LoadScene(const std::string& name);

    void StepFrames(int frames, double frameTime = kFrameTime);
    // Frames of exactly one physics step each (at time scale 1).
    void StepPhysics(int steps);
    void StepSeconds(double seconds, double frameTime = kFrameTime);
    // A primary press and release at a normalised position (x from the left, y from the top),
    // pressed in the next frame and released in the one after.
    void Tap(float x, float y);
    // A tap at the centre of the interface element at that object path, and one more frame; false
    // when no such element is on screen.
    bool Click(const std::string& path);
    void PressKey(Key key);

    // Every trace line so far, or those of one event kind.
    std::vector<nlohmann::json> TraceEvents(std::string_view ev = {}) const;

    Engine& engine() { return *enginePtr; }

    std::filesystem::path dataDir;
    std::filesystem::path tracePath;

private:
    std::unique_ptr<Engine> enginePtr;
    std::vector<std::pair<std::string, SceneBuilder>> builders;
};

// A unique empty folder under the system's temporary folder.
std::filesystem::path MakeTempFolder(std::string_view prefix);

}  // namespace rr::test
