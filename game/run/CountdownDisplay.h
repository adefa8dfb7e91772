#pragma once
// The 3-2-1 shown before play goes on (after the pause panel, after a revive, at the end of the
// tutorial): each number for one second of real time, as the game clock stands still meanwhile.
// Awaited from a behaviour's routine, so stopping that routine stops the count.

#include "platform/engine/Routine.h"

namespace rr {

class Text;

class CountdownDisplay {
public:
    static constexpr int kFrom = 3;

    // `text` may be null (a scene without the label): the seconds still pass.
    static Routine Show(Text* text, int from = kFrom);
};

}  // namespace rr
