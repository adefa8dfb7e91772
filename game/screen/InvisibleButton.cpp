#include "game/screen/InvisibleButton.h"

namespace rr {

// A plain text element ignores presses; this one exists to take them.
InvisibleButton::InvisibleButton() {
    raycastTarget = true;
}

}  // namespace rr
