#pragma once
// The splash left where the player died: at start its animation takes the death clip from the
// packages in place of its built-in one.

#include <string>

#include "platform/engine/Behaviour.h"

namespace rr {

class Animator;
class AssetManager;

class DeathParticles : public Behaviour {
public:
    Animator* deathParticlesAnimation = nullptr;  // set on the template
    std::string animationClipName = "DeathParticleAnimation";
    AssetManager* assetManager = nullptr;

protected:
    void Start() override;
};

}  // namespace rr
