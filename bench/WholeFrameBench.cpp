// A whole frame of the engine with the stream's triggers handled by the game's physics, beside the same
// frame with Box2D 2.4 handling them, in one process on the same work, at 1×, 10× and 100×. Besides the
// stream (bench/StreamLayout.h: 300 trigger boxes and 50 movers at 1×) each frame runs 175 updated
// objects and 25 objects with two routines each, times the same scale. Both sides run the engine's
// frame over the same objects; on the Box2D side the engine holds no colliders or bodies, and the frame
// adds Box2D's step, the movers' positions copied back to their objects and the contacts handed to
// their behaviours, as a game built on Box2D would. Each row first checks that both sides report the
// same enters and leaves (to one in a thousand), and again after timing.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BusyBehaviours.h"
#include "bench/SideBySide.h"
#include "bench/StreamBuilders.h"
#include "bench/StreamLayout.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using namespace rr;
using namespace rr::bench;

// A frame as long as the engine's physics step, so that each frame takes exactly one (given in double, as
// the engine's clock counts, or rounding would skip a step now and then).
constexpr double kFrame = GameClock::kFixedDeltaTime;
constexpr float kStep = static_cast<float>(kFrame);

// The objects that are not the stream's, the same on both sides.
void AddTheRestOfTheFrame(Engine& engine, int scale) {
    for (int i = 0; i < 25 * scale; ++i) {
        engine.CreateObject("Pulser").AddComponent<Pulser>();
    }
    for (int i = 0; i < 175 * scale; ++i) {
        engine.CreateObject("Decoration").AddComponent<Spinner>();
    }
}

// ---- ours ----

class OurFrame {
public:
    OurFrame(const Layout& layout, int scale) : layout(layout), engine(QuietConfig()) {
        OpenEmptyScene(engine);
        engine.RunFrame(0.0);
        movers = AddOurStream(engine, layout, counts);
        AddTheRestOfTheFrame(engine, scale);
        // The overlaps where everything starts, as Box2D's first step reports them.
        engine.physics.Step(0.0f);
        engine.physics.DispatchContacts();
    }

    void Steer() { SteerOurs(layout, movers); }

    // One frame of the engine's fixed step: one physics step inside.
    void Advance() { engine.RunFrame(kFrame); }

    const Counts& Seen() const { return counts; }

private:
    Layout layout;
    Counts counts;
    Engine engine;
    std::vector<Rigidbody2D*> movers;
};

// ---- Box2D ----

// A mover's fixture keeps its number plus one (boxes keep 0); the listener finds its behaviour by it.
class ContactsToBehaviours : public b2ContactListener {
public:
    std::vector<StreamCounter*> movers;

    void BeginContact(b2Contact* contact) override {
        ForEachMover(contact, [](StreamCounter& mover) { mover.Entered(); });
    }
    void EndContact(b2Contact* contact) override {
        ForEachMover(contact, [](StreamCounter& mover) { mover.Left(); });
    }

private:
    template <typename Tell>
    void ForEachMover(b2Contact* contact, Tell tell) {
        for (b2Fixture* fixture : {contact->GetFixtureA(), contact->GetFixtureB()}) {
            if (std::uintptr_t number = fixture->GetUserData().pointer; number > 0) {
                tell(*movers[number - 1]);
            }
        }
    }
};

class Box2DFrame {
public:
    Box2DFrame(const Layout& layout, int scale)
        : layout(layout), engine(QuietConfig()), world(b2Vec2(0.0f, 0.0f)) {
        OpenEmptyScene(engine);
        engine.RunFrame(0.0);
        world.SetContactListener(&listener);
        for (int i = 0; i < layout.boxes; ++i) {
            engine.CreateObject("Box").transform().SetPosition(glm::vec3(BoxAt(layout, i), 0.0f));
        }
        std::vector<b2Body*> bodies = AddBox2DStream(world, layout, [&](int j) {
            GameObject& object = engine.CreateObject("Mover");
            object.transform().SetPosition(glm::vec3(MoverStart(layout, j), 0.0f));
            listener.movers.push_back(&object.AddComponent<StreamCounter>(counts));
            return listener.movers.size();
        });
        for (std::size_t j = 0; j < bodies.size(); ++j) {
            movers.push_back({bodies[j], &listener.movers[j]->transform()});
        }
        AddTheRestOfTheFrame(engine, scale);
        // Box2D tests contacts before it moves its bodies: one step ahead, it reports on the same
        // positions as ours.
        world.Step(kStep, 8, 3);
    }

    void Steer() {
        for (const Mover& mover : movers) {
            SteerBox2D(layout, mover.body);
        }
    }

    void Advance() {
        engine.RunFrame(kFrame);
        world.Step(kStep, 8, 3);
        for (const Mover& mover : movers) {
            const b2Vec2& at = mover.body->GetPosition();
            mover.transform->SetPosition({at.x, at.y, 0.0f});
        }
    }

    const Counts& Seen() const { return counts; }

private:
    struct Mover {
        b2Body* body;
        Transform* transform;
    };
    Layout layout;
    Counts counts;
    Engine engine;
    b2World world;
    ContactsToBehaviours listener;
    std::vector<Mover> movers;
};

void BM_WholeFrame(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(1));
    Layout layout = MakeLayout(static_cast<int>(state.range(0)), scale);
    auto ours = std::make_unique<OurFrame>(layout, scale);
    auto theirs = std::make_unique<Box2DFrame>(layout, scale);
    // The engine's step of 0.02 s is no power of two, so positions are rounded: far up the long
    // stream (thousands of units) the two engines' roundings part, and a few crossings in ten thousand
    // fall a step apart. TriggerPhysicsBench, on steps of 1/64 s, holds the counts exactly equal.
    RunSideBySide(state, *ours, *theirs, 0.001);
    state.counters["objects"] = layout.boxes + layout.movers + 200 * scale;
    state.counters["enters"] = static_cast<double>(ours->Seen().enters);
    state.counters["enters_box2d"] = static_cast<double>(theirs->Seen().enters);
}

// {lanes, scale}: the long stream and the widest field.
BENCHMARK(BM_WholeFrame)
    ->ArgNames({"lanes", "scale"})
    ->ArgsProduct({{3, 300}, {1, 10, 100}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
