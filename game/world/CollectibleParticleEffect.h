#pragma once
// The glint that flies from a picked-up elixir to the on-screen counter. The counter listens for its
// arrival; the flight itself is drawn by the pickups' particle behaviour.

#include "platform/engine/Event.h"

namespace rr {

class CollectibleParticleEffect {
public:
    // Raised when the particles of one pick-up have reached the counter.
    static inline Event<> OnCollectableParticlesReachedUI;
};

}  // namespace rr
