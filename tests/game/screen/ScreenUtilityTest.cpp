/*
 * Checks what a ScreenUtility works out at its start from the camera's orthographic size, the
 * screen's pixels and the device model, and that those values stay put afterwards. The tests go
 * through StartScreen, which takes width, height and model and hands back the running object,
 * whose public fields are then read. A test that needs another camera size sets orthographicSize
 * before that call.
 */
#include <string>

#include <gtest/gtest.h>

#include "tests/game/screen/ScreenSceneFixture.h"

namespace rr::test {
namespace {

class ScreenUtilityTest : public ScreenSceneFixture {};

// The half width is the half height times the aspect ratio, and the scale is the aspect ratio over
// 0.5625. For 1200x1920 that gives 0.625, 5 * 0.625 = 3.125 and 0.625 / 0.5625 = 1.1111.
TEST_F(ScreenUtilityTest, ValuesComeFromTheCameraAndTheScreen) {
    struct Case {
        int width;
        int height;
        float orthographicSize;
        float aspect;
        float halfWidth;
        float scale;
        bool reference;
    };
    const Case cases[] = {
        {1080, 1920, 5.0f, 0.5625f, 2.8125f, 1.0f, true},
        {720, 1280, 5.0f, 0.5625f, 2.8125f, 1.0f, true},
        {1440, 2560, 6.0f, 0.5625f, 3.375f, 1.0f, true},
        {1080, 2340, 5.0f, 0.461538f, 2.307692f, 0.820513f, false},
        {1200, 1920, 5.0f, 0.625f, 3.125f, 1.111111f, false},
        // One pixel off 9:16 is no longer the reference ratio.
        {1080, 1921, 5.0f, 0.562207f, 2.811036f, 0.999480f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        orthographicSize = c.orthographicSize;
        ScreenUtility& screen = StartScreen(c.width, c.height, "Test Device");
        EXPECT_FLOAT_EQ(screen.referenceAspectRatio, 0.5625f);
        EXPECT_FLOAT_EQ(screen.currentHalfHeight, c.orthographicSize);
        EXPECT_NEAR(screen.currentAspectRatio, c.aspect, 1e-5f);
        EXPECT_NEAR(screen.currentHalfWidth, c.halfWidth, 1e-5f);
        EXPECT_NEAR(screen.scaleFactor, c.scale, 1e-5f);
        EXPECT_EQ(screen.IsReferenceAspectRatio(), c.reference);
        // At the reference ratio the scale has to be exactly 1, so a rounding remainder that
        // EXPECT_NEAR lets through fails here.
        if (c.reference) {
            EXPECT_EQ(screen.scaleFactor, 1.0f);
        }
    }
}

// The model has to match as a whole and in its letter case: the bare "iPhone10" and the lower-case
// "iphone10,3" are both refused.
TEST_F(ScreenUtilityTest, OnlyTheTwoListedModelsHaveTheTopCutOut) {
    struct Case {
        const char* model;
        bool cutOut;
    };
    const Case cases[] = {
        {"iPhone10,3", true},  {"iPhone10,6", true}, {"iPhone11,2", false},  {"iPhone10,4", false},
        {"iphone10,3", false}, {"iPhone10", false},  {"Test Device", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("model \"") + c.model + "\"");
        // A tall screen like the cut-out phones' own: the screen alone decides nothing.
        EXPECT_EQ(StartScreen(1080, 2340, c.model).isIPhoneX, c.cutOut);
    }
}

TEST_F(ScreenUtilityTest, OutlivesSceneLoadsWithTheValuesOfItsStart) {
    // The second camera and the new height would give other results if anything were worked out
    // again: aspect 0.5625, half height 7, half width 3.9375 and scale 1.
    AddScene("Next", [](Scene& scene) {
        GameObject& camera = scene.CreateObject("Main Camera");
        camera.tag = "MainCamera";
        camera.AddComponent<Camera>().orthographicSize = 7.0f;
    });
    ScreenUtility& screen = StartScreen(1080, 2340, "iPhone10,6");
    engine().screen.height = 1920;
    LoadScene("Next");
    StepFrames(1);

    ASSERT_EQ(ScreenUtility::instance, &screen);
    EXPECT_EQ(screen.gameObject().scene(), &engine().PersistentScene());
    EXPECT_FALSE(screen.gameObject().IsDestroyed());
    EXPECT_NEAR(screen.currentAspectRatio, 0.461538f, 1e-5f);
    EXPECT_FLOAT_EQ(screen.currentHalfHeight, 5.0f);
    EXPECT_NEAR(screen.currentHalfWidth, 2.307692f, 1e-5f);
    EXPECT_NEAR(screen.scaleFactor, 0.820513f, 1e-5f);
    EXPECT_TRUE(screen.isIPhoneX);
}

}  // namespace
}  // namespace rr::test
