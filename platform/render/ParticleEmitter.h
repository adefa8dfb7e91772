#pragma once
// A simple CPU particle emitter: while emitting it releases particles at a steady rate from its
// object's position into the world, where they drift, grow or shrink and fade out over their life.
// Stopping ends the emission only; the particles already out fade on their own. Storage is taken once,
// at creation, so emitting never allocates. A calm render style releases fewer, slower particles.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/assets/SpriteFrame.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Random.h"

namespace rr {

class ParticleEmitter : public Behaviour {
public:
    struct Particle {
        glm::vec2 position{0.0f};  // world units
        glm::vec2 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;  // scale of the sprite at birth
        float rotation = 0.0f;
    };

    std::string sprite;
    SpriteFrameRef frame;
    glm::vec4 color{1.0f};
    float endAlpha = 0.0f;       // the alpha factor a particle ends its life with
    float endSizeFactor = 1.0f;  // its size at the end of its life, relative to its start
    float rate = 10.0f;          // particles per second of game time
    float lifetime = 1.0f;       // seconds
    float minSpeed = 0.5f;       // world units per second
    float maxSpeed = 1.0f;
    glm::vec2 direction{0.0f, 1.0f};
    float spread = 30.0f;  // degrees either side of the direction
    float minSize = 1.0f;
    float maxSize = 1.0f;
    glm::vec2 gravity{0.0f};
    std::size_t maxParticles = 64;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool playOnAwake = true;

    void Play() { emitting = true; }
    // No new particles; the ones out fade on their own.
    void Stop() { emitting = false; }
    // Removes every particle at once.
    void Clear() { count = 0; }
    bool IsEmitting() const { return emitting; }
    std::size_t ParticleCount() const { return count; }
    const Particle& ParticleAt(std::size_t i) const { return particles[i]; }
    // Draw values of one live particle.
    glm::vec4 ColorOf(const Particle& p) const;
    float ScaleOf(const Particle& p) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Emit(glm::vec2 at, float speedFactor);

    std::vector<Particle> particles;
    std::size_t count = 0;
    float pending = 0.0f;  // fraction of a particle owed to the next frame
    bool emitting = false;
    Random random;
};

}  // namespace rr
