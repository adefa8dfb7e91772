/*
 * Drives the interface through a running headless engine: the fixture builds one menu scene, and
 * the tests push pointer and key events, step frames and look at click counters, the slider, the
 * trace and the draw list. The expected results rest on the layout built in SetUp for a screen of
 * 1080 by 1920 pixels, so moving or resizing an element can change what a press hits. Pushed
 * events carry pixels with y from the bottom, while Press, Release and ElementCentre use fractions
 * with y from the top. The scene builder fills in the element pointers, so click handlers can be
 * attached only after LoadScene.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "platform/render/DrawList.h"
#include "platform/ui/BackTarget.h"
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
            // The panel is the first child, so plain tree order would draw it under everything
            // added after it; only its own canvas order lifts it.
            BuildPanel(canvas);
            play = &AddButton(canvas, "Play", {0.5f, 0.5f});
            shop = &AddButton(canvas, "Shop", {0.5f, 0.25f});
            // A panel drawn later, over the play button's left half.
            GameObject& cover = canvas.CreateChild("Cover");
            auto& rect = cover.AddComponent<RectTransform>();
            // Centred on 432, the cover spans 332 to 532 pixels across and the play button 340 to
            // 740. A press at 0.55 (594) therefore meets the bare button, and one at 0.35 (378)
            // meets the cover.
            rect.anchorMin = rect.anchorMax = {0.4f, 0.5f};
            rect.sizeDelta = {200.0f, 300.0f};
            cover.AddComponent<Image>();
            GameObject& bar = canvas.CreateChild("Volume");
            auto& barRect = bar.AddComponent<RectTransform>();
            // The bar runs from 140 to 940 pixels across, at 1536 from the bottom; the drag test
            // works out its slider values from these edges.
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

    // A closed panel over the upper 60 % of the screen, on a layer of a higher order, with a button
    // that the back key presses.
    static void BuildPanel(GameObject& canvas) {
        GameObject& panel = canvas.CreateChild("Panel");
        auto& area = panel.AddComponent<RectTransform>();
        area.anchorMin = {0.0f, 0.4f};
        area.anchorMax = {1.0f, 1.0f};
        // With no size of its own the panel fills its anchors exactly, from 768 to 1920 pixels up.
        // That covers the play button (960) and the slider (1536) but leaves the shop button (480)
        // free.
        area.sizeDelta = glm::vec2(0.0f);
        panel.AddComponent<Image>();
        panel.AddComponent<Canvas>().sortingOrder = 5;
        GameObject& close = AddButton(panel, "Close", {0.5f, 0.9f});
        panel.AddComponent<BackTarget>().button = close.GetComponent<Button>();
        panel.SetActive(false);
    }

    // The anchor is a fraction of the parent's rectangle, which may be the nested panel instead of
    // the whole screen. The name serves as object name, path segment and label text, so the trace
    // test can expect "Shop" for both path and text.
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

    // Press and Release each run one frame, so a test can look at the state while the pointer is
    // held, or let go at another place. The vertical flip turns 0.75 from the top into 480 pixels
    // from the bottom, the middle of the shop button.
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
    // The button is already pressed and selected on the down event; only the click waits for the
    // release.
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
    // Nothing has been pressed yet, so there is no selection and the key falls back to the play
    // button, which comes before the shop button in the tree.
    PressKey(Key::Confirm);
    EXPECT_EQ(playClicks, 1) << "without a selection the first button on screen";
    Press(0.5f, 0.75f);
    Release(0.5f, 0.75f);
    PressKey(Key::Confirm);
    // One click came from the tap and one from the key, since the tap left the shop button
    // selected.
    EXPECT_EQ(shopClicks, 2);

    // The anchor lies 0.25 up from the bottom, which is 0.75 when counted from the top.
    auto centre = engine().ui.ElementCentre("Canvas/Shop", engine().screen);
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->x, 0.5f, 1e-4f);
    EXPECT_NEAR(centre->y, 0.75f, 1e-4f) << "y counts from the top";
    play->SetActive(false);
    EXPECT_FALSE(engine().ui.ElementCentre("Canvas/Play", engine().screen).has_value());

    engine().ui.Dump(engine().trace, engine().screen);
    auto ui = TraceEvents("ui");
    // The play button was switched off above, the panel was never opened, and the cover is a mere
    // image, so two entries remain, in tree order.
    ASSERT_EQ(ui.size(), 2u) << "the shop button and the slider";
    EXPECT_EQ(ui[0]["path"], "Canvas/Shop");
    EXPECT_EQ(ui[0]["text"], "Shop");
    // The dumped width is a fraction of the screen: 400 of 1080 pixels, about 0.37.
    EXPECT_NEAR(ui[0]["rect"][2].get<double>(), 400.0 / 1080.0, 1e-3);
}

// A panel on a nested canvas of a higher order, built before the play button: it is drawn over the
// button all the same, takes its taps and the confirm key, and answers the back key with its own button.
TEST_F(InterfaceSystemTest, ANestedCanvasIsALayerOverItsTreeThatTakesPressesAndTheBackKey) {
    // The panel is still closed here, so this lookup relies on Find reaching inactive objects.
    GameObject& panel = *engine().Find("Canvas/Panel");
    GameObject& close = *engine().Find("Canvas/Panel/Close");
    int closes = 0;
    close.GetComponent<Button>()->onClick.Add([&] {
        ++closes;
        panel.SetActive(false);
    });

    Press(0.55f, 0.5f);
    Release(0.55f, 0.5f);
    ASSERT_EQ(playClicks, 1) << "closed, the panel takes nothing";
    PressKey(Key::Back);
    EXPECT_FALSE(engine().ui.BackTaken()) << "nothing answers the back key";

    panel.SetActive(true);
    std::vector<std::string> drawn;
    engine().ui.Visit({1080.0f, 1920.0f},
                      [&](GameObject& object, const UiRect&, float) { drawn.push_back(object.name); });
    ASSERT_FALSE(drawn.empty());
    // Every button's label has this name, but in plain tree order the last object would be
    // "Volume", so the check does tell the two orders apart.
    EXPECT_EQ(drawn.back(), "Label") << "the panel's button is drawn last";
    // The panel is both a child in the tree and a layer of its own; it must not be visited once
    // for each role.
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "Panel"), 1) << "and once";
    auto centre = engine().ui.ElementCentre("Canvas/Panel/Close", engine().screen);
    ASSERT_TRUE(centre.has_value());
    // The panel starts at 0.4 of the height and spans 0.6 of it, so an anchor of 0.9 inside it
    // lies at 0.94 from the bottom, or 0.06 from the top.
    EXPECT_NEAR(centre->y, 1.0f - (0.4f + 0.6f * 0.9f), 1e-4f) << "laid out inside its place in the tree";

    Press(0.55f, 0.5f);
    Release(0.55f, 0.5f);
    EXPECT_EQ(playClicks, 1) << "the panel lies over the play button";
    Press(0.5f, 0.75f);
    Release(0.5f, 0.75f);
    EXPECT_EQ(shopClicks, 1) << "what the panel leaves free still takes taps";
    engine().ui.Dump(engine().trace, engine().screen);
    for (const auto& line : TraceEvents("ui")) {
        // The play button and the slider lie behind the open panel; the shop button below it and
        // the close button on it must be reported as uncovered.
        bool under = line["path"] == "Canvas/Play" || line["path"] == "Canvas/Volume";
        EXPECT_EQ(line["covered"], under) << line["path"];
    }

    Press(0.55f, 0.5f);  // a press on the panel over the play button selects nothing
    Release(0.55f, 0.5f);
    PressKey(Key::Back);
    EXPECT_TRUE(engine().ui.BackTaken());
    EXPECT_EQ(closes, 1) << "the back key pressed the panel's button";
    EXPECT_FALSE(panel.activeSelf());
    // The first back press closed the panel, so its button is no longer there to be pressed a
    // second time.
    PressKey(Key::Back);
    EXPECT_EQ(closes, 1) << "one back press closes one thing";

    panel.SetActive(true);
    Press(0.5f, 0.75f);  // selects the shop button
    Release(0.5f, 0.75f);
    ASSERT_EQ(shopClicks, 2);
    // Opening the anchors down to the bottom edge makes the panel fill the screen while the shop
    // button stays selected. Confirm must then pass over that selection and take the close button,
    // whose handler shuts the panel again.
    panel.GetComponent<RectTransform>()->anchorMin = {0.0f, 0.0f};  // now over the shop button too
    PressKey(Key::Confirm);
    EXPECT_EQ(shopClicks, 2) << "confirm does not press a button the panel covers";
    EXPECT_EQ(closes, 2) << "but the first one on top";
    EXPECT_EQ(playClicks, 1);
}

TEST_F(InterfaceSystemTest, DraggingSetsTheSliderValue) {
    // The slider values expected here are 0.5 and 0.75, so a handler that is never called leaves
    // -1 and fails the last check.
    float seen = -1;
    slider->onValueChanged.Add([&](float v) { seen = v; });
    Press(0.5f, 0.2f);  // 0.8 of the height from the bottom
    EXPECT_NEAR(slider->value(), 0.5f, 0.01f);
    // A quarter of the bar's 800 pixels right of the centre is 540 + 200 = 740, and (740 - 140) /
    // 800 gives 0.75. The pointer is still down from the press, which makes this move a drag.
    glm::vec2 at{(0.5f + 0.25f * 800.0f / 1080.0f) * 1080.0f, 0.8f * 1920.0f};
    engine().input.Push(InputEvent{InputEvent::Type::PointerMove, at, 0, Key::Back});
    StepFrames(1);
    EXPECT_NEAR(slider->value(), 0.75f, 0.01f);
    EXPECT_NEAR(seen, 0.75f, 0.01f);
}

// Press feedback: the face sinks while pressed, springs back a little past its size after the click
// and comes to rest, all drawn only: the button takes presses where it always did.
TEST_F(InterfaceSystemTest, APressedFaceSinksAndBouncesBackWhileItTakesPressesWhereItAlwaysDid) {
    int heard = 0;
    engine().ui.onButtonClick.Add([&](Button& button) {
        EXPECT_EQ(&button, play->GetComponent<Button>());
        // Both counters are equal only if this handler runs first; had the button's own handler
        // run before it, playClicks would already be one ahead.
        EXPECT_EQ(playClicks, heard) << "told before the button's own handlers";
        ++heard;
    });
    // The play button's face as the renderer is handed it: the image centred where the button is.
    auto drawnWidth = [&] {
        // Stays 0 when no image matches, which is why the upper bound on the sunk width is paired
        // with a lower one.
        float width = 0.0f;
        for (const UiDrawItem& item : engine().render.Build(engine()).ui) {
            glm::vec2 centre = item.rect.centre();
            if (item.kind == UiDrawItem::Kind::Image && std::abs(centre.x - 540.0f) < 1.0f &&
                std::abs(centre.y - 960.0f) < 1.0f && item.rect.size.y < 200.0f) {
                width = item.rect.size.x;
            }
        }
        return width;
    };
    EXPECT_FLOAT_EQ(drawnWidth(), 400.0f);
    Press(0.55f, 0.5f);
    EXPECT_LT(drawnWidth(), 390.0f) << "sunk while held";
    EXPECT_GT(drawnWidth(), 360.0f) << "a little, not gone";
    // Let go just inside the button's own right edge, outside the sunk face: still a click.
    Release(738.0f / 1080.0f, 0.5f);
    EXPECT_EQ(playClicks, 1);
    EXPECT_EQ(heard, 1);
    float widest = 0.0f;
    // Thirty frames are half a second; the width is read before each step so that the frame of the
    // release counts too.
    for (int frame = 0; frame < 30; ++frame) {
        widest = std::max(widest, drawnWidth());
        StepFrames(1);
    }
    EXPECT_GT(widest, 404.0f) << "springs past its size";
    EXPECT_LT(widest, 430.0f);
    EXPECT_FLOAT_EQ(drawnWidth(), 400.0f) << "and comes to rest";
    EXPECT_FLOAT_EQ(engine().ui.ElementRect(*play, engine().screen)->first.size.x, 400.0f)
        << "where it takes presses never moved";
    // The play button is still selected from the press, so the key clicks it and starts the
    // feedback anew.
    PressKey(Key::Confirm);
    EXPECT_EQ(heard, 2) << "a click by the confirm key is told as well";
    EXPECT_LT(drawnWidth(), 400.0f) << "and bounces";
}

}  // namespace
}  // namespace rr::test
