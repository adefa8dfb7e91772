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
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using namespace rr;

constexpr float kStep = 1.0f / 64.0f;
constexpr float kBoxHalf = 37.0f / 128.0f;
constexpr float kMoverRadius = 39.0f / 128.0f;
constexpr float kLaneWidth = 1.0f;
constexpr float kRowSpacing = 2.0f;
constexpr int kBaseBoxes = 300;
constexpr int kBaseMovers = 50;
constexpr int kCheckSteps = 640;

struct Layout {
    int lanes;
    int rows;
    int boxes;
    int movers;
    float bottom;  // movers turn back below this height…
    float top;     // …and above this one
};

Layout MakeLayout(int lanes, int scale) {
    Layout layout{};
    layout.lanes = lanes;
    layout.boxes = kBaseBoxes * scale;
    layout.movers = kBaseMovers * scale;
    layout.rows = (layout.boxes + lanes - 1) / lanes;
    layout.bottom = -2.0f;
    layout.top = kRowSpacing * static_cast<float>(layout.rows);
    return layout;
}

glm::vec2 BoxAt(const Layout& layout, int i) {
    return {kLaneWidth * static_cast<float>(i % layout.lanes),
            kRowSpacing * static_cast<float>(i / layout.lanes)};
}

// Spread over the whole stream (a golden-ratio sequence), on an odd 64th.
glm::vec2 MoverStart(const Layout& layout, int j) {
    double spread = std::fmod(static_cast<double>(j) * 0.6180339887498949, 1.0);
    auto slots = static_cast<double>((layout.top - layout.bottom) * 32.0f);
    auto slot = static_cast<std::int64_t>(spread * slots);
    float y = layout.bottom + static_cast<float>(2 * slot + 1) / 64.0f;
    return {kLaneWidth * static_cast<float>(j % layout.lanes), y};
}

float MoverSpeed(int j) {
    float speed = j % 2 == 0 ? 2.0f : 4.0f;
    return j % 3 == 0 ? -speed : speed;
}

// Turns a mover back at either end of the stream; the same rule on both sides.
bool TurnsBack(const Layout& layout, float y, float vy) {
    return (y > layout.top && vy > 0.0f) || (y < layout.bottom && vy < 0.0f);
}

struct Counts {
    std::int64_t enters = 0;
    std::int64_t leaves = 0;
};

// ---- ours ----

class EnterLeaveCounter : public Behaviour {
public:
    explicit EnterLeaveCounter(Counts& counts) : counts(counts) {}
    void OnTriggerEnter2D(Collider2D&) override { ++counts.enters; }
    void OnTriggerExit2D(Collider2D&) override { ++counts.leaves; }

private:
    Counts& counts;
};

class OurStream {
public:
    explicit OurStream(const Layout& layout) : layout(layout), engine(Config()) {
        engine.scenes.RegisterBuilder("Bench", [](Scene&) {});
        engine.scenes.SetBuildList({"Bench"});
        engine.scenes.LoadScene("Bench");
        for (int i = 0; i < layout.boxes; ++i) {
            GameObject& object = engine.CreateObject("Box");
            object.transform().SetPosition(glm::vec3(BoxAt(layout, i), 0.0f));
            auto& box = object.AddComponent<BoxCollider2D>();
            box.size = glm::vec2(2.0f * kBoxHalf);
            box.isTrigger = true;
        }
        movers.reserve(static_cast<std::size_t>(layout.movers));
        for (int j = 0; j < layout.movers; ++j) {
            GameObject& object = engine.CreateObject("Mover");
            object.transform().SetPosition(glm::vec3(MoverStart(layout, j), 0.0f));
            auto& body = object.AddComponent<Rigidbody2D>();
            body.SetVelocity({0.0f, MoverSpeed(j)});
            auto& circle = object.AddComponent<CircleCollider2D>();
            circle.radius = kMoverRadius;
            circle.isTrigger = true;
            object.AddComponent<EnterLeaveCounter>(counts);
            movers.push_back(&body);
        }
        // Box2D's first step reports the overlaps where everything starts (see Box2DStream); so
        // does a step of no time here.
        engine.physics.Step(0.0f);
        engine.physics.DispatchContacts();
    }

    void Steer() {
        for (Rigidbody2D* body : movers) {
            glm::vec2 velocity = body->velocity();
            if (TurnsBack(layout, body->position().y, velocity.y)) {
                body->SetVelocity(-velocity);
            }
        }
    }

    void Step() {
        engine.physics.Step(kStep);
        engine.physics.DispatchContacts();
    }

    const Counts& Seen() const { return counts; }

private:
    static EngineConfig Config() {
        EngineConfig config;
        config.usePreferencesFile = false;
        config.logToFile = false;
        config.logToStderr = false;
        return config;
    }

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
        b2PolygonShape square;
        // Box2D rounds polygons by its skin radius: the core is that much smaller, the outline ours.
        square.SetAsBox(kBoxHalf - b2_polygonRadius, kBoxHalf - b2_polygonRadius);
        for (int i = 0; i < layout.boxes; ++i) {
            b2BodyDef def;
            glm::vec2 at = BoxAt(layout, i);
            def.position.Set(at.x, at.y);
            b2Body* body = world.CreateBody(&def);
            b2FixtureDef fixture;
            fixture.shape = &square;
            fixture.isSensor = true;
            body->CreateFixture(&fixture);
        }
        b2CircleShape circle;
        circle.m_radius = kMoverRadius;
        movers.reserve(static_cast<std::size_t>(layout.movers));
        for (int j = 0; j < layout.movers; ++j) {
            b2BodyDef def;
            // Box2D pairs sensors only with a dynamic body among them; no gravity, no damping.
            def.type = b2_dynamicBody;
            glm::vec2 at = MoverStart(layout, j);
            def.position.Set(at.x, at.y);
            def.linearVelocity.Set(0.0f, MoverSpeed(j));
            def.fixedRotation = true;
            def.gravityScale = 0.0f;
            b2Body* body = world.CreateBody(&def);
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.isSensor = true;
            fixture.density = 1.0f;
            fixture.userData.pointer = kMoverTag;
            body->CreateFixture(&fixture);
            movers.push_back(body);
        }
        // Box2D tests its contacts at the start of a step, before it moves the bodies; ours after
        // moving them. One step ahead, its reports are about the same positions as ours.
        Step();
    }

    void Steer() {
        for (b2Body* body : movers) {
            b2Vec2 velocity = body->GetLinearVelocity();
            if (TurnsBack(layout, body->GetPosition().y, velocity.y)) {
                body->SetLinearVelocity(-velocity);
            }
        }
    }

    void Step() { world.Step(kStep, 8, 3); }

    const Counts& Seen() const { return counts; }

private:
    Layout layout;
    Counts counts;
    b2World world;
    MoverContactCounter listener;
    std::vector<b2Body*> movers;
};

bool SameCounts(benchmark::State& state, const OurStream& ours, const Box2DStream& theirs, const char* when) {
    const Counts& a = ours.Seen();
    const Counts& b = theirs.Seen();
    if (a.enters == b.enters && a.leaves == b.leaves && a.enters > 0) {
        return true;
    }
    state.SkipWithError((std::string("the engines disagree ") + when + ": enters " +
                         std::to_string(a.enters) + " / " + std::to_string(b.enters) + ", leaves " +
                         std::to_string(a.leaves) + " / " + std::to_string(b.leaves))
                            .c_str());
    return false;
}

void BM_TriggerStep(benchmark::State& state) {
    Layout layout = MakeLayout(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    auto ours = std::make_unique<OurStream>(layout);
    auto theirs = std::make_unique<Box2DStream>(layout);
    for (int i = 0; i < kCheckSteps; ++i) {
        ours->Steer();
        ours->Step();
        theirs->Steer();
        theirs->Step();
    }
    if (!SameCounts(state, *ours, *theirs, "before timing")) {
        return;
    }

    using Clock = std::chrono::steady_clock;
    Clock::duration oursTime{};
    Clock::duration theirsTime{};
    std::int64_t steps = 0;
    for (auto _ : state) {
        ours->Steer();
        theirs->Steer();
        Clock::time_point start = Clock::now();
        ours->Step();
        Clock::time_point middle = Clock::now();
        theirs->Step();
        Clock::time_point end = Clock::now();
        oursTime += middle - start;
        theirsTime += end - middle;
        ++steps;
    }
    if (!SameCounts(state, *ours, *theirs, "after timing")) {
        return;
    }
    auto perStep = [&](Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() / static_cast<double>(steps);
    };
    state.counters["ours_us"] = perStep(oursTime);
    state.counters["box2d_us"] = perStep(theirsTime);
    state.counters["box2d_over_ours"] = perStep(theirsTime) / perStep(oursTime);
    state.counters["colliders"] = layout.boxes + layout.movers;
}

// {lanes, scale}: the long stream, then the wide fields.
BENCHMARK(BM_TriggerStep)
    ->ArgNames({"lanes", "scale"})
    ->ArgsProduct({{3, 30, 300}, {1, 10, 100}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
