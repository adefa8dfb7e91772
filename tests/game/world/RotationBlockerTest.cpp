// Holding an object's world rotation while its parent turns: RotationBlocker in the per-frame calls,
// FixRotation after animation too; and Rotate's steady turn.
#include <memory>

#include <gtest/gtest.h>

#include "game/world/FixRotation.h"
#include "game/world/Rotate.h"
#include "game/world/RotationBlocker.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

class RotationBlockerTest : public GameFixture {};

float TurnDegrees(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(glm::angle(glm::inverse(a) * b));
}

TEST_F(RotationBlockerTest, ChildrenKeepTheirWorldRotationWhateverTheirParentDoes) {
    const glm::quat tilted = glm::angleAxis(glm::radians(30.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    AddScene("Scene", [&](Scene& scene) {
        GameObject& parent = scene.CreateObject("Parent");
        // The parent is turned by its animation, which runs after the per-frame calls.
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "Spin";
        clip->length = 2.0f;
        clip->loop = true;
        clip->tracks.push_back({"", AnimatedProperty::RotationZ, {{0.0f, 0.0f}, {2.0f, 360.0f}}});
        auto controller = std::make_shared<AnimatorController>();
        controller->states = {{"Spin", clip, 1.0f}};
        controller->defaultState = "Spin";
        parent.AddComponent<Animator>().controller = controller;
        GameObject& blocked = parent.CreateChild("Blocked");
        blocked.transform().localRotation = tilted;
        blocked.AddComponent<RotationBlocker>();
        GameObject& fixed = parent.CreateChild("Fixed");
        fixed.transform().localRotation = tilted;
        fixed.AddComponent<FixRotation>();
    });
    Boot();
    LoadScene("Scene");
    StepFrames(1);
    GameObject* parent = engine().Find("Parent");
    GameObject* blocked = engine().Find("Parent/Blocked");
    GameObject* fixed = engine().Find("Parent/Fixed");
    for (int frame = 0; frame < 80; ++frame) {
        StepFrames(1);
        EXPECT_LT(TurnDegrees(fixed->transform().rotation(), tilted), 0.01f) << "after animation too";
    }
    EXPECT_GT(TurnDegrees(parent->transform().rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), 1.0f);
    // The blocker restores in the per-frame calls; the animation that follows still turns it a frame's
    // worth, but never more.
    EXPECT_LT(TurnDegrees(blocked->transform().rotation(), tilted), 360.0f / 2.0f / 60.0f + 0.5f);
}

TEST_F(RotationBlockerTest, RotateTurnsClockwiseAtNinetyDegreesASecondByDefault) {
    AddScene("Scene", [](Scene& scene) { scene.CreateObject("Wheel").AddComponent<Rotate>(); });
    Boot();
    LoadScene("Scene");
    GameObject* wheel = engine().Find("Wheel");
    EXPECT_FLOAT_EQ(wheel->GetComponent<Rotate>()->rotationSpeed, 90.0f);
    wheel->transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    StepSeconds(0.5);
    // Clockwise as the camera sees it: about the negative view axis.
    glm::vec3 up = wheel->transform().rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(up.x, 1.0f / std::sqrt(2.0f), 0.02f) << "turned towards the right";
    EXPECT_NEAR(up.y, 1.0f / std::sqrt(2.0f), 0.02f);
}

}  // namespace
}  // namespace rr::test
