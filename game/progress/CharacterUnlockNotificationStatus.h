#pragma once

#include <cstdint>

namespace rr {

// State of the in-menu notice that a character can be unlocked.
enum class CharacterUnlockNotificationStatus : std::int32_t { NotShown = 0, Show = 1, Shown = 2 };

}  // namespace rr
