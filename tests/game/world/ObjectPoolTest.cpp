/*
 * Builds a scene with a single unkeyed pool of a chosen size and template list, then checks the
 * order in which instances come and go. Idle instances wait in m_Pool as a queue: requests take
 * from the front and returns join the back. A handed-out instance leaves the queue and the pool's
 * children, so the pool knows it again only after ReturnObjectToPool. With the queue empty, a
 * request clones a random template, or logs an error and gives null if there is none.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/world/ObjectPool.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

Template Named(std::string name) {
    return [name](GameObject& root) { root.name = name; };
}

class ObjectPoolTest : public GameFixture {
protected:
    // A scene holding one pool, filled in before it comes alive (its creation builds the instances).
    ObjectPool& StartWithPool(std::int32_t count, std::vector<Template> templates) {
        // The scene builder captures count and templates by value because it is stored here and
        // used later, when the scene loads.
        AddScene("Pools", [count, templates](Scene& scene) {
            auto& pool = scene.CreateObject("Pool").AddComponent<ObjectPool>();
            pool.m_NumberInPool = count;
            pool.m_Templates = templates;
        });
        Boot();
        LoadScene("Pools");
        // The member is set as well as returned: ExpectIdle compares against it, while the tests
        // work through a local reference of the same name.
        pool = engine().Find("Pool")->GetComponent<ObjectPool>();
        return *pool;
    }

    // Idle: switched off and parked under the pool. Handed out: on, at the scene's top level.
    void ExpectIdle(GameObject* instance) const {
        // A failed ASSERT leaves just this helper, which spares the lines below a null pointer;
        // the calling test carries on.
        ASSERT_NE(instance, nullptr);
        EXPECT_FALSE(instance->activeSelf());
        EXPECT_EQ(instance->parent(), &pool->gameObject());
    }
    static void ExpectHandedOut(GameObject* instance) {
        ASSERT_NE(instance, nullptr);
        EXPECT_TRUE(instance->activeSelf());
        EXPECT_EQ(instance->parent(), nullptr);
    }

    ObjectPool* pool = nullptr;
};

TEST_F(ObjectPoolTest, AnEmptyPoolMakesItsFirstInstanceOnRequestAndReusesItOnceReturned) {
    ObjectPool& pool = StartWithPool(0, {Named("Collectable")});
    EXPECT_TRUE(pool.gameObject().Children().empty());

    GameObject* first = pool.GetObjectFromPool();
    ExpectHandedOut(first);
    EXPECT_EQ(first->name, "Collectable");
    EXPECT_TRUE(pool.m_Pool.empty()) << "a handed-out instance is no longer known to the pool";

    pool.ReturnObjectToPool(*first);
    ExpectIdle(first);
    EXPECT_EQ(pool.GetObjectFromPool(), first);
    // The one instance is out again and detached, so any child found here would be an extra clone.
    EXPECT_EQ(pool.gameObject().Children().size(), 0u) << "nothing more was made";
}

TEST_F(ObjectPoolTest, HandsOutTheInstanceReturnedLongestAgo) {
    ObjectPool& pool = StartWithPool(3, {Named("Shield")});
    ASSERT_EQ(pool.m_Pool.size(), 3u);
    for (GameObject* instance : pool.m_Pool) {
        ExpectIdle(instance);
    }
    GameObject* a = pool.GetObjectFromPool();
    GameObject* b = pool.GetObjectFromPool();
    GameObject* c = pool.GetObjectFromPool();
    ASSERT_TRUE(a != b && b != c && a != c);

    // Returned in an order unlike the one they were taken in, so a pool that went by creation
    // order would give a, b, c below and fail.
    for (GameObject* instance : {c, a, b}) {
        pool.ReturnObjectToPool(*instance);
    }
    for (GameObject* expected : {c, a, b}) {
        GameObject* got = pool.GetObjectFromPool();
        ExpectHandedOut(got);
        EXPECT_EQ(got, expected);
    }
    GameObject* grown = pool.GetObjectFromPool();
    ExpectHandedOut(grown);
    EXPECT_TRUE(grown != a && grown != b && grown != c) << "none idle: one more is made";
}

TEST_F(ObjectPoolTest, EachInstanceIsMadeFromATemplateDrawnAtRandom) {
    // With 24 even draws from three templates, the chance that one is missing is about 3 x
    // (2/3)^24, or 0.02 percent.
    ObjectPool& pool = StartWithPool(24, {Named("FishA"), Named("FishB"), Named("FishC")});
    std::set<std::string> made;
    for (GameObject* instance : pool.m_Pool) {
        made.insert(instance->name);
    }
    EXPECT_EQ(made, (std::set<std::string>{"FishA", "FishB", "FishC"}));
}

TEST_F(ObjectPoolTest, APoolWithoutTemplatesSaysSoAndHandsOutNothing) {
    ObjectPool& pool = StartWithPool(2, {});
    EXPECT_EQ(pool.GetObjectFromPool(), nullptr);
    EXPECT_TRUE(pool.gameObject().Children().empty());
    int errors = 0;
    for (const auto& line : TraceEvents("log")) {
        errors += line["text"] == "ObjectPool \"Pool\": no template to clone" ? 1 : 0;
    }
    // The initial fill and the request can both report the missing template, so the exact number
    // is left open.
    EXPECT_GE(errors, 1);
}

}  // namespace
}  // namespace rr::test
