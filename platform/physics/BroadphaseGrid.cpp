/*
 * Sorts boxes into a uniform grid whose cell size is derived from the boxes themselves. Build
 * first measures the finite boxes, then picks a cell size, and finally counts and fills the
 * entries of all cells in one array. Boxes that don't suit the grid go to the aside list, which
 * Query visits every time.
 */
#include "platform/physics/BroadphaseGrid.h"

#include <algorithm>

namespace rr {

namespace {

// A box over more cells than this is checked by every query instead.
constexpr int kMostCells = 16;

}  // namespace

void BroadphaseGrid::Build(const std::vector<Item>& items, int along) {
    byRows = along != 0;
    columns = 0;
    rows = 0;
    entries.clear();
    gridded.clear();
    aside.clear();
    scratch.clear();
    glm::vec2 low(0.0f);
    glm::vec2 high(0.0f);
    for (const Item& item : items) {
        if (!Finite(item.min) || !Finite(item.max)) {
            aside.push_back(item.id);
            continue;
        }
        // The first finite box sets the bounds, so the zero starting values never stretch them.
        low = gridded.empty() ? item.min : glm::min(low, item.min);
        high = gridded.empty() ? item.max : glm::max(high, item.max);
        gridded.push_back(item.id);
        glm::vec2 extent = item.max - item.min;
        scratch.push_back(std::max(extent.x, extent.y));
    }
    if (gridded.empty()) {
        return;
    }
    // Cells about as large as a typical box, and no smaller than the boxes' mean spacing.
    auto middle = scratch.begin() + static_cast<std::ptrdiff_t>(scratch.size() / 2);
    std::nth_element(scratch.begin(), middle, scratch.end());
    glm::vec2 span = high - low;
    // The floor keeps the area above zero when the boxes lie on one line. For 100 unit boxes over
    // a 100 by 100 span, the spacing is sqrt(10000 / 100) = 10, which beats the median side of 1.
    double area = std::max(static_cast<double>(span.x), 1e-6) * std::max(static_cast<double>(span.y), 1e-6);
    double cell =
        std::max(static_cast<double>(*middle), std::sqrt(area / static_cast<double>(gridded.size())));
    if (!std::isfinite(cell) || cell <= 0.0) {
        cell = 1.0;
    }
    double mostCells = 4.0 * static_cast<double>(gridded.size()) + 64.0;
    double across = 0.0;
    double down = 0.0;
    // Doubling caps memory for thin layouts: two points 1000 apart on a horizontal line start near
    // 44,700 columns against a limit of 72, and end at 44.
    for (;;) {
        across = std::floor(static_cast<double>(span.x) / cell) + 1.0;
        down = std::floor(static_cast<double>(span.y) / cell) + 1.0;
        if (across * down <= mostCells) {
            break;
        }
        cell *= 2.0;
    }
    origin = low;
    inverseCell = static_cast<float>(1.0 / cell);
    columns = static_cast<int>(across);
    rows = static_cast<int>(down);

    // Counted first, then filled: one array holds every cell's entries.
    std::size_t cellCount = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    cellStart.assign(cellCount + 1, 0);
    // Refilled below without the boxes that turn out too large, so no id is in both lists.
    gridded.clear();
    for (int pass = 0; pass < 2; ++pass) {
        for (const Item& item : items) {
            if (!Finite(item.min) || !Finite(item.max)) {
                continue;
            }
            int x0 = Column(item.min.x);
            int x1 = Column(item.max.x);
            int y0 = Row(item.min.y);
            int y1 = Row(item.max.y);
            if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMostCells) {
                if (pass == 0) {
                    aside.push_back(item.id);
                }
                continue;
            }
            if (pass == 0) {
                gridded.push_back(item.id);
            }
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    std::size_t at = Index(x, y);
                    if (pass == 0) {
                        // Counts sit one slot late so that the running sum yields start offsets:
                        // counts 2, 0, 3 become 0, 2, 2, 5, and the third cell owns entries 2 to
                        // 4.
                        ++cellStart[at + 1];
                    } else {
                        // The first column and row are stored so that Query can report a box
                        // spanning several cells just once.
                        entries[cursor[at]++] = {item.min, item.max, item.id, x0, y0};
                    }
                }
            }
        }
        if (pass == 0) {
            for (std::size_t c = 0; c < cellCount; ++c) {
                cellStart[c + 1] += cellStart[c];
            }
            entries.resize(cellStart[cellCount]);
            // A copy, because filling advances these positions while cellStart must keep the
            // offsets for Query.
            cursor.assign(cellStart.begin(), cellStart.end() - 1);
        }
    }
}

}  // namespace rr
