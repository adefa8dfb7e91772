/*
 * Tests the sound tool from its smallest parts up: pitch names, the envelope, the reading of a
 * score's text, and finished renders. Scores are written inline as JSON. Those to be rendered go
 * through RenderOrFail, and their sound is then judged mainly by the peak within chosen stretches
 * of samples. To see where a stretch lies, turn beats into seconds by the tempo and seconds into
 * samples at 44,100 a second.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/sound_synth/Envelope.h"
#include "tools/sound_synth/NotePitch.h"
#include "tools/sound_synth/SoundScore.h"
#include "tools/sound_synth/Synthesizer.h"

namespace rr {
namespace {

TEST(SoundSynthTest, NoteNamesGiveEqualTemperedPitches) {
    struct Case {
        const char* name;
        double hertz;
    };
    // An octave doubles the frequency, so A2 is 440 / 4 = 110. The list also covers sharps, flats,
    // a small letter and a minus sign that belongs to the octave number.
    for (const Case& c : std::vector<Case>{{"A4", 440.0},
                                           {"C4", 261.626},
                                           {"F#5", 739.989},
                                           {"Bb3", 233.082},
                                           {"C-1", 8.176},
                                           {"a2", 110.0}}) {
        std::optional<int> semitones = NotePitch::Semitones(c.name);
        ASSERT_TRUE(semitones) << c.name;
        EXPECT_NEAR(NotePitch::Frequency(*semitones), c.hertz, 0.01) << c.name;
    }
    // Each name has a wrong letter, lacks its letter or octave, or carries a character too many.
    for (const char* bad : {"H4", "C", "C#", "Cx4", "C44", "#4", ""}) {
        EXPECT_FALSE(NotePitch::Semitones(bad)) << bad;
    }
}

TEST(SoundSynthTest, EnvelopeRisesHoldsAndFallsToZeroWithoutSteps) {
    Envelope envelope(0.01, 0.1, 0.5, 0.2);
    EXPECT_EQ(envelope.At(0.0, 0.5), 0.0);
    EXPECT_NEAR(envelope.At(0.01, 0.5), 1.0, 1e-9);
    EXPECT_NEAR(envelope.At(0.4, 0.5), 0.5, 0.01);
    // The note is held for 0.5 s and released over 0.2 s, so it is over at 0.7 and must be exactly
    // zero here.
    EXPECT_EQ(envelope.At(0.75, 0.5), 0.0);
    double largestStep = 0.0;
    // Walks the envelope one sample at a time. A straight rise to 1 in 0.01 s takes 441 samples of
    // about 0.0023 each, well under the limit, while a jump between two phases would exceed it.
    for (double t = 0.0; t < 0.8; t += 1.0 / 44100) {
        largestStep =
            std::max(largestStep, std::abs(envelope.At(t + 1.0 / 44100, 0.5) - envelope.At(t, 0.5)));
    }
    EXPECT_LT(largestStep, 0.01);
}

TEST(SoundSynthTest, TracksFlattenIntoPlacedNotes) {
    std::string error;
    // One pass of the pattern lasts 2 beats: a chord of 1, a rest of 0.5 and an A of 0.5 at half
    // volume; the bar line takes no time. Three notes played twice make six. The A sits 1.5 beats
    // in, so with the start at 2 it falls on beat 3.5, and on 5.5 in the repeat. Transposing by 12
    // semitones doubles each frequency.
    auto score = SoundScore::FromText(R"({
        "tempo": 120,
        "instruments": {"keys": {}},
        "tracks": [{"instrument": "keys", "start": 2, "repeat": 2, "transpose": 12,
                    "notes": "C4+E4:1 | r:0.5 A4:1/2@0.5"}]
    })",
                                      error);
    ASSERT_TRUE(score) << error;
    ASSERT_EQ(score->notes.size(), 6u);
    EXPECT_EQ(score->notes[0].startBeat, score->notes[1].startBeat);
    EXPECT_NEAR(score->notes[1].frequency, 2 * 329.628, 0.01);
    const SynthNote& a = score->notes[2];
    EXPECT_DOUBLE_EQ(a.startBeat, 3.5);
    EXPECT_DOUBLE_EQ(a.beats, 0.5);
    EXPECT_DOUBLE_EQ(a.volume, 0.5);
    EXPECT_NEAR(a.frequency, 880.0, 1e-9);
    EXPECT_DOUBLE_EQ(score->notes[5].startBeat, 5.5);
}

TEST(SoundSynthTest, MistakesInASourceAreReportedByName) {
    struct Case {
        const char* source;
        const char* mentions;
    };
    // Each source has one mistake, and the second text is the part of the message that must point
    // to it. In the loop case, a note of 5 beats overruns a loop of 4.
    std::vector<Case> cases = {
        {R"({"instruments": {"a": {"wav": "sine"}}, "tracks": [{"instrument": "a", "notes": "C4:1"}]})",
         "unknown key 'wav'"},
        {R"({"instruments": {"a": {"wave": "saw"}}, "tracks": [{"instrument": "a", "notes": "C4:1"}]})",
         "'wave' must be"},
        {R"({"loop": true, "instruments": {"a": {}}, "tracks": [{"instrument": "a", "notes": "C4:1"}]})",
         "needs its length"},
        {R"({"loop": true, "beats": 4, "instruments": {"a": {}},
             "tracks": [{"instrument": "a", "notes": "C4:5"}]})",
         "past the loop"},
        {R"({"instruments": {"a": {}}, "tracks": [{"instrument": "b", "notes": "C4:1"}]})",
         "no instrument 'b'"},
        {R"({"instruments": {"a": {}}, "tracks": [{"instrument": "a", "notes": "C4"}]})", "no ':'"},
        {R"({"instruments": {"a": {}}, "tracks": [{"instrument": "a", "notes": "Q4:1"}]})", "not a pitch"},
        {R"({"instruments": {"a": {}}, "tracks": [{"instrument": "a", "notes": "C4:0"}]})", "bad length"},
        {R"({"peak": 0, "instruments": {"a": {}}, "tracks": [{"instrument": "a", "notes": "C4:1"}]})",
         "'peak'"},
        {R"({"instruments": {"a": {}}, "tracks": [{"instrument": "a", "notes": "r:1"}]})", "no notes"},
        {"{", "not valid JSON"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SoundScore::FromText(c.source, error)) << c.source;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << "got: " << error;
    }
}

SynthBuffer RenderOrFail(const std::string& source) {
    std::string error;
    auto score = SoundScore::FromText(source, error);
    // An EXPECT lets the function go on to return a value, so after a failed parse the caller
    // receives an empty buffer and has to cope with it.
    EXPECT_TRUE(score) << error;
    return score ? Synthesizer::Render(*score) : SynthBuffer{};
}

// The range is half-open and counts samples. `to` is cut to the buffer's end, and an empty range
// gives 0.
float Peak(const std::vector<float>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float peak = 0.0f;
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i) {
        peak = std::max(peak, std::abs(samples[i]));
    }
    return peak;
}

TEST(SoundSynthTest, AOneShotStartsAndEndsSilentAtTheAskedPeak) {
    SynthBuffer sound = RenderOrFail(R"({
        "peak": -6,
        "instruments": {"tone": {"wave": "softsquare", "release": 0.05}},
        "tracks": [{"instrument": "tone", "notes": "A4:0.5"}]
    })");
    // Guards front() and back() below, which must not be called on an empty vector.
    ASSERT_GT(sound.Frames(), 0u);
    // Half a beat is expected to last 0.25 s, which is 120 beats a minute though the score names
    // no tempo; the release adds 0.05 s.
    EXPECT_NEAR(sound.Seconds(), 0.25 + 0.05, 0.02);
    EXPECT_NEAR(20 * std::log10(Peak(sound.samples)), -6.0, 0.05);
    EXPECT_EQ(sound.samples.front(), 0.0f);
    EXPECT_EQ(sound.samples.back(), 0.0f);
    double sum = 0;
    for (float v : sound.samples) {
        sum += v;
    }
    EXPECT_LT(std::abs(sum / static_cast<double>(sound.samples.size())), 1e-3);
}

TEST(SoundSynthTest, ALoopIsExactlyItsBeatsAndCarriesItsTailsRoundToTheStart) {
    // A note in the last beat rings on past the end; in a loop that tail belongs at the start.
    SynthBuffer sound = RenderOrFail(R"({
        "tempo": 120, "loop": true, "beats": 4,
        "instruments": {"tone": {"wave": "sine", "sustain": 1, "release": 0.3}},
        "tracks": [{"instrument": "tone", "notes": "r:3 A4:1"}]
    })");
    // Four beats at 120 a minute last 2 s. The release must not lengthen the buffer, or the loop
    // would drift off the beat.
    ASSERT_EQ(sound.Frames(), 2u * 44100u);
    float peak = Peak(sound.samples);
    // The note fills 1.5 to 2 s and its 0.3 s release wraps round to the start, so the first 0.1 s
    // must be clearly audible. The quiet stretch checked below, 0.5 to 1 s, lies after that tail
    // and before the note.
    EXPECT_GT(Peak(sound.samples, 0, 4410), 0.3f * peak) << "the release must come back in at the start";
    // A 440 Hz sine moves by at most about 0.063 of its peak between two samples, so a smooth join
    // stays under a tenth.
    EXPECT_LT(std::abs(sound.samples.front() - sound.samples.back()), 0.1f * peak);
    EXPECT_LT(Peak(sound.samples, 22050, 44100), 0.01f * peak) << "the middle stays quiet";
}

TEST(SoundSynthTest, AnEchoRepeatsAfterItsDelay) {
    SynthBuffer sound = RenderOrFail(R"({
        "instruments": {"blip": {"wave": "sine", "decay": 0.02, "sustain": 0, "release": 0.01, "send": 1}},
        "echo": [{"delay": 0.2, "feedback": 0, "mix": 0.5, "damp": 0}],
        "tracks": [{"instrument": "blip", "notes": "A5:0.05"}]
    })");
    // The 0.2 s delay is 8820 samples, so the three stretches of 0.1 s hold the blip, the gap and
    // the echo. Comparing echo with blip cancels any overall level change, which leaves the mix of
    // 0.5. With no feedback there is a single repeat.
    float direct = Peak(sound.samples, 0, 4410);
    float repeat = Peak(sound.samples, 8820, 8820 + 4410);
    float between = Peak(sound.samples, 4410, 8820);
    EXPECT_NEAR(repeat / direct, 0.5f, 0.05f);
    EXPECT_LT(between, 0.05f * direct);
}

}  // namespace
}  // namespace rr
