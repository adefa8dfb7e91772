#include "platform/engine/Screen.h"

#include <gtest/gtest.h>

namespace rr {
namespace {

TEST(ScreenTest, EveryWindowShapeGetsAPortraitPlayAreaThatFitsIt) {
    struct Case {
        int w, h, areaW, areaH;
    } cases[] = {
        {1080, 1920, 1080, 1920},  // the reference shape is kept
        {1080, 2340, 1080, 2340},  // a tall phone too
        {1920, 1080, 603, 1072},   // a monitor: exactly 9:16, nearly full height
        {1000, 1000, 558, 992},    // a square window
        {800, 600, 333, 592},      // a small landscape window
        {600, 2000, 600, 1400},    // taller than any phone: 9:21 of its width
        {1, 1, 1, 1},              // never empty
    };
    for (const Case& c : cases) {
        Screen area = Screen::FitPlayArea(c.w, c.h);
        EXPECT_EQ(area.width, c.areaW) << c.w << "x" << c.h;
        EXPECT_EQ(area.height, c.areaH) << c.w << "x" << c.h;
        EXPECT_LE(area.width, c.w);
        EXPECT_LE(area.height, c.h);
    }
    EXPECT_EQ(Screen::FitPlayArea(1920, 1080).Aspect(), 0.5625f) << "plays as the reference screen";
}

}  // namespace
}  // namespace rr
