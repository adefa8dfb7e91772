#include "platform/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace rr {

// The gain a frame needs is held as the smallest over the look-ahead window, and the gain applied
// is the mean of that held gain over the same window. A peak is therefore inside every one of the
// windows the mean covers when it leaves the delay, so its gain is at most what it needs, and the
// fall towards it is spread over the whole look-ahead instead of landing on one sample.
PeakLimiter::PeakLimiter(int rate)
    : window(std::max(2, static_cast<int>(std::lround(kLookAheadSeconds * static_cast<float>(rate))))),
      releaseStep(1.0 - std::exp(-1.0 / (kReleaseSeconds * std::max(1, rate)))),
      delay(static_cast<std::size_t>(2 * (window - 1)), 0.0f),
      minimaAt(static_cast<std::size_t>(window + 1), 0),
      minima(static_cast<std::size_t>(window + 1), 1.0f),
      recent(static_cast<std::size_t>(window), 1.0),
      recentSum(window) {}

void PeakLimiter::Process(float* samples, int frames) {
    const std::size_t delayFrames = delay.size() / 2;
    for (int f = 0; f < frames; ++f) {
        float left = samples[2 * f];
        float right = samples[2 * f + 1];
        float peak = std::max(std::abs(left), std::abs(right));
        float need = peak > kCeiling ? kCeiling / peak : 1.0f;
        float gain = Applied(Held(need));
        std::size_t slot = static_cast<std::size_t>(position % static_cast<std::int64_t>(delayFrames));
        samples[2 * f] = delay[2 * slot] * gain;
        samples[2 * f + 1] = delay[2 * slot + 1] * gain;
        delay[2 * slot] = left;
        delay[2 * slot + 1] = right;
        ++position;
    }
}

// The smallest need of the last `window` frames. The queue keeps only needs smaller than every later
// one, so its first entry is the minimum and each frame costs a few steps at most.
float PeakLimiter::Held(float need) {
    const int capacity = static_cast<int>(minima.size());
    while (minimaCount > 0) {
        auto last = static_cast<std::size_t>((minimaFirst + minimaCount - 1) % capacity);
        if (minima[last] < need) {
            break;
        }
        --minimaCount;
    }
    auto slot = static_cast<std::size_t>((minimaFirst + minimaCount) % capacity);
    minima[slot] = need;
    minimaAt[slot] = position;
    ++minimaCount;
    if (minimaAt[static_cast<std::size_t>(minimaFirst)] <= position - window) {
        minimaFirst = (minimaFirst + 1) % capacity;
        --minimaCount;
    }
    return minima[static_cast<std::size_t>(minimaFirst)];
}

// Falls at once to the held gain, rises back exponentially, then averages over the window. The
// release never rises above the held gain, so the average stays at or under every need it covers.
float PeakLimiter::Applied(float held) {
    if (held < released) {
        released = held;
    } else {
        released += (held - released) * releaseStep;
        // Close enough to land on it, far below what anyone hears: approaching by a share of the
        // distance alone would never arrive.
        if (held - released < 1e-6) {
            released = held;
        }
    }
    auto slot = static_cast<std::size_t>(position % window);
    double old = recent[slot];
    recent[slot] = released;
    recentSum += released - old;
    recentBelowOne += (released < 1.0 ? 1 : 0) - (old < 1.0 ? 1 : 0);
    if (recentBelowOne == 0) {
        recentSum = window;  // drops what rounding gathered while limiting
        return 1.0f;
    }
    return static_cast<float>(recentSum / window);
}

}  // namespace rr
