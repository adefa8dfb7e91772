#pragma once

#include <cstdint>

namespace rr {

// Progress of marking the run's new best score.
enum class HighScoreState : std::int32_t { NotShown = 0, Show = 1, Shown = 2 };

}  // namespace rr
