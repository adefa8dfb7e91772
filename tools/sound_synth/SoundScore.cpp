/*
 * Turns JSON text into a SoundScore, or into one error message naming the place that failed.
 * FromText parses and hands over to FromJson, which reads the top-level settings first, then
 * instruments, echoes and tracks, because echo delays need the tempo and tracks look up
 * instruments by name. Helpers that take an error string fill it before returning false, and a
 * missing optional setting keeps the default its struct already holds. The score is built in a
 * local object and returned only when the last check has passed, so a caller never receives a
 * half-read one.
 */
#include "tools/sound_synth/SoundScore.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "tools/sound_synth/NotePitch.h"

namespace rr {

namespace {

using nlohmann::json;

// The type check comes first because find() on a value that is not an object simply reports
// nothing found. Without it, a source such as "vibrato": 5 would pass as a block with no settings.
bool OnlyKeys(const json& object, std::initializer_list<std::string_view> allowed, const std::string& where,
              std::string& error) {
    if (!object.is_object()) {
        error = where + ": expected an object";
        return false;
    }
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (std::string_view name : allowed) {
            known = known || key == name;
        }
        if (!known) {
            error = where + ": unknown key '" + key + "'";
            return false;
        }
    }
    return true;
}

// Reads an optional number into `out`, checking it lies in [low, high].
bool Number(const json& object, const char* key, double low, double high, double& out,
            const std::string& where, std::string& error) {
    auto found = object.find(key);
    if (found == object.end()) {
        return true;
    }
    if (!found->is_number()) {
        error = where + ": '" + key + "' must be a number";
        return false;
    }
    double value = found->get<double>();
    // Written as a negated in-range test, so a NaN, for which both comparisons are false, is
    // refused as well. The bounds themselves are allowed: a pan of -1 or 1 passes.
    if (!(value >= low && value <= high)) {
        std::ostringstream text;
        text << where << ": '" << key << "' is " << value << ", outside " << low << " .. " << high;
        error = text.str();
        return false;
    }
    out = value;
    return true;
}

bool Flag(const json& object, const char* key, bool& out, const std::string& where, std::string& error) {
    auto found = object.find(key);
    if (found == object.end()) {
        return true;
    }
    if (!found->is_boolean()) {
        error = where + ": '" + key + "' must be true or false";
        return false;
    }
    out = found->get<bool>();
    return true;
}

// Matching is exact and case-sensitive. Failure shows only in the result; ParseInstrument writes
// the message.
bool ParseWave(const std::string& name, Waveform& out) {
    static const std::map<std::string, Waveform> kWaves = {{"sine", Waveform::Sine},
                                                           {"triangle", Waveform::Triangle},
                                                           {"softsquare", Waveform::SoftSquare},
                                                           {"noise", Waveform::Noise}};
    auto found = kWaves.find(name);
    if (found == kWaves.end()) {
        return false;
    }
    out = found->second;
    return true;
}

bool ParseFilterType(const std::string& name, FilterType& out) {
    static const std::map<std::string, FilterType> kTypes = {{"lowpass", FilterType::LowPass},
                                                             {"highpass", FilterType::HighPass},
                                                             {"bandpass", FilterType::BandPass}};
    auto found = kTypes.find(name);
    if (found == kTypes.end()) {
        return false;
    }
    out = found->second;
    return true;
}

bool ParseInstrument(const std::string& name, const json& source, SynthInstrument& out, std::string& error) {
    std::string where = "instrument '" + name + "'";
    if (!OnlyKeys(source,
                  {"wave", "volume", "attack", "decay", "sustain", "release", "gate", "softness", "unison",
                   "vibrato", "slide", "filter", "pan", "send"},
                  where, error)) {
        return false;
    }
    out.name = name;
    if (auto wave = source.find("wave"); wave != source.end()) {
        if (!wave->is_string() || !ParseWave(wave->get<std::string>(), out.wave)) {
            error = where + ": 'wave' must be sine, triangle, softsquare or noise";
            return false;
        }
    }
    bool ok = Number(source, "volume", 0, 4, out.volume, where, error) &&
              Number(source, "attack", 0, 10, out.attack, where, error) &&
              Number(source, "decay", 0, 20, out.decay, where, error) &&
              Number(source, "sustain", 0, 1, out.sustain, where, error) &&
              Number(source, "release", 0, 20, out.release, where, error) &&
              Number(source, "gate", 0.01, 4, out.gate, where, error) &&
              Number(source, "softness", 0.5, 20, out.softness, where, error) &&
              Number(source, "unison", 0, 100, out.unisonCents, where, error) &&
              Number(source, "pan", -1, 1, out.pan, where, error) &&
              Number(source, "send", 0, 1, out.send, where, error);
    if (!ok) {
        return false;
    }
    // Nested blocks extend the place name, giving messages such as: instrument 'lead' vibrato:
    // 'rate' is 40, outside 0 .. 30.
    if (auto vibrato = source.find("vibrato"); vibrato != source.end()) {
        std::string at = where + " vibrato";
        ok = OnlyKeys(*vibrato, {"rate", "depth", "delay"}, at, error) &&
             Number(*vibrato, "rate", 0, 30, out.vibratoRate, at, error) &&
             Number(*vibrato, "depth", 0, 12, out.vibratoDepth, at, error) &&
             Number(*vibrato, "delay", 0, 10, out.vibratoDelay, at, error);
        if (!ok) {
            return false;
        }
    }
    if (auto slide = source.find("slide"); slide != source.end()) {
        std::string at = where + " slide";
        ok = OnlyKeys(*slide, {"semitones", "time"}, at, error) &&
             Number(*slide, "semitones", -48, 48, out.slide, at, error) &&
             Number(*slide, "time", 0.001, 10, out.slideTime, at, error);
        if (!ok) {
            return false;
        }
    }
    if (auto filter = source.find("filter"); filter != source.end()) {
        std::string at = where + " filter";
        if (!OnlyKeys(*filter, {"type", "cutoff", "to", "time", "resonance"}, at, error)) {
            return false;
        }
        // Unlike the other settings, the type is required once a filter block exists. With the
        // default None, RenderNote would ignore a sweep given here.
        auto type = filter->find("type");
        if (type == filter->end() || !type->is_string() ||
            !ParseFilterType(type->get<std::string>(), out.filter)) {
            error = at + ": 'type' must be lowpass, highpass or bandpass";
            return false;
        }
        // The lower bound of 20 applies only to a 'to' that is given; when it is missing,
        // cutoffEnd stays 0, which RenderNote reads as no sweep.
        ok = Number(*filter, "cutoff", 20, 20000, out.cutoff, at, error) &&
             Number(*filter, "to", 20, 20000, out.cutoffEnd, at, error) &&
             Number(*filter, "time", 0.001, 20, out.sweepTime, at, error) &&
             Number(*filter, "resonance", 0.3, 12, out.resonance, at, error);
        if (!ok) {
            return false;
        }
    }
    // Below a few milliseconds an edge clicks, whatever the source asks for.
    out.attack = std::max(out.attack, 0.003);
    // Render uses the same 5 ms minimum when it works out where a note ends, so the two values
    // need to change together.
    out.release = std::max(out.release, 0.005);
    return true;
}

// Needs the final tempo, since a delay in beats is stored as seconds here and ApplyEcho works from
// seconds alone. pingPong is accepted for mono scores too; ApplyEcho ignores it there.
bool ParseEcho(const json& source, double secondsPerBeat, SynthEcho& out, const std::string& where,
               std::string& error) {
    if (!OnlyKeys(source, {"delay", "delayBeats", "feedback", "mix", "damp", "pingPong"}, where, error)) {
        return false;
    }
    double beats = 0;
    bool ok = Number(source, "delay", 0.001, 4, out.delaySeconds, where, error) &&
              Number(source, "delayBeats", 0, 16, beats, where, error) &&
              Number(source, "feedback", 0, 0.95, out.feedback, where, error) &&
              Number(source, "mix", 0, 2, out.mix, where, error) &&
              Number(source, "damp", 0, 1, out.damp, where, error) &&
              Flag(source, "pingPong", out.pingPong, where, error);
    // A positive delayBeats wins over delay when both are given. At tempo 120 a beat lasts 0.5 s,
    // so 0.75 beats become 0.375 s.
    if (beats > 0) {
        out.delaySeconds = beats * secondsPerBeat;
    }
    return ok;
}

// "3", "0.5" or "1/3".
bool ParseBeats(std::string_view text, double& out) {
    std::size_t slash = text.find('/');
    // std::stod throws when the text does not start with a number, and stops quietly at the first
    // character it cannot use. The catch handles the first case and the used counts the second:
    // "0.5s" uses 3 of 4 characters and is refused.
    try {
        if (slash == std::string_view::npos) {
            std::size_t used = 0;
            out = std::stod(std::string(text), &used);
            return used == text.size() && out > 0;
        }
        std::size_t usedTop = 0;
        std::size_t usedBottom = 0;
        std::string top(text.substr(0, slash));
        std::string bottom(text.substr(slash + 1));
        double numerator = std::stod(top, &usedTop);
        double denominator = std::stod(bottom, &usedBottom);
        // For "1/3" this gives 0.333...; for "1/0" the floating-point division yields infinity,
        // and the denominator check below refuses it.
        out = numerator / denominator;
        return usedTop == top.size() && usedBottom == bottom.size() && denominator > 0 && out > 0;
    } catch (const std::exception&) {
        return false;
    }
}

// One token: pitches joined by '+', or 'r' for a rest; ':' and the length in beats; optionally '@'
// and the note's volume. "C4+E4+G4:2@0.8". 'x' stands for an unpitched hit (noise instruments).
bool ParseToken(std::string_view token, int transpose, std::vector<double>& frequencies, double& beats,
                double& volume, std::string& error) {
    std::size_t colon = token.find(':');
    if (colon == std::string_view::npos) {
        error = "note '" + std::string(token) + "' has no ':' and length";
        return false;
    }
    std::string_view pitches = token.substr(0, colon);
    std::string_view rest = token.substr(colon + 1);
    volume = 1.0;
    std::size_t at = rest.find('@');
    if (at != std::string_view::npos) {
        try {
            std::size_t used = 0;
            std::string text(rest.substr(at + 1));
            volume = std::stod(text, &used);
            if (used != text.size() || volume < 0 || volume > 4) {
                // Thrown to reach the catch below, so text that is not a number, leftover
                // characters and values outside 0 .. 4 share one message.
                throw std::invalid_argument("volume");
            }
        } catch (const std::exception&) {
            error = "note '" + std::string(token) + "' has a bad volume";
            return false;
        }
        rest = rest.substr(0, at);
    }
    if (!ParseBeats(rest, beats)) {
        error = "note '" + std::string(token) + "' has a bad length";
        return false;
    }
    // ParseTrack passes the same vector for each token, so the previous pitches must go first. A
    // rest returns with it empty but with beats set, which lets the track move on in silence.
    frequencies.clear();
    if (pitches == "r") {
        return true;
    }
    while (!pitches.empty()) {
        std::size_t plus = pitches.find('+');
        std::string_view name = pitches.substr(0, plus);
        // An 'x' ignores transpose and gets a fixed pitch. RenderNote takes a noise instrument's
        // samples from its generator, so the frequency does not shape them.
        if (name == "x") {
            frequencies.push_back(NotePitch::Frequency(0));
        } else {
            std::optional<int> semitones = NotePitch::Semitones(name);
            if (!semitones) {
                error = "note '" + std::string(token) + "': '" + std::string(name) + "' is not a pitch";
                return false;
            }
            frequencies.push_back(NotePitch::Frequency(*semitones + transpose));
        }
        pitches = plus == std::string_view::npos ? std::string_view() : pitches.substr(plus + 1);
    }
    return true;
}

// Appends one track's notes to score.notes. Needs score.instruments, loop and lengthBeats to be
// filled in already, so FromJson calls it last.
bool ParseTrack(const json& source, int index, SoundScore& score, std::string& error) {
    std::string where = "track " + std::to_string(index);
    if (!OnlyKeys(source, {"instrument", "notes", "repeat", "start", "volume", "transpose"}, where, error)) {
        return false;
    }
    auto instrumentName = source.find("instrument");
    if (instrumentName == source.end() || !instrumentName->is_string()) {
        error = where + ": needs an 'instrument' name";
        return false;
    }
    // Notes refer to their instrument by its position in score.instruments, so that list must keep
    // its order once tracks have been read.
    int instrument = -1;
    for (std::size_t i = 0; i < score.instruments.size(); ++i) {
        if (score.instruments[i].name == instrumentName->get<std::string>()) {
            instrument = static_cast<int>(i);
        }
    }
    if (instrument < 0) {
        error = where + ": no instrument '" + instrumentName->get<std::string>() + "'";
        return false;
    }
    where += " (" + instrumentName->get<std::string>() + ")";
    auto notes = source.find("notes");
    if (notes == source.end() || !notes->is_string()) {
        error = where + ": needs 'notes' text";
        return false;
    }
    double repeat = 1;
    double start = 0;
    double volume = 1;
    double transpose = 0;
    if (!Number(source, "repeat", 1, 256, repeat, where, error) ||
        !Number(source, "start", 0, 4096, start, where, error) ||
        !Number(source, "volume", 0, 4, volume, where, error) ||
        !Number(source, "transpose", -48, 48, transpose, where, error)) {
        return false;
    }
    std::istringstream tokens(notes->get<std::string>());
    std::string token;
    std::vector<SynthNote> pattern;
    std::vector<double> frequencies;
    double beat = 0;
    while (tokens >> token) {
        if (token == "|") {
            continue;  // bar lines are for the reader
        }
        double beats = 0;
        double noteVolume = 1;
        if (!ParseToken(token, static_cast<int>(transpose), frequencies, beats, noteVolume, error)) {
            error = where + ": " + error;
            return false;
        }
        // A chord adds one note per pitch, all at the same beat, and the position then advances
        // once by the shared length. A rest adds none and still advances.
        for (double frequency : frequencies) {
            pattern.push_back({instrument, beat, beats, frequency, noteVolume * volume});
        }
        beat += beats;
    }
    // The notes are copied before they are shifted, so the pattern keeps its own beats for the
    // next pass. With a 4-beat pattern, start 2 and repeat 3, the copies begin at beats 2, 6 and
    // 10.
    for (int r = 0; r < static_cast<int>(repeat); ++r) {
        for (SynthNote note : pattern) {
            note.startBeat += start + r * beat;
            score.notes.push_back(note);
        }
    }
    // In that example end is 2 + 4 * 3 = 14. Only written lengths count, not releases or echoes,
    // which wrap to the loop's start when rendered. The 1e-9 absorbs rounding, since lengths such
    // as 1/3 are not exact in binary.
    double end = start + beat * static_cast<int>(repeat);
    if (score.loop && end > score.lengthBeats + 1e-9) {
        std::ostringstream text;
        text << where << ": runs to beat " << end << ", past the loop's " << score.lengthBeats;
        error = text.str();
        return false;
    }
    return true;
}

}  // namespace

// Beats take precedence, and with neither length given the result is 0, which Finish reads as no
// fixed length. At tempo 120, 8 beats are 4 s, or 176400 frames.
std::int64_t SoundScore::FixedFrames() const {
    double seconds = lengthBeats > 0 ? lengthBeats * SecondsPerBeat() : lengthSeconds;
    return static_cast<std::int64_t>(std::llround(seconds * kSampleRate));
}

std::optional<SoundScore> SoundScore::FromText(const std::string& text, std::string& error) {
    // The arguments mean no callback, no exceptions and comments allowed: a syntax error comes
    // back as a discarded value, tested next.
    json source = json::parse(text, nullptr, false, true);
    if (source.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    return FromJson(source, error);
}

std::optional<SoundScore> SoundScore::FromJson(const json& source, std::string& error) {
    if (!OnlyKeys(
            source,
            {"tempo", "loop", "beats", "seconds", "stereo", "peak", "seed", "instruments", "echo", "tracks"},
            "sound", error)) {
        return std::nullopt;
    }
    SoundScore score;
    // Read as a double because that is what Number fills. Its upper bound is the largest 32-bit
    // unsigned value, so the cast below stays in range.
    double seed = 1;
    if (!Number(source, "tempo", 20, 400, score.tempo, "sound", error) ||
        !Number(source, "beats", 0, 4096, score.lengthBeats, "sound", error) ||
        !Number(source, "seconds", 0, 600, score.lengthSeconds, "sound", error) ||
        !Number(source, "peak", -40, kMaxPeakDb, score.peakDb, "sound", error) ||
        !Number(source, "seed", 0, 4294967295.0, seed, "sound", error) ||
        !Flag(source, "loop", score.loop, "sound", error) ||
        !Flag(source, "stereo", score.stereo, "sound", error)) {
        return std::nullopt;
    }
    score.seed = static_cast<std::uint32_t>(seed);
    // The length must be in beats because ParseTrack compares track ends with lengthBeats.
    if (score.loop && score.lengthBeats <= 0) {
        error = "sound: a loop needs its length in 'beats'";
        return std::nullopt;
    }
    // FixedFrames would use the beats and silently ignore the seconds, so giving both is refused.
    // An explicit 0 counts as not given.
    if (score.lengthBeats > 0 && score.lengthSeconds > 0) {
        error = "sound: give 'beats' or 'seconds', not both";
        return std::nullopt;
    }
    auto instruments = source.find("instruments");
    if (instruments == source.end() || !instruments->is_object() || instruments->empty()) {
        error = "sound: needs 'instruments'";
        return std::nullopt;
    }
    for (const auto& [name, value] : instruments->items()) {
        SynthInstrument instrument;
        if (!ParseInstrument(name, value, instrument, error)) {
            return std::nullopt;
        }
        score.instruments.push_back(instrument);
    }
    if (auto echoes = source.find("echo"); echoes != source.end()) {
        if (!echoes->is_array()) {
            error = "sound: 'echo' must be a list";
            return std::nullopt;
        }
        for (std::size_t i = 0; i < echoes->size(); ++i) {
            SynthEcho echo;
            // Echoes and tracks have no names, so messages number them from 0 in source order.
            if (!ParseEcho((*echoes)[i], score.SecondsPerBeat(), echo, "echo " + std::to_string(i), error)) {
                return std::nullopt;
            }
            score.echoes.push_back(echo);
        }
    }
    auto tracks = source.find("tracks");
    if (tracks == source.end() || !tracks->is_array() || tracks->empty()) {
        error = "sound: needs 'tracks'";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < tracks->size(); ++i) {
        if (!ParseTrack((*tracks)[i], static_cast<int>(i), score, error)) {
            return std::nullopt;
        }
    }
    // Tracks can parse and still add nothing, for example with notes "r:4 |".
    if (score.notes.empty()) {
        error = "sound: has no notes";
        return std::nullopt;
    }
    return score;
}

}  // namespace rr
