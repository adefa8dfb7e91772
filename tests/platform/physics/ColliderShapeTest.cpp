/*
 * Places pairs of colliders, runs one physics step and uses the contact count to tell whether
 * their outlines meet. One shape is a trigger and the other has a rigid body; after each case
 * Clear empties the scene, so that the next count starts from nothing. Many cases lie close to the
 * point of contact, which tells an exact outline test from one on bounding boxes. The last test
 * reads the bounds directly, without a step.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace rr::test {
namespace {

// A 2D shape as placed on its object.
struct Shape2D {
    bool box;
    glm::vec2 size;  // a circle's radius is size.x
    glm::vec2 position;
    float degrees = 0.0f;
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};
};

class ColliderShapeTest : public PhysicsFixture {
protected:
    Collider2D& Place(const std::string& name, const Shape2D& shape) {
        GameObject& object = Create(name, glm::vec3(shape.position, 0.0f));
        // Turn and scale go on the object, size and offset on the collider, so a correct contact
        // depends on combining them.
        object.transform().SetEulerAngles(glm::vec3(0.0f, 0.0f, shape.degrees));
        object.transform().localScale = glm::vec3(shape.scale, 1.0f);
        if (shape.box) {
            auto& box = object.AddComponent<BoxCollider2D>();
            box.size = shape.size;
            box.offset = shape.offset;
            return box;
        }
        auto& circle = object.AddComponent<CircleCollider2D>();
        circle.radius = shape.size.x;
        circle.offset = shape.offset;
        return circle;
    }
    void Clear() {
        for (const auto& root : engine.scenes.ActiveScene()->RootObjects()) {
            engine.Destroy(*root);
        }
        // Lets the destroyed objects leave the scene; a leftover shape could add contacts to the
        // next case.
        Step();
    }
};

TEST_F(ColliderShapeTest, ShapesMeetByTheirTurnedScaledAndOffsetOutline) {
    // At 45 degrees its bounding box reaches about 1.56 each way. A circle at (1.2, 0) is inside
    // that box, yet 0.85 from the bar's centre line, which is more than the half thickness of 0.2
    // plus the radius of 0.3.
    const Shape2D bar{true, {4.0f, 0.4f}, {0.0f, 0.0f}, 45.0f};
    const Shape2D uprightBar{true, {4.0f, 0.4f}, {0.0f, 0.0f}};
    // Its tips lie 0.707 from the centre and its edges 0.5. A 0.4 box at (0.6, 0.6) has its near
    // corner 0.566 out along the diagonal and misses; at (0.5, 0.5) the corner is 0.424 out and
    // meets.
    const Shape2D diamond{true, {1.0f, 1.0f}, {0.0f, 0.0f}, 45.0f};
    struct Case {
        const char* name;
        Shape2D zone;
        Shape2D runner;
        bool meet;
    };
    // A unit box has a corner at (0.5, 0.5): a circle of radius 0.3 at (0.75, 0.75) is 0.354 away
    // and misses, at (0.7, 0.7) it is 0.283 away and meets. Scale 3 turns radius 0.5 into 1.5,
    // which with the other circle's 0.5 covers the distance of 1.8. A quarter turn carries the
    // offset (2, 0) to (0, 2).
    const Case cases[] = {
        {"turned bar reaches a circle along its length", bar, {false, {0.3f, 0}, {1.2f, 1.2f}}, true},
        {"turned bar misses a circle inside its bounding box", bar, {false, {0.3f, 0}, {1.2f, 0.0f}}, false},
        {"upright bar reaches that circle", uprightBar, {false, {0.3f, 0}, {1.2f, 0.0f}}, true},
        {"diamond misses a box off its edge", diamond, {true, {0.4f, 0.4f}, {0.6f, 0.6f}}, false},
        {"diamond meets a box closer in", diamond, {true, {0.4f, 0.4f}, {0.5f, 0.5f}}, true},
        {"diamond misses an upright box past its tip", diamond, {true, {0.4f, 0.4f}, {0.95f, 0.0f}}, false},
        {"diamond meets that box turned tip to tip",
         diamond,
         {true, {0.4f, 0.4f}, {0.95f, 0.0f}, 45.0f},
         true},
        {"tilted bar passes over the diamond's tip",
         diamond,
         {true, {2.0f, 0.1f}, {0.1f, 1.0f}, 30.0f},
         false},
        {"tilted bar lower down touches the tip", diamond, {true, {2.0f, 0.1f}, {0.1f, 0.8f}, 30.0f}, true},
        {"circle just off a box's corner", {true, {1, 1}, {0, 0}}, {false, {0.3f, 0}, {0.75f, 0.75f}}, false},
        {"circle over a box's corner", {true, {1, 1}, {0, 0}}, {false, {0.3f, 0}, {0.7f, 0.7f}}, true},
        {"scale widens a circle",
         {false, {0.5f, 0}, {0, 0}, 0, {0, 0}, {3.0f, 1.0f}},
         {false, {0.5f, 0}, {1.8f, 0.0f}},
         true},
        {"unscaled circle falls short", {false, {0.5f, 0}, {0, 0}}, {false, {0.5f, 0}, {1.8f, 0.0f}}, false},
        {"offset moves a box",
         {true, {1, 1}, {0, 0}, 0, {2.0f, 0.0f}},
         {false, {0.3f, 0}, {2.6f, 0.0f}},
         true},
        {"offset turns with its object",
         {true, {1, 1}, {0, 0}, 90.0f, {2.0f, 0.0f}},
         {false, {0.3f, 0}, {0.0f, 2.6f}},
         true},
        {"turned offset leaves the old place",
         {true, {1, 1}, {0, 0}, 90.0f, {2.0f, 0.0f}},
         {false, {0.3f, 0}, {2.6f, 0.0f}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place("zone", c.zone).isTrigger = true;
        Place("runner", c.runner).gameObject().AddComponent<Rigidbody2D>();
        Step();
        EXPECT_EQ(engine.physics.ContactCount(), c.meet ? 1u : 0u);
        Clear();
    }
}

TEST_F(ColliderShapeTest, ThreeDShapesMustAlsoShareDepth) {
    struct Case {
        const char* name;
        bool zoneIsBox;
        float runnerDepth;
        bool meet;
    };
    // Unit box or sphere of radius 0.5 at depth 0, against a sphere of radius 0.5.
    const Case cases[] = {
        {"box, sphere just in front", true, 0.9f, true},
        {"box, sphere beyond it", true, 1.2f, false},
        {"sphere, sphere just in front", false, 0.9f, true},
        {"sphere, sphere beyond it", false, 1.2f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& zone = Create("zone");
        if (c.zoneIsBox) {
            zone.AddComponent<BoxCollider>().isTrigger = true;
        } else {
            zone.AddComponent<SphereCollider>().isTrigger = true;
        }
        // The small shift keeps the shapes overlapping in x and y, so depth decides. Two spheres
        // are 0.911 apart at depth 0.9, under the radius sum of 1, and 1.208 apart at depth 1.2.
        GameObject& runner = Create("runner", glm::vec3(0.1f, 0.1f, c.runnerDepth));
        runner.AddComponent<Rigidbody>();
        runner.AddComponent<SphereCollider>();
        Step();
        EXPECT_EQ(engine.physics.ContactCount(), c.meet ? 1u : 0u);
        Clear();
    }
}

TEST_F(ColliderShapeTest, BoundsEncloseTheTurnedAndScaledShape) {
    Collider2D& bar = Place("bar", {true, {2.0f, 1.0f}, {5.0f, 1.0f}, 90.0f});
    Bounds barBounds = bar.bounds();
    EXPECT_NEAR(barBounds.size().x, 1.0f, 1e-5f);
    EXPECT_NEAR(barBounds.size().y, 2.0f, 1e-5f);
    EXPECT_NEAR(barBounds.center().x, 5.0f, 1e-5f);

    GameObject& ball = Create("ball", glm::vec3(0.0f, 0.0f, 3.0f));
    ball.transform().localScale = glm::vec3(1.0f, 2.0f, 4.0f);
    auto& sphere = ball.AddComponent<SphereCollider>();
    sphere.center = glm::vec3(0.0f, 1.0f, 0.0f);
    Bounds ballBounds = ball.GetComponent<SphereCollider>()->bounds();
    float radius = sphere.radius * 4.0f;  // the largest scale axis
    // The centre's y of 1 is scaled by 2, so the sphere sits at y = 2. A radius of 0.5 grows to 2,
    // so y starts at 0 and z ends at 5.
    EXPECT_NEAR(ballBounds.min.y, 2.0f - radius, 1e-5f);
    EXPECT_NEAR(ballBounds.max.z, 3.0f + radius, 1e-5f);
}

}  // namespace
}  // namespace rr::test
