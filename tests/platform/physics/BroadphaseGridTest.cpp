/*
 * Checks BroadphaseGrid by its answers alone, with a plain comparison of bounds as the reference.
 * Random boxes in several layouts are built into a grid and queried; for each query a helper
 * counts the visits per id and compares them with Touch. A query may offer boxes that do not touch
 * it, but it must not miss one that does or offer one twice. The last two tests cover infinite and
 * NaN bounds, and building the same grid again.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/BroadphaseGrid.h"

namespace rr::test {
namespace {

bool Touch(const BroadphaseGrid::Item& item, glm::vec2 min, glm::vec2 max) {
    // Shared edges count: a box that ends at x = 1 touches one that starts at x = 1.
    return item.min.x <= max.x && min.x <= item.max.x && item.min.y <= max.y && min.y <= item.max.y;
}

// Every box whose bounds touch the query's is visited, and none twice.
void ExpectFindsEveryTouchingBox(const BroadphaseGrid& grid, const std::vector<BroadphaseGrid::Item>& items,
                                 glm::vec2 min, glm::vec2 max) {
    // Indexed by id, so the ids must run from 0 to items.size() - 1.
    std::vector<int> visits(items.size(), 0);
    grid.Query(min, max, [&](std::uint32_t id) { ++visits[id]; });
    for (const BroadphaseGrid::Item& item : items) {
        SCOPED_TRACE("box " + std::to_string(item.id));
        // This holds for boxes that do not touch as well: a box lying in several cells may still
        // be offered only once.
        EXPECT_LE(visits[item.id], 1);
        if (Touch(item, min, max)) {
            EXPECT_EQ(visits[item.id], 1);
        }
    }
}

TEST(BroadphaseGridTest, QueriesFindEveryTouchingBoxOnceWhateverTheLayout) {
    struct Layout {
        const char* name;
        float width;
        float height;
        float smallest;
        float largest;
    };
    const Layout layouts[] = {
        {"stream", 3.0f, 200.0f, 0.2f, 1.0f},
        {"wide field", 300.0f, 4.0f, 0.2f, 1.0f},
        {"sparse specks", 1e5f, 1e5f, 0.0f, 0.01f},  // the cell count is capped
        {"mixed sizes", 50.0f, 50.0f, 0.0f, 40.0f},  // some too large for the cells
    };
    // The seed is fixed, so a failing layout comes back the same on the next run.
    std::mt19937 random(7);
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        std::uniform_real_distribution<float> x(0.0f, layout.width);
        std::uniform_real_distribution<float> y(0.0f, layout.height);
        std::uniform_real_distribution<float> size(layout.smallest, layout.largest);
        std::vector<BroadphaseGrid::Item> items;
        for (std::uint32_t i = 0; i < 400; ++i) {
            glm::vec2 at(x(random), y(random));
            items.push_back({at, at + glm::vec2(size(random), size(random)), i});
        }
        // Cells in memory by rows or by columns: the same boxes either way.
        for (int along : {1, 0}) {
            SCOPED_TRACE(along == 1 ? "by rows" : "by columns");
            BroadphaseGrid grid;
            // The generator runs on between the two passes, so each pass gets its own queries and
            // is judged by Touch, not by the other pass.
            grid.Build(items, along);
            for (int q = 0; q < 200; ++q) {
                glm::vec2 at(x(random), y(random));
                ExpectFindsEveryTouchingBox(grid, items, at, at + glm::vec2(size(random), size(random)));
            }
            // Exactly on another box's edge, and far outside everything.
            ExpectFindsEveryTouchingBox(grid, items, items[3].max, items[3].max + glm::vec2(0.5f));
            ExpectFindsEveryTouchingBox(grid, items, glm::vec2(-1e9f), glm::vec2(-1e9f + 1.0f));
        }
    }
}

TEST(BroadphaseGridTest, BoundsThatAreNotFiniteAreAlwaysOfferedAndNeverBreakTheGrid) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<BroadphaseGrid::Item> items = {
        {{0.0f, 0.0f}, {1.0f, 1.0f}, 0},
        {{-inf, -inf}, {inf, inf}, 1},
        {{nan, 0.0f}, {nan, 1.0f}, 2},
        {{5.0f, 5.0f}, {6.0f, 6.0f}, 3},
    };
    BroadphaseGrid grid;
    grid.Build(items);
    std::vector<std::uint32_t> seen;
    grid.Query({0.5f, 0.5f}, {0.7f, 0.7f}, [&](std::uint32_t id) { seen.push_back(id); });
    // The order of visits is left open, so the ids are sorted before comparing. Box 2 is expected
    // because of its NaN bounds, while box 3 starts at 5 and is out of reach.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{0, 1, 2}));

    // A query without end is offered every box; the caller's exact test decides.
    seen.clear();
    grid.Query({-inf, -inf}, {inf, inf}, [&](std::uint32_t id) { seen.push_back(id); });
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{0, 1, 2, 3}));
}

TEST(BroadphaseGridTest, BuildingAgainForgetsTheBoxesOfBefore) {
    BroadphaseGrid grid;
    grid.Build({{{0.0f, 0.0f}, {1.0f, 1.0f}, 0}, {{2.0f, 0.0f}, {3.0f, 1.0f}, 1}});
    grid.Build({{{10.0f, 10.0f}, {11.0f, 11.0f}, 0}});
    int visits = 0;
    // Covers both boxes of the first build but not the one of the second, so any visit would come
    // from a leftover.
    grid.Query({0.0f, 0.0f}, {3.0f, 1.0f}, [&](std::uint32_t) { ++visits; });
    EXPECT_EQ(visits, 0);
    grid.Build({});
    grid.Query({-1e9f, -1e9f}, {1e9f, 1e9f}, [&](std::uint32_t) { ++visits; });
    EXPECT_EQ(visits, 0);
}

}  // namespace
}  // namespace rr::test
