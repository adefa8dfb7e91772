#pragma once
// SDL backend: the one rule by which the renderer's texture caches (rendered texts, atlases) let go
// of what is no longer drawn. Each entry holds `texture` and `lastUsed`, the frame it was last drawn.

#include <cstdint>

#include <SDL.h>

namespace rr {

// Destroys the textures of the entries of `entries` not used for more than `idleFrames` frames before
// `frame`, and erases those entries.
template <typename Map>
void ReleaseIdleTextures(Map& entries, std::int64_t frame, std::int64_t idleFrames) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastUsed > idleFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace rr
