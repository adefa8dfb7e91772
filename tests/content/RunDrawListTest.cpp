// What a headless run hands a backend to draw: the draw list of the real run scene.
#include <gtest/gtest.h>

#include "content/scenes/GameScenes.h"
#include "game/run/PlayerMovement.h"
#include "platform/render/DrawList.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

class RunDrawListTest : public GameFixture {
protected:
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
    // The whole game, packages and all, from the splash into a run that the bot plays.
    Boot(4, [](EngineConfig& config) {
        config.autoplay = true;
        config.sceneAfterSplash = "Game";
    });
    GameScenes::Register(engine());
    LoadScene("Splash");
    for (int i = 0; i < 900 && engine().scenes.ActiveSceneName() != "Game"; ++i) {
        StepFrames(1);
    }
    ASSERT_EQ(engine().scenes.ActiveSceneName(), "Game");
    StepSeconds(4.0);  // the first row is laid at 3 s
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

}  // namespace
}  // namespace rr::test
