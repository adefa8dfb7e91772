#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

class InterfaceSystemTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddScene("Menu", [this](Scene& scene) {
            GameObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            play = &AddButton(canvas, "Play", {0.5f, 0.5f});
            shop = &AddButton(canvas, "Shop", {0.5f, 0.25f});
            // A panel drawn later, over the play button's left half.
            GameObject& cover = canvas.CreateChild("Cover");
            auto& rect = cover.AddComponent<RectTransform>();
            rect.anchorMin = rect.anchorMax = {0.4f, 0.5f};
            rect.sizeDelta = {200.0f, 300.0f};
            cover.AddComponent<Image>();
            GameObject& bar = canvas.CreateChild("Volume");
            auto& barRect = bar.AddComponent<RectTransform>();
            barRect.anchorMin = barRect.anchorMax = {0.5f, 0.8f};
            barRect.sizeDelta = {800.0f, 60.0f};
            bar.AddComponent<Image>();
            slider = &bar.AddComponent<Slider>();
        });
        Boot();
        LoadScene("Menu");
        play->GetComponent<Button>()->onClick.Add([this] { ++playClicks; });
        shop->GetComponent<Button>()->onClick.Add([this] { ++shopClicks; });
    }

    static GameObject& AddButton(GameObject& canvas, const char* name, glm::vec2 anchor) {
        GameObject& button = canvas.CreateChild(name);
        auto& rect = button.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = anchor;
        rect.sizeDelta = {400.0f, 120.0f};
        button.AddComponent<Image>();
        button.AddComponent<Button>();
        GameObject& label = button.CreateChild("Label");
        label.AddComponent<RectTransform>().Stretch();
        label.AddComponent<Text>().text = name;
        return button;
    }

    void Press(float x, float y) {
        glm::vec2 at{x * 1080.0f, (1.0f - y) * 1920.0f};
        engine().input.Push(InputEvent{InputEvent::Type::PointerDown, at, 0, Key::Back});
        StepFrames(1);
    }
    void Release(float x, float y) {
        glm::vec2 at{x * 1080.0f, (1.0f - y) * 1920.0f};
        engine().input.Push(InputEvent{InputEvent::Type::PointerUp, at, 0, Key::Back});
        StepFrames(1);
    }

    GameObject* play = nullptr;
    GameObject* shop = nullptr;
    Slider* slider = nullptr;
    int playClicks = 0;
    int shopClicks = 0;
};

TEST_F(InterfaceSystemTest, AClickIsAPressAndReleaseOnTheSameTopmostButton) {
    Press(0.55f, 0.5f);
    EXPECT_TRUE(play->GetComponent<Button>()->isPressed());
    EXPECT_EQ(engine().ui.Selected(), play);
    Release(0.55f, 0.5f);
    EXPECT_EQ(playClicks, 1);

    Press(0.55f, 0.5f);
    Release(0.5f, 0.75f);  // released over another button
    EXPECT_EQ(playClicks, 1);
    EXPECT_EQ(shopClicks, 0) << "a click needs both halves on the same button";

    Press(0.35f, 0.5f);  // the cover lies on top there
    Release(0.35f, 0.5f);
    EXPECT_EQ(playClicks, 1);
    EXPECT_TRUE(engine().input.IsPointerOverInterface());

    shop->GetComponent<Button>()->interactable = false;
    Press(0.5f, 0.75f);
    Release(0.5f, 0.75f);
    EXPECT_EQ(shopClicks, 0) << "a disabled button takes no click";
}

TEST_F(InterfaceSystemTest, ConfirmClicksTheSelectedButtonAndScriptsFindElements) {
    PressKey(Key::Confirm);
    EXPECT_EQ(playClicks, 1) << "without a selection the first button on screen";
    Press(0.5f, 0.75f);
    Release(0.5f, 0.75f);
    PressKey(Key::Confirm);
    EXPECT_EQ(shopClicks, 2);

    auto centre = engine().ui.ElementCentre("Canvas/Shop", engine().screen);
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->x, 0.5f, 1e-4f);
    EXPECT_NEAR(centre->y, 0.75f, 1e-4f) << "y counts from the top";
    play->SetActive(false);
    EXPECT_FALSE(engine().ui.ElementCentre("Canvas/Play", engine().screen).has_value());

    engine().ui.Dump(engine().trace, engine().screen);
    auto ui = TraceEvents("ui");
    ASSERT_EQ(ui.size(), 2u) << "the shop button and the slider";
    EXPECT_EQ(ui[0]["path"], "Canvas/Shop");
    EXPECT_EQ(ui[0]["text"], "Shop");
    EXPECT_NEAR(ui[0]["rect"][2].get<double>(), 400.0 / 1080.0, 1e-3);
}

TEST_F(InterfaceSystemTest, DraggingSetsTheSliderValue) {
    float seen = -1;
    slider->onValueChanged.Add([&](float v) { seen = v; });
    Press(0.5f, 0.2f);  // 0.8 of the height from the bottom
    EXPECT_NEAR(slider->value(), 0.5f, 0.01f);
    glm::vec2 at{(0.5f + 0.25f * 800.0f / 1080.0f) * 1080.0f, 0.8f * 1920.0f};
    engine().input.Push(InputEvent{InputEvent::Type::PointerMove, at, 0, Key::Back});
    StepFrames(1);
    EXPECT_NEAR(slider->value(), 0.75f, 0.01f);
    EXPECT_NEAR(seen, 0.75f, 0.01f);
}

}  // namespace
}  // namespace rr::test
