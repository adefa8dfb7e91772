/*
 * Drives the audio library against real files in a temporary folder that each test creates and
 * removes. A test puts a sound, a damaged file or a special file under "Audio", asks the library
 * for it by name without the extension, and checks the clip it gets back. The fixture's log sink
 * collects the library's messages, so a test can also count what was reported.
 */
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sndfile.h>

#include "platform/audio/AudioLibrary.h"
#include "tests/support/GameFixture.h"
#include "tests/support/WavFile.h"

namespace rr::test {
namespace {

class AudioLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = MakeTempFolder("rr-audio-library");
        std::filesystem::create_directories(folder / "Audio");
        log.SetEchoToStderr(false);
        // Takes text of every level, so a test that expects no lines fails on an informational
        // message too.
        log.AddSink([this](LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Returns void because ASSERT_TRUE needs that; a failed write ends only this helper, and the
    // calling test runs on.
    void WriteWav(const std::string& name, const std::vector<float>& samples, int rate, int channels,
                  int encoding = SF_FORMAT_PCM_16) {
        std::string why;
        ASSERT_TRUE(WriteWavFile(folder / "Audio" / (name + ".wav"), samples, rate, channels, why, encoding))
            << why;
    }

    std::filesystem::path folder;
    Log log;
    std::vector<std::string> lines;
};

TEST_F(AudioLibraryTest, LoadsAFileOnceAndSharesIt) {
    std::vector<float> samples;
    for (int i = 0; i < 1000; ++i) {
        // Samples are interleaved, so frame f has its left value at index 2 * f and its right at 2
        // * f + 1.
        samples.push_back(i / 1000.0f - 0.5f);  // left: a ramp
        samples.push_back(0.25f);               // right: constant
    }
    WriteWav("Ramp", samples, 22050, 2);
    AudioLibrary library(folder, log);

    AudioClipRef clip = library.Get("Ramp");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "Ramp");
    EXPECT_EQ(clip->sampleRate, 22050);
    EXPECT_EQ(clip->channels, 2);
    // Frames count once for both channels: 2000 samples in stereo are 1000 frames.
    ASSERT_EQ(clip->Frames(), 1000u);
    EXPECT_FLOAT_EQ(clip->length, 1000.0f / 22050.0f);
    constexpr float kSixteenBitStep = 1.0f / 32768.0f;
    EXPECT_TRUE(clip->pcm16 && !clip->samples) << "a 16-bit file stays 16-bit in memory";
    // Frame 600 of the ramp is 600 / 1000 - 0.5 = 0.1, which 16 bits can only hold to within a
    // step.
    EXPECT_NEAR(clip->Sample(2 * 600), 0.1f, kSixteenBitStep);
    EXPECT_NEAR(clip->Sample(2 * 600 + 1), 0.25f, kSixteenBitStep);
    // 0.25 is exactly 8192 steps of 1/32768, so this comparison needs no tolerance and pins the
    // scale used in both directions.
    EXPECT_EQ(clip->Sample(2 * 600 + 1), 8192.0f / 32768.0f);
    EXPECT_EQ(library.Get("Ramp"), clip);
    EXPECT_TRUE(lines.empty());
}

TEST_F(AudioLibraryTest, AFloatFileStaysFloatWithItsSamplesBroughtIntoRange) {
    WriteWav("Loud", {0.5f, 1.75f, -3.0f, -0.125f}, 8000, 1, SF_FORMAT_FLOAT);
    AudioLibrary library(folder, log);
    AudioClipRef clip = library.Get("Loud");
    ASSERT_TRUE(clip && clip->samples);
    ASSERT_EQ(clip->Frames(), 4u);
    // Values beyond full scale are clamped one by one, 1.75 to 1 and -3 to -1; the others stay
    // exact, so the file is not scaled down as a whole.
    const float expected[] = {0.5f, 1.0f, -1.0f, -0.125f};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(clip->Sample(i), expected[i]) << i;
    }
}

struct BrokenCase {
    const char* label;
    std::vector<char> bytes;  // empty with write=false: no file at all
    bool write;
};

TEST_F(AudioLibraryTest, MissingOrDamagedFilesGiveANamedSilentClipAndOneLogLine) {
    std::string riffOnly = "RIFF\x24\x00\x00\x00WAVEfmt ";
    std::vector<BrokenCase> cases = {
        {"Missing", {}, false},
        {"Empty", {}, true},
        {"Text", {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'}, true},
        {"CutHeader", std::vector<char>(riffOnly.begin(), riffOnly.end()), true},
    };
    // Created before the files exist: each is looked up only when its name is asked for.
    AudioLibrary library(folder, log);
    for (const BrokenCase& broken : cases) {
        SCOPED_TRACE(broken.label);
        if (broken.write) {
            std::ofstream(folder / "Audio" / (std::string(broken.label) + ".wav"), std::ios::binary)
                .write(broken.bytes.data(), static_cast<std::streamsize>(broken.bytes.size()));
        }
        // Cleared for each case, so the counts below belong to this file alone.
        lines.clear();
        AudioClipRef clip = library.Get(broken.label);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, broken.label);
        EXPECT_EQ(clip->length, 0.0f);
        EXPECT_FALSE(clip->HasSamples());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(broken.label), std::string::npos) << lines[0];
        library.Get(broken.label);
        EXPECT_EQ(lines.size(), 1u) << "asking again must not log again";
    }
}

// A FIFO or a device in a sound's place plays silent at once instead of stopping the frame that asks.
TEST_F(AudioLibraryTest, AFifoOrADeviceInASoundsPlacePlaysSilent) {
    AudioLibrary library(folder, log);
    // Each way of loading gets its own names, since mkfifo and create_symlink fail on a path that
    // already exists.
    for (bool streamed : {false, true}) {
        const std::string fifo = streamed ? "FifoMusic" : "Fifo";
        const std::string zero = streamed ? "ZeroMusic" : "Zero";
        // Opening a FIFO to read normally blocks until a writer comes, and /dev/zero never reaches
        // an end, so reading either like a plain file could hang the test.
        ASSERT_EQ(mkfifo((folder / "Audio" / (fifo + ".wav")).c_str(), 0600), 0);
        std::filesystem::create_symlink("/dev/zero", folder / "Audio" / (zero + ".wav"));
        for (const std::string& name : {fifo, zero}) {
            AudioClipRef clip = streamed ? library.GetStreamed(name) : library.Get(name);
            ASSERT_TRUE(clip) << name;
            EXPECT_EQ(clip->length, 0.0f) << name;
        }
    }
}

TEST_F(AudioLibraryTest, AFileWithoutFramesIsDamaged) {
    // A WAV file with a format but no samples: it still yields a clip, silent and logged once like
    // a damaged one.
    WriteWav("Nothing", {}, 44100, 1);
    AudioLibrary library(folder, log);
    EXPECT_FALSE(library.Get("Nothing")->HasSamples());
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
}  // namespace rr::test
