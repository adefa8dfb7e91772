#pragma once
// Runs the game's physics and Box2D on the same stream under one benchmark loop: both warm up for
// kCheckSteps advances, must agree on the enters and leaves they report (to `tolerance`, a fraction),
// are timed alternately one advance at a time, and must agree again afterwards. Each side has
// Steer() (turns movers back at the ends, not timed), Advance() (timed) and Seen() (its counts).
// Counters: ours_us, box2d_us (per advance) and box2d_over_ours.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bench/StreamLayout.h"

namespace rr::bench {

inline bool CountsAgree(benchmark::State& state, const Counts& a, const Counts& b, double tolerance,
                        const char* when) {
    auto near = [tolerance](std::int64_t x, std::int64_t y) {
        return static_cast<double>(std::llabs(x - y)) <= tolerance * static_cast<double>(std::max(x, y));
    };
    if (near(a.enters, b.enters) && near(a.leaves, b.leaves) && a.enters > 0) {
        return true;
    }
    state.SkipWithError((std::string("the engines disagree ") + when + ": enters " +
                         std::to_string(a.enters) + " / " + std::to_string(b.enters) + ", leaves " +
                         std::to_string(a.leaves) + " / " + std::to_string(b.leaves))
                            .c_str());
    return false;
}

template <typename Ours, typename Theirs>
void RunSideBySide(benchmark::State& state, Ours& ours, Theirs& theirs, double tolerance) {
    for (int i = 0; i < kCheckSteps; ++i) {
        ours.Steer();
        ours.Advance();
        theirs.Steer();
        theirs.Advance();
    }
    if (!CountsAgree(state, ours.Seen(), theirs.Seen(), tolerance, "before timing")) {
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration oursTime{};
    Clock::duration theirsTime{};
    std::int64_t advances = 0;
    for (auto _ : state) {
        ours.Steer();
        theirs.Steer();
        Clock::time_point start = Clock::now();
        ours.Advance();
        Clock::time_point middle = Clock::now();
        theirs.Advance();
        Clock::time_point end = Clock::now();
        oursTime += middle - start;
        theirsTime += end - middle;
        ++advances;
    }
    if (!CountsAgree(state, ours.Seen(), theirs.Seen(), tolerance, "after timing")) {
        return;
    }
    auto each = [&](Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() / static_cast<double>(advances);
    };
    state.counters["ours_us"] = each(oursTime);
    state.counters["box2d_us"] = each(theirsTime);
    state.counters["box2d_over_ours"] = each(theirsTime) / each(oursTime);
}

}  // namespace rr::bench
