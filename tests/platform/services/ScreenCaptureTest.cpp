// Captures as the run loop takes them: written as 24-bit PNG when the backend has pixels, a logged
// failure with no file when it has none.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/engine/Log.h"
#include "platform/services/ScreenCapture.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

TEST(ScreenCaptureTest, WritesEachRequestAsRgbPngOrReportsWhyNot) {
    std::filesystem::path folder = MakeTempFolder("capture");
    Log log(false);
    ScreenCapture capture;
    std::shared_ptr<const Atlas> got;
    std::string why = "unset";
    capture.Request(folder / "a.png", [&](std::shared_ptr<const Atlas> picture, const std::string& error) {
        got = std::move(picture);
        why = error;
    });
    capture.TakeRequested(
        [](Atlas& pixels, std::string&) {
            pixels.width = 3;
            pixels.height = 2;
            pixels.rgba.assign(3 * 2 * 4, 0);
            pixels.rgba[0] = 200;  // the top-left pixel's red
            return true;
        },
        log);
    EXPECT_FALSE(capture.HasRequests());
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(why.empty());
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load((folder / "a.png").c_str(), &w, &h, &channels, 0);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(channels, 3);
    EXPECT_EQ(data[0], 200);
    stbi_image_free(data);

    // The headless backend has no pixels: the request ends as a failure and no file appears.
    HeadlessBackend headless;
    capture.Request(folder / "b.png", [&](std::shared_ptr<const Atlas> picture, const std::string& error) {
        got = std::move(picture);
        why = error;
    });
    capture.TakeRequested(
        [&headless](Atlas& pixels, std::string& error) { return headless.CapturePlayArea(pixels, error); },
        log);
    EXPECT_EQ(got, nullptr);
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "b.png"));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace rr::test
