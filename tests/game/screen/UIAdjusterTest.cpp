/*
 * Checks that the UI adjusters of four scenes move their controls into fixed boxes on the two
 * cut-out models and leave the layout alone on other phones. Each scene is built with one adjuster
 * and its controls, and the fixture notes every control together with the box it should end up in.
 * A test calls StartScreen with a model first, then opens the scenes one after another and runs
 * ExpectFitted or ExpectUntouched over the noted controls.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/screen/GameOverUIAdjuster.h"
#include "game/screen/GameUIAdjuster.h"
#include "game/screen/MainMenuUIAdjuster.h"
#include "game/screen/TutorialUIAdjuster.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/screen/ScreenSceneFixture.h"

namespace rr::test {
namespace {

// The corners are fractions of the parent's size, from 0 to 1, as RectTransform anchors are.
struct Box {
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
};

// On a 1080x1920 parent this box spans x from 0 to 324 and y from 1680 to 1795.2.
const Box kElixir{{0.0f, 0.875f}, {0.3f, 0.935f}};
const Box kCorner{{0.8f, 0.875f}, {1.0f, 0.935f}};
const Box kPause{{0.91f, 0.88f}, {0.95f, 0.93f}};

// The scene's own layout of every control, before any adjustment.
const glm::vec2 kAnchor{0.5f, 1.0f};
// The pivot is not among the values the tests expect to change. With offset and size at zero a
// rect equals its anchor box whatever the pivot is.
const glm::vec2 kPivot{0.0f, 1.0f};
// Offset and size start away from zero, so an adjuster that sets the anchors but forgets to clear
// either of them fails in ExpectFitted.
const glm::vec2 kOffset{40.0f, -60.0f};
const glm::vec2 kSize{200.0f, 120.0f};
const glm::vec3 kTitleScale{1.5f, 1.5f, 1.0f};

// These names have to match the AddScene calls in SetUp, as Open passes them straight to
// LoadScene.
const char* const kScenes[] = {"Game", "GameOver", "MainMenu", "Tutorial"};

class UIAdjusterTest : public ScreenSceneFixture {
protected:
    // The rect belongs to the scene that was loaded last, so an entry is good only until the next
    // load, when Begin empties the list.
    struct Control {
        std::string name;
        RectTransform* rect;
        Box box;  // where it belongs on a cut-out phone
    };

    void SetUp() override {
        ScreenSceneFixture::SetUp();
        // Begin has to run before the first Add, since it creates the canvas under which Add
        // places its controls. The other three scenes keep the same order.
        AddScene("Game", [this](Scene& scene) {
            auto& adjuster = Begin(scene).AddComponent<GameUIAdjuster>();
            adjuster.elixirPanelMainCanvasTransform = &Add("ElixirPanel", kElixir);
            adjuster.pauseButtonMainCanvasTransform = &Add("PauseButton", kPause);
            adjuster.shopBackButtonRectTransform = &Add("ShopBackButton", kCorner);
        });
        AddScene("GameOver", [this](Scene& scene) {
            auto& adjuster = Begin(scene).AddComponent<GameOverUIAdjuster>();
            adjuster.elixirPanelBackgroundCanvasTransform = &Add("ElixirPanelBackground", kElixir);
            adjuster.elixirPanelMainCanvasTransform = &Add("ElixirPanel", kElixir);
            adjuster.shopBackButtonRectTransform = &Add("ShopBackButton", kCorner);
            adjuster.optionsBackButtonRectTransform = &Add("OptionsBackButton", kCorner);
        });
        AddScene("MainMenu", [this](Scene& scene) {
            auto& adjuster = Begin(scene).AddComponent<MainMenuUIAdjuster>();
            adjuster.elixirPanelBackgroundCanvasTransform = &Add("ElixirPanelBackground", kElixir);
            adjuster.elixirPanelMainCanvasTransform = &Add("ElixirPanel", kElixir);
            adjuster.shopBackButtonRectTransform = &Add("ShopBackButton", kCorner);
            adjuster.optionsBackButtonRectTransform = &Add("OptionsBackButton", kCorner);
            // The title is checked by its scale and has no box, so it is kept in its own pointer
            // and not in controls.
            GameObject& titleObject = scene.CreateObject("Title");
            titleObject.transform().localScale = kTitleScale;
            adjuster.titleTransform = title = &titleObject.transform();
        });
        AddScene("Tutorial", [this](Scene& scene) {
            auto& adjuster = Begin(scene).AddComponent<TutorialUIAdjuster>();
            adjuster.elixirPanelMainCanvasTransform = &Add("ElixirPanel", kElixir);
            adjuster.skipPanelMainCanvasTransform = &Add("SkipPanel", kCorner);
        });
    }

    // Resets what the previous scene left behind. Without this, controls and title would still
    // point into that scene, and the title check would also run for scenes that have no title.
    GameObject& Begin(Scene& scene) {
        controls.clear();
        title = nullptr;
        canvas = &scene.CreateObject("Canvas");
        return scene.CreateObject("UIAdjuster");
    }

    // The box is only remembered as the expected result; the adjuster never receives it. Each
    // control starts from the same layout, which differs from every box.
    RectTransform& Add(const char* name, Box box) {
        auto& rect = canvas->CreateChild(name).AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = kAnchor;
        rect.pivot = kPivot;
        rect.anchoredPosition = kOffset;
        rect.sizeDelta = kSize;
        controls.push_back({name, &rect, box});
        return rect;
    }

    // The adjusters get one frame to do their work before the caller checks the controls.
    void Open(const char* scene) {
        LoadScene(scene);
        StepFrames(1);
    }

    void ExpectFitted() {
        // The parent need not have the size of the started screen, because anchors are fractions.
        // The pause button, for example, should span x from 982.8 to 1026 and y from 1689.6 to
        // 1785.6.
        const UiRect parent{{0.0f, 0.0f}, {1080.0f, 1920.0f}};
        for (const Control& control : controls) {
            SCOPED_TRACE(control.name);
            EXPECT_EQ(control.rect->anchorMin, control.box.anchorMin);
            EXPECT_EQ(control.rect->anchorMax, control.box.anchorMax);
            EXPECT_EQ(control.rect->anchoredPosition, glm::vec2(0.0f));
            EXPECT_EQ(control.rect->sizeDelta, glm::vec2(0.0f));
            // Whatever its pivot, it now covers its anchor box and nothing more.
            UiRect placed = control.rect->Place(parent);
            EXPECT_NEAR(placed.min.x, control.box.anchorMin.x * 1080.0f, 1e-2f);
            EXPECT_NEAR(placed.min.y, control.box.anchorMin.y * 1920.0f, 1e-2f);
            EXPECT_NEAR(placed.max().x, control.box.anchorMax.x * 1080.0f, 1e-2f);
            EXPECT_NEAR(placed.max().y, control.box.anchorMax.y * 1920.0f, 1e-2f);
        }
        // Only the MainMenu scene sets title; in the others it is null and there is no scale to
        // check.
        if (title != nullptr) {
            EXPECT_EQ(title->localScale, glm::vec3(4.0f, 4.0f, 1.0f));
        }
    }

    // Exact comparison is right here: the values were assigned from these same constants and
    // nobody should have written to them since.
    void ExpectUntouched() {
        for (const Control& control : controls) {
            SCOPED_TRACE(control.name);
            EXPECT_EQ(control.rect->anchorMin, kAnchor);
            EXPECT_EQ(control.rect->anchorMax, kAnchor);
            EXPECT_EQ(control.rect->anchoredPosition, kOffset);
            EXPECT_EQ(control.rect->sizeDelta, kSize);
        }
        if (title != nullptr) {
            EXPECT_EQ(title->localScale, kTitleScale);
        }
    }

    GameObject* canvas = nullptr;
    std::vector<Control> controls;
    Transform* title = nullptr;
};

TEST_F(UIAdjusterTest, OnTheCutOutModelsEverySceneMovesItsControlsOnEveryLoad) {
    for (const char* model : {"iPhone10,3", "iPhone10,6"}) {
        StartScreen(1125, 2436, model);
        for (const char* scene : kScenes) {
            SCOPED_TRACE(std::string(model) + " " + scene);
            Open(scene);
            // With no controls the loop in ExpectFitted would check nothing and still pass.
            ASSERT_FALSE(controls.empty());
            ExpectFitted();
        }
        // Back to a scene seen before: its fresh copy is moved again.
        Open("Game");
        ExpectFitted();
    }
}

// The screen is about as tall as the cut-out phones' own, 2340 / 1080 = 2.167 against 2436 / 1125
// = 2.165, so it is the model and not the shape that keeps the layout unchanged.
TEST_F(UIAdjusterTest, OtherPhonesKeepTheScenesOwnLayout) {
    for (const char* model : {"iPhone11,2", "Test Device"}) {
        StartScreen(1080, 2340, model);
        for (const char* scene : kScenes) {
            SCOPED_TRACE(std::string(model) + " " + scene);
            Open(scene);
            ASSERT_FALSE(controls.empty());
            ExpectUntouched();
        }
    }
}

}  // namespace
}  // namespace rr::test
