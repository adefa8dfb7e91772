// One frame of the run scene well into a run, steered by the autoplay bot: the stream at its
// fullest with its ambient life, every pool warm. Also counts heap allocations in those frames, which
// must be none: for the spinning starting character (0) and for a swimmer whose animator strokes and
// pushes (4, the jellyfish).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <functional>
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

EngineConfig AutoplayConfig(const std::filesystem::path& dataFolder) {
    EngineConfig config;
    config.usePreferencesFile = false;
    config.logToFile = false;
    config.logToStderr = false;
    config.autoplay = true;
    config.sceneAfterSplash = "Game";
    config.seed = 4;
    config.device.persistentDataFolder = dataFolder;
    return config;
}

// An autoplayed run with its own data folder, played for ten minutes: consent, packages, and a run
// well past the last stage, so every pool has grown to its working size and every pooled instance has
// had its first placement (the one that picks its clips; the last of them can take minutes to be
// needed). `afterFrame` is told each warm-up frame's index.
struct WarmRun {
    bench::TempFolder folder;
    Engine engine;

    explicit WarmRun(const std::function<void(int)>& afterFrame = {}) : engine(AutoplayConfig(folder.path)) {
        bench::InstallLocalGameServices(engine, folder.path);
        GameScenes::Register(engine);
        engine.scenes.LoadScene("Splash");
        for (int i = 0; i < 60 * 600; ++i) {
            engine.RunFrame(1.0 / 60.0);
            if (afterFrame) {
                afterFrame(i);
            }
        }
    }

    // Plays and builds a frame per iteration, calling `eachFrame` after it, and counts the heap
    // allocations of those frames (allocs_per_frame); returns their total.
    template <typename EachFrame>
    long long MeasureFrames(benchmark::State& state, EachFrame eachFrame) {
        long long before = bench::AllocationCount();
        long long frames = 0;
        for (auto _ : state) {
            engine.RunFrame(1.0 / 60.0);
            engine.render.Build(engine);
            eachFrame();
            ++frames;
        }
        long long allocations = bench::AllocationCount() - before;
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
        return allocations;
    }
};

void BM_GameSceneFrame(benchmark::State& state) {
    // Chosen as the menu would, before the first run starts (the store has no file here).
    WarmRun run([&state](int frame) {
        if (frame == 0 && GameDataController::instance != nullptr) {
            GameDataController::instance->SetSelectedCharacterIndex(static_cast<int>(state.range(0)));
        }
    });
    Engine& engine = run.engine;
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
    std::size_t peakSprites = 0;
    run.MeasureFrames(state,
                      [&] { peakSprites = std::max(peakSprites, engine.render.Last().sprites.size()); });
    state.counters["peak_sprites"] = static_cast<double>(peakSprites);
    state.counters["behaviours"] = static_cast<double>(engine.LiveBehaviourCount());
    state.counters["ambient_routines"] = ambientRoutines;
}
BENCHMARK(BM_GameSceneFrame)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond)->Iterations(3600);

// The same frames without the bot, so its cost shows apart: after the same ten minutes the bot is
// switched off and the swimmer made untouchable, so the run goes on in one lane with the stream as
// full as before.
void BM_GameSceneFrameWithoutBot(benchmark::State& state) {
    WarmRun run;
    Engine& engine = run.engine;
    auto* bot = engine.FindObjectOfType<AutoplayBot>();
    auto* movement = engine.FindObjectOfType<PlayerMovement>();
    if (engine.scenes.ActiveSceneName() != "Game" || bot == nullptr || movement == nullptr) {
        state.SkipWithError("no run with the bot");
        return;
    }
    bot->SetEnabled(false);
    movement->ignorePlayerCollisions = true;
    run.MeasureFrames(state, [] {});
    state.counters["still_running"] = engine.scenes.ActiveSceneName() == "Game" ? 1 : 0;
}
BENCHMARK(BM_GameSceneFrameWithoutBot)->Unit(benchmark::kMicrosecond)->Iterations(3600);

// The first placement of pooled obstacles after the warm-up: a fresh, never-shown clone of every kind
// is put first in its queue (cloning is warm-up work), then a minute of play places them. Their
// first switch-on (creation, enable, start, clip set-up) must allocate nothing either.
void BM_FirstPlacementOfPooledObstacles(benchmark::State& state) {
    WarmRun run;
    Engine& engine = run.engine;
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
    long long allocations = run.MeasureFrames(state, [&] {
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            placed[i] = placed[i] || fresh[i]->activeSelf();
        }
    });
    state.counters["allocs"] = static_cast<double>(allocations);
    state.counters["fresh_placed"] = static_cast<double>(std::count(placed.begin(), placed.end(), true));
    state.counters["fresh_clones"] = static_cast<double>(fresh.size());
}
BENCHMARK(BM_FirstPlacementOfPooledObstacles)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace

BENCHMARK_MAIN();
