// A floating bottle in the main menu as the game builds it: its shadow and light follow it without
// scaling, the light without turning, and they come and go with it.
#include <gtest/gtest.h>

#include "content/scenes/AmbientLife.h"
#include "game/world/BottleShadow.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

class BottleShadowTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The menu's background elements make up the whole scene here, without the rest of the
        // menu.
        AddScene("Menu", BuildMenuBackgroundElements);
    }
};

TEST_F(BottleShadowTest, ShadowAndLightFollowTheBottleTheLightUpright) {
    Boot();
    LoadScene("Menu");
    GameObject* bottle = engine().Find("MenuBackgroundElements/FloatingBottle");
    ASSERT_NE(bottle, nullptr);
    // After the bottle is switched on and one frame has passed, its shadow and light are found by
    // their bare names instead of under the bottle.
    bottle->SetActive(true);
    StepFrames(1);
    GameObject* shadow = engine().Find("BottleShadow");
    GameObject* light = engine().Find("BottleLight");
    ASSERT_NE(shadow, nullptr) << "moved to the top level";
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(shadow->transform().parent(), nullptr);
    // The offsets and the light's rotation are noted before the bottle is changed, as the state
    // the later checks compare with.
    glm::vec3 shadowOffset = shadow->transform().position() - bottle->transform().position();
    glm::vec3 lightOffset = light->transform().position() - bottle->transform().position();
    glm::quat lightTurn = light->transform().rotation();

    // If the two were still children of the bottle, doubling its size would double their offsets
    // as well.
    bottle->transform().localScale = {2.0f, 2.0f, 1.0f};
    bottle->transform().Translate({0.5f, 1.0f, 0.0f});
    StepSeconds(1.0);  // turning all the while
    glm::vec3 at = bottle->transform().position();
    // The offset stays the same in world space: it neither grows with the bottle nor swings round
    // as the bottle turns.
    EXPECT_LT(glm::length(shadow->transform().position() - (at + shadowOffset)), 1e-4f);
    EXPECT_LT(glm::length(light->transform().position() - (at + lightOffset)), 1e-4f);
    EXPECT_EQ(shadow->transform().lossyScale(), glm::vec3(1.0f)) << "does not scale with it";
    // The inverse of one rotation times the other is the turn between them, so an angle near zero
    // means both face the same way.
    EXPECT_LT(glm::angle(glm::inverse(shadow->transform().rotation()) * bottle->transform().rotation()),
              1e-4f)
        << "the shadow turns with it";
    EXPECT_LT(glm::angle(glm::inverse(light->transform().rotation()) * lightTurn), 1e-4f)
        << "the light does not";
    // Confirms that the bottle did turn during the second; without that, the check on the light
    // would pass for a light that follows it.
    EXPECT_GT(glm::angle(glm::inverse(bottle->transform().rotation()) * lightTurn), 0.1f);

    bottle->SetActive(false);
    // No frame passes between the switch and these checks, so the two must follow the bottle at
    // once.
    EXPECT_FALSE(shadow->activeSelf());
    EXPECT_FALSE(light->activeSelf());
    bottle->SetActive(true);
    EXPECT_TRUE(shadow->activeSelf());
    EXPECT_TRUE(light->activeSelf());
}

}  // namespace
}  // namespace rr::test
