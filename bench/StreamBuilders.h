#pragma once
// The stream of bench/StreamLayout.h built in the game's engine and in Box2D, as both physics
// benchmarks use it.

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "bench/StreamLayout.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace rr::bench {

// An engine that writes no preferences and no log, with an empty scene open.
inline EngineConfig QuietConfig() {
    EngineConfig config;
    config.usePreferencesFile = false;
    config.logToFile = false;
    config.logToStderr = false;
    return config;
}

inline void OpenEmptyScene(Engine& engine) {
    engine.scenes.RegisterBuilder("Bench", [](Scene&) {});
    engine.scenes.SetBuildList({"Bench"});
    engine.scenes.LoadScene("Bench");
}

// Turns the movers back at either end of the stream, on either side.
inline void SteerOurs(const Layout& layout, const std::vector<Rigidbody2D*>& movers) {
    for (Rigidbody2D* body : movers) {
        glm::vec2 velocity = body->velocity();
        if (TurnsBack(layout, body->position().y, velocity.y)) {
            body->SetVelocity(-velocity);
        }
    }
}

inline void SteerBox2D(const Layout& layout, b2Body* body) {
    b2Vec2 velocity = body->GetLinearVelocity();
    if (TurnsBack(layout, body->GetPosition().y, velocity.y)) {
        body->SetLinearVelocity(-velocity);
    }
}

// What a mover's behaviour hears, from either engine.
class StreamCounter : public Behaviour {
public:
    explicit StreamCounter(Counts& counts) : counts(counts) {}
    void OnTriggerEnter2D(Collider2D&) override { Entered(); }
    void OnTriggerExit2D(Collider2D&) override { Left(); }
    void Entered() { ++counts.enters; }
    void Left() { ++counts.leaves; }

private:
    Counts& counts;
};

// Trigger boxes without a body, and movers with a body, a trigger circle and a counter; the movers'
// bodies in order.
inline std::vector<Rigidbody2D*> AddOurStream(Engine& engine, const Layout& layout, Counts& counts) {
    for (int i = 0; i < layout.boxes; ++i) {
        GameObject& object = engine.CreateObject("Box");
        object.transform().SetPosition(glm::vec3(BoxAt(layout, i), 0.0f));
        auto& box = object.AddComponent<BoxCollider2D>();
        box.size = glm::vec2(2.0f * kBoxHalf);
        box.isTrigger = true;
    }
    std::vector<Rigidbody2D*> movers;
    movers.reserve(static_cast<std::size_t>(layout.movers));
    for (int j = 0; j < layout.movers; ++j) {
        GameObject& object = engine.CreateObject("Mover");
        object.transform().SetPosition(glm::vec3(MoverStart(layout, j), 0.0f));
        auto& body = object.AddComponent<Rigidbody2D>();
        body.SetVelocity({0.0f, MoverSpeed(j)});
        auto& circle = object.AddComponent<CircleCollider2D>();
        circle.radius = kMoverRadius;
        circle.isTrigger = true;
        object.AddComponent<StreamCounter>(counts);
        movers.push_back(&body);
    }
    return movers;
}

// Sensor boxes on static bodies, and sensor circles on dynamic bodies (Box2D pairs sensors only with a
// dynamic body among them) whose fixtures keep `tag(j)` as user data; the movers' bodies in order.
template <typename Tag>
std::vector<b2Body*> AddBox2DStream(b2World& world, const Layout& layout, Tag tag) {
    b2PolygonShape square;
    // Box2D rounds polygons by its skin radius: the core is that much smaller, the outline ours.
    square.SetAsBox(kBoxHalf - b2_polygonRadius, kBoxHalf - b2_polygonRadius);
    for (int i = 0; i < layout.boxes; ++i) {
        b2BodyDef def;
        glm::vec2 at = BoxAt(layout, i);
        def.position.Set(at.x, at.y);
        b2FixtureDef fixture;
        fixture.shape = &square;
        fixture.isSensor = true;
        world.CreateBody(&def)->CreateFixture(&fixture);
    }
    b2CircleShape circle;
    circle.m_radius = kMoverRadius;
    std::vector<b2Body*> movers;
    movers.reserve(static_cast<std::size_t>(layout.movers));
    for (int j = 0; j < layout.movers; ++j) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        glm::vec2 at = MoverStart(layout, j);
        def.position.Set(at.x, at.y);
        def.linearVelocity.Set(0.0f, MoverSpeed(j));
        def.fixedRotation = true;
        def.gravityScale = 0.0f;  // and no damping
        b2Body* body = world.CreateBody(&def);
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.isSensor = true;
        fixture.density = 1.0f;
        fixture.userData.pointer = static_cast<std::uintptr_t>(tag(j));
        body->CreateFixture(&fixture);
        movers.push_back(body);
    }
    return movers;
}

}  // namespace rr::bench
