#pragma once
// The master bus's look-ahead peak limiter. Several of the game's sounds can start in one frame, and
// their sum may pass full scale; rather than clip, the limiter lowers the gain just before such a peak
// and lets it rise again slowly afterwards. What holds:
// - no output sample is louder than kCeiling;
// - while no peak passes kCeiling the gain is exactly 1, so ordinary play comes out sample for sample
//   as mixed, only later by LatencyFrames();
// - the gain moves smoothly: it falls over the look-ahead before a peak and recovers with kReleaseSeconds.
// Linked stereo (both sides take the same gain), so the picture never shifts. Every buffer is made by
// the constructor: Process allocates nothing and runs in the audio callback.

#include <cstdint>
#include <vector>

namespace rr {

class PeakLimiter {
public:
    // A little under full scale, so neither the conversion to 16-bit samples nor a sound server's
    // resampling pushes a limited peak over.
    static constexpr float kCeiling = 0.944f;  // -0.5 dBFS
    static constexpr float kLookAheadSeconds = 0.002f;
    static constexpr float kReleaseSeconds = 0.1f;

    explicit PeakLimiter(int rate);

    // How much later a sample leaves than it came in.
    int LatencyFrames() const { return window - 1; }

    // Limits `frames` interleaved stereo frames in place.
    void Process(float* samples, int frames);

private:
    float Held(float need);
    float Applied(float held);

    int window;  // look-ahead frames; the gain reaches what a peak needs by the time it leaves
    double releaseStep;
    std::int64_t position = 0;

    // The input waits here for its gain: LatencyFrames() stereo frames.
    std::vector<float> delay;
    // The smallest gain needed over the last `window` frames, as a queue of rising minima.
    std::vector<std::int64_t> minimaAt;
    std::vector<float> minima;
    int minimaFirst = 0;
    int minimaCount = 0;
    // Held gain after the release, and the last `window` of them, whose mean is the gain applied. In
    // double: a float rising by a small share of a small distance rounds to no rise at all.
    double released = 1.0;
    std::vector<double> recent;
    double recentSum = 0.0;
    int recentBelowOne = 0;  // while none is, the gain is 1 exactly, with no rounding left over
};

}  // namespace rr
