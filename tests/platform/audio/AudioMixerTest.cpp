/*
 * Runs the mixer block by block without sound hardware and checks the samples it writes. Tests
 * start voices in an AudioSystem, change them, then call Mix, which renders their current state
 * and appends the output to a record. Since the record runs across blocks, a search for its
 * largest step shows whether a start, stop, pause or volume change was cut instead of ramped. A
 * change can be heard only in blocks mixed after it.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "tests/platform/audio/TestClips.h"

namespace rr::test {
namespace {

constexpr int kRate = 44100;
// A 5 ms ramp moves a full-scale level by about 0.0045 a frame; a cut would move it by the whole level.
constexpr float kMaxStep = 0.01f;
// Rounded up so that a partial frame counts: 5 ms at 44100 Hz is 220.5 frames, giving 221.
const int kRampFrames = static_cast<int>(std::ceil(AudioMixer::kRampSeconds * kRate));

// A system with a device "attached" (no real lock needed: everything runs on this thread), mixed into
// one growing left-channel record.
class AudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio.AttachDevice([] {}, [] {});
    }

    // The output is interleaved, left at 2 * f and right at 2 * f + 1. Each call appends, so a
    // jump between two blocks shows up just like one inside a block.
    void Mix(int frames) {
        std::vector<float> out(static_cast<std::size_t>(2 * frames));
        mixer.Mix(out.data(), frames, audio);
        for (int f = 0; f < frames; ++f) {
            left.push_back(out[static_cast<std::size_t>(2 * f)]);
            right.push_back(out[static_cast<std::size_t>(2 * f + 1)]);
        }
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
    // The start ramp is skipped, as its samples are scaled down. The frames checked cross the
    // loop's join at 300, 400 and so on up to 900; frame 325, a quarter into a period, must read
    // 0.5.
    for (int f = kRampFrames + 1; f < 1000; ++f) {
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
    // At half the output rate each clip frame covers two output frames, so 1000 frames last 2000.
    std::vector<Case> cases = {
        {"mono", ConstantClip("Mono", 0.4f, 1000), 0.4f, 0.4f, 1000},
        {"stereo", StereoConstantClip("Stereo", 0.4f, -0.2f, 1000), 0.4f, -0.2f, 1000},
        {"half rate", ConstantClip("Slow", 0.4f, 1000, kRate / 2), 0.4f, 0.4f, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        left.clear();
        right.clear();
        AudioVoiceHandle voice = Start(c.clip, false, true);
        Mix(2500);
        // The midpoint lies clear of both ramps: the shorter cases look at frame 500, after the
        // 221 frames of the start and well before the end.
        EXPECT_FLOAT_EQ(left[static_cast<std::size_t>(c.lastFrame / 2)], c.left);
        EXPECT_FLOAT_EQ(right[static_cast<std::size_t>(c.lastFrame / 2)], c.right);
        // Two frames before the end the fade is not finished, so a clip that was dropped early
        // would fail here.
        EXPECT_NE(left[static_cast<std::size_t>(c.lastFrame - 2)], 0.0f);
        EXPECT_EQ(left[static_cast<std::size_t>(c.lastFrame)], 0.0f);
        EXPECT_FALSE(audio.IsVoicePlaying(voice));
    }
}

TEST_F(AudioMixerTest, LoudSumsAreClampedToFullScale) {
    for (int i = 0; i < 4; ++i) {
        Start(ConstantClip("Level", 0.5f, kRate), true);
    }
    Mix(1000);
    // Four voices at 0.5 add up to 2.0, which is held at 1.0.
    EXPECT_EQ(left.back(), 1.0f);
}

}  // namespace
}  // namespace rr::test
