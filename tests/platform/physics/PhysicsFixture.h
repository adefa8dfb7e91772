#pragma once
// A headless engine with one empty scene, stepped one physics step per frame, and a journal for
// ContactRecorder.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "platform/engine/Engine.h"
#include "tests/platform/physics/ContactRecorder.h"

namespace rr::test {

class PhysicsFixture : public ::testing::Test {
protected:
    static constexpr float kDt = static_cast<float>(GameClock::kFixedDeltaTime);

    PhysicsFixture();

    // Frames of exactly one physics step each.
    void Step(int steps = 1);
    GameObject& Create(const std::string& name, glm::vec3 position = glm::vec3(0.0f));
    ContactRecorder& Record(GameObject& object) { return object.AddComponent<ContactRecorder>(journal); }
    // The journal's entries since the last call.
    std::vector<std::string> TakeJournal();

    // Declared before the engine: its teardown may still report leaves.
    std::vector<std::string> journal;
    Engine engine;

private:
    static EngineConfig Config();
};

}  // namespace rr::test
