#pragma once
// A sound source file (content/audio/<name>.json) read and checked: tempo, length, instruments,
// echoes and the note tracks, flattened into notes placed in beats. Unknown keys are errors, so a
// typo cannot silently fall back to a default. Error messages name the track or instrument.
//
// Top level: tempo (bpm), loop, beats (a loop's exact length; fixes a one-shot's too) or seconds,
// stereo, peak (dBFS, at most -1), seed (noise), instruments {name: {...}}, echo [...], tracks [...].
// Instrument: wave (sine | triangle | softsquare | noise), volume, attack, decay, sustain, release,
// gate, softness, unison (cents), vibrato {rate, depth, delay}, slide {semitones, time},
// filter {type: lowpass | highpass | bandpass, cutoff, to, time, resonance}, pan, send.
// Echo: delay (s) or delayBeats, feedback, mix, damp, pingPong.
// Track: instrument, notes, repeat, start (beats), volume, transpose (semitones). Notes are tokens
// "C4+E4+G4:2@0.8" (pitches, ':' beats as 0.5 or 1/3, optional '@' volume); "r:1" rests, 'x' is an
// unpitched hit, '|' is ignored.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tools/sound_synth/SynthEcho.h"
#include "tools/sound_synth/SynthInstrument.h"
#include "tools/sound_synth/SynthNote.h"

namespace rr {

class SoundScore {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr double kMaxPeakDb = -1.0;

    static std::optional<SoundScore> FromJson(const nlohmann::json& source, std::string& error);
    static std::optional<SoundScore> FromText(const std::string& text, std::string& error);

    double SecondsPerBeat() const { return 60.0 / tempo; }
    // The fixed length in frames (a loop's always; a one-shot's when given), else 0.
    std::int64_t FixedFrames() const;

    double tempo = 120.0;
    bool loop = false;
    bool stereo = false;
    double lengthBeats = 0.0;
    double lengthSeconds = 0.0;
    double peakDb = kMaxPeakDb;
    std::uint32_t seed = 1;
    std::vector<SynthInstrument> instruments;
    std::vector<SynthEcho> echoes;
    std::vector<SynthNote> notes;
};

}  // namespace rr
