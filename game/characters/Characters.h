#pragma once

namespace rr {

// The roster's size: every per-character list has exactly this many entries, in index order.
struct Characters {
    static constexpr int numberOfCharacters = 13;
};

}  // namespace rr
