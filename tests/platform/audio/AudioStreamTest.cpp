// Music streamed from its file through the mixer: the same sound as the clip held whole, loops without
// a seam, and a file that goes bad while it plays turns to silence with one log line.
#include "platform/audio/AudioStream.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "tests/support/GameFixture.h"
#include "tests/support/WavFile.h"

namespace rr::test {
namespace {

constexpr int kOutputRate = 44100;

class AudioStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = MakeTempFolder("rr-audio-stream");
        std::filesystem::create_directories(folder / "Audio");
        log.SetEchoToStderr(false);
        log.AddSink([this](LogLevel level, std::string_view text) {
            if (level != LogLevel::Info) {
                lines.emplace_back(text);
            }
        });
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A tune of two unrelated tones, so a frame read twice, skipped or out of place changes the output.
    std::filesystem::path WriteTune(const std::string& name, int frames, int rate, int channels) {
        std::vector<float> samples;
        for (int f = 0; f < frames; ++f) {
            for (int c = 0; c < channels; ++c) {
                samples.push_back(
                    0.4f * std::sin(0.013f * static_cast<float>(f) * static_cast<float>(c + 1)) +
                    0.3f * std::sin(0.0021f * static_cast<float>(static_cast<std::int64_t>(f) * f % 9973)));
            }
        }
        std::filesystem::path path = folder / "Audio" / (name + ".wav");
        std::string why;
        EXPECT_TRUE(WriteWavFile(path, samples, rate, channels, why)) << why;
        return path;
    }

    // `frames` output frames of one looping voice of `clip`, mixed in device-sized blocks; between
    // blocks the main thread feeds the streams every `feedEvery` blocks, as the game's frames do.
    // A restart at block `restartAt` plays the clip from its start again on the same voice, the old
    // sound fading out under it.
    std::vector<float> Play(const AudioClipRef& clip, int frames, int feedEvery = 1,
                            const std::function<void(int block)>& betweenBlocks = {}, int restartAt = -1) {
        AudioSystem audio;
        audio.AttachDevice([] {}, [] {});
        AudioMixer mixer{kOutputRate};
        AudioVoiceRequest request;
        request.clip = clip;
        request.loop = true;
        AudioVoiceHandle voice = audio.Start(request);
        EXPECT_TRUE(audio.IsVoicePlaying(voice));
        std::vector<float> out(static_cast<std::size_t>(2 * frames));
        constexpr int kBlock = 1024;
        for (int done = 0, block = 0; done < frames; done += kBlock, ++block) {
            if (betweenBlocks) {
                betweenBlocks(block);
            }
            if (block == restartAt) {
                EXPECT_EQ(audio.Start(request, voice).index, voice.index);
            }
            if (block % feedEvery == 0) {
                audio.FeedStreams(log);
            }
            mixer.Mix(out.data() + 2 * done, std::min(kBlock, frames - done), audio);
        }
        audio.DetachDevice();
        return out;
    }

    std::filesystem::path folder;
    Log log;
    std::vector<std::string> lines;
};

TEST_F(AudioStreamTest, AStreamedLoopSoundsExactlyAsTheClipHeldWholeAcrossManyLoops) {
    struct Case {
        const char* what;
        int frames, rate, channels, feedEvery;
        int restartAt = -1;
    };
    const Case cases[] = {
        {"longer than the window, stereo", 50000, 44100, 2, 1},
        {"shorter than the window", 3001, 44100, 2, 1},
        {"mono at another rate", 20011, 22050, 1, 1},
        {"fed only every 20 blocks", 50000, 44100, 2, 20},
        {"restarted from its start while playing", 50000, 44100, 2, 1, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::path path = WriteTune("Tune", c.frames, c.rate, c.channels);
        std::string error;
        AudioClipRef whole = AudioLibrary::LoadWav(path, "Tune", error);
        AudioClipRef streamed = AudioLibrary::OpenStreamed(path, "Tune", error);
        ASSERT_TRUE(whole && streamed) << error;
        EXPECT_TRUE(streamed->Streamed());
        EXPECT_FALSE(streamed->samples || streamed->pcm16) << "nothing of the file is held by the clip";
        EXPECT_EQ(streamed->Frames(), whole->Frames());
        EXPECT_EQ(streamed->length, whole->length);
        // Three loops of the longest file, more of the shorter ones.
        const int frames = 3 * 50000 + 777;
        std::vector<float> want = Play(whole, frames, 1, {}, c.restartAt);
        std::vector<float> got = Play(streamed, frames, c.feedEvery, {}, c.restartAt);
        ASSERT_EQ(got.size(), want.size());
        int differing = 0;
        for (std::size_t i = 0; i < want.size(); ++i) {
            differing += std::abs(got[i] - want[i]) > 1e-6f ? 1 : 0;
        }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(std::abs(got[got.size() - 2]) + std::abs(got[got.size() / 2]), 0.0f) << "still sounding";
        EXPECT_TRUE(lines.empty()) << lines.front();
    }
}

TEST_F(AudioStreamTest, AFileThatGoesBadWhilePlayingFallsSilentWithOneLogLine) {
    std::filesystem::path path = WriteTune("Tune", 60000, 44100, 2);
    std::string error;
    AudioClipRef streamed = AudioLibrary::OpenStreamed(path, "Tune", error);
    ASSERT_TRUE(streamed) << error;
    // Cut to its first 10000 frames (of 4 bytes) after the voice has started, as a failing disk would.
    std::vector<float> out = Play(streamed, 200000, 1, [&path](int block) {
        if (block == 2) {
            std::filesystem::resize_file(path, 44 + 10000 * 4);
        }
    });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("damaged at frame"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("Tune.wav"), std::string::npos) << lines[0];
    EXPECT_GT(std::abs(out[2 * 1000]) + std::abs(out[2 * 1001]), 0.0f) << "it played before";
    for (std::size_t i = 2 * 60000; i < out.size(); ++i) {
        ASSERT_EQ(out[i], 0.0f) << "silence after the damage, at " << i / 2;
    }
}

TEST_F(AudioStreamTest, MusicThatCannotBeReadPlaysSilentWithOneLogLine) {
    WriteTune("Changed", 5000, 44100, 2);
    std::ofstream(folder / "Audio" / "Garbage.wav", std::ios::binary) << "RIFF not a sound at all";
    AudioLibrary library(folder, log);
    AudioClipRef garbage = library.GetStreamed("Garbage");
    ASSERT_TRUE(garbage);
    EXPECT_FALSE(garbage->HasSamples());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Sound 'Garbage' plays silent"), std::string::npos) << lines[0];

    // Read when the scene was built, replaced by something else before it plays.
    AudioClipRef changed = library.GetStreamed("Changed");
    ASSERT_TRUE(changed && changed->HasSamples());
    std::ofstream(folder / "Audio" / "Changed.wav", std::ios::binary | std::ios::trunc) << "gone";
    lines.clear();
    AudioSystem audio;
    audio.AttachDevice([] {}, [] {});
    for (const AudioClipRef& clip : {garbage, changed}) {
        AudioVoiceRequest request;
        request.clip = clip;
        request.loop = true;
        EXPECT_FALSE(audio.IsVoicePlaying(audio.Start(request))) << clip->name;
    }
    audio.FeedStreams(log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Music 'Changed' plays silent"), std::string::npos) << lines[0];
    AudioMixer mixer{kOutputRate};
    std::vector<float> out(2048, 1.0f);
    mixer.Mix(out.data(), 1024, audio);
    EXPECT_EQ(std::count(out.begin(), out.end(), 0.0f), 2048);
    audio.DetachDevice();
}

}  // namespace
}  // namespace rr::test
