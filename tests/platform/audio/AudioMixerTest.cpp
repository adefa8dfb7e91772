#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/run/GameController.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/PeakLimiter.h"
#include "tests/platform/audio/TestClips.h"
#include "tests/support/BuiltData.h"

namespace rr::test {
namespace {

constexpr int kRate = 44100;
// A 5 ms ramp moves a full-scale level by about 0.0045 a frame; a cut would move it by the whole level.
constexpr float kMaxStep = 0.01f;
// Rounded up so that a partial frame counts: 5 ms at 44100 Hz is 220.5 frames, giving 221.
const int kRampFrames = static_cast<int>(std::ceil(AudioMixer::kRampSeconds * kRate));

// A system with a device "attached" (no real lock needed: everything runs on this thread), mixed into
// one growing record per side. The record drops the limiter's latency, so its frame i is what the
// voices played at frame i: what a test changes after mixing `mixed` frames shows from left[mixed].
class AudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio.AttachDevice([] {}, [] {});
    }

    void Mix(int frames) {
        std::vector<float> out(static_cast<std::size_t>(2 * frames));
        mixer.Mix(out.data(), frames, audio);
        for (int f = 0; f < frames; ++f) {
            if (mixed + f < mixer.LatencyFrames()) {
                continue;
            }
            left.push_back(out[static_cast<std::size_t>(2 * f)]);
            right.push_back(out[static_cast<std::size_t>(2 * f + 1)]);
        }
        mixed += frames;
    }

    AudioVoiceHandle Start(const AudioClipRef& clip, bool loop, bool oneShot = false) {
        AudioVoiceRequest request;
        request.clip = clip;
        request.loop = loop;
        request.oneShot = oneShot;
        return audio.Start(request);
    }

    // The first sample counts as a step up from zero, so a sound that begins at 0.8 without a ramp
    // gives 0.8. The list must not be empty, because front() is read first.
    static float LargestStep(const std::vector<float>& samples) {
        float largest = std::abs(samples.front());  // from the silence before
        for (std::size_t i = 1; i < samples.size(); ++i) {
            largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
        }
        return largest;
    }

    AudioSystem audio;
    AudioMixer mixer{kRate};
    int mixed = 0;
    std::vector<float> left;
    std::vector<float> right;
};

TEST_F(AudioMixerTest, StartAndStopRampInsteadOfJumping) {
    AudioVoiceHandle voice = Start(ConstantClip("Level", 0.8f, kRate), true);
    Mix(1000);
    EXPECT_FLOAT_EQ(left.back(), 0.8f);
    audio.Stop(voice);
    Mix(1000);
    EXPECT_LT(LargestStep(left), kMaxStep);
    EXPECT_EQ(left.back(), 0.0f);
    // Skipping the 1000 frames mixed before Stop leaves only the fade, which may hold at most one
    // ramp of nonzero samples.
    EXPECT_LE(std::count_if(left.begin() + 1000, left.end(), [](float v) { return v != 0.0f; }), kRampFrames);
    // Faded out, the voice is free again.
    EXPECT_FALSE(audio.VoiceAt(voice.index).sounding);
}

TEST_F(AudioMixerTest, PausingHoldsThePlaceAndResumesSmoothly) {
    AudioVoiceHandle voice = Start(ConstantClip("Level", 0.8f, kRate), false);
    Mix(500);
    audio.SetVoicePaused(voice, true);
    Mix(500);
    // Read after a whole block of pause, by which time the ramp of 221 frames is over; the next
    // block must then leave the cursor where it is.
    double heldAt = audio.VoiceAt(voice.index).cursor;
    Mix(500);
    EXPECT_EQ(audio.VoiceAt(voice.index).cursor, heldAt);
    EXPECT_EQ(left.back(), 0.0f);
    audio.SetVoicePaused(voice, false);
    Mix(500);
    EXPECT_FLOAT_EQ(left.back(), 0.8f);
    EXPECT_LT(LargestStep(left), kMaxStep);
}

TEST_F(AudioMixerTest, RestartingCrossFadesTheOldSoundOut) {
    AudioVoiceRequest request;
    request.clip = ConstantClip("Level", 0.6f, kRate);
    AudioVoiceHandle voice = audio.Start(request);
    Mix(1000);
    audio.Start(request, voice);
    Mix(1000);
    EXPECT_LT(LargestStep(left), kMaxStep);
    // Ending at 0.6 and not 1.2 shows that the old sound is gone and only the restarted one is
    // left.
    EXPECT_FLOAT_EQ(left.back(), 0.6f);
}

TEST_F(AudioMixerTest, ALoopJoinsWithoutASeam) {
    // 100 frames holding exactly one period: looping must continue the sine unbroken.
    Start(SineClip("Tone", 100, 1, 0.5f), true);
    Mix(1000);
    for (int f = kRampFrames + 1; f < static_cast<int>(left.size()); ++f) {
        float expected = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * f / 100.0));
        ASSERT_NEAR(left[static_cast<std::size_t>(f)], expected, 1e-5f) << "frame " << f;
    }
}

TEST_F(AudioMixerTest, AClipThatEndsFadesAndFreesItsVoice) {
    // The clip stops at full level; the mixer still must not cut it off.
    AudioVoiceHandle voice = Start(ConstantClip("Level", 0.8f, 2000), false, true);
    Mix(3000);
    EXPECT_LT(LargestStep(left), kMaxStep);
    // Frames 0 to 1999 come from the clip. With silence due at frame 2000 and no large step
    // allowed, the fade has to fall within the clip's own last frames.
    EXPECT_EQ(left[2000], 0.0f);
    EXPECT_FALSE(audio.IsVoicePlaying(voice));
    EXPECT_FALSE(audio.VoiceAt(voice.index).sounding);
}

TEST_F(AudioMixerTest, GlobalPauseFadesEverythingToSilenceAndKeepsPlaces) {
    AudioVoiceHandle a = Start(ConstantClip("A", 0.3f, kRate), true);
    AudioVoiceHandle b = Start(ConstantClip("B", 0.3f, kRate), false, true);
    Mix(1000);
    EXPECT_FLOAT_EQ(left.back(), 0.6f);
    audio.SetPaused(true);
    Mix(1000);
    double cursorA = audio.VoiceAt(a.index).cursor;
    Mix(kRate);  // longer than B: it must not run out while paused
    EXPECT_TRUE(std::all_of(left.end() - kRate, left.end(), [](float v) { return v == 0.0f; }));
    EXPECT_EQ(audio.VoiceAt(a.index).cursor, cursorA);
    EXPECT_TRUE(audio.IsVoicePlaying(b));
    audio.SetPaused(false);
    Mix(1000);
    EXPECT_FLOAT_EQ(left.back(), 0.6f);
    EXPECT_LT(LargestStep(left), kMaxStep);
}

TEST_F(AudioMixerTest, VolumesMultiplyAndChangeGradually) {
    AudioVoiceRequest request;
    request.clip = ConstantClip("Level", 0.8f, kRate);
    request.loop = true;
    request.volume = 0.5f;
    request.scale = 0.5f;
    const void* owner = &request;
    request.owner = owner;
    audio.Start(request);
    audio.SetVolume(0.5f);
    Mix(1000);
    EXPECT_FLOAT_EQ(left.back(), 0.8f * 0.5f * 0.5f * 0.5f);
    audio.SetOwnerVolume(owner, 1.0f);
    audio.SetVolume(1.0f);
    Mix(1000);
    // SetOwnerVolume replaces the volume of 0.5 but leaves the scale, so 0.8 * 1 * 0.5 * 1 gives
    // 0.4.
    EXPECT_FLOAT_EQ(left.back(), 0.8f * 0.5f);
    EXPECT_LT(LargestStep(left), kMaxStep);
}

TEST_F(AudioMixerTest, SoundBeyondTheGameVolumePlaysWhileTheGameIsMutedButNotThroughThePause) {
    Start(ConstantClip("Game", 0.3f, kRate), true);
    AudioVoiceRequest video;
    video.clip = ConstantClip("Video", 0.2f, kRate);
    video.loop = true;
    video.beyondGameVolume = true;
    audio.Start(video);
    audio.SetVolume(0.0f);  // muted for the video
    Mix(2000);
    EXPECT_FLOAT_EQ(left.back(), 0.2f) << "only the video's own sound";
    audio.SetVolume(1.0f);
    Mix(1000);
    EXPECT_FLOAT_EQ(left.back(), 0.5f);
    audio.SetPaused(true);
    Mix(1000);
    EXPECT_EQ(left.back(), 0.0f) << "the pause holds it too";
    EXPECT_LT(LargestStep(left), kMaxStep);
}

TEST_F(AudioMixerTest, ChannelsAndRatesAreMatchedToTheOutput) {
    struct Case {
        const char* label;
        AudioClipRef clip;
        float left;
        float right;
        int lastFrame;  // output frames the clip lasts
    };
    std::vector<Case> cases = {
        {"mono", ConstantClip("Mono", 0.4f, 1000), 0.4f, 0.4f, 1000},
        {"stereo", StereoConstantClip("Stereo", 0.4f, -0.2f, 1000), 0.4f, -0.2f, 1000},
        {"half rate", ConstantClip("Slow", 0.4f, 1000, kRate / 2), 0.4f, 0.4f, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const int at = mixed;
        auto frame = [at](int f) { return static_cast<std::size_t>(at + f); };
        AudioVoiceHandle voice = Start(c.clip, false, true);
        Mix(2500);
        EXPECT_FLOAT_EQ(left[frame(c.lastFrame / 2)], c.left);
        EXPECT_FLOAT_EQ(right[frame(c.lastFrame / 2)], c.right);
        EXPECT_NE(left[frame(c.lastFrame - 2)], 0.0f);
        EXPECT_EQ(left[frame(c.lastFrame)], 0.0f);
        EXPECT_FALSE(audio.IsVoicePlaying(voice));
    }
}

TEST_F(AudioMixerTest, ALoudSumSettlesUnderFullScaleWithoutAJump) {
    for (int i = 0; i < 4; ++i) {
        Start(ConstantClip("Level", 0.5f, kRate), true);
    }
    Mix(kRate / 2);
    float loudest = *std::max_element(left.begin(), left.end());
    EXPECT_LE(loudest, PeakLimiter::kCeiling + 1e-6f);
    EXPECT_NEAR(left.back(), PeakLimiter::kCeiling, 1e-4f);
    EXPECT_LT(LargestStep(left), kMaxStep);
}

// The game's own sounds as a run plays them: the music at its run volume and a drop's hum ahead, then
// a stack of sounds started in one frame half a second in. Mixed twice, at the game volume 1 and at 1/4,
// where nothing comes near full scale: four times the quiet mix is the sum unlimited (a power of two
// scales exactly), so the gain the limiter gave each sample can be read off.
class GameSoundMixTest : public ::testing::Test {
protected:
    static constexpr int kStackAt = kRate / 2;
    static constexpr int kLength = 4 * kRate;

    static AudioClipRef GameSound(const std::string& name) {
        std::string error;
        AudioClipRef clip = AudioLibrary::LoadWav(BuiltDataFolder() / "Audio" / (name + ".wav"), name, error);
        EXPECT_TRUE(clip) << error;
        return clip;
    }

    static std::string Names(const std::vector<std::string>& stack) {
        std::string names = "music, hum";
        for (const std::string& name : stack) {
            names += ", " + name;
        }
        return names;
    }

    // Interleaved stereo, mixed in the desktop device's blocks.
    static std::vector<float> Play(const std::vector<std::string>& stack, float volume) {
        AudioSystem audio;
        audio.AttachDevice([] {}, [] {});
        audio.SetVolume(volume);
        AudioMixer mixer{kRate};
        struct Loop {
            const char* name;
            float volume;
        };
        // The run's music, and a drop's hum (Collectable sets 0.1 in the normal mode).
        for (Loop loop :
             {Loop{"MusicNormalLoop", GameController::kMusicVolume}, Loop{"ElixirShimmer", 0.1f}}) {
            AudioVoiceRequest request;
            request.clip = GameSound(loop.name);
            request.volume = loop.volume;
            request.loop = true;
            audio.Start(request);
        }
        std::vector<float> out(static_cast<std::size_t>(2 * kLength));
        constexpr int kBlock = 1024;
        for (int done = 0; done < kLength; done += kBlock) {
            if (done <= kStackAt && kStackAt < done + kBlock) {
                for (const std::string& name : stack) {
                    audio.PlayClipAtPoint(GameSound(name), glm::vec3{0.0f});
                }
            }
            mixer.Mix(out.data() + 2 * done, std::min(kBlock, kLength - done), audio);
        }
        return out;
    }
};

// Both obstacles of a row passed in one frame, the row's pickup in the free lane taken in that frame,
// and a lane change pressed in it: the loudest the game starts at once. The limiter must keep it under
// full scale, moving its gain smoothly (a clip or a clamp would jump within a wave), no lower than the
// loudest peak needs, and be back at exactly 1 once the stack has died away.
TEST_F(GameSoundMixTest, TheLoudestStackOfOneFrameStaysUnderFullScaleAndLeavesNoTrace) {
    const std::vector<std::vector<std::string>> stacks = {
        {"ObstacleCross", "ObstacleCross", "ElixirCollect", "WaterSplash"},
        {"ObstacleCross", "ObstacleCross", "ShieldOn", "WaterSplash"},
    };
    for (const auto& stack : stacks) {
        SCOPED_TRACE(Names(stack));
        std::vector<float> loud = Play(stack, 1.0f);
        std::vector<float> quiet = Play(stack, 0.25f);
        int clipped = 0;
        float loudest = 0.0f;
        float unlimitedPeak = 0.0f;
        float lowestGain = 1.0f;
        float largestGainStep = 0.0f;
        float lastGain = 1.0f;
        // From when the game volume has ramped in at both levels.
        for (auto i = static_cast<std::size_t>(2 * kRate / 10); i < loud.size(); ++i) {
            clipped += std::abs(loud[i]) >= 1.0f ? 1 : 0;
            loudest = std::max(loudest, std::abs(loud[i]));
            float unlimited = 4.0f * quiet[i];
            unlimitedPeak = std::max(unlimitedPeak, std::abs(unlimited));
            if (std::abs(unlimited) > 0.05f && i % 2 == 0) {
                float gain = loud[i] / unlimited;
                lowestGain = std::min(lowestGain, gain);
                largestGainStep = std::max(largestGainStep, std::abs(gain - lastGain));
                lastGain = gain;
            }
        }
        ASSERT_GT(unlimitedPeak, 1.0f) << "the stack itself would clip";
        EXPECT_EQ(clipped, 0);
        EXPECT_LE(loudest, PeakLimiter::kCeiling + 1e-6f);
        EXPECT_LT(largestGainStep, 0.02f);
        EXPECT_GT(lowestGain, 0.8f * PeakLimiter::kCeiling / unlimitedPeak);
        const std::size_t settled = loud.size() - static_cast<std::size_t>(kRate);  // the last second
        EXPECT_TRUE(std::equal(loud.begin() + static_cast<std::ptrdiff_t>(settled), loud.end(),
                               quiet.begin() + static_cast<std::ptrdiff_t>(settled),
                               [](float a, float b) { return a == 4.0f * b; }));
    }
}

// Ordinary play starts the run's sounds one at a time over the music: none of them reaches the limiter,
// so every sample comes out as mixed and nothing pumps.
TEST_F(GameSoundMixTest, OrdinaryPlayPassesSampleForSample) {
    const std::vector<std::vector<std::string>> stacks = {
        {},           {"ObstacleCross"}, {"WaterSplash"},   {"ElixirCollect"},
        {"ShieldOn"}, {"ShieldPop"},     {"CrocodileSnap"}, {"AnglerfishGulp"},
        {"Death"},
    };
    for (const auto& stack : stacks) {
        SCOPED_TRACE(Names(stack));
        std::vector<float> loud = Play(stack, 1.0f);
        std::vector<float> quiet = Play(stack, 0.25f);
        // From when the game volume has ramped in at both levels.
        const auto from = static_cast<std::ptrdiff_t>(2 * kRate / 10);
        EXPECT_TRUE(std::equal(loud.begin() + from, loud.end(), quiet.begin() + from,
                               [](float a, float b) { return a == 4.0f * b; }));
    }
}

}  // namespace
}  // namespace rr::test
