#pragma once
// Places rectangles into as few atlases as a shelf packer manages: tallest first, left to right on
// shelves as tall as their first rectangle, a new shelf below when a row is full and a new atlas when
// the next shelf would not fit. Atlases are trimmed to what they use, any size up to the limit; of the
// row widths tried, the one giving the fewest atlases of the least area is kept.

#include <cstdint>
#include <string>
#include <vector>

namespace rr {

class ShelfPacker {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };
    struct Placement {
        std::size_t atlas = 0;
        int x = 0;  // top left, pixels from the atlas's top left
        int y = 0;
    };

    ShelfPacker(int padding, int maxSide) : padding(padding), maxSide(maxSide) {}

    // One placement per size, in the same order; false when a rectangle is larger than an atlas.
    bool Pack(const std::vector<Size>& sizes, std::vector<Placement>& placements, std::vector<Size>& atlases,
              std::string& error) const;

private:
    // One packing with shelves `rowWidth` wide, rectangles in `order`; the atlases' total area.
    double PackRows(const std::vector<Size>& sizes, const std::vector<std::size_t>& order, int rowWidth,
                    std::vector<Placement>& placements, std::vector<Size>& atlases) const;

    int padding;
    int maxSide;
};

}  // namespace rr
