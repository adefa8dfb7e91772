// The CPU particle emitter: its rate, the life of its particles, stopping and clearing, and what it
// hands the draw list.
#include <gtest/gtest.h>

#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

// Steps one particle emitter through game time and reads back its live particles, their colour and
// the draw list. The fixture boots the engine and loads an empty scene before it builds the
// emitter, whose fixed settings let the tests predict counts and speeds. A test changes a setting,
// lets time pass with StepSeconds and then looks, so the order of steps matters: particles left
// from one step are still there in the next unless they die or are cleared.
class ParticleEmitterTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddScene("Empty", [](Scene&) {});
        Boot();
        LoadScene("Empty");
        GameObject& object = engine().Instantiate([](GameObject& root) {
            auto& e = root.AddComponent<ParticleEmitter>();
            e.rate = 10.0f;
            e.lifetime = 0.5f;
            // With equal bounds here and no spread below, a particle leaves at speed 1 straight
            // along the direction, so nothing is left to chance.
            e.minSpeed = e.maxSpeed = 1.0f;
            e.direction = {0.0f, -1.0f};
            e.spread = 0.0f;
            e.endAlpha = 0.0f;
            e.maxParticles = 8;
        });
        emitter = object.GetComponent<ParticleEmitter>();
    }
    ParticleEmitter* emitter = nullptr;
};

TEST_F(ParticleEmitterTest, ParticlesComeAtTheRateLiveTheirLifeAndFade) {
    // Ten a second is one each 0.1 s: three are out by 0.32 s, and none has reached its 0.5 s of
    // life.
    StepSeconds(0.32);
    EXPECT_EQ(emitter->ParticleCount(), 3u);
    const auto& first = emitter->ParticleAt(0);
    EXPECT_LT(first.position.y, 0.0f) << "they travel along the direction";
    EXPECT_LT(emitter->ColorOf(first).a, 1.0f);
    StepSeconds(1.0);
    std::size_t alive = emitter->ParticleCount();
    EXPECT_NEAR(static_cast<double>(alive), 5.0, 1.0) << "about rate x lifetime are alive at once";

    engine().time.SetTimeScale(0.0f);
    StepSeconds(1.0);
    EXPECT_EQ(emitter->ParticleCount(), alive) << "frozen game time neither ages nor emits";
    engine().time.SetTimeScale(1.0f);

    // At this rate 0.2 s would release 20 particles, so the storage of 8 is what limits the count.
    emitter->rate = 100.0f;
    StepSeconds(0.2);
    EXPECT_EQ(emitter->ParticleCount(), 8u) << "never more than its storage";
}

TEST_F(ParticleEmitterTest, StoppingLetsTheParticlesOutFadeAndClearingRemovesThem) {
    StepSeconds(0.3);
    emitter->Stop();
    EXPECT_FALSE(emitter->IsEmitting());
    std::size_t out = emitter->ParticleCount();
    ASSERT_GT(out, 0u);
    engine().render.Build(engine());
    EXPECT_EQ(engine().render.Last().sprites.size(), 0u) << "nothing to draw without a picture";
    // Longer than the 0.5 s lifetime, so even the youngest particle is gone unless the stopped
    // emitter still releases.
    StepSeconds(0.6);
    EXPECT_EQ(emitter->ParticleCount(), 0u);

    emitter->Play();
    StepSeconds(0.3);
    EXPECT_GT(emitter->ParticleCount(), 0u);
    emitter->Clear();
    EXPECT_EQ(emitter->ParticleCount(), 0u);
}

}  // namespace
}  // namespace rr::test

namespace rr::test {
namespace {

TEST_F(ParticleEmitterTest, ACalmStyleReleasesFewerAndSlowerParticlesFromItsNextFrameOn) {
    // The same second of emission, plain and calm, from a clean emitter each time.
    struct Seen {
        std::size_t count;
        float speed;
    };
    auto second = [&](bool calm) {
        emitter->Clear();
        engine().render.style.calmParticles = calm;
        // Outlasts the measured second, so no particle dies before it is counted.
        emitter->lifetime = 2.0f;
        StepSeconds(1.0);
        float fastest = 0.0f;
        for (std::size_t i = 0; i < emitter->ParticleCount(); ++i) {
            fastest = std::max(fastest, glm::length(emitter->ParticleAt(i).velocity));
        }
        return Seen{emitter->ParticleCount(), fastest};
    };
    Seen plain = second(false);
    Seen calm = second(true);
    EXPECT_EQ(plain.count, 8u) << "10 a second, up to its storage";
    EXPECT_NEAR(plain.speed, 1.0f, 1e-4f);
    EXPECT_EQ(calm.count, 4u) << "0.4 of the rate";
    EXPECT_NEAR(calm.speed, 0.5f, 1e-4f) << "at half the speed";
    EXPECT_EQ(second(false).count, plain.count) << "back to normal once the style is plain again";
}

}  // namespace
}  // namespace rr::test
