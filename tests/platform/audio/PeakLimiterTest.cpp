// The master bus's limiter on signals harsher than the game's sounds: a lone sample far over full
// scale gives it no warning but its own look-ahead.
#include "platform/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

namespace rr::test {
namespace {

constexpr int kRate = 44100;

// Each loud signal lasts half a second, then a quiet tone follows for two seconds: nothing may leave
// louder than the ceiling, and once the gain has recovered the tone leaves exactly as it came, only
// later by the latency.
TEST(PeakLimiterTest, NoPeakPassesTheCeilingAndTheGainComesBackToExactlyOne) {
    struct Case {
        const char* what;
        std::function<float(int frame, int side)> loud;
    };
    const Case cases[] = {
        {"one sample at four times full scale", [](int f, int) { return f == kRate / 4 ? 4.0f : 0.0f; }},
        {"a jump to 1.5 that stays", [](int f, int) { return f >= 1000 ? 1.5f : 0.0f; }},
        {"a square wave of +-2 every 50 frames", [](int f, int) { return (f / 50) % 2 == 0 ? 2.0f : -2.0f; }},
        {"a 1 kHz sine at 3",
         [](int f, int) {
             return 3.0f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 1000.0 * f / kRate));
         }},
        {"a spike on the right side only",
         [](int f, int side) { return side == 1 && f == 3000 ? -5.0f : 0.3f; }},
    };
    const int loudFrames = kRate / 2;
    const int frames = loudFrames + 2 * kRate;
    auto tone = [](int f) {
        return 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * f / kRate));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> in(static_cast<std::size_t>(2 * frames));
        for (int f = 0; f < frames; ++f) {
            for (int side = 0; side < 2; ++side) {
                in[static_cast<std::size_t>(2 * f + side)] = f < loudFrames ? c.loud(f, side) : tone(f);
            }
        }
        std::vector<float> out = in;
        PeakLimiter limiter(kRate);
        for (int done = 0; done < frames; done += 256) {
            limiter.Process(out.data() + 2 * done, std::min(256, frames - done));
        }
        float loudest = 0.0f;
        for (float sample : out) {
            loudest = std::max(loudest, std::abs(sample));
        }
        EXPECT_LE(loudest, PeakLimiter::kCeiling * (1.0f + 1e-6f));
        const auto latency = static_cast<std::size_t>(2 * limiter.LatencyFrames());
        const auto settled = static_cast<std::size_t>(2 * (frames - kRate / 2));
        EXPECT_TRUE(std::equal(out.begin() + static_cast<std::ptrdiff_t>(settled), out.end(),
                               in.begin() + static_cast<std::ptrdiff_t>(settled - latency)));
    }
}

}  // namespace
}  // namespace rr::test
