#pragma once
// Sums of elixir saturate instead of wrapping: a balance at the top of int32 stays there however much
// more is added, and spending never takes a balance below 0.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace rr {

struct ElixirMath {
    static constexpr std::int32_t Add(std::int32_t balance, std::int32_t amount) {
        return Clamp(static_cast<std::int64_t>(balance) + amount, kLowest);
    }
    // For running figures that may dip below 0 while another figure makes up for it.
    static constexpr std::int32_t Subtract(std::int32_t balance, std::int32_t amount) {
        return Clamp(static_cast<std::int64_t>(balance) - amount, kLowest);
    }
    // For a balance the player holds: never below 0.
    static constexpr std::int32_t Spend(std::int32_t balance, std::int32_t cost) {
        return Clamp(static_cast<std::int64_t>(balance) - cost, 0);
    }

private:
    static constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();

    // Two int32 operands never overflow in int64.
    static constexpr std::int32_t Clamp(std::int64_t value, std::int64_t lowest) {
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(value, lowest, std::numeric_limits<std::int32_t>::max()));
    }
};

}  // namespace rr
