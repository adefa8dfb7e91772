// One frame of the run scene well into a run, steered by the autoplay bot: the stream at its
// fullest with its ambient life, every pool warm. Also counts heap allocations in those frames, which
// must be none: for the spinning starting character (0) and for a swimmer whose animator strokes and
// pushes (4, the jellyfish).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/LocalServices.h"

#include "content/scenes/GameScenes.h"
#include "game/bot/AutoplayBot.h"
#include "game/progress/GameDataController.h"
#include "game/run/PlayerMovement.h"
#include "game/world/MultiObjectPool.h"
#include "game/world/Spawner.h"
#include "platform/engine/Engine.h"

namespace {

using namespace rr;

void BM_GameSceneFrame(benchmark::State& state) {
    EngineConfig config;
    config.usePreferencesFile = false;
    config.logToFile = false;
    config.logToStderr = false;
    config.autoplay = true;
    config.sceneAfterSplash = "Game";
    config.seed = 4;
    bench::TempFolder folder;
    config.device.persistentDataFolder = folder.path;
    Engine engine(config);
    bench::InstallLocalGameServices(engine, folder.path);
    GameScenes::Register(engine);
    engine.scenes.LoadScene("Splash");
    // Ten minutes of play: consent, packages, and a run well past the last stage, so every pool has
    // grown to its working size and every pooled instance has had its first placement (the one that
    // picks its clips; the last of them can take minutes to be needed).
    for (int i = 0; i < 60 * 600; ++i) {
        engine.RunFrame(1.0 / 60.0);
        // Chosen as the menu would, before the first run starts (the store has no file here).
        if (i == 0 && GameDataController::instance != nullptr) {
            GameDataController::instance->SetSelectedCharacterIndex(static_cast<int>(state.range(0)));
        }
    }
    if (engine.scenes.ActiveSceneName() != "Game") {
        state.SkipWithError("the run did not start");
        return;
    }
    if (GameDataController::instance == nullptr ||
        GameDataController::instance->GetSelectedCharacterIndex() != state.range(0)) {
        state.SkipWithError("the run swims with another character");
        return;
    }
    // The ambient life (lily bunches, passing shadows, fish flocks) is part of the measured frames.
    int ambientRoutines = 0;
    if (GameObject* spawnerObject = engine.Find("Spawner")) {
        auto* spawner = spawnerObject->GetComponent<Spawner>();
        ambientRoutines = (spawner->IsRoutineRunning("MonitorTimeForShadowSpawning") ? 1 : 0) +
                          (spawner->IsRoutineRunning("MonitorTimeForFlockingFishSpawning") ? 1 : 0);
    }
    long long before = bench::AllocationCount();
    long long frames = 0;
    std::size_t peakSprites = 0;
    for (auto _ : state) {
        engine.RunFrame(1.0 / 60.0);
        engine.render.Build(engine);
        peakSprites = std::max(peakSprites, engine.render.Last().sprites.size());
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
    state.counters["peak_sprites"] = static_cast<double>(peakSprites);
    state.counters["behaviours"] = static_cast<double>(engine.LiveBehaviourCount());
    state.counters["ambient_routines"] = ambientRoutines;
}
BENCHMARK(BM_GameSceneFrame)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond)->Iterations(3600);

// The same frames without the bot, so its cost shows apart: after the same ten minutes the bot is
// switched off and the swimmer made untouchable, so the run goes on in one lane with the stream as
// full as before.
void BM_GameSceneFrameWithoutBot(benchmark::State& state) {
    EngineConfig config;
    config.usePreferencesFile = false;
    config.logToFile = false;
    config.logToStderr = false;
    config.autoplay = true;
    config.sceneAfterSplash = "Game";
    config.seed = 4;
    bench::TempFolder folder;
    config.device.persistentDataFolder = folder.path;
    Engine engine(config);
    bench::InstallLocalGameServices(engine, folder.path);
    GameScenes::Register(engine);
    engine.scenes.LoadScene("Splash");
    for (int i = 0; i < 60 * 600; ++i) {
        engine.RunFrame(1.0 / 60.0);
    }
    auto* bot = engine.FindObjectOfType<AutoplayBot>();
    auto* movement = engine.FindObjectOfType<PlayerMovement>();
    if (engine.scenes.ActiveSceneName() != "Game" || bot == nullptr || movement == nullptr) {
        state.SkipWithError("no run with the bot");
        return;
    }
    bot->SetEnabled(false);
    movement->ignorePlayerCollisions = true;
    long long before = bench::AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        engine.RunFrame(1.0 / 60.0);
        engine.render.Build(engine);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
    state.counters["still_running"] = engine.scenes.ActiveSceneName() == "Game" ? 1 : 0;
}
BENCHMARK(BM_GameSceneFrameWithoutBot)->Unit(benchmark::kMicrosecond)->Iterations(3600);

// The first placement of pooled obstacles after the warm-up: a fresh, never-shown clone of every kind
// is put first in its queue (cloning is warm-up work), then a minute of play places them. Their
// first switch-on (creation, enable, start, clip set-up) must allocate nothing either.
void BM_FirstPlacementOfPooledObstacles(benchmark::State& state) {
    EngineConfig config;
    config.usePreferencesFile = false;
    config.logToFile = false;
    config.logToStderr = false;
    config.autoplay = true;
    config.sceneAfterSplash = "Game";
    config.seed = 4;
    bench::TempFolder folder;
    config.device.persistentDataFolder = folder.path;
    Engine engine(config);
    bench::InstallLocalGameServices(engine, folder.path);
    GameScenes::Register(engine);
    engine.scenes.LoadScene("Splash");
    for (int i = 0; i < 60 * 600; ++i) {
        engine.RunFrame(1.0 / 60.0);
    }
    GameObject* poolObject = engine.Find("ObstacleObjectPool");
    auto* pool = poolObject != nullptr ? poolObject->GetComponent<MultiObjectPool>() : nullptr;
    if (engine.scenes.ActiveSceneName() != "Game" || pool == nullptr) {
        state.SkipWithError("no run with an obstacle pool");
        return;
    }
    std::vector<GameObject*> fresh;
    for (const PooledObject& entry : pool->pooledObjects) {
        const Template& build = entry.templateObject;
        GameObject& clone = engine.Instantiate(
            [&build](GameObject& root) {
                build(root);
                root.SetActive(false);
            },
            poolObject);
        auto& queue = pool->objectsDictionary[entry.id];
        queue.insert(queue.begin(), &clone);
        fresh.push_back(&clone);
    }
    std::vector<bool> placed(fresh.size(), false);
    long long before = bench::AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        engine.RunFrame(1.0 / 60.0);
        engine.render.Build(engine);
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            placed[i] = placed[i] || fresh[i]->activeSelf();
        }
        ++frames;
    }
    // Read once, before the counters are stored: their map's nodes and long names are allocations
    // too, and they are the benchmark's, not the game's.
    const long long allocated = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    state.counters["allocs"] = static_cast<double>(allocated);
    state.counters["fresh_placed"] = static_cast<double>(std::count(placed.begin(), placed.end(), true));
    state.counters["fresh_clones"] = static_cast<double>(fresh.size());
}
BENCHMARK(BM_FirstPlacementOfPooledObstacles)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace

BENCHMARK_MAIN();
