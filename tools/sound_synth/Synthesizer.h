#pragma once
// Renders a score: every note through its instrument (oscillators, filter, envelope), the echo sends,
// then the finishing: DC removed, a one-shot's silent tail trimmed and faded, the peak set to the
// score's level. A loop is rendered around a circle: notes and echoes running past the end come back
// in at the start, exactly as when the loop repeats, so the seam cannot be heard.

#include <vector>

#include "tools/sound_synth/SoundScore.h"
#include "tools/sound_synth/SynthBuffer.h"

namespace rr {

class Synthesizer {
public:
    static SynthBuffer Render(const SoundScore& score);

private:
    struct Bus {
        std::vector<double> left;
        std::vector<double> right;
    };

    static void RenderNote(const SoundScore& score, const SynthNote& note, std::uint32_t noiseSeed, Bus& dry,
                           Bus& send);
    static void ApplyEcho(const SynthEcho& echo, bool wrap, bool stereo, const Bus& send, Bus& out);
    static void Finish(const SoundScore& score, Bus& mix);
};

}  // namespace rr
