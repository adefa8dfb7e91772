/*
 * Checks the bounds and the repeatability of Random with fixed seeds, so a run draws the same
 * numbers each time.
 */
#include <set>

#include <gtest/gtest.h>

#include "platform/engine/Random.h"

namespace rr {
namespace {

TEST(RandomTest, IntegerRangeNeverReachesItsUpperBound) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        seen.insert(random.Range(0, 3));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(random.Range(5, 5), 5);
    for (int i = 0; i < 200; ++i) {
        // With the arguments reversed, the first is still included and the second still left out:
        // Range(3, 0) gives 1, 2 or 3.
        int mirrored = random.Range(3, 0);
        EXPECT_TRUE(mirrored >= 1 && mirrored <= 3) << mirrored;
    }
    EXPECT_EQ(random.Range(INT32_MIN, INT32_MIN + 1), INT32_MIN);
}

TEST(RandomTest, FloatRangeIncludesBothBounds) {
    Random random(11);
    // Both start at the opposite end, so the first draws replace them.
    float low = 1, high = 0;
    for (int i = 0; i < 200000; ++i) {
        float v = random.Range(-1.0f, 1.0f);
        ASSERT_TRUE(v >= -1.0f && v <= 1.0f) << v;
        low = std::min(low, random.Value());
        high = std::max(high, random.Value());
    }
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    EXPECT_LT(low, 1e-3f);
    EXPECT_GT(high, 1.0f - 1e-3f);
}

TEST(RandomTest, SameSeedSameDraws) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        // c draws on every pass, which keeps all three generators at the same position.
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace rr
