// One frame of the run scene well into a run, steered by the autoplay bot: the stream at its
// fullest with its ambient life, every pool warm. Also counts heap allocations in those frames, which
// must be none: for the spinning starting character (0) and for a swimmer whose animator strokes and
// pushes (4, the jellyfish).

#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/AllocationCounter.h"

#include "content/scenes/GameScenes.h"
#include "game/progress/GameDataController.h"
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
    Engine engine(config);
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

}  // namespace

BENCHMARK_MAIN();
