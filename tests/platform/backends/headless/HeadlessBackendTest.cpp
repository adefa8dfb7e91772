/*
 * Drives the headless backend by hand through the steps of a run: open, attach to the engine, then
 * begin, run and draw each frame. The game's own splash scene supplies the draw list, so the
 * counts checked at the end come from real content.
 */
#include "platform/backends/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include "content/scenes/GameScenes.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

class HeadlessBackendTest : public GameFixture {};

TEST_F(HeadlessBackendTest, FixedFramesTheAskedSizeAndTheRealSceneDrawnIntoItsList) {
    HeadlessBackend backend;
    Log log(false);
    std::string why;
    ASSERT_TRUE(backend.Open(BackendSettings{}, log, why));
    EXPECT_EQ(backend.DrawableWidth(), 1080);
    EXPECT_EQ(backend.DrawableHeight(), 1920);
    BackendSettings wide;
    wide.width = 1920;
    wide.height = 1080;
    // Opening the same backend again takes the new size in place of the default portrait one.
    ASSERT_TRUE(backend.Open(wide, log, why));
    EXPECT_EQ(backend.DrawableWidth(), 1920);

    Boot();
    GameScenes::Register(engine());
    LoadScene("Splash");
    ASSERT_TRUE(backend.Attach(engine(), why));
    for (int frame = 1; frame <= 3; ++frame) {
        double dt = 0.0;
        ASSERT_TRUE(backend.BeginFrame(engine(), dt));
        // dt was set to zero above, so this value came from BeginFrame. The step is the same on
        // each frame, however long the frame really took.
        EXPECT_DOUBLE_EQ(dt, 1.0 / 60.0);
        engine().RunFrame(dt);
        backend.Draw(engine().render.Build(engine()), frame);
    }
    EXPECT_EQ(backend.FramesDrawn(), 3);
    EXPECT_GT(backend.LastInterfaceCount(), 0u) << "the consent prompt is in the list";
    std::string error;
    // There are no pixels to save, so the call must fail and also say why.
    EXPECT_FALSE(backend.Screenshot("x.png", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace rr::test
