// One frame of a busy scene: 500 objects, 300 trigger colliders (50 of them on moving bodies that
// sweep through the others), 50 running routines. Also counts heap allocations in steady frames,
// which must be zero.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/BusyBehaviours.h"

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace rr;
using namespace rr::bench;

// Keeps the moving bodies cycling through the field of triggers.
class Looper : public Behaviour {
public:
    void FixedUpdate() override {
        auto* body = gameObject().GetComponent<Rigidbody>();
        if (body->position().y > 60.0f) {
            body->SetPosition({body->position().x, -5.0f, 0.0f});
        }
    }
};

void BuildScene(Scene& scene) {
    for (int i = 0; i < 250; ++i) {
        GameObject& object = scene.CreateObject("Trigger");
        object.transform().localPosition = {static_cast<float>(i % 3) - 1.0f, static_cast<float>(i) * 0.22f,
                                            0.0f};
        object.AddComponent<BoxCollider>().isTrigger = true;
    }
    for (int i = 0; i < 50; ++i) {
        GameObject& object = scene.CreateObject("Swimmer");
        object.transform().localPosition = {static_cast<float>(i % 3) - 1.0f, static_cast<float>(i) * 1.1f,
                                            0.0f};
        auto& body = object.AddComponent<Rigidbody>();
        body.SetVelocity({0.0f, 6.0f, 0.0f});
        object.AddComponent<BoxCollider>().size = {0.6f, 0.6f, 1.0f};
        object.AddComponent<Looper>();
    }
    for (int i = 0; i < 25; ++i) {
        scene.CreateObject("Pulser").AddComponent<Pulser>();  // two routines each
    }
    for (int i = 0; i < 175; ++i) {
        scene.CreateObject("Decoration").AddComponent<Spinner>();
    }
}

void BM_EngineFrame(benchmark::State& state) {
    EngineConfig config;
    config.usePreferencesFile = false;
    config.logToFile = false;
    config.logToStderr = false;
    Engine engine(config);
    engine.scenes.SetBuildList({"Bench"});
    engine.scenes.RegisterBuilder("Bench", BuildScene);
    engine.scenes.LoadScene("Bench");
    for (int i = 0; i < 600; ++i) {  // warm: every body has crossed the field at least once
        engine.RunFrame(1.0 / 60.0);
    }
    long long before = bench::AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        engine.RunFrame(1.0 / 60.0);
        ++frames;
    }
    long long allocated = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    state.counters["routines"] = static_cast<double>(engine.routines.RunningCount());
    state.counters["contacts"] = static_cast<double>(engine.physics.ContactCount());
    if (allocated != 0) {
        state.SkipWithError("steady frames allocated on the heap");
    }
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
