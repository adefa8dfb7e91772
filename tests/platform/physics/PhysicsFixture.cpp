#include "tests/platform/physics/PhysicsFixture.h"

#include <cstdint>
#include <utility>

namespace rr::test {

EngineConfig PhysicsFixture::Config() {
    EngineConfig config;
    config.usePreferencesFile = false;
    config.logToFile = false;
    config.logToStderr = false;
    return config;
}

PhysicsFixture::PhysicsFixture() : engine(Config()) {
    engine.scenes.RegisterBuilder("T", [](Scene&) {});
    engine.scenes.SetBuildList({"T"});
    engine.scenes.LoadScene("T");
}

void PhysicsFixture::Step(int steps) {
    // A hair over one step per frame: the frame time is rounded to float, and a frame a fraction
    // short of a whole step would run none.
    constexpr double kFrameTime = GameClock::kFixedDeltaTime + 1e-6;
    for (int i = 0; i < steps; ++i) {
        std::int64_t before = engine.time.PhysicsStepCount();
        engine.RunFrame(kFrameTime);
        ASSERT_EQ(engine.time.PhysicsStepCount(), before + 1);
    }
}

GameObject& PhysicsFixture::Create(const std::string& name, glm::vec3 position) {
    GameObject& object = engine.CreateObject(name);
    object.transform().SetPosition(position);
    return object;
}

std::vector<std::string> PhysicsFixture::TakeJournal() {
    return std::exchange(journal, {});
}

}  // namespace rr::test
