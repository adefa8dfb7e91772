/*
 * Passes a press on to the character list, and does nothing when no list is set.
 */
#include "game/run/TapDetector.h"

#include "game/characters/CharactersScrollList2.h"

namespace rr {

void TapDetector::HandlePointerDown() {
    if (charactersScrollList2 != nullptr) {
        charactersScrollList2->ShowPlayIndicator();
    }
}

}  // namespace rr
