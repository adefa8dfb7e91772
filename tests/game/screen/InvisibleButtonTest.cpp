/*
 * Checks that an invisible tap area passes taps to its button and adds nothing to the drawn UI.
 * SetUp builds and loads a one-canvas menu, then counts clicks through the button pointer.
 */
#include <gtest/gtest.h>

#include "game/screen/InvisibleButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

class InvisibleButtonTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddScene("Menu", [this](Scene& scene) {
            GameObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            // A tap area over the lower half of the screen.
            GameObject& area = canvas.CreateChild("TapArea");
            auto& rect = area.AddComponent<RectTransform>();
            rect.anchorMin = {0.0f, 0.0f};
            rect.anchorMax = {1.0f, 0.5f};
            // With no extra size the rectangle is exactly its anchors: full width, from the bottom
            // edge up to half height.
            rect.sizeDelta = glm::vec2(0.0f);
            area.AddComponent<InvisibleButton>();
            button = &area.AddComponent<Button>();
        });
        Boot();
        LoadScene("Menu");
        // The scene builder sets button, so this has to follow LoadScene.
        button->onClick.Add([this] { ++clicks; });
        StepFrames(1);
    }

    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(InvisibleButtonTest, TakesTapsOverItsAreaAndDrawsNothing) {
    // Tap heights run from the top while anchors run from the bottom, so 0.75 falls inside the
    // area and 0.25 above it.
    Tap(0.5f, 0.75f);
    StepFrames(1);
    EXPECT_EQ(clicks, 1);
    Tap(0.5f, 0.25f);
    StepFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(engine().render.Build(engine()).ui.empty());
}

}  // namespace
}  // namespace rr::test
