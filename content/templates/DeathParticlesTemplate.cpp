/*
 * Builds the splash shown at a death: a sprite, its behaviour and an animator on one object, all
 * splashes sharing one controller.
 */
#include "content/templates/DeathParticlesTemplate.h"

#include "content/templates/TemplateParts.h"
#include "game/world/DeathParticles.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"

namespace rr {

namespace {

const AnimatorControllerRef& DeathParticlesController() {
    static const AnimatorControllerRef controller = [] {
        auto built = std::make_shared<AnimatorController>();
        built->name = "DeathParticle";
        // The clip runs once for 0.6 seconds and does not loop. As the only state and with no
        // transitions, it plays as soon as the animator starts.
        built->states.push_back(
            {"DeathParticle", MakePlaceholderClip("DeathParticleAnimation", 0.6f, false), 1.0f});
        built->defaultState = "DeathParticle";
        return built;
    }();
    return controller;
}

}  // namespace

void BuildDeathParticlesTemplate(GameObject& root) {
    root.name = "DeathParticles";
    AddSprite(root, "Splash0", 0, "Effects");
    auto& effect = root.AddComponent<DeathParticles>();
    effect.deathParticlesAnimation = &AddAnimator(root, DeathParticlesController());
}

}  // namespace rr
