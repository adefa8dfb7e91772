#pragma once
// Names one start of one pool voice. A voice reused by a later start bumps its generation, so an old
// handle then refers to nothing instead of to someone else's sound.

#include <cstdint>

namespace rr {

struct AudioVoiceHandle {
    int index = -1;
    std::uint32_t generation = 0;

    bool IsSet() const { return index >= 0; }
};

}  // namespace rr
