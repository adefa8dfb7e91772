/*
 * Maps the stored comfort flags to a render style and hands it to the engine whole, so an option
 * switched off falls back to the style's default at the next Apply.
 */
#include "game/settings/ComfortOptions.h"

#include "game/progress/GameData.h"
#include "game/progress/GameDataController.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderStyle.h"

namespace rr {

void ComfortOptions::Apply(Engine& engine, const GameData& data) {
    engine.render.style = StyleFor(data);
}

RenderStyle ComfortOptions::StyleFor(const GameData& data) {
    RenderStyle style;
    style.calmParticles = data.reducedMotion;
    style.spriteRims = data.highContrast;
    style.strongTextEffects = data.highContrast;
    if (data.highContrast) {
        // The one factor fills all three channels: high contrast tints the background (0.78, 0.78,
        // 0.78).
        style.backgroundTint = glm::vec3(kStreamDimming);
    }
    if (data.largerText) {
        style.textScale = kLargerTextScale;
    }
    return style;
}

bool ComfortOptions::ReducedMotion() {
    return GameDataController::instance != nullptr && GameDataController::instance->GetReducedMotionStatus();
}

}  // namespace rr
