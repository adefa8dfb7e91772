/*
 * Packs rectangles by trying several row widths and keeping the best result. Pack checks the
 * sizes, sorts indexes by height and derives the candidate widths; PackRows lays everything out
 * once for a given width and returns the area used. PackRows depends on what Pack has established:
 * at least one rectangle, tallest first, none wider than the row or larger than an atlas.
 */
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
        // Padding is counted once per rectangle, so the square estimated from this area leaves
        // room for the gaps.
        area += static_cast<double>(s.width + padding) * (s.height + padding);
        widest = std::max(widest, s.width);
    }
    // No rectangles means success with no atlases; PackRows needs at least one, as it ends by
    // trimming the last atlas.
    if (sizes.empty()) {
        return true;
    }
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Indexes are sorted rather than the sizes, so placements can still be written in the caller's
    // order. The stable sort keeps equal heights in input order, which makes the layout
    // repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return sizes[a].height > sizes[b].height; });

    // Rows about as wide as a square holding everything keep atlases compact in both directions, but
    // a few large frames can leave a hole (three in a two-by-two square): every row width that ends
    // just after one of the tallest is tried too, and the fewest atlases of the least area win. A
    // texture takes its whole rectangle in memory, holes included.
    std::vector<int> widths{std::clamp(static_cast<int>(std::ceil(std::sqrt(area))), widest, maxSide)};
    // Width of a single row holding the tallest rectangles so far, with gaps between them: three
    // 100 wide with padding 2 give 100, 202 and 304.
    int row = 0;
    for (std::size_t i : order) {
        row += (row == 0 ? 0 : padding) + sizes[i].width;
        if (row > maxSide) {
            break;
        }
        // The tallest may be narrow, so a candidate is never less than the widest rectangle, which
        // must fit on a row by itself.
        widths.push_back(std::max(row, widest));
    }
    double bestArea = 0.0;
    std::vector<Placement> tried;
    std::vector<Size> triedAtlases;
    for (int width : widths) {
        double used = PackRows(sizes, order, width, tried, triedAtlases);
        // An empty result means nothing has been kept yet. The area comparison is strict, so on a
        // tie the earlier width stays.
        if (atlases.empty() || triedAtlases.size() < atlases.size() ||
            (triedAtlases.size() == atlases.size() && used < bestArea)) {
            placements = tried;
            atlases = triedAtlases;
            bestArea = used;
        }
    }
    return true;
}

double ShelfPacker::PackRows(const std::vector<Size>& sizes, const std::vector<std::size_t>& order,
                             int rowWidth, std::vector<Placement>& placements,
                             std::vector<Size>& atlases) const {
    placements.assign(sizes.size(), {});
    atlases.clear();
    Size used;
    int shelfY = 0;
    int shelfHeight = 0;
    int cursorX = 0;
    for (std::size_t i : order) {
        const Size& s = sizes[i];
        int x = cursorX == 0 ? 0 : cursorX + padding;
        // With row width 202 and padding 2, three 100x100 rectangles land at x 0 and 102, then the
        // third would end at 304 and so opens a shelf at y 102. The atlas is trimmed to 202x202.
        if (x + s.width > rowWidth) {
            shelfY += shelfHeight + padding;
            shelfHeight = 0;
            x = 0;
        }
        // Heights never increase along the order, so after the first rectangle this can only
        // happen to one that has just opened a shelf; a started shelf is never split between
        // atlases.
        if (atlases.empty() || shelfY + s.height > maxSide) {
            // The finished atlas gets its trimmed size before the running extent is reset for the
            // next one.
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
    // The loop records an atlas's size only when the next one opens, so the last is recorded here.
    atlases.back() = used;
    double total = 0.0;
    for (const Size& a : atlases) {
        total += static_cast<double>(a.width) * a.height;
    }
    return total;
}

}  // namespace rr
