/*
 * Loads a scene with one keyed pool, three "Stone" and one "Tree", and takes instances out and
 * puts them back. The list kept for an id holds handed-out instances as well as idle ones, so the
 * active flag is what tells them apart. Handing out switches an instance on and detaches it from
 * the pool, and returning reverses both. A request that finds nothing idle appends a new instance
 * to the list, while an unknown id yields null and an error in the log.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/world/MultiObjectPool.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

class MultiObjectPoolTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddScene("Pools", [](Scene& scene) {
            auto& pool = scene.CreateObject("Obstacles").AddComponent<MultiObjectPool>();
            for (const char* id : {"Stone", "Tree"}) {
                // The count hangs on the first letter: "Stone" gets 3 and "Tree" gets 1, the four
                // children counted in the tests. The naming lambda keeps the bare pointer, which
                // stays valid because it points to a string literal.
                pool.pooledObjects.push_back(
                    {[id](GameObject& root) { root.name = std::string(id) + "Clone"; }, id[0] == 'S' ? 3 : 1,
                     id});
            }
        });
        Boot();
        LoadScene("Pools");
        pool = engine().Find("Obstacles")->GetComponent<MultiObjectPool>();
    }

    // Returns the live list, which grows with the pool. An id without an entry throws from at().
    std::vector<GameObject*>& Instances(const std::string& id) { return pool->objectsDictionary.at(id); }

    MultiObjectPool* pool = nullptr;
};

TEST_F(MultiObjectPoolTest, BuildsEachIdsClonesSwitchedOffUnderThePool) {
    struct Case {
        const char* id;
        std::size_t count;
    };
    for (const Case& c : {Case{"Stone", 3}, Case{"Tree", 1}}) {
        ASSERT_EQ(Instances(c.id).size(), c.count) << c.id;
        for (GameObject* instance : Instances(c.id)) {
            EXPECT_EQ(instance->name, std::string(c.id) + "Clone");
            EXPECT_FALSE(instance->activeSelf()) << c.id;
            EXPECT_EQ(instance->parent(), &pool->gameObject()) << c.id;
        }
    }
    EXPECT_EQ(pool->gameObject().Children().size(), 4u);
}

TEST_F(MultiObjectPoolTest, HandsOutTheEarliestMadeIdleInstanceAndTakesItBack) {
    // A copy, so the original order stays at hand whatever the pool does to its own list.
    std::vector<GameObject*> stones = Instances("Stone");
    GameObject* first = pool->GetObjectFromPool("Stone");
    EXPECT_EQ(first, stones[0]);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(pool->GetObjectFromPool("Stone"), stones[1]);

    pool->ReturnObjectToPool(*first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->parent(), &pool->gameObject());
    EXPECT_EQ(Instances("Stone").size(), 3u) << "returning does not touch the list";
    // The third stone is idle too and was never used, yet the first one comes back: the choice
    // follows creation order, not time spent idle.
    EXPECT_EQ(pool->GetObjectFromPool("Stone"), stones[0]);
}

TEST_F(MultiObjectPoolTest, AnInstanceSwitchedOffElsewhereIsIdleWhereItStands) {
    GameObject* stone = pool->GetObjectFromPool("Stone");
    stone->transform().SetPosition({1.5f, 40.0f, 0.0f});
    stone->SetActive(false);
    GameObject* again = pool->GetObjectFromPool("Stone");
    EXPECT_EQ(again, stone);
    EXPECT_TRUE(again->activeSelf());
    // Handing out leaves the position alone, so whoever takes an instance has to place it.
    EXPECT_EQ(again->transform().position(), glm::vec3(1.5f, 40.0f, 0.0f));
}

TEST_F(MultiObjectPoolTest, AnIdWhoseInstancesAreAllInUseGrowsByOne) {
    GameObject* tree = pool->GetObjectFromPool("Tree");
    GameObject* second = pool->GetObjectFromPool("Tree");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, tree);
    EXPECT_EQ(second->name, "TreeClone");
    EXPECT_TRUE(second->activeSelf());
    ASSERT_EQ(Instances("Tree").size(), 2u);
    EXPECT_EQ(Instances("Tree")[1], second);

    pool->ReturnObjectToPool(*second);
    // The first tree is still in use, so the search passes over it and reaches the second.
    EXPECT_EQ(pool->GetObjectFromPool("Tree"), second);
    EXPECT_EQ(Instances("Tree").size(), 2u) << "the grown instance stays and is reused";
}

TEST_F(MultiObjectPoolTest, AnUnknownIdIsLoggedAndCreatesNothing) {
    EXPECT_EQ(pool->GetObjectFromPool("Crocodile"), nullptr);
    EXPECT_EQ(pool->gameObject().Children().size(), 4u);
    // The failed lookup must not leave an empty entry behind, as operator[] on a map would.
    EXPECT_FALSE(pool->objectsDictionary.contains("Crocodile"));
    int errors = 0;
    for (const auto& line : TraceEvents("log")) {
        errors += line["text"] == "MultiObjectPool \"Obstacles\": no pool id \"Crocodile\"" ? 1 : 0;
    }
    EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace rr::test
