#pragma once
// The kinds of vibration and haptic feedback the game asks for.

namespace rr {

enum class HapticKind { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

}  // namespace rr
