// The main menu's background decoration as the game builds it: one element, drawn at random.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "content/scenes/AmbientLife.h"
#include "game/world/MenuBackgroundElementsController.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

class MenuBackgroundElementsControllerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddScene("Menu", BuildMenuBackgroundElements);
    }
};

TEST_F(MenuBackgroundElementsControllerTest, TheMenuShowsExactlyOneDecorationDrawnAtRandom) {
    std::map<std::string, int> shown;
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        // Each seed gets its own engine, booted here and shut down at the end of the pass, so no
        // scene or random state carries over from one draw to the next.
        Boot(seed);
        LoadScene("Menu");
        StepFrames(2);
        auto* controller =
            engine().Find("MenuBackgroundElements")->GetComponent<MenuBackgroundElementsController>();
        ASSERT_EQ(controller->bgElements.size(), 3u);
        int active = 0;
        // Elements that were not drawn stay in bgElements, merely switched off, so the active ones
        // have to be counted.
        for (GameObject* element : controller->bgElements) {
            if (element->activeSelf()) {
                ++active;
                ++shown[element->name];
            }
        }
        EXPECT_EQ(active, 1) << "seed " << seed;
        Shutdown();
    }
    // A name enters the map when its element is first seen active, so three keys mean three
    // different elements came up over the 24 seeds.
    EXPECT_EQ(shown.size(), 3u) << "each of them comes up";
}

}  // namespace
}  // namespace rr::test
