/*
 * Checks that AdjustGameElements fits the run's screen-bound volumes to the measured screen, first
 * in a small scene built by hand and then in the run itself. BuildFittedScene gives the volumes
 * sizes and places of its own, and the first test works out the expected values from
 * ScreenUtility's half width and scale factor. The screen is measured in the Start scene, so that
 * scene has to load and step before Fitted does. The second test checks the effect on play: the
 * player is sent to a side lane and back, and must halt in the middle.
 */
#include <string>

#include <gtest/gtest.h>

#include "content/scenes/ServiceObjects.h"
#include "game/screen/ScreenUtility.h"
#include "game/world/AdjustGameElements.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/SphereCollider.h"
#include "tests/game/run/RunSceneFixture.h"

namespace rr::test {
namespace {

// The size and height before fitting. The checks scale them by the measured factor, so the scene
// and the expected values must share these constants.
const glm::vec2 kElixirSize{1.2f, 0.6f};
constexpr float kSpikeY = -5.5f;

// Adds a trigger box under the camera and returns the component, which its object owns; callers
// keep its address. The height of 4 and depth of 2 differ from the 1 and 0 expected of the spawn
// and top volumes, so an unfitted box fails.
BoxCollider& Volume(GameObject& camera, const char* name, glm::vec3 at) {
    GameObject& object = camera.CreateChild(name);
    object.transform().localPosition = at;
    auto& box = object.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {1.0f, 4.0f, 2.0f};
    return box;
}

// The run's screen-bound volumes as children of a camera, and a player sphere of radius 0.4 x 0.6.
void BuildFittedScene(Scene& scene) {
    GameObject& camera = scene.CreateObject("Main Camera");
    auto& adjust = scene.CreateObject("AdjustGameElements").AddComponent<AdjustGameElements>();
    adjust.spawnCollider = &Volume(camera, "SpawnTrigger", {0.0f, 0.0f, 10.0f});
    adjust.topCollider = &Volume(camera, "TopCollider", {0.0f, 5.0f, 10.0f});
    // The left stop starts at height 3 and depth 4, unlike the right one at -2 and 10, so the test
    // can tell which of the two gives its values to the other.
    adjust.centerLeftCollider = &Volume(camera, "CenterLeftCollider", {-1.0f, 3.0f, 4.0f});
    adjust.centerRightCollider = &Volume(camera, "CenterRightCollider", {1.0f, -2.0f, 10.0f});
    GameObject& elixir = camera.CreateChild("ElixirTrigger");
    adjust.elixirUITriggerCollider = &elixir.AddComponent<BoxCollider2D>();
    adjust.elixirUITriggerCollider->size = kElixirSize;
    GameObject& spike = camera.CreateChild("BottomSpike");
    spike.transform().localPosition = {0.0f, kSpikeY, 10.0f};
    adjust.bottomSpike = &spike;
    GameObject& player = scene.CreateObject("Player");
    // The scale shrinks the sphere to a radius of 0.4 x 0.6 = 0.24 in the world, and the stops
    // must be placed by that value, not by the 0.4 set on the collider.
    player.transform().localScale = {0.6f, 0.6f, 1.0f};
    adjust.playerCollider = &player.AddComponent<SphereCollider>();
    adjust.playerCollider->radius = 0.4f;
}

class AdjustGameElementsTest : public RunSceneFixture {
protected:
    void SetUp() override {
        RunSceneFixture::SetUp();
        // Only registered here. A test still has to boot and load the scene by name, which lets
        // each case choose its own screen first.
        AddScene("Fitted", BuildFittedScene);
    }
};

TEST_F(AdjustGameElementsTest, VolumesFitTheViewOfEveryScreen) {
    struct Case {
        const char* what;
        int width;
        int height;
        const char* model;
    };
    for (const Case& c :
         {Case{"9:16", 1080, 1920, "Test Device"}, Case{"tall", 1080, 2340, "Test Device"},
          Case{"wide", 1200, 1920, "Test Device"}, Case{"cut-out", 1125, 2436, "iPhone10,3"}}) {
        // Each case boots anew, since the screen size and the device model are part of the
        // configuration.
        Boot(1, [&](EngineConfig& config) {
            config.screen.width = c.width;
            config.screen.height = c.height;
            config.device.model = c.model;
        });
        LoadScene("Start");
        StepFrames(1);  // the screen is measured in the first scene
        LoadScene("Fitted");
        StepFrames(1);
        const ScreenUtility& screen = *ScreenUtility::instance;
        float halfWidth = screen.currentHalfWidth;
        float factor = screen.scaleFactor;
        bool reference = screen.IsReferenceAspectRatio();
        auto box = [&](const char* path) { return engine().Find(path)->GetComponent<BoxCollider>(); };
        auto at = [&](const char* path) { return engine().Find(path)->transform().localPosition; };

        for (const char* path : {"Main Camera/SpawnTrigger", "Main Camera/TopCollider"}) {
            EXPECT_FLOAT_EQ(box(path)->size.x, 2.0f * halfWidth) << c.what << " " << path;
            EXPECT_FLOAT_EQ(box(path)->size.y, 1.0f) << c.what;
            EXPECT_FLOAT_EQ(box(path)->size.z, 0.0f) << c.what;
        }

        glm::vec2 elixir = kElixirSize * factor;
        auto* elixirBox = engine().Find("Main Camera/ElixirTrigger")->GetComponent<BoxCollider2D>();
        EXPECT_FLOAT_EQ(elixirBox->size.x, elixir.x) << c.what;
        EXPECT_FLOAT_EQ(elixirBox->size.y, elixir.y) << c.what;
        // The model name alone marks the cut-out here, and it moves the elixir box down by 0.5.
        float cutOut = std::string(c.model) == "iPhone10,3" ? 0.5f : 0.0f;
        // The box sits in the upper left corner, with its centre half a box from each edge. At a
        // factor of 1 it is 1.2 x 0.6, so its centre lies 0.6 right of the left edge and at 5 -
        // 0.3 = 4.7, or 4.2 with the cut-out.
        EXPECT_FLOAT_EQ(at("Main Camera/ElixirTrigger").x, elixir.x / 2.0f - halfWidth) << c.what;
        EXPECT_FLOAT_EQ(at("Main Camera/ElixirTrigger").y, 5.0f - elixir.y / 2.0f - cutOut) << c.what;

        // Both stops take the right one's height and depth.
        for (auto [path, side] : {std::pair{"Main Camera/CenterRightCollider", 1.0f},
                                  std::pair{"Main Camera/CenterLeftCollider", -1.0f}}) {
            // Half the stop's width of 1 plus the player's radius of 0.24 puts the stops at 0.74
            // and -0.74. A centre taken from the unscaled radius would be at 0.9.
            EXPECT_FLOAT_EQ(at(path).x, side * (0.5f + 0.4f * 0.6f)) << c.what << " " << path;
            EXPECT_FLOAT_EQ(at(path).y, -2.0f) << c.what << " " << path;
            EXPECT_FLOAT_EQ(at(path).z, 10.0f) << c.what << " " << path;
        }

        Transform& spike = engine().Find("Main Camera/BottomSpike")->transform();
        // On the reference aspect ratio the spike keeps its scale whatever the factor says.
        float spikeScale = reference ? 1.0f : factor;
        EXPECT_FLOAT_EQ(spike.localScale.x, spikeScale) << c.what;
        EXPECT_FLOAT_EQ(spike.localScale.y, spikeScale) << c.what;
        // A smaller spike also moves down by the scale it lost: at 0.8 it goes from -5.5 to -5.7,
        // and at 1 it stays put.
        EXPECT_FLOAT_EQ(spike.localPosition.y, kSpikeY - (1.0f - spikeScale)) << c.what;
    }
}

// In the run itself the fitted stops bring the player back onto the centre lane, whatever the
// screen, from either side.
TEST_F(AdjustGameElementsTest, ThePlayerStopsOnTheCentreLaneOfEveryScreen) {
    for (auto [width, height] : {std::pair{1080, 1920}, std::pair{1080, 2340}, std::pair{1440, 1920}}) {
        StartRun(
            "Game", [this](GameDataController&) { StepFrames(1); },
            [&](EngineConfig& config) {
                config.screen.width = width;
                config.screen.height = height;
            });
        // Left and back, then right and back, so that each of the two stops has to catch the
        // player once.
        for (auto [away, back] : {std::pair{0.1f, 0.9f}, std::pair{0.9f, 0.1f}}) {
            Tap(away, 0.5f);
            // The player must have come to rest before the next tap, and a count of 0 or less
            // fails the test.
            ASSERT_GT(StepsUntilSettled(), 0);
            Tap(back, 0.5f);
            ASSERT_GT(StepsUntilSettled(), 0);
            ASSERT_TRUE(movement->center);
            // The lane flag and the position are checked apart, because the flag alone would not
            // show a player who stopped beside the middle.
            EXPECT_LT(std::abs(X()), 0.15f) << width << "x" << height << " from " << away;
        }
    }
}

}  // namespace
}  // namespace rr::test
