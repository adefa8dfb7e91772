/*
 * Checks who gets a voice when sounds compete for the fixed pool, and which calls reach that voice
 * afterwards. The first tests drive a bare AudioSystem and read the result back by handle or pool
 * index. The later ones run a whole engine, where an AudioSource is the owner of its voices and
 * passes its play, pause and field changes on to them. The tests call no mixer, so they judge
 * voice state and not samples.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "tests/platform/audio/TestClips.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

constexpr int kPool = AudioSystem::kVoiceCount;

// The oneShot flag decides a voice's rank in a full pool: a one-shot may be replaced by a later
// start, a main clip may not.
AudioVoiceRequest Request(const AudioClipRef& clip, bool oneShot, const void* owner = nullptr) {
    AudioVoiceRequest request;
    request.clip = clip;
    request.oneShot = oneShot;
    request.owner = owner;
    return request;
}

TEST(AudioVoicesTest, AFullPoolReplacesTheOldestOneShot) {
    AudioSystem audio;
    AudioClipRef clip = ConstantClip("Hit", 0.5f, 1000);
    std::vector<AudioVoiceHandle> shots;
    for (int i = 0; i < kPool; ++i) {
        shots.push_back(audio.Start(Request(clip, true)));
        ASSERT_TRUE(shots.back().IsSet());
    }
    AudioVoiceHandle extra = audio.Start(Request(clip, true));
    ASSERT_TRUE(extra.IsSet());
    // The new sound takes over the slot of the first start. Both handles carry the same index yet
    // are told apart, so a handle stands for one start and not for a slot.
    EXPECT_EQ(extra.index, shots[0].index);
    EXPECT_FALSE(audio.IsVoicePlaying(shots[0]));
    EXPECT_TRUE(audio.IsVoicePlaying(shots[1]));
    EXPECT_EQ(audio.PlayingVoiceCount(), kPool);
    // The replaced start's handle no longer reaches the voice now used by someone else.
    audio.Stop(shots[0]);
    EXPECT_TRUE(audio.IsVoicePlaying(extra));
    // Next to go is the second oldest.
    EXPECT_EQ(audio.Start(Request(clip, true)).index, shots[1].index);
}

TEST(AudioVoicesTest, MainClipsAreNeverReplaced) {
    AudioSystem audio;
    AudioClipRef clip = ConstantClip("Music", 0.5f, 1000);
    std::vector<AudioVoiceHandle> mains;
    // One voice is left free on purpose, for the one-shot that follows.
    for (int i = 0; i < kPool - 1; ++i) {
        mains.push_back(audio.Start(Request(clip, false)));
    }
    AudioVoiceHandle shot = audio.Start(Request(clip, true));
    ASSERT_TRUE(shot.IsSet());
    // The last free voice held a one-shot: a main clip takes it over, then nothing is left to take.
    AudioVoiceHandle main = audio.Start(Request(clip, false));
    EXPECT_EQ(main.index, shot.index);
    EXPECT_FALSE(audio.Start(Request(clip, true)).IsSet());
    EXPECT_FALSE(audio.Start(Request(clip, false)).IsSet());
    for (AudioVoiceHandle handle : mains) {
        EXPECT_TRUE(audio.IsVoicePlaying(handle));
    }
    // The stopped voice is the only one no longer held by a main clip, so the one-shot must land
    // there. The pool needs at least five voices for mains[3] to exist.
    audio.Stop(mains[3]);
    EXPECT_EQ(audio.Start(Request(clip, true)).index, mains[3].index);
}

TEST(AudioVoicesTest, ClipsWithoutSamplesTakeNoVoice) {
    AudioSystem audio;
    // This clip has a length of 0.4 but no samples; the unset handle tells the caller that no
    // voice was taken.
    EXPECT_FALSE(audio.Start(Request(std::make_shared<AudioClip>("Timing", 0.4f), true)).IsSet());
    EXPECT_FALSE(audio.Start(Request(nullptr, false)).IsSet());
    EXPECT_EQ(audio.PlayingVoiceCount(), 0);
}

TEST(AudioVoicesTest, OneShotsDuringTheGlobalPauseAreDroppedButMainClipsWait) {
    AudioSystem audio;
    AudioClipRef clip = ConstantClip("Any", 0.5f, 1000);
    audio.SetPaused(true);
    EXPECT_FALSE(audio.Start(Request(clip, true)).IsSet());
    EXPECT_FALSE(audio.PlayClipAtPoint(clip, {1, 2, 3}).IsSet());
    EXPECT_TRUE(audio.Start(Request(clip, false)).IsSet());
    audio.SetPaused(false);
    AudioVoiceHandle placed = audio.PlayClipAtPoint(clip, {1, 2, 3}, 0.4f);
    ASSERT_TRUE(placed.IsSet());
    const AudioVoice& voice = audio.VoiceAt(placed.index);
    EXPECT_TRUE(voice.oneShot);
    EXPECT_EQ(voice.owner, nullptr);
    EXPECT_EQ(voice.position, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(voice.volume * voice.scale, 0.4f);
}

TEST(AudioVoicesTest, OwnerCallsReachOnlyThatOwnersVoices) {
    AudioSystem audio;
    AudioClipRef clip = ConstantClip("Any", 0.5f, 1000);
    // Two locals lend their addresses as distinct owners; their values are not used.
    int first = 0;
    int second = 0;
    AudioVoiceHandle a = audio.Start(Request(clip, false, &first));
    AudioVoiceHandle b = audio.Start(Request(clip, true, &first));
    AudioVoiceHandle c = audio.Start(Request(clip, true, &second));
    // The owner calls must cover main clips and one-shots alike, so the first owner has one of
    // each.
    audio.SetOwnerPaused(&first, true);
    audio.SetOwnerVolume(&first, 0.3f);
    EXPECT_TRUE(audio.VoiceAt(a.index).paused);
    EXPECT_TRUE(audio.VoiceAt(b.index).paused);
    EXPECT_FALSE(audio.VoiceAt(c.index).paused);
    EXPECT_FLOAT_EQ(audio.VoiceAt(b.index).volume, 0.3f);
    EXPECT_FLOAT_EQ(audio.VoiceAt(c.index).volume, 1.0f);
    audio.StopOwner(&first);
    EXPECT_FALSE(audio.IsVoicePlaying(a));
    EXPECT_FALSE(audio.IsVoicePlaying(b));
    EXPECT_TRUE(audio.IsVoicePlaying(c));
}

class AudioSourceVoicesTest : public GameFixture {
protected:
    void SetUp() override {
        // The base fixture comes first, and the scene is registered before LoadScene asks for it
        // by name. The source gets its clip here but is not started; each test does that itself.
        GameFixture::SetUp();
        AddScene("Empty", [](Scene&) {});
        Boot();
        LoadScene("Empty");
        StepFrames(1);
        source = &engine().CreateObject("Speaker").AddComponent<AudioSource>();
        music = ConstantClip("Music", 0.5f, 44100);
        source->clip = music;
        source->loop = true;
    }

    // Gathers the owner's playing voices in pool order. The list is a snapshot of pointers into
    // the pool, so it has to be asked for again after voices start or stop.
    std::vector<const AudioVoice*> VoicesOf(const void* owner) {
        std::vector<const AudioVoice*> found;
        for (int i = 0; i < kPool; ++i) {
            const AudioVoice& voice = engine().audio.VoiceAt(i);
            if (voice.playing && voice.owner == owner) {
                found.push_back(&voice);
            }
        }
        return found;
    }

    AudioSource* source = nullptr;
    AudioClipRef music;
};

TEST_F(AudioSourceVoicesTest, PlayPauseAndStopDriveTheSourcesVoices) {
    source->Play();
    source->PlayOneShot(ConstantClip("Hit", 0.5f, 100), 0.5f);
    auto voices = VoicesOf(source);
    ASSERT_EQ(voices.size(), 2u);
    // The main clip is expected at the lower index because it was started first.
    EXPECT_EQ(voices[0]->clip, music);
    EXPECT_TRUE(voices[0]->loop);
    EXPECT_TRUE(voices[1]->oneShot);
    EXPECT_FLOAT_EQ(voices[1]->scale, 0.5f);

    source->Pause();
    for (const AudioVoice* voice : VoicesOf(source)) {
        EXPECT_TRUE(voice->paused);
    }
    source->UnPause();
    for (const AudioVoice* voice : VoicesOf(source)) {
        EXPECT_FALSE(voice->paused);
    }
    // Playing again restarts the main clip on its own voice rather than taking a second one.
    source->Play();
    // Two are the restarted main clip and the one-shot; a third would be a second copy of the main
    // clip.
    EXPECT_EQ(VoicesOf(source).size(), 2u);
    source->Stop();
    EXPECT_TRUE(VoicesOf(source).empty());
}

TEST_F(AudioSourceVoicesTest, FieldChangesReachThePlayingVoiceAtTheEndOfTheFrame) {
    source->Play();
    source->volume = 0.25f;
    source->loop = false;
    StepFrames(1);
    auto voices = VoicesOf(source);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_FLOAT_EQ(voices[0]->volume, 0.25f);
    EXPECT_FALSE(voices[0]->loop);
}

TEST_F(AudioSourceVoicesTest, SwitchingTheObjectOffSilencesIt) {
    source->Play();
    source->PlayOneShot(ConstantClip("Hit", 0.5f, 100));
    source->gameObject().SetActive(false);
    EXPECT_TRUE(VoicesOf(source).empty());
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceVoicesTest, TimeAndIsPlayingStillFollowTheClockWithoutADevice) {
    source->loop = false;
    source->Play();
    StepSeconds(0.5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 0.02f);
    // The clip holds 44100 frames, one second at its rate, so 0.5 and 0.6 seconds together run
    // past its end, and without looping the source must then report that it has stopped.
    StepSeconds(0.6);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 0);
}

}  // namespace
}  // namespace rr::test
