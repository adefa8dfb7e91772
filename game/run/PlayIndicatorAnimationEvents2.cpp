/*
 * Routes the "AnimationEnd" event to the list item's play indicator; that name counts as handled
 * even when no item is set.
 */
#include "game/run/PlayIndicatorAnimationEvents2.h"

#include "game/characters/CharactersScrollListItem2.h"

namespace rr {

void PlayIndicatorAnimationEvents2::AnimationEnd() {
    if (charactersScrollListItem != nullptr) {
        charactersScrollListItem->HidePlayIndicator();
    }
}

bool PlayIndicatorAnimationEvents2::OnAnimationEvent(std::string_view functionName) {
    if (functionName == "AnimationEnd") {
        AnimationEnd();
        return true;
    }
    return false;
}

}  // namespace rr
