#pragma once

#include <cstdint>

namespace rr {

// In uncovers the scene (overlay opacity 1 to 0), Out covers it (0 to 1).
enum class FadeDirection : std::int32_t { In = 0, Out = 1 };

}  // namespace rr
