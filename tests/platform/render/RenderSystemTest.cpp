/*
 * Builds small scenes, has the render system turn them into a draw list and checks what the list
 * holds: the order of the sprites, the camera's mapping to the screen, and the rectangles and font
 * sizes of interface elements. The scenes are described by lambdas given to AddScene, and need
 * Boot and LoadScene before Build has anything to gather. The screen is 540 x 960, half the
 * reference size, so lengths given in reference units come out halved.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

// Makes a frame with a name and a size but no picture data. The name is what the sorting test
// reads back to tell the sprites apart.
SpriteFrameRef Frame(const char* name) {
    auto frame = std::make_shared<SpriteFrame>();
    frame->name = name;
    frame->width = frame->height = 64;
    return frame;
}

class RenderSystemTest : public GameFixture {};

TEST_F(RenderSystemTest, SpritesSortByLayerThenOrderAndInterfaceScalesToTheScreen) {
    AddScene("S", [](Scene& scene) {
        GameObject& camera = scene.CreateObject("Main Camera");
        camera.tag = "MainCamera";
        camera.transform().localPosition = {0, 3, -10};
        camera.AddComponent<Camera>();
        struct Item {
            const char* name;
            const char* layer;
            int order;
        };
        // Created out of order on purpose, so that creation order cannot pass for sorting. "back"
        // has the highest order, 5, yet must come first because the layer counts before the order;
        // the order only decides within a layer, as between "mid1" and "mid2". A layer name that
        // is not known still gets its sprite drawn, between BackGround and Obstacles.
        for (const Item& item :
             {Item{"front", "Player", 0}, Item{"back", "BackGround", 5}, Item{"mid2", "Obstacles", 2},
              Item{"mid1", "Obstacles", 1}, Item{"unknown", "NoSuchLayer", 0}}) {
            GameObject& o = scene.CreateObject(item.name);
            auto& r = o.AddComponent<SpriteRenderer>();
            r.frame = Frame(item.name);
            r.sortingLayerName = item.layer;
            r.sortingOrder = item.order;
        }
        GameObject& hidden = scene.CreateObject("hidden");
        hidden.AddComponent<SpriteRenderer>().frame = Frame("hidden");
        // An inactive object must add nothing to the list; its name is missing from the expected
        // order below.
        hidden.SetActive(false);
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& panel = canvas.CreateChild("Panel");
        auto& rect = panel.AddComponent<RectTransform>();
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {1.0f, 0.5f};
        // Added to the span between the anchors, so a negative value shrinks it: 1080 - 100 = 980
        // wide, which leaves 50 on the left, or 25 on this screen.
        rect.sizeDelta = {-100.0f, 0.0f};
        panel.AddComponent<Image>();
    });
    Boot(1, [](EngineConfig& c) { c.screen = {540, 960}; });
    LoadScene("S");
    const DrawList& list = engine().render.Build(engine());
    std::vector<std::string> order;
    for (const auto& s : list.sprites) {
        order.push_back(s.frame->name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"back", "unknown", "mid1", "mid2", "front"}));
    EXPECT_EQ(list.cameraPosition, glm::vec2(0, 3));
    // The camera's own position lands in the middle of the 540 x 960 screen.
    EXPECT_EQ(list.WorldToScreen({0, 3}), glm::vec2(270, 480));
    ASSERT_EQ(list.ui.size(), 1u);
    // Half the reference size on this screen: 1080 - 100 reference pixels wide, half the height.
    EXPECT_FLOAT_EQ(list.ui[0].rect.size.x, 490.0f);
    EXPECT_FLOAT_EQ(list.ui[0].rect.size.y, 480.0f);
    EXPECT_FLOAT_EQ(list.ui[0].rect.min.x, 25.0f);
}

// A label that may shrink to fit hands the renderer the smallest size it may take; larger texts of
// the comfort options grow from its own size and still shrink no further than that.
TEST_F(RenderSystemTest, ALabelThatShrinksToFitTellsTheRendererHowSmallItMayGo) {
    // The smallest size comes from the label's own size, before the text scale: 40 x 0.5 = 20
    // pixels, and a limit of 0.6 gives 12. With a text scale of 1.25 the font grows to 25, but the
    // smallest stays 12 and does not become 15.
    struct Case {
        float shrinkLimit;
        float textScale;
        float fontPixels, minFontPixels;  // at the canvas scale of 0.5
    };
    const Case cases[] = {
        {1.0f, 1.0f, 20.0f, 20.0f},  // never shrinks
        {0.6f, 1.0f, 20.0f, 12.0f}, {0.6f, 1.25f, 25.0f, 12.0f},
        {0.0f, 1.0f, 20.0f, 2.0f},   // a limit of nothing still leaves a tenth
        {3.0f, 1.0f, 20.0f, 20.0f},  // never grows past its size to fit
    };
    // Set while the scene is built, so it may only be used after LoadScene.
    Text* label = nullptr;
    AddScene("S", [&](Scene& scene) {
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& object = canvas.CreateChild("Label");
        object.AddComponent<RectTransform>().sizeDelta = {300.0f, 80.0f};
        label = &object.AddComponent<Text>();
        label->text = "Leaderboard";
        label->fontSize = 40;
    });
    Boot(1, [](EngineConfig& c) { c.screen = {540, 960}; });
    LoadScene("S");
    for (const Case& c : cases) {
        label->shrinkLimit = c.shrinkLimit;
        engine().render.style.textScale = c.textScale;
        const DrawList& list = engine().render.Build(engine());
        ASSERT_EQ(list.ui.size(), 1u);
        EXPECT_FLOAT_EQ(list.ui[0].fontPixels, c.fontPixels) << c.shrinkLimit << " " << c.textScale;
        EXPECT_FLOAT_EQ(list.ui[0].minFontPixels, c.minFontPixels) << c.shrinkLimit << " " << c.textScale;
    }
}

TEST_F(RenderSystemTest, APictureThatKeepsItsShapeIsFittedWholeAndCentredInItsElement) {
    // The scale is the smaller of the two ratios of element to picture. For 120 x 150 that is 200
    // / 150, giving 160 x 200 with 20 left free on each side, so x starts at 170 + 20 = 190. For
    // 192 x 112 it is 200 / 192, giving a height of 116.67 and a top gap of 41.67. A small picture
    // is enlarged in the same way.
    struct Case {
        int width, height;  // the picture's pixels
        bool keep;
        UiRect drawn;  // at the canvas scale of 0.5, the element at (170, 380) of 200 x 200
    };
    const Case cases[] = {
        {120, 150, true, {{190.0f, 380.0f}, {160.0f, 200.0f}}},          // tall: full height, centred across
        {192, 112, true, {{170.0f, 421.66666f}, {200.0f, 116.66667f}}},  // wide: full width
        {64, 64, true, {{170.0f, 380.0f}, {200.0f, 200.0f}}},
        {120, 150, false, {{170.0f, 380.0f}, {200.0f, 200.0f}}},  // stretched when not asked
    };
    Image* image = nullptr;
    AddScene("S", [&](Scene& scene) {
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& object = canvas.CreateChild("Picture");
        object.AddComponent<RectTransform>().sizeDelta = {400.0f, 400.0f};
        image = &object.AddComponent<Image>();
    });
    Boot(1, [](EngineConfig& c) { c.screen = {540, 960}; });
    LoadScene("S");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        auto frame = std::make_shared<SpriteFrame>();
        frame->width = c.width;
        frame->height = c.height;
        image->frame = frame;
        image->preserveAspect = c.keep;
        const DrawList& list = engine().render.Build(engine());
        // Stops the test before ui[0] is read from an empty list.
        ASSERT_EQ(list.ui.size(), 1u);
        EXPECT_NEAR(list.ui[0].rect.min.x, c.drawn.min.x, 0.01f);
        EXPECT_NEAR(list.ui[0].rect.min.y, c.drawn.min.y, 0.01f);
        EXPECT_NEAR(list.ui[0].rect.size.x, c.drawn.size.x, 0.01f);
        EXPECT_NEAR(list.ui[0].rect.size.y, c.drawn.size.y, 0.01f);
    }
}

}  // namespace
}  // namespace rr::test
