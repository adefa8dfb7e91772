/*
 * Numbers the platforms explicitly, so reordering the names leaves their 32-bit values unchanged.
 */
#pragma once

#include <cstdint>

namespace rr {

enum class TargetPlatform : std::int32_t { Android = 0, iOS = 1, Other = 2 };

}  // namespace rr
