#pragma once
// A uniform grid over boxes that stay put from step to step (the colliders without a body), built
// again only when one of them changes. A query visits, each once, every gridded box whose bounds
// touch the query's (edges included), and every box kept aside (those too large for the cells, and
// those with bounds that are not finite); the caller tests the exact overlap. Cells lie in memory one
// line of them after another along the axis it is built with, so that queries made in order along that
// axis walk the memory in order.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace rr {

class BroadphaseGrid {
public:
    struct Item {
        glm::vec2 min;
        glm::vec2 max;
        std::uint32_t id;
    };

    // `along`: the axis (0: x, 1: y) along which queries mostly come in order; the cells are laid
    // out in memory in that order first.
    void Build(const std::vector<Item>& items, int along = 1);

    template <typename Visit>
    void Query(glm::vec2 min, glm::vec2 max, Visit&& visit) const {
        for (std::uint32_t id : aside) {
            visit(id);
        }
        if (columns == 0) {
            return;
        }
        if (!Finite(min) || !Finite(max)) {
            for (std::uint32_t id : gridded) {
                visit(id);  // the caller's bounds test sorts out what a box without end touches
            }
            return;
        }
        int x0 = Column(min.x);
        int x1 = Column(max.x);
        int y0 = Row(min.y);
        int y1 = Row(max.y);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                std::size_t cell = Index(x, y);
                for (std::uint32_t k = cellStart[cell]; k < cellStart[cell + 1]; ++k) {
                    const Entry& entry = entries[k];
                    // A box in several of the cells is visited in the first one both share.
                    if (entry.min.x <= max.x && min.x <= entry.max.x && entry.min.y <= max.y &&
                        min.y <= entry.max.y && std::max(entry.column, x0) == x &&
                        std::max(entry.row, y0) == y) {
                        visit(entry.id);
                    }
                }
            }
        }
    }

private:
    struct Entry {
        glm::vec2 min;
        glm::vec2 max;
        std::uint32_t id;
        int column;  // the box's first cell
        int row;
    };

    static bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
    int Column(float x) const { return Cell(x, origin.x, columns); }
    int Row(float y) const { return Cell(y, origin.y, rows); }
    // Monotonic in `v`, so boxes whose bounds touch always share a cell.
    int Cell(float v, float start, int count) const {
        float at = std::floor((v - start) * inverseCell);
        if (!(at > 0.0f)) {
            return 0;
        }
        float last = static_cast<float>(count - 1);
        return at >= last ? count - 1 : static_cast<int>(at);
    }
    std::size_t Index(int x, int y) const {
        return byRows ? static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) +
                            static_cast<std::size_t>(x)
                      : static_cast<std::size_t>(x) * static_cast<std::size_t>(rows) +
                            static_cast<std::size_t>(y);
    }

    glm::vec2 origin{0.0f};
    float inverseCell = 1.0f;
    int columns = 0;
    int rows = 0;
    bool byRows = true;
    std::vector<std::uint32_t> cellStart;
    std::vector<Entry> entries;
    std::vector<std::uint32_t> gridded;
    std::vector<std::uint32_t> aside;
    std::vector<std::uint32_t> cursor;
    std::vector<float> scratch;
};

}  // namespace rr
