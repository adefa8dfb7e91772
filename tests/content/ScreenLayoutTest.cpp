// The real screens laid out on the screen shapes players have: what must not touch or cross.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/scenes/GameScenes.h"
#include "content/scenes/UiBuilder.h"
#include "game/services/SocialPlatformsManager.h"
#include "platform/ui/Button.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

struct Shape {
    int width;
    int height;
};

// 9:16, the small and large phones of 9:19.5, 9:20, 9:21 and a 3:4 tablet.
const std::vector<Shape> kShapes{{540, 960},   {1080, 1920}, {390, 844},  {1170, 2532},
                                 {1080, 2400}, {1080, 2520}, {1536, 2048}};

std::string Named(Shape shape) {
    return std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

class ScreenLayoutTest : public GameFixture {
protected:
    // The whole game on a screen of this shape, from the splash into `scene`.
    void Open(Shape shape, const std::string& scene) {
        Boot(2, [&](EngineConfig& config) {
            config.autoplay = true;
            config.sceneAfterSplash = scene;
            config.screen.width = shape.width;
            config.screen.height = shape.height;
        });
        GameScenes::Register(engine());
        LoadScene("Splash");
        for (int i = 0; i < 900 && engine().scenes.ActiveSceneName() != scene; ++i) {
            StepFrames(1);
        }
        ASSERT_EQ(engine().scenes.ActiveSceneName(), scene);
        StepFrames(2);
    }
    // The element's rectangle in its canvas's reference pixels.
    UiRect Rect(const std::string& path) {
        GameObject* object = engine().Find(path);
        EXPECT_NE(object, nullptr) << path;
        if (object == nullptr) {
            return {};
        }
        auto placed = engine().ui.ElementRect(*object, engine().screen);
        EXPECT_TRUE(placed.has_value()) << path << " is on screen";
        if (!placed) {
            return {};
        }
        return UiRect{placed->first.min / placed->second, placed->first.size / placed->second};
    }
};

// The gap between two rectangles side by side or one over the other (negative: they overlap).
float Gap(const UiRect& a, const UiRect& b) {
    float across = std::max(b.min.x - a.max().x, a.min.x - b.max().x);
    float along = std::max(b.min.y - a.max().y, a.min.y - b.max().y);
    return std::max(across, along);
}

TEST_F(ScreenLayoutTest, TheGameOverButtonsKeepApartOnEveryShape) {
    const std::vector<std::string> buttons{"Canvas/RetryButton",       "Canvas/MenuButton",
                                           "Canvas/ShareButton",       "Canvas/AchievementsButton",
                                           "Canvas/LeaderboardButton", "Canvas/ShopButton"};
    for (Shape shape : kShapes) {
        ASSERT_NO_FATAL_FAILURE(Open(shape, "GameOver"));
        std::vector<UiRect> rects;
        for (const std::string& path : buttons) {
            rects.push_back(Rect(path));
        }
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                EXPECT_GE(Gap(rects[i], rects[j]), 16.0f)
                    << buttons[i] << " and " << buttons[j] << " at " << Named(shape);
            }
        }
    }
}

// Every line of an achievement's card stays inside the card's stitched inner rule, clear of its rim.
TEST_F(ScreenLayoutTest, AchievementCardTextsStayInsideTheCardsRim) {
    const std::string list = "GameServicesCanvas/AchievementsPanel/";
    for (Shape shape : {Shape{540, 960}, Shape{1080, 1920}, Shape{390, 844}}) {
        ASSERT_NO_FATAL_FAILURE(Open(shape, "MainMenu"));
        SocialPlatformsManager::instance->ShowAchievements();
        StepFrames(2);
        for (int row = 0; row < 5; ++row) {
            const std::string card = list + "Row" + std::to_string(row);
            UiRect rim = Rect(card);
            // A hair more, for the rounding of two ways to the same edge.
            UiRect inside{
                rim.min + glm::vec2(ui::kCardInner.x, ui::kCardInner.y) - 0.01f,
                rim.size -
                    glm::vec2(ui::kCardInner.x + ui::kCardInner.z, ui::kCardInner.y + ui::kCardInner.w) +
                    0.02f};
            for (const char* part : {"/Name", "/Description", "/Date", "/Icon"}) {
                UiRect text = Rect(card + part);
                EXPECT_TRUE(inside.Contains(text.min) && inside.Contains(text.max()))
                    << card << part << " at " << Named(shape) << ": " << text.min.x << "," << text.min.y
                    << " to " << text.max().x << "," << text.max().y << " in " << inside.min.x << ","
                    << inside.min.y << " to " << inside.max().x << "," << inside.max().y;
            }
        }
    }
}

}  // namespace
}  // namespace rr::test
