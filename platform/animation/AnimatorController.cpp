/*
 * Builds an in-memory clip from a name, a length and a loop flag, setting nothing else on it.
 */
#include "platform/animation/AnimatorController.h"

namespace rr {

AnimationClipRef MakePlaceholderClip(std::string name, float length, bool loop) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    return clip;
}

}  // namespace rr
