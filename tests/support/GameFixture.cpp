/*
 * Runs an engine for each test in a temporary folder of its own. SetUp must come before Boot,
 * which passes the folder and trace path to the engine, and Boot before any stepping or input.
 * Scene builders are kept in the fixture, so they can be added before or after Boot and are
 * registered again by a later one. Input is only queued and takes effect in the frames stepped
 * after it.
 */
#include "tests/support/GameFixture.h"

#include <fstream>
#include <random>

namespace rr::test {

std::filesystem::path MakeTempFolder(std::string_view prefix) {
    std::random_device device;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto path = std::filesystem::temp_directory_path() /
                    (std::string(prefix) + "-" + std::to_string(device()) + std::to_string(attempt));
        std::error_code ec;
        // Returns true only if this call made the folder; an existing one or an error gives false,
        // and another name is tried.
        if (std::filesystem::create_directories(path, ec)) {
            return path;
        }
    }
    throw std::runtime_error("no temporary folder");
}

void GameFixture::SetUp() {
    dataDir = MakeTempFolder("rr-test");
    tracePath = dataDir / "trace.jsonl";
}

void GameFixture::TearDown() {
    // The engine goes first because it works in the folder removed next. A failed removal is
    // ignored and fails no test.
    Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void GameFixture::Boot(std::uint32_t seed, const std::function<void(EngineConfig&)>& adjust) {
    // Without this a second engine would be constructed while the first still lived on the same
    // folder. The folder is not emptied, so data saved before a reboot is still there.
    Shutdown();
    EngineConfig config;
    config.seed = seed;
    config.headless = true;
    config.device.persistentDataFolder = dataDir;
    config.device.model = "Test Device";
    config.device.language = "en";
    config.tracePath = tracePath;
    config.logToStderr = false;
    if (adjust) {
        adjust(config);
    }
    enginePtr = std::make_unique<Engine>(config);
    std::vector<std::string> names;
    for (auto& [name, builder] : builders) {
        names.push_back(name);
        enginePtr->scenes.RegisterBuilder(name, builder);
    }
    enginePtr->scenes.SetBuildList(names);
}

void GameFixture::Shutdown() {
    enginePtr.reset();
}

void GameFixture::AddScene(const std::string& name, SceneBuilder builder) {
    builders.emplace_back(name, builder);
    if (enginePtr) {
        enginePtr->scenes.RegisterBuilder(name, std::move(builder));
        std::vector<std::string> names;
        for (auto& entry : builders) {
            names.push_back(entry.first);
        }
        enginePtr->scenes.SetBuildList(names);
    }
}

void GameFixture::LoadScene(const std::string& name) {
    // The assertion leaves only this function, so after a failed load the calling test runs on.
    ASSERT_TRUE(enginePtr->scenes.LoadScene(name));
}

void GameFixture::StepFrames(int frames, double frameTime) {
    for (int i = 0; i < frames; ++i) {
        enginePtr->RunFrame(frameTime);
    }
}

void GameFixture::StepPhysics(int steps) {
    StepFrames(steps, GameClock::kFixedDeltaTime);
}

void GameFixture::StepSeconds(double seconds, double frameTime) {
    // Adding a half rounds to the nearest frame, so a quotient just below 30 still gives 30
    // frames.
    int frames = static_cast<int>(seconds / frameTime + 0.5);
    StepFrames(frames, frameTime);
}

void GameFixture::Tap(float x, float y) {
    glm::vec2 at{x * static_cast<float>(enginePtr->screen.width),
                 (1.0f - y) * static_cast<float>(enginePtr->screen.height)};
    enginePtr->input.Push(InputEvent{InputEvent::Type::PointerDown, at, 0, Key::Back});
    StepFrames(1);
    // Stays queued until the caller steps another frame, as Click does at once.
    enginePtr->input.Push(InputEvent{InputEvent::Type::PointerUp, at, 0, Key::Back});
}

bool GameFixture::Click(const std::string& path) {
    auto centre = enginePtr->ui.ElementCentre(path, enginePtr->screen);
    if (!centre) {
        return false;
    }
    Tap(centre->x, centre->y);
    StepFrames(1);
    return true;
}

void GameFixture::PressKey(Key key) {
    enginePtr->input.Push(InputEvent{InputEvent::Type::KeyDown, {}, 0, key});
    StepFrames(1);
    // Also left queued: if PressKey follows directly, this release and the new press reach the
    // same frame, in that order.
    enginePtr->input.Push(InputEvent{InputEvent::Type::KeyUp, {}, 0, key});
}

std::vector<nlohmann::json> GameFixture::TraceEvents(std::string_view ev) const {
    std::vector<nlohmann::json> events;
    std::ifstream in(tracePath);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) {
            continue;
        }
        nlohmann::json parsed = nlohmann::json::parse(line);
        // An empty filter keeps every line, and an event without the field counts as having an
        // empty kind.
        if (ev.empty() || parsed.value("ev", "") == ev) {
            events.push_back(std::move(parsed));
        }
    }
    return events;
}

}  // namespace rr::test
