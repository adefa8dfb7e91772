/*
 * Renders a score into interleaved float samples. Render sizes two buses, RenderNote adds each
 * note to the dry bus and a scaled share to the send bus, ApplyEcho reads the send and adds its
 * repeats to the dry bus, and Finish removes offset, trims and sets the level. A loop is treated
 * as a circle: whatever runs past its end is added at its start, so its length never changes. A
 * one-shot gets room for its tails first and is cut afterwards.
 */
#include "tools/sound_synth/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "tools/sound_synth/Biquad.h"
#include "tools/sound_synth/Envelope.h"

namespace rr {

namespace {

constexpr double kRate = SoundScore::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Echo repeats are followed until they fall this far (about -80 dB).
constexpr double kEchoFloor = 1e-4;
// A one-shot's end below this share of its peak (-60 dB) is cut away.
constexpr double kTrimFloor = 1e-3;
constexpr double kEndFadeSeconds = 0.006;

// Deterministic noise, so every build writes the same files.
class Noise {
public:
    // The odd multiplier, modulo 2^32, gives different seeds different starting states, so
    // neighbouring notes do not share a noise sequence.
    explicit Noise(std::uint32_t seed) : state(seed * 2654435761u + 0x9e3779b9u) {}
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing a 32-bit state by 2^31 and subtracting 1 gives a value from -1 up to just below
        // 1.
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state;
};

// Periodic waves with value 0 at phase 0, so a note's first sample is silent whatever the envelope.
double Wave(Waveform wave, double phase, double softness) {
    switch (wave) {
        case Waveform::Sine:
            return std::sin(kTwoPi * phase);
        case Waveform::Triangle:
            // Phases 0, 0.25, 0.5 and 0.75 give 0, 1, 0 and -1; the 0.25 shift is what puts the
            // zero at phase 0.
            return 1.0 - 4.0 * std::abs(std::fmod(phase + 0.25, 1.0) - 0.5);
        case Waveform::SoftSquare:
            // Dividing by tanh(softness) brings the peaks back to 1 at any drive. Softness must
            // not be 0; the parser's minimum is 0.5.
            return std::tanh(softness * std::sin(kTwoPi * phase)) / std::tanh(softness);
        case Waveform::Noise:
            return 0.0;
    }
    return 0.0;
}

// Solves feedback^n = floor for n and adds one delay for the first repeat. With feedback 0.5,
// floor 1e-4 and a 0.25 s delay, n is about 13.3 and the tail about 3.6 s. Feedback must stay
// below 1, where the logarithm would reach 0; the parser stops at 0.95.
double EchoTailSeconds(const SynthEcho& echo, double floor) {
    double repeats = echo.feedback > 0 ? std::log(floor) / std::log(echo.feedback) : 1.0;
    return (repeats + 1.0) * echo.delaySeconds;
}

// The % operator keeps the sign of a negative index, hence the second step: -3 in a length of 10
// gives -3, then 7. The length must not be 0.
std::size_t Wrap(std::int64_t index, std::size_t length) {
    std::int64_t n = static_cast<std::int64_t>(length);
    return static_cast<std::size_t>(((index % n) + n) % n);
}

}  // namespace

void Synthesizer::RenderNote(const SoundScore& score, const SynthNote& note, std::uint32_t noiseSeed,
                             Bus& dry, Bus& send) {
    const SynthInstrument& inst = score.instruments[static_cast<std::size_t>(note.instrument)];
    double gate = note.beats * score.SecondsPerBeat() * inst.gate;
    Envelope envelope(inst.attack, inst.decay, inst.sustain, inst.release);
    auto frames = static_cast<std::int64_t>(std::ceil(envelope.Length(gate) * kRate));
    auto start = static_cast<std::int64_t>(std::llround(note.startBeat * score.SecondsPerBeat() * kRate));

    double ratios[3] = {1.0, std::pow(2.0, inst.unisonCents / 1200.0),
                        std::pow(2.0, -inst.unisonCents / 1200.0)};
    int copies = inst.unisonCents > 0 ? 3 : 1;
    double phases[3] = {0.0, 0.0, 0.0};
    Noise noise(noiseSeed);
    Biquad filter;
    filter.Set(inst.filter, inst.cutoff, inst.resonance, kRate);
    bool sweeping = inst.filter != FilterType::None && inst.cutoffEnd > 0;
    double angle = (inst.pan + 1.0) * std::numbers::pi / 4.0;  // equal-power placement
    // A centred pan gives 1 on both sides, the same level as mono; hard left gives about 1.414 and
    // 0.
    double toLeft = score.stereo ? std::cos(angle) * std::numbers::sqrt2 : 1.0;
    double toRight = score.stereo ? std::sin(angle) * std::numbers::sqrt2 : 0.0;
    double amplitude = inst.volume * note.volume;
    std::size_t length = dry.left.size();

    for (std::int64_t k = 0; k < frames; ++k) {
        double t = static_cast<double>(k) / kRate;
        // The filter is retuned every 16 frames to save work. The cutoff moves by equal ratios, so
        // going from 8000 to 500 it passes 2000 halfway, then holds at the end value.
        if (sweeping && k % 16 == 0) {
            double progress = std::min(1.0, t / inst.sweepTime);
            filter.Set(inst.filter, inst.cutoff * std::pow(inst.cutoffEnd / inst.cutoff, progress),
                       inst.resonance, kRate);
        }
        double semitones = inst.slide * std::min(1.0, t / inst.slideTime);
        if (inst.vibratoDepth > 0) {
            // The delay is a ramp, not a wait: vibrato grows from nothing to full depth over it.
            double fadeIn = inst.vibratoDelay > 0 ? std::min(1.0, t / inst.vibratoDelay) : 1.0;
            semitones += inst.vibratoDepth * fadeIn * std::sin(kTwoPi * inst.vibratoRate * t);
        }
        double frequency = note.frequency * std::pow(2.0, semitones / 12.0);
        double sample = 0.0;
        if (inst.wave == Waveform::Noise) {
            sample = noise.Next();
        } else {
            for (int c = 0; c < copies; ++c) {
                sample += Wave(inst.wave, phases[c], inst.softness);
                // Phase is accumulated instead of computed from t, so a changing pitch bends the
                // wave without a jump.
                phases[c] += frequency * ratios[c] / kRate;
                phases[c] -= std::floor(phases[c]);
            }
            sample /= copies;
        }
        // The envelope comes after the filter, so it also shapes any ringing the filter adds.
        double value = filter.Process(sample) * envelope.At(t, gate) * amplitude;
        std::int64_t at = start + k;
        if (!score.loop && at >= static_cast<std::int64_t>(length)) {
            break;
        }
        std::size_t index = score.loop ? Wrap(at, length) : static_cast<std::size_t>(at);
        dry.left[index] += value * toLeft;
        send.left[index] += value * toLeft * inst.send;
        if (score.stereo) {
            dry.right[index] += value * toRight;
            send.right[index] += value * toRight * inst.send;
        }
    }
}

// Computes the repeats in its own buffers and leaves send unchanged, so several echoes work side
// by side and do not feed each other.
void Synthesizer::ApplyEcho(const SynthEcho& echo, bool wrap, bool stereo, const Bus& send, Bus& out) {
    std::size_t length = send.left.size();
    // At least one frame, or the loop would read the very sample it is about to write.
    auto delay = std::max<std::int64_t>(1, std::llround(echo.delaySeconds * kRate));
    bool pingPong = echo.pingPong && stereo;
    std::vector<double> left(length, 0.0);
    std::vector<double> right(stereo ? length : 0, 0.0);
    // Around a loop the echo runs until its repeats have died away; the last lap is then what
    // endless repetition would sound like.
    std::int64_t steps = static_cast<std::int64_t>(length);
    // A 3.6 s tail around a 2 s loop gives ceil(1.8) + 1 = 3 laps, each overwriting the one
    // before.
    if (wrap) {
        double tail = EchoTailSeconds(echo, kEchoFloor) * kRate;
        steps *= static_cast<std::int64_t>(std::ceil(tail / static_cast<double>(length))) + 1;
    }
    // Damp 0 gives 1, which passes repeats unchanged; damp 1 gives 0.1, a strong low-pass. It sits
    // inside the feedback path, so each further repeat is darkened again.
    double smoothing = 1.0 - 0.9 * echo.damp;
    double darkLeft = 0.0;
    double darkRight = 0.0;
    for (std::int64_t n = 0; n < steps; ++n) {
        std::int64_t from = n - delay;
        double inLeft = 0.0;
        double inRight = 0.0;
        double backLeft = 0.0;
        double backRight = 0.0;
        if (from >= 0 || wrap) {
            std::size_t i = Wrap(from, length);
            inLeft = send.left[i];
            inRight = stereo ? send.right[i] : 0.0;
            backLeft = left[i];
            backRight = stereo ? right[i] : 0.0;
        }
        darkLeft += smoothing * (backLeft - darkLeft);
        darkRight += smoothing * (backRight - darkRight);
        std::size_t at = Wrap(n, length);
        if (pingPong) {
            // Both inputs enter on the left and the right is fed only from the left, so repeats
            // sound left, right, left.
            left[at] = 0.5 * (inLeft + inRight) + echo.feedback * darkRight;
            right[at] = echo.feedback * darkLeft;
        } else {
            left[at] = inLeft + echo.feedback * darkLeft;
            if (stereo) {
                right[at] = inRight + echo.feedback * darkRight;
            }
        }
    }
    for (std::size_t i = 0; i < length; ++i) {
        out.left[i] += echo.mix * left[i];
        if (stereo) {
            out.right[i] += echo.mix * right[i];
        }
    }
}

// The order matters: offset would distort the peak and the trim point, and the level is set last
// because cutting and fading can lower the peak. Both channels share one peak and one gain, which
// keeps the stereo balance.
void Synthesizer::Finish(const SoundScore& score, Bus& mix) {
    std::vector<std::vector<double>*> channels = {&mix.left};
    if (score.stereo) {
        channels.push_back(&mix.right);
    }
    for (std::vector<double>* channel : channels) {
        if (score.loop) {
            // A constant shift keeps the circle closed.
            double mean = 0.0;
            for (double v : *channel) {
                mean += v;
            }
            mean /= static_cast<double>(channel->size());
            for (double& v : *channel) {
                v -= mean;
            }
        } else {
            // A 10 Hz high-pass: removes offset but leaves the silent first sample silent.
            double r = 1.0 - kTwoPi * 10.0 / kRate;
            double previousIn = 0.0;
            double previousOut = 0.0;
            for (double& v : *channel) {
                double out = v - previousIn + r * previousOut;
                previousIn = v;
                previousOut = out;
                v = out;
            }
        }
    }
    double peak = 0.0;
    for (std::vector<double>* channel : channels) {
        for (double v : *channel) {
            peak = std::max(peak, std::abs(v));
        }
    }
    if (!score.loop) {
        std::size_t end = 0;
        for (std::vector<double>* channel : channels) {
            // Stopping at end means a channel can only extend the result, so the longer one
            // decides.
            for (std::size_t i = channel->size(); i > end; --i) {
                if (std::abs((*channel)[i - 1]) > kTrimFloor * peak) {
                    end = i;
                    break;
                }
            }
        }
        // A fixed length overrides the trim. Render allocates at least that much plus 10 ms, so
        // the resize below only cuts.
        if (score.FixedFrames() > 0) {
            end = static_cast<std::size_t>(score.FixedFrames());
        }
        auto fade = static_cast<std::size_t>(kEndFadeSeconds * kRate);
        // The fade indexes back from end, so a shorter or silent sound still needs that many
        // frames.
        end = std::max(end, fade);
        for (std::vector<double>* channel : channels) {
            channel->resize(end, 0.0);
            for (std::size_t i = 0; i < fade; ++i) {
                double x = static_cast<double>(i + 1) / static_cast<double>(fade);
                (*channel)[end - 1 - i] *= 1.0 - (1.0 - x) * (1.0 - x);
            }
            channel->back() = 0.0;
        }
    }
    peak = 0.0;
    for (std::vector<double>* channel : channels) {
        for (double v : *channel) {
            peak = std::max(peak, std::abs(v));
        }
    }
    if (peak > 0.0) {
        // Just under the level, so rounding to 16 bits cannot lift the peak over it.
        double gain = std::pow(10.0, score.peakDb / 20.0) * 0.999 / peak;
        for (std::vector<double>* channel : channels) {
            for (double& v : *channel) {
                v *= gain;
            }
        }
    }
}

SynthBuffer Synthesizer::Render(const SoundScore& score) {
    std::size_t length = 0;
    if (score.loop) {
        length = static_cast<std::size_t>(score.FixedFrames());
    } else {
        double end = 0.0;
        for (const SynthNote& note : score.notes) {
            const SynthInstrument& inst = score.instruments[static_cast<std::size_t>(note.instrument)];
            double gate = note.beats * score.SecondsPerBeat() * inst.gate;
            end =
                std::max(end, note.startBeat * score.SecondsPerBeat() + gate + std::max(inst.release, 0.005));
        }
        double tail = 0.0;
        for (const SynthEcho& echo : score.echoes) {
            // Echoes run in parallel, so the longest tail counts, not the sum. Its floor lies
            // below the trim level, leaving the final cut to Finish.
            tail = std::max(tail, EchoTailSeconds(echo, kTrimFloor * 0.1));
        }
        double fixed = static_cast<double>(score.FixedFrames()) / kRate;
        length = static_cast<std::size_t>(std::ceil((std::max(end + tail, fixed) + 0.01) * kRate));
    }
    std::size_t width = score.stereo ? length : 0;
    Bus dry{std::vector<double>(length, 0.0), std::vector<double>(width, 0.0)};
    Bus send{std::vector<double>(length, 0.0), std::vector<double>(width, 0.0)};
    for (std::size_t i = 0; i < score.notes.size(); ++i) {
        // Mixing in the note's index gives each note its own noise, repeatable from build to
        // build.
        RenderNote(score, score.notes[i], score.seed * 7919u + static_cast<std::uint32_t>(i), dry, send);
    }
    for (const SynthEcho& echo : score.echoes) {
        ApplyEcho(echo, score.loop, score.stereo, send, dry);
    }
    Finish(score, dry);

    SynthBuffer buffer;
    buffer.channels = score.stereo ? 2 : 1;
    buffer.sampleRate = SoundScore::kSampleRate;
    // Sized from the bus after Finish, which may have shortened it.
    buffer.samples.resize(dry.left.size() * static_cast<std::size_t>(buffer.channels));
    for (std::size_t i = 0; i < dry.left.size(); ++i) {
        if (score.stereo) {
            buffer.samples[2 * i] = static_cast<float>(dry.left[i]);
            buffer.samples[2 * i + 1] = static_cast<float>(dry.right[i]);
        } else {
            buffer.samples[i] = static_cast<float>(dry.left[i]);
        }
    }
    return buffer;
}

}  // namespace rr
