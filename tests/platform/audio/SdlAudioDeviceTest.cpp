/*
 * Opens the SDL audio device for an AudioSystem with the driver forced by hint: first a name SDL
 * does not have, then its dummy driver, so neither test needs sound hardware. Each test ends up
 * checking that SDL's audio subsystem is down again, which is also what lets the next one choose
 * its own driver.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backends/sdl/SdlAudioDevice.h"
#include "tests/platform/audio/TestClips.h"

namespace rr::test {
namespace {

// Runs SDL's audio with the driver named, then puts the choice back for whoever comes next.
class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads the driver hint when its audio subsystem starts, so a hint set later would
        // change nothing.
        if (SDL_WasInit(SDL_INIT_AUDIO) != 0) {
            GTEST_SKIP() << "SDL audio already running in this process; the driver cannot be chosen";
        }
        log.SetEchoToStderr(false);
        log.AddSink([this](LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    void TearDown() override { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }

    Log log;
    std::vector<std::string> lines;
    // The device is a local of each test, so it is destroyed before the log and the audio system
    // it was opened with.
    AudioSystem audio;
};

TEST_F(SdlAudioDeviceTest, WithoutAnOutputItLogsOnceAndStaysSilent) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "rr-no-such-driver");
    SdlAudioDevice device;
    EXPECT_FALSE(device.Open(audio, log));
    EXPECT_FALSE(device.IsOpen());
    EXPECT_FALSE(audio.HasDevice());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("No sound"), std::string::npos) << lines[0];
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "a failed open must not leave SDL audio running";
    // The game carries on: voices are still handed out, just never heard.
    AudioVoiceRequest request;
    request.clip = ConstantClip("Hit", 0.5f, 100);
    EXPECT_TRUE(audio.Start(request).IsSet());
}

TEST_F(SdlAudioDeviceTest, OpensAndClosesCleanlyOnTheDummyDriver) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SdlAudioDevice device;
    // The guard matters: back() on an empty vector is undefined.
    ASSERT_TRUE(device.Open(audio, log)) << (lines.empty() ? "" : lines.back());
    EXPECT_TRUE(audio.HasDevice());
    AudioVoiceRequest request;
    // One second at the default rate, looped so that the voice cannot run out before Close.
    request.clip = ConstantClip("Music", 0.5f, 44100);
    request.loop = true;
    AudioVoiceHandle voice = audio.Start(request);
    EXPECT_TRUE(audio.IsVoicePlaying(voice));
    device.Close();
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_FALSE(audio.VoiceAt(voice.index).sounding);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    device.Close();  // twice is harmless
}

}  // namespace
}  // namespace rr::test
