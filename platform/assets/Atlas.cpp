#include "platform/assets/Atlas.h"

#include <zlib.h>

namespace rr {

const std::uint8_t* Atlas::Pixels(std::vector<std::uint8_t>& scratch, std::string& error) const {
    const std::size_t size = static_cast<std::size_t>(width) * height * 4;
    if (size == 0) {
        error = "atlas \"" + name + "\" has no pixels";
        return nullptr;
    }
    if (HoldsPixels()) {
        if (rgba.size() != size) {
            error = "atlas \"" + name + "\" has a bad size";
            return nullptr;
        }
        return rgba.data();
    }
    scratch.resize(size);
    uLongf outSize = static_cast<uLongf>(size);
    if (packed.empty() ||
        uncompress(scratch.data(), &outSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        outSize != size) {
        error = "atlas \"" + name + "\" pixels are damaged";
        return nullptr;
    }
    return scratch.data();
}

}  // namespace rr
