// The trigger step of the game's own physics beside Box2D 2.4 doing the same work in the same process:
// still trigger boxes in lanes (the stream's obstacles and pickups, no body) and moving trigger
// circles on bodies swimming up and down the lanes, at 1×, 10× and 100× of 300 boxes and 50 movers,
// on the long stream (3 lanes) and on wide fields (30 and 300 lanes). Each row prints both sides'
// cost per step and the ratio, and first checks that both engines report the same enters and leaves.
//
// The numbers are chosen so that both engines compute exactly the same positions: steps of 1/64 s,
// speeds of 2 and 4, starting heights on odd 64ths. Every contact boundary then lies at least 1/64
// away from where any shape can stand, so Box2D's rounded polygon corners and its own overlap test
// cannot put an enter in another step than ours, and the counts must agree at every step.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/SideBySide.h"
#include "bench/StreamBuilders.h"
#include "bench/StreamLayout.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using namespace rr;

constexpr float kStep = 1.0f / 64.0f;

using namespace rr::bench;

// ---- ours ----

class OurStream {
public:
    explicit OurStream(const Layout& layout) : layout(layout), engine(QuietConfig()) {
        OpenEmptyScene(engine);
        movers = AddOurStream(engine, layout, counts);
        // Box2D's first step reports the overlaps where everything starts (see Box2DStream); so
        // does a step of no time here.
        engine.physics.Step(0.0f);
        engine.physics.DispatchContacts();
    }

    void Steer() { SteerOurs(layout, movers); }

    void Advance() {
        engine.physics.Step(kStep);
        engine.physics.DispatchContacts();
    }

    const Counts& Seen() const { return counts; }

private:
    Layout layout;
    Counts counts;
    Engine engine;
    std::vector<Rigidbody2D*> movers;
};

// ---- Box2D ----

constexpr std::uintptr_t kMoverTag = 1;

class MoverContactCounter : public b2ContactListener {
public:
    explicit MoverContactCounter(Counts& counts) : counts(counts) {}
    // Each mover in the pair hears of it, as on our side.
    void BeginContact(b2Contact* contact) override { counts.enters += Movers(contact); }
    void EndContact(b2Contact* contact) override { counts.leaves += Movers(contact); }

private:
    static int Movers(b2Contact* contact) {
        return (contact->GetFixtureA()->GetUserData().pointer == kMoverTag ? 1 : 0) +
               (contact->GetFixtureB()->GetUserData().pointer == kMoverTag ? 1 : 0);
    }
    Counts& counts;
};

class Box2DStream {
public:
    explicit Box2DStream(const Layout& layout) : layout(layout), world(b2Vec2(0.0f, 0.0f)), listener(counts) {
        world.SetContactListener(&listener);
        movers = AddBox2DStream(world, layout, [](int) { return kMoverTag; });
        // Box2D tests its contacts at the start of a step, before it moves the bodies; ours after
        // moving them. One step ahead, its reports are about the same positions as ours.
        Advance();
    }

    void Steer() {
        for (b2Body* body : movers) {
            SteerBox2D(layout, body);
        }
    }

    void Advance() { world.Step(kStep, 8, 3); }

    const Counts& Seen() const { return counts; }

private:
    Layout layout;
    Counts counts;
    b2World world;
    MoverContactCounter listener;
    std::vector<b2Body*> movers;
};

void BM_TriggerStep(benchmark::State& state) {
    Layout layout = MakeLayout(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    auto ours = std::make_unique<OurStream>(layout);
    auto theirs = std::make_unique<Box2DStream>(layout);
    RunSideBySide(state, *ours, *theirs, 0.0);
    state.counters["colliders"] = layout.boxes + layout.movers;
}

// {lanes, scale}: the long stream, then the wide fields.
BENCHMARK(BM_TriggerStep)
    ->ArgNames({"lanes", "scale"})
    ->ArgsProduct({{3, 30, 300}, {1, 10, 100}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
