/*
 * Measures the built sound files against limits of length, format and level. Each file is loaded
 * whole as interleaved floats, and one pass over them gathers the peak, the sum and the steps
 * between neighbouring frames. Loops are then judged by how their end meets their start, and the
 * other sounds by beginning and ending close to silence.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sndfile.h>

namespace rr {
namespace {

// What the build's rrsynth wrote into the data folder: the game's clips, each a real sound.
struct Expected {
    const char* name;
    double minSeconds;
    double maxSeconds;
    bool loop;
};

const std::vector<Expected> kSounds = {
    {"MusicNormalLoop", 16.0, 24.0, true},     {"MusicTurboIntro", 2.5, 4.0, false},
    {"MusicTurboLoop", 8.0, 24.0, true},       {"WaterSplash", 0.2, 1.0, false},
    {"ObstacleCross", 0.1, 1.0, false},        {"Death", 0.5, 2.5, false},
    {"ElixirCollect", 0.2, 1.5, false},        {"ShieldOn", 0.3, 1.5, false},
    {"ShieldPop", 0.15, 1.0, false},           {"ButtonClick", 0.03, 0.3, false},
    {"CharacterSelect", 0.2, 1.0, false},      {"UnlockFanfare", 1.0, 4.0, false},
    {"HighScoreCelebration", 2.0, 6.0, false}, {"CountdownTick", 0.05, 0.5, false},
    {"CrocodileSnap", 0.3, 1.0, false},        {"AnglerfishGulp", 0.5, 1.5, false},
    {"ElixirShimmer", 4.0, 6.0, true},
};

struct Loaded {
    SF_INFO info{};
    std::vector<float> samples;
};

bool Load(const std::filesystem::path& path, Loaded& out) {
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &out.info);
    if (file == nullptr) {
        return false;
    }
    out.samples.resize(static_cast<std::size_t>(out.info.frames * out.info.channels));
    sf_count_t read = sf_readf_float(file, out.samples.data(), out.info.frames);
    sf_close(file);
    // A file shorter than its header claims counts as a failed load.
    return read == out.info.frames;
}

TEST(SoundSynthOutputTest, EveryGameSoundIsBuiltCleanAndAtASensibleLevel) {
    // Decibels become a factor of full scale: -1 dB is about 0.891, and the lower limit of -12 dB
    // further down about 0.251.
    const float kMinusOneDb = std::pow(10.0f, -1.0f / 20.0f);
    for (const Expected& sound : kSounds) {
        SCOPED_TRACE(sound.name);
        Loaded wav;
        ASSERT_TRUE(Load(std::filesystem::path(RR_AUDIO_DATA_DIR) / (std::string(sound.name) + ".wav"), wav));
        EXPECT_EQ(wav.info.samplerate, 44100);
        EXPECT_EQ(wav.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        double seconds = static_cast<double>(wav.info.frames) / wav.info.samplerate;
        EXPECT_GE(seconds, sound.minSeconds);
        EXPECT_LE(seconds, sound.maxSeconds);

        auto channels = static_cast<std::size_t>(wav.info.channels);
        float peak = 0.0f;
        double sum = 0.0;
        std::vector<float> steps;
        for (std::size_t i = 0; i < wav.samples.size(); ++i) {
            peak = std::max(peak, std::abs(wav.samples[i]));
            sum += wav.samples[i];
            // Samples are interleaved, so the same channel's previous value lies `channels` back.
            // In stereo, sample 5 is compared with sample 3; comparing it with 4 would measure
            // left against right.
            if (i >= channels) {
                steps.push_back(std::abs(wav.samples[i] - wav.samples[i - channels]));
            }
        }
        EXPECT_LE(peak, kMinusOneDb);
        EXPECT_GE(peak, std::pow(10.0f, -12.0f / 20.0f)) << "too quiet to be the intended sound";
        EXPECT_LT(std::abs(sum / static_cast<double>(wav.samples.size())), 1e-3) << "offset from zero";

        auto frames = static_cast<std::size_t>(wav.info.frames);
        if (sound.loop) {
            // The join is no rougher than the sound itself almost everywhere, and the loop is not
            // faded at its ends (which would dip every time round).
            std::size_t p99 = steps.size() * 99 / 100;
            // Only the value at the 99th percentile is needed, so a partial ordering will do. With
            // 1000 steps it lands at index 990, and nothing before it is larger. This reorders
            // `steps`, which no later check reads in time order.
            std::nth_element(steps.begin(), steps.begin() + static_cast<long>(p99), steps.end());
            // Takes a half-open range of frames and averages over all channels together.
            auto rms = [&](std::size_t from, std::size_t to) {
                double squares = 0.0;
                for (std::size_t i = from * channels; i < to * channels; ++i) {
                    squares += static_cast<double>(wav.samples[i]) * wav.samples[i];
                }
                return std::sqrt(squares / static_cast<double>((to - from) * channels));
            };
            // 2205 frames, or 50 ms at the sample rate expected above.
            std::size_t edge = 44100 / 20;
            double whole = rms(0, frames);
            EXPECT_GT(rms(0, edge), 0.2 * whole);
            EXPECT_GT(rms(frames - edge, frames), 0.2 * whole);
            for (std::size_t c = 0; c < channels; ++c) {
                // When the loop repeats, the last frame is followed by the first, so this is the
                // step heard at the join, taken for each channel by itself.
                EXPECT_LE(std::abs(wav.samples[c] - wav.samples[(frames - 1) * channels + c]), steps[p99])
                    << "channel " << c;
            }
        } else {
            for (std::size_t c = 0; c < channels; ++c) {
                // A sound that starts or stops away from zero clicks. The limit of 0.001 is about
                // 32 of the 32,768 levels a 16-bit sample has on each side of zero.
                EXPECT_LT(std::abs(wav.samples[c]), 1e-3f) << "channel " << c;
                EXPECT_LT(std::abs(wav.samples[(frames - 1) * channels + c]), 1e-3f) << "channel " << c;
            }
        }
    }
}

}  // namespace
}  // namespace rr
