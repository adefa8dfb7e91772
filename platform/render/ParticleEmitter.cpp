/*
 * Runs a fixed pool of particles whose first `count` entries are the live ones. Awake sizes the
 * pool and seeds the generator; Update ages and moves the live ones before it emits new ones, so a
 * fresh particle first moves in the next update. ColorOf and ScaleOf work out draw values from a
 * particle's age on request.
 */
#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace rr {

void ParticleEmitter::Awake() {
    particles.resize(maxParticles);
    // A generator of its own, seeded by name, so particles never change what the game draws.
    std::uint32_t seed = 2166136261u;
    // FNV-1a over the name, so emitters with the same name start from the same seed.
    for (char c : gameObject().name) {
        seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    random.Seed(seed);
    emitting = playOnAwake;
}

void ParticleEmitter::OnEnable() {
    engine().render.Register(*this);
}

void ParticleEmitter::OnDisable() {
    engine().render.Unregister(*this);
}

void ParticleEmitter::Update() {
    float dt = engine().time.DeltaTime();
    if (dt <= 0.0f) {
        return;
    }
    // Age and move; a particle at the end of its life takes the place of the last one.
    for (std::size_t i = 0; i < count;) {
        Particle& p = particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The index stays put, as the particle moved in here has not been aged yet.
            p = particles[--count];
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!emitting || rate <= 0.0f) {
        // Dropped, so that emission starts from nothing when it resumes.
        pending = 0.0f;
        return;
    }
    bool calm = engine().render.style.calmParticles;
    pending += rate * (calm ? RenderStyle::kCalmRateFactor : 1.0f) * dt;
    glm::vec3 at = transform().position();
    // At rate 10 and dt 0.25, 2.5 particles are owed: two go out and 0.5 waits. The debt is paid
    // off even when the pool is full, so no burst follows.
    while (pending >= 1.0f) {
        pending -= 1.0f;
        Emit({at.x, at.y}, calm ? RenderStyle::kCalmSpeedFactor : 1.0f);
    }
}

void ParticleEmitter::Emit(glm::vec2 at, float speedFactor) {
    if (count >= particles.size()) {
        return;
    }
    Particle& p = particles[count++];
    float base = std::atan2(direction.y, direction.x);
    float angle = base + glm::radians(random.Range(-spread, spread));
    float speed = random.Range(minSpeed, maxSpeed) * speedFactor;
    p.position = at;
    p.velocity = glm::vec2(std::cos(angle), std::sin(angle)) * speed;
    p.age = 0.0f;
    p.lifetime = lifetime;
    p.size = random.Range(minSize, maxSize);
    p.rotation = random.Range(0.0f, 360.0f);
}

glm::vec4 ParticleEmitter::ColorOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    glm::vec4 c = color;
    // The factor runs from 1 to endAlpha: with endAlpha 0, alpha is halved midway through life.
    c.a *= 1.0f + (endAlpha - 1.0f) * t;
    return c;
}

float ParticleEmitter::ScaleOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.size * (1.0f + (endSizeFactor - 1.0f) * t);
}

}  // namespace rr
