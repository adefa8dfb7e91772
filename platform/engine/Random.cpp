#include "platform/engine/Random.h"

namespace rr {

float Random::Value() {
    // 2^24 + 1 equally likely steps, so 0 and 1 are both reachable and every step is a float.
    constexpr std::uint32_t steps = 1u << 24;
    return static_cast<float>(Below(steps + 1)) / static_cast<float>(steps);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    if (max == min) {
        return min;
    }
    if (max > min) {
        auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(min + static_cast<std::int64_t>(Below(span)));
    }
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(min) - max);
    return static_cast<int>(min - static_cast<std::int64_t>(Below(span)));
}

std::uint32_t Random::Below(std::uint32_t bound) {
    // Rejection keeps the draw unbiased: values past the last whole multiple of bound are redrawn.
    std::uint32_t limit = UINT32_MAX - (UINT32_MAX % bound + 1) % bound;
    std::uint32_t value;
    do {
        value = NextU32();
    } while (value > limit);
    return value % bound;
}

}  // namespace rr
