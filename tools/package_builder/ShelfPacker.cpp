#include "tools/package_builder/ShelfPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace rr {

bool ShelfPacker::Pack(const std::vector<Size>& sizes, std::vector<Placement>& placements,
                       std::vector<Size>& atlases, std::string& error) const {
    placements.assign(sizes.size(), {});
    atlases.clear();
    double area = 0.0;
    int widest = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const Size& s = sizes[i];
        if (s.width <= 0 || s.height <= 0 || s.width > maxSide || s.height > maxSide) {
            error = "rectangle " + std::to_string(i) + " (" + std::to_string(s.width) + "x" +
                    std::to_string(s.height) + ") does not fit an atlas of at most " +
                    std::to_string(maxSide) + " pixels a side";
            return false;
        }
        area += static_cast<double>(s.width + padding) * (s.height + padding);
        widest = std::max(widest, s.width);
    }
    if (sizes.empty()) {
        return true;
    }
    // Rows about as wide as a square holding everything keep atlases compact in both directions.
    int rowWidth = std::clamp(static_cast<int>(std::ceil(std::sqrt(area))), widest, maxSide);

    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return sizes[a].height > sizes[b].height; });

    Size used;
    int shelfY = 0;
    int shelfHeight = 0;
    int cursorX = 0;
    for (std::size_t i : order) {
        const Size& s = sizes[i];
        int x = cursorX == 0 ? 0 : cursorX + padding;
        if (x + s.width > rowWidth) {
            shelfY += shelfHeight + padding;
            shelfHeight = 0;
            x = 0;
        }
        if (atlases.empty() || shelfY + s.height > maxSide) {
            if (!atlases.empty()) {
                atlases.back() = used;
            }
            atlases.push_back({});
            used = {};
            shelfY = 0;
            shelfHeight = 0;
            x = 0;
        }
        placements[i] = {atlases.size() - 1, x, shelfY};
        cursorX = x + s.width;
        shelfHeight = std::max(shelfHeight, s.height);
        used.width = std::max(used.width, cursorX);
        used.height = std::max(used.height, shelfY + s.height);
    }
    atlases.back() = used;
    return true;
}

}  // namespace rr
