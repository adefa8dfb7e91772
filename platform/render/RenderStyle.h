#pragma once
// How the draw list presents what the scene holds, for players who need it drawn differently. The
// defaults draw the scene exactly as built; every field is read afresh each frame, so a change shows
// in the next frame.

#include <glm/glm.hpp>

namespace rr {

struct RenderStyle {
    // Sprites marked `outlined` get a dark rim drawn behind them.
    bool spriteRims = false;
    glm::vec4 rimColor{0.03f, 0.05f, 0.08f, 0.9f};
    float rimWidth = 0.06f;  // world units
    // Multiplies the colour of every sprite on the back layer (the stream).
    glm::vec3 backgroundTint{1.0f};
    // Every text a wider outline and a darker, longer shadow.
    bool strongTextEffects = false;
    // Every interface text is drawn this much larger, shrinking back (not below its own size) where
    // the larger text would not fit its rectangle.
    float textScale = 1.0f;
    // Particle emitters release fewer particles, moving slower.
    bool calmParticles = false;
    static constexpr float kCalmRateFactor = 0.4f;
    static constexpr float kCalmSpeedFactor = 0.5f;
};

}  // namespace rr
