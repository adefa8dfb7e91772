// What a headless run hands a backend to draw: the draw list of the real run scene.
#include <gtest/gtest.h>

#include "content/scenes/GameScenes.h"
#include "game/progress/GameDataController.h"
#include "game/run/PlayerMovement.h"
#include "platform/render/DrawList.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

class RunDrawListTest : public GameFixture {
protected:
    // The whole game, packages and all, from the splash into a run that the bot plays, past the
    // first row of obstacles.
    void StartRun(int width = 0, int height = 0, const std::string& scene = "Game") {
        Boot(4, [&](EngineConfig& config) {
            config.autoplay = true;
            config.sceneAfterSplash = scene;
            if (width > 0) {
                config.screen.width = width;
                config.screen.height = height;
            }
        });
        GameScenes::Register(engine());
        LoadScene("Splash");
        for (int i = 0; i < 900 && engine().scenes.ActiveSceneName() != scene; ++i) {
            StepFrames(1);
        }
        ASSERT_EQ(engine().scenes.ActiveSceneName(), scene);
        StepSeconds(4.0);  // the first row is laid at 3 s
    }
    // A sprite of the list drawn where this object's renderer stands.
    static bool Drawn(const DrawList& list, const GameObject& object) {
        glm::vec3 at = object.transform().position();
        for (const SpriteDrawItem& item : list.sprites) {
            if (glm::distance(item.position, glm::vec2(at)) < 1e-3f) {
                return true;
            }
        }
        return false;
    }
    // Every active object below `root` with a sprite that has a frame.
    static void CollectSprites(GameObject& root, std::vector<GameObject*>& out) {
        if (!root.activeInHierarchy()) {
            return;
        }
        if (auto* sprite = root.GetComponent<SpriteRenderer>(); sprite != nullptr && sprite->frame) {
            out.push_back(&root);
        }
        for (const auto& child : root.Children()) {
            CollectSprites(*child, out);
        }
    }
};

TEST_F(RunDrawListTest, TheListHoldsThePlayerTheObstaclesAndTheInterfaceTexts) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    auto* movement = engine().Find("Player")->GetComponent<PlayerMovement>();
    const DrawList& list = engine().render.Build(engine());
    EXPECT_EQ(list.screenWidth, engine().screen.width);
    EXPECT_FLOAT_EQ(list.orthographicSize, 5.0f);

    std::vector<GameObject*> player;
    CollectSprites(movement->gameObject(), player);
    ASSERT_FALSE(player.empty()) << "the character has a sprite";
    for (GameObject* part : player) {
        EXPECT_TRUE(Drawn(list, *part)) << part->name << " of the player";
    }
    GameObject* obstacle = engine().FindWithTag("Obstacle");
    ASSERT_NE(obstacle, nullptr) << "a row was laid";
    std::vector<GameObject*> parts;
    CollectSprites(*obstacle, parts);
    ASSERT_FALSE(parts.empty());
    for (GameObject* part : parts) {
        EXPECT_TRUE(Drawn(list, *part)) << part->name << " of " << obstacle->name;
    }
    // Back to front: the sorting layers never go down along the list.
    for (std::size_t i = 1; i < list.sprites.size(); ++i) {
        EXPECT_LE(list.sprites[i - 1].layer, list.sprites[i].layer) << i;
    }
    bool elixirShown = false;
    for (const UiDrawItem& item : list.ui) {
        elixirShown =
            elixirShown || (item.kind == UiDrawItem::Kind::Text && item.text != nullptr && *item.text == "0");
    }
    EXPECT_TRUE(elixirShown) << "the run's elixir counter is drawn";
}

// High contrast rims what the player must read on the water; reduced motion holds the revive's
// see-through look steady. Both take effect in the middle of a run.
TEST_F(RunDrawListTest, HighContrastRimsObstaclesAndReducedMotionStopsTheReviveBlinking) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    auto rims = [](const DrawList& list) {
        int count = 0;
        for (std::size_t i = 0; i < list.sprites.size(); ++i) {
            if (list.sprites[i].rim) {
                ++count;
                // Dark, and just before a sprite of the same frame that is not a rim.
                EXPECT_LT(list.sprites[i].color.r + list.sprites[i].color.g + list.sprites[i].color.b, 0.3f);
                std::size_t j = i;
                while (j < list.sprites.size() && list.sprites[j].rim) {
                    ++j;
                }
                EXPECT_LT(j, list.sprites.size());
                if (j < list.sprites.size()) {
                    EXPECT_EQ(list.sprites[j].frame, list.sprites[i].frame);
                }
            }
        }
        return count;
    };
    EXPECT_EQ(rims(engine().render.Build(engine())), 0) << "none by default";
    GameDataController::instance->SetHighContrastStatus(true);
    GameObject* obstacle = engine().FindWithTag("Obstacle");
    ASSERT_NE(obstacle, nullptr);
    const DrawList& contrast = engine().render.Build(engine());
    EXPECT_GE(rims(contrast), 4) << "four rim copies at least for the row on screen";
    std::vector<GameObject*> parts;
    CollectSprites(*obstacle, parts);
    int rimmedParts = 0;
    for (GameObject* part : parts) {
        glm::vec2 at(part->transform().position());
        for (const SpriteDrawItem& item : contrast.sprites) {
            rimmedParts += item.rim && glm::distance(item.position, at) < 0.1f ? 1 : 0;
        }
    }
    EXPECT_GE(rimmedParts, 4) << obstacle->name << " is rimmed";
    GameDataController::instance->SetHighContrastStatus(false);
    EXPECT_EQ(rims(engine().render.Build(engine())), 0);

    // The revive's safe time: blinking between 0.4 and 1, or one steady alpha with reduced motion.
    auto* movement = engine().Find("Player")->GetComponent<PlayerMovement>();
    auto alphas = [&](bool reduced) {
        GameDataController::instance->SetReducedMotionStatus(reduced);
        movement->FlashPlayer(1.5f);
        float low = 1.0f, high = 0.0f;
        for (int frame = 0; frame < 60; ++frame) {
            StepFrames(1);
            const DrawList& list = engine().render.Build(engine());
            for (const SpriteDrawItem& item : list.sprites) {
                if (item.layer == SortingLayers::Index("Player") && item.color.a < 1.0f &&
                    item.frame != nullptr && item.frame->name.find("Swim") != std::string::npos) {
                    low = std::min(low, item.color.a);
                    high = std::max(high, item.color.a);
                }
            }
        }
        StepSeconds(1.0);  // the safe time runs out
        return std::pair(low, high);
    };
    auto [blinkLow, blinkHigh] = alphas(false);
    EXPECT_LT(blinkLow, 0.5f);
    EXPECT_GT(blinkHigh - blinkLow, 0.3f) << "it blinks";
    auto [steadyLow, steadyHigh] = alphas(true);
    EXPECT_FLOAT_EQ(steadyLow, steadyHigh) << "one steady look";
    EXPECT_LT(steadyHigh, 0.8f) << "still see-through, so the safe time shows";
}

// The stream's art spans the view from bank to bank on every portrait shape, the phones taller than
// 9:16 included, in the run and behind the menu.
TEST_F(RunDrawListTest, TheStreamSpansTheViewOnEveryPortraitShape) {
    struct Shape {
        int width;
        int height;
    };
    for (const char* scene : {"Game", "MainMenu"}) {
        for (Shape shape : {Shape{1080, 1920}, Shape{1080, 2340}, Shape{1080, 2400}, Shape{1170, 2532},
                            Shape{390, 844}, Shape{1200, 1920}}) {
            ASSERT_NO_FATAL_FAILURE(StartRun(shape.width, shape.height, scene));
            float viewWidth =
                2.0f * 5.0f * static_cast<float>(shape.width) / static_cast<float>(shape.height);
            int streams = 0;
            for (const char* path : {"Main Camera/BgStreamA", "Main Camera/BgStreamB", "BgStream"}) {
                GameObject* stream = engine().Find(path);
                if (stream == nullptr || !stream->activeInHierarchy()) {
                    continue;
                }
                auto* sprite = stream->GetComponent<SpriteRenderer>();
                ASSERT_TRUE(sprite != nullptr && sprite->frame) << path;
                float drawn = sprite->frame->WorldSize().x * stream->transform().lossyScale().x;
                EXPECT_NEAR(drawn, viewWidth, 0.01f)
                    << scene << " " << path << " at " << shape.width << "x" << shape.height;
                ++streams;
            }
            EXPECT_GT(streams, 0) << scene;
        }
    }
}

}  // namespace
}  // namespace rr::test
