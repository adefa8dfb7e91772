/*
 * Checks how 3D and 2D bodies turn forces, drag, gravity, set velocities and requested moves into
 * motion. Each case makes an object in the fixture's engine, sets up its body, runs whole physics
 * steps and compares velocity and position with values worked out from kDt. The velocity is
 * brought up to date first and the body then moves by the new one, so a single step from rest
 * already covers velocity * kDt. Bodies made in a loop stay in the scene for the later passes, but
 * none has a collider, so they do not disturb one another.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace rr::test {
namespace {

// An absolute bound on each axis. Near 10, neighbouring floats are about 1e-6 apart, which leaves
// room for a few roundings.
constexpr float kTolerance = 1e-5f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i], expected[i], kTolerance) << "axis " << i;
    }
}

// Fills the third axis with 0 on both sides, so it matches and only x and y decide.
void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
    ExpectNear(glm::vec3(actual, 0.0f), glm::vec3(expected, 0.0f));
}

class RigidbodyTest : public PhysicsFixture {};

// With a mass of 2, the push (4, -2, 1) gives a velocity of (2, -1, 0.5) as an impulse and (4, -2,
// 1) as a velocity change. Force and acceleration give the same two results multiplied by kDt.
TEST_F(RigidbodyTest, ForceModesScaleByMassAndActOverTheStepOrAtOnce) {
    struct Case {
        const char* name;
        ForceMode mode;
        bool perMass;
        bool atOnce;
    };
    const Case cases[] = {
        {"Force", ForceMode::Force, true, false},
        {"Acceleration", ForceMode::Acceleration, false, false},
        {"Impulse", ForceMode::Impulse, true, true},
        {"VelocityChange", ForceMode::VelocityChange, false, true},
    };
    const glm::vec3 push(4.0f, -2.0f, 1.0f);
    const float mass = 2.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& body = Create(c.name).AddComponent<Rigidbody>();
        body.mass = mass;
        body.AddForce(push, c.mode);
        glm::vec3 change = push * (c.perMass ? 1.0f / mass : 1.0f) * (c.atOnce ? 1.0f : kDt);
        // The modes that act at once show in the velocity before any step has run; the other two
        // are held back until the step.
        ExpectNear(body.velocity(), c.atOnce ? change : glm::vec3(0.0f));
        Step();
        ExpectNear(body.velocity(), change);
        ExpectNear(body.position(), change * kDt);
        Step();
        ExpectNear(body.velocity(), change);  // a force lasts one step only
    }
}

TEST_F(RigidbodyTest, DragSlowsTheBodyBeforeItMovesAndNeverReversesIt) {
    const glm::vec3 start(10.0f, 0.0f, -4.0f);
    for (float drag : {0.0f, 5.0f, 80.0f}) {
        SCOPED_TRACE(drag);
        auto& body = Create("body").AddComponent<Rigidbody>();
        body.drag = drag;
        body.SetVelocity(start);
        Step();
        // The velocity shrinks by drag * kDt of itself. Once that product passes 1 the factor
        // would turn negative and send the body backwards, so it stops at 0. The position is
        // checked against the slowed velocity, not the starting one.
        glm::vec3 expected = start * std::max(0.0f, 1.0f - drag * kDt);
        ExpectNear(body.velocity(), expected);
        ExpectNear(body.position(), expected * kDt);
    }
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreForcesAndVelocityButMovePositionMovesEveryBody) {
    const glm::vec3 start(1.0f, 2.0f, 3.0f);
    const glm::vec3 velocity(5.0f, 0.0f, 0.0f);
    const glm::vec3 target(-3.0f, 7.0f, 0.5f);
    for (bool kinematic : {true, false}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
        GameObject& object = Create("body", start);
        auto& body = object.AddComponent<Rigidbody>();
        body.isKinematic = kinematic;
        body.SetVelocity(velocity);
        body.AddForce(glm::vec3(0.0f, 100.0f, 0.0f), ForceMode::Force);
        body.AddForce(glm::vec3(0.0f, 0.0f, 9.0f), ForceMode::VelocityChange);
        Step();
        // A kinematic body keeps the velocity it was given, yet neither adds the forces to it nor
        // moves by it.
        glm::vec3 expectedVelocity =
            kinematic ? velocity : velocity + glm::vec3(0.0f, 100.0f * kDt, 9.0f);  // mass 1
        ExpectNear(body.velocity(), expectedVelocity);
        glm::vec3 expectedPosition = kinematic ? start : start + expectedVelocity * kDt;
        ExpectNear(body.position(), expectedPosition);
        ExpectNear(object.transform().position(), expectedPosition);

        body.MovePosition(target);
        ExpectNear(body.position(), expectedPosition);  // waits for the step
        Step();
        // The dynamic body still has its velocity, but lands exactly on the target: a requested
        // move replaces that step's travel and is not added to it.
        ExpectNear(body.position(), target);
        ExpectNear(object.transform().position(), target);
    }
}

TEST_F(RigidbodyTest, SetPositionTeleportsAtOnceAndCancelsAWaitingMove) {
    GameObject& object = Create("body");
    auto& body = object.AddComponent<Rigidbody>();
    body.MovePosition(glm::vec3(9.0f));
    // Without the cancelling, the move to (9, 9, 9) would be carried out by the next step and undo
    // the teleport.
    body.SetPosition(glm::vec3(1.0f, 2.0f, 3.0f));
    ExpectNear(object.transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
    Step();
    ExpectNear(body.position(), glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(RigidbodyTest, BodiesOnSwitchedOffObjectsStandStill) {
    GameObject& object = Create("body");
    auto& body = object.AddComponent<Rigidbody>();
    body.SetVelocity(glm::vec3(1.0f, 0.0f, 0.0f));
    object.SetActive(false);
    Step();
    ExpectNear(object.transform().position(), glm::vec3(0.0f));
    object.SetActive(true);
    Step();
    // One step's travel, not two: the velocity survives the time switched off, but the missed step
    // is not made up for.
    ExpectNear(object.transform().position(), glm::vec3(kDt, 0.0f, 0.0f));
}

// The push (3, 6) on a mass of 2 gives (1.5, 3), at once or times kDt. Gravity is added without
// dividing by the mass and is read from the engine, so the expectation follows whatever value is
// set there.
TEST_F(RigidbodyTest, Body2DForcesAndGravityStayInThePlaneAtTheObjectsDepth) {
    struct Case {
        const char* name;
        ForceMode2D mode;
        bool atOnce;
        float gravityScale;
    };
    const Case cases[] = {
        {"Force", ForceMode2D::Force, false, 0.0f},
        {"Impulse", ForceMode2D::Impulse, true, 0.0f},
        {"Force with gravity", ForceMode2D::Force, false, 1.5f},
    };
    const glm::vec2 push(3.0f, 6.0f);
    const float mass = 2.0f;
    const float depth = 4.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = Create(c.name, glm::vec3(0.0f, 0.0f, depth));
        auto& body = object.AddComponent<Rigidbody2D>();
        body.mass = mass;
        body.gravityScale = c.gravityScale;
        body.AddForce(push, c.mode);
        Step();
        glm::vec2 expected =
            push / mass * (c.atOnce ? 1.0f : kDt) + engine.physics.gravity2D * c.gravityScale * kDt;
        ExpectNear(body.velocity(), expected);
        ExpectNear(body.position(), expected * kDt);
        EXPECT_FLOAT_EQ(object.transform().position().z, depth);
    }
}

TEST_F(RigidbodyTest, Body2DMovePositionKeepsTheDepth) {
    GameObject& object = Create("body", glm::vec3(0.0f, 0.0f, -2.0f));
    auto& body = object.AddComponent<Rigidbody2D>();
    body.isKinematic = true;
    body.MovePosition(glm::vec2(3.0f, 4.0f));
    Step();
    // The 2D target has no depth to give, so z must still be the object's own -2.
    ExpectNear(object.transform().position(), glm::vec3(3.0f, 4.0f, -2.0f));
}

}  // namespace
}  // namespace rr::test
