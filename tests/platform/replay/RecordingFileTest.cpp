/*
 * Checks that RecordingFile writes a session to bytes and reads the same session back, and that it
 * refuses whatever it should not replay. Sample() supplies one valid recording; the tests encode
 * it, spoil it before or after encoding, and look at the outcome and message that decoding gives.
 * The bytes end in a CRC-32, so a test that edits them by hand must reseal them before the
 * reader's later checks can be reached. One test goes through Save and Load on disk, the others
 * stay in memory.
 */
#include "platform/replay/RecordingFile.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace rr::test {
namespace {

// Both the version Sample() stores and the one the reader is told to expect. They must agree, or
// decoding ends with OtherVersion before the contents matter.
constexpr const char* kVersion = "1.2.3";

// A valid recording with varied values in its fields. Other tests spoil it by index, such as
// answers[1] for the capture or events[2] for the key, so changing the order or number of entries
// here means checking those cases too.
Recording Sample() {
    Recording r;
    RecordingStart& s = r.start;
    s.gameVersion = kVersion;
    s.seed = 77;
    s.screenWidth = 540;
    s.screenHeight = 960;
    s.screenDpi = 96.0f;
    s.headless = false;
    s.autoplay = true;
    s.sceneAfterSplash = "Game";
    s.deviceModel = "Test Board";
    s.language = 10;
    s.cultureLocale = "C";
    s.clockStartMicroseconds = 1'700'000'000'123'456;
    // Negative and fractional, so a reader that lost the sign or the half second would be noticed.
    s.clockOffsetSeconds = -3600.5;
    s.adService = RecordingStart::AdService::LocalVideo;
    s.adVideoSeconds = 5.0;
    s.script = "0.5 tap 0.2 0.5\n@90 key back\n";
    s.preferences = R"({"Elixir":12,"Language":"10"})";
    // The length is given because the text holds a zero byte: 15 characters, then three raw bytes,
    // make 18. Without it the string would end after the 15. The second file is empty, which must
    // survive as well.
    s.dataFiles = {{"reminders.db", std::string("SQLite format 3\0\x01\xff", 18)},
                   {"gameservices.db-journal", ""}};
    s.connectivityProbe = "http";
    s.runMode = "turbo";
    s.runScore = 41;
    // The event counts add up to the four events below: 2 + 0 + 1 + 1. A frame without events and
    // one that takes no time are both valid.
    r.frames = {{1.0 / 60.0, 2}, {0.031, 0}, {0.0042, 1}, {0.0, 1}};
    r.events = {{RecordedEvent::Kind::Input, {InputEvent::Type::TouchDown, {10.5f, 700.25f}, 3, Key::Back}},
                {RecordedEvent::Kind::Pause, {}},
                {RecordedEvent::Kind::Input, {InputEvent::Type::KeyUp, {}, 0, Key::Confirm}},
                {RecordedEvent::Kind::Close, {}}};
    using Service = RecordedAnswer::Service;
    // Ordered by frame, where two answers may share one. Frames count from 1 here, so 4 is the
    // last of the four. The capture is exactly as large as the play area, the largest size
    // allowed.
    r.answers = {{1, Service::Connectivity, false, 0, 0, "Connectivity: did not answer\n"},
                 {3, Service::Capture, true, 540, 960, ""},
                 {3, Service::Notification, true, 0, 0, "desktop"},
                 {4, Service::Opener, false, 0, 0, "No such file or directory"},
                 {4, Service::Clipboard, true, 0, 0, ""}};
    return r;
}

// The file with its checksum made right again, so the reader's other checks are reached.
std::vector<std::uint8_t> Resealed(std::vector<std::uint8_t> bytes) {
    // The last four bytes are the old checksum, which is not part of what it covers. The input
    // must hold at least four bytes, or the size would wrap around.
    bytes.resize(bytes.size() - 4);
    auto crc = static_cast<std::uint32_t>(crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first: a checksum of 0x11223344 is added as 44 33 22 11.
        bytes.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    }
    return bytes;
}

// Where `text` first stands in the bytes.
std::size_t OffsetOf(const std::vector<std::uint8_t>& bytes, std::string_view text) {
    // Text that is not found gives bytes.size(), which is no valid index, so callers look only for
    // text that Sample() put there.
    auto at = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
    return static_cast<std::size_t>(at - bytes.begin());
}

// Writes a little-endian 32-bit value over the four bytes at `at`.
void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        // 1000 is 0x3E8 and is stored as E8 03 00 00. All four bytes must already exist, as
        // nothing is added.
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

TEST(RecordingFileTest, WhatIsWrittenReadsBackTheSame) {
    const Recording written = Sample();
    RecordingReadResult read = RecordingFile::Decode(RecordingFile::Encode(written), kVersion);
    // Stops the test here on failure, so the reader's message is shown and not a long list of
    // differing fields.
    ASSERT_TRUE(read.ok()) << read.message;
    const RecordingStart& a = written.start;
    const RecordingStart& b = read.recording.start;
    EXPECT_EQ(b.gameVersion, a.gameVersion);
    EXPECT_EQ(b.seed, a.seed);
    EXPECT_EQ(b.screenWidth, a.screenWidth);
    EXPECT_EQ(b.screenHeight, a.screenHeight);
    EXPECT_EQ(b.screenDpi, a.screenDpi);
    EXPECT_EQ(b.headless, a.headless);
    EXPECT_EQ(b.autoplay, a.autoplay);
    EXPECT_EQ(b.sceneAfterSplash, a.sceneAfterSplash);
    EXPECT_EQ(b.deviceModel, a.deviceModel);
    EXPECT_EQ(b.language, a.language);
    EXPECT_EQ(b.cultureLocale, a.cultureLocale);
    EXPECT_EQ(b.ClockStart(), a.ClockStart());
    EXPECT_EQ(b.clockOffsetSeconds, a.clockOffsetSeconds);
    EXPECT_EQ(b.adService, a.adService);
    EXPECT_EQ(b.adVideoSeconds, a.adVideoSeconds);
    EXPECT_EQ(b.script, a.script);
    EXPECT_EQ(b.preferences, a.preferences);
    // The sizes of this list and the ones below are asserted, not just expected, because each loop
    // indexes the list read back by the length of the one written.
    ASSERT_EQ(b.dataFiles.size(), a.dataFiles.size());
    for (std::size_t i = 0; i < a.dataFiles.size(); ++i) {
        EXPECT_EQ(b.dataFiles[i].name, a.dataFiles[i].name);
        EXPECT_EQ(b.dataFiles[i].bytes, a.dataFiles[i].bytes);
    }
    EXPECT_EQ(b.connectivityProbe, a.connectivityProbe);
    EXPECT_EQ(b.runMode, a.runMode);
    EXPECT_EQ(b.runScore, a.runScore);
    ASSERT_EQ(read.recording.frames.size(), written.frames.size());
    for (std::size_t i = 0; i < written.frames.size(); ++i) {
        // Frame times are kept to the bit: the replay's clocks are sums of them.
        EXPECT_EQ(read.recording.frames[i].seconds, written.frames[i].seconds);
        EXPECT_EQ(read.recording.frames[i].eventCount, written.frames[i].eventCount);
    }
    ASSERT_EQ(read.recording.events.size(), written.events.size());
    for (std::size_t i = 0; i < written.events.size(); ++i) {
        const RecordedEvent& x = written.events[i];
        const RecordedEvent& y = read.recording.events[i];
        EXPECT_EQ(y.kind, x.kind);
        // Compared for Pause and Close too: they carry no input, and their default values must
        // come back unchanged.
        EXPECT_EQ(y.input.type, x.input.type);
        EXPECT_EQ(y.input.position, x.input.position);
        EXPECT_EQ(y.input.fingerId, x.input.fingerId);
        EXPECT_EQ(y.input.key, x.input.key);
    }
    ASSERT_EQ(read.recording.answers.size(), written.answers.size());
    for (std::size_t i = 0; i < written.answers.size(); ++i) {
        const RecordedAnswer& x = written.answers[i];
        const RecordedAnswer& y = read.recording.answers[i];
        EXPECT_EQ(y.frame, x.frame);
        EXPECT_EQ(y.service, x.service);
        EXPECT_EQ(y.success, x.success);
        EXPECT_EQ(y.width, x.width);
        EXPECT_EQ(y.height, x.height);
        EXPECT_EQ(y.text, x.text);
    }
}

TEST(RecordingFileTest, EveryCutAndEveryChangedByteIsRefused) {
    const std::vector<std::uint8_t> good = RecordingFile::Encode(Sample());
    // Starts at 0, so an empty file is tried too, and stops one byte short of the whole file.
    for (std::size_t size = 0; size < good.size(); ++size) {
        std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(RecordingFile::Decode(cut, kVersion).ok()) << "cut to " << size << " bytes";
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
        // Flips the lowest bit, the highest bit or all eight. No mask is zero, so the byte really
        // changes, and a CRC-32 detects every change confined to one byte.
        for (std::uint8_t mask : {0x01, 0x80, 0xFF}) {
            std::vector<std::uint8_t> changed = good;
            changed[at] ^= mask;
            RecordingReadResult read = RecordingFile::Decode(changed, kVersion);
            // Only the refusal and its message are checked, since the kind of refusal may depend
            // on which byte was hit.
            EXPECT_FALSE(read.ok()) << "byte " << at << " ^ " << int(mask);
            EXPECT_FALSE(read.message.empty());
        }
    }
}

TEST(RecordingFileTest, ValuesOutOfRangeAreDamageEvenUnderAGoodChecksum) {
    using Bytes = std::vector<std::uint8_t>;
    // Each case spoils the recording before it is written, or the written bytes (whose checksum is
    // then made right again).
    struct Case {
        // Describes the damage and is printed when the case fails.
        const char* what;
        // Plain function pointers, so the lambdas can capture nothing; this is why the script case
        // below calls Sample() again to learn its text.
        void (*spoil)(Recording&);
        // Null by default, so a case that only spoils the recording can leave it out.
        void (*damage)(Bytes&) = nullptr;
    };
    // Values sit just past their limit where that is possible: kKeyCount is the first number that
    // is no key, 4294967296 is 2^32, and 541 is one more than the play area's width. Others are
    // far out, like 1e10 seconds, which is over 300 years. In the answers, frame 4 breaks the
    // order because 3 follows it, and frame 5 does not exist.
    const Case cases[] = {
        {"a frame time that is not a number", [](Recording& r) { r.frames[1].seconds = std::nan(""); }},
        {"a negative frame time", [](Recording& r) { r.frames[1].seconds = -0.01; }},
        {"an endless frame time", [](Recording& r) { r.frames[1].seconds = 1e12; }},
        {"more events than the file holds", [](Recording& r) { r.frames.back().eventCount = 1000; }},
        {"an unknown event kind",
         [](Recording& r) { r.events[1].kind = static_cast<RecordedEvent::Kind>(9); }},
        {"an unknown input type",
         [](Recording& r) { r.events[0].input.type = static_cast<InputEvent::Type>(200); }},
        {"an unknown key", [](Recording& r) { r.events[2].input.key = static_cast<Key>(kKeyCount); }},
        {"a negative finger", [](Recording& r) { r.events[0].input.fingerId = -4; }},
        {"a pointer at infinity",
         [](Recording& r) { r.events[0].input.position.x = std::numeric_limits<float>::infinity(); }},
        {"an empty play area", [](Recording& r) { r.start.screenWidth = 0; }},
        {"a play area larger than any screen", [](Recording& r) { r.start.screenHeight = 1 << 20; }},
        {"a language past the list", [](Recording& r) { r.start.language = 99; }},
        {"an unknown ad service",
         [](Recording& r) { r.start.adService = static_cast<RecordingStart::AdService>(5); }},
        {"an unknown run mode", [](Recording& r) { r.start.runMode = "sideways"; }},
        {"preferences that are not JSON", [](Recording& r) { r.start.preferences = "{\"Elixir\":"; }},
        {"preferences that are not an object", [](Recording& r) { r.start.preferences = "[1,2]"; }},
        {"a preference that is neither number nor text",
         [](Recording& r) { r.start.preferences = R"({"a":1.5})"; }},
        {"a preference past 32 bits", [](Recording& r) { r.start.preferences = R"({"a":4294967296})"; }},
        {"a clock offset past a century", [](Recording& r) { r.start.clockOffsetSeconds = 1e10; }},
        {"a start before the epoch", [](Recording& r) { r.start.clockStartMicroseconds = -1; }},
        // A replay writes the start's data files into its folder: only known names, each once.
        {"a data file outside the list", [](Recording& r) { r.start.dataFiles[0].name = "../prefs.db"; }},
        {"a data file named twice", [](Recording& r) { r.start.dataFiles[1].name = "reminders.db"; }},
        {"more data files than names",
         [](Recording& r) {
             // Sample() already holds two files, so adding every known name once makes the list
             // two longer than the names there are.
             for (std::string_view name : RecordingFile::SnapshotNames()) {
                 r.start.dataFiles.push_back({std::string(name), ""});
             }
         }},
        {"a data file past its cap",
         [](Recording& r) { r.start.dataFiles[0].bytes.resize(RecordingFile::kMaxDataFileBytes + 1); }},
        {"an unknown service",
         [](Recording& r) { r.answers[1].service = static_cast<RecordedAnswer::Service>(5); }},
        {"answers out of frame order", [](Recording& r) { r.answers[0].frame = 4; }},
        {"an answer after the last frame", [](Recording& r) { r.answers.back().frame = 5; }},
        // A replay makes a picture of each capture's size: none can be larger than the play area.
        {"a capture wider than the play area", [](Recording& r) { r.answers[1].width = 541; }},
        {"a capture taller than the play area", [](Recording& r) { r.answers[1].height = 65535; }},
        {"a picture captured in a headless session", [](Recording& r) { r.start.headless = true; }},
        {"an answer's text past its cap",
         [](Recording& r) { r.answers[3].text.assign(RecordingFile::kMaxAnswerTextBytes + 1, 'x'); }},
        // Counts and lengths larger than the file: refused before anything is made for them.
        // The frame count follows the run's mode and score.
        {"a frame count past the file", nullptr,
         [](Bytes& b) { Put32(b, OffsetOf(b, "turbo") + 5 + 4, 0xFFFFFFFFu); }},
        {"a script length past the file", nullptr,
         [](Bytes& b) { Put32(b, OffsetOf(b, Sample().start.script) - 4, 0x7FFFFFFFu); }},
        {"a version length past any version", nullptr, [](Bytes& b) { Put32(b, 8 + 4, 1000u); }},
        // Bytes after the last frame are not part of any recording.
        {"a byte after the last frame", nullptr, [](Bytes& b) { b.insert(b.end() - 4, std::uint8_t{0}); }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so one case's damage cannot hide behind another's.
        Recording spoilt = Sample();
        if (c.spoil != nullptr) {
            c.spoil(spoilt);
        }
        // Encode must write the spoilt values as they are and seal them with a matching checksum,
        // so that it is the reader's range checks that refuse them.
        Bytes bytes = RecordingFile::Encode(spoilt);
        if (c.damage != nullptr) {
            // Finds its place from known text. "turbo" is 5 bytes and the score after it 4, so the
            // frame count starts 9 bytes past the start of "turbo"; a text's length stands in the
            // 4 bytes before it. The extra byte goes in ahead of the 4-byte checksum, not after
            // it.
            c.damage(bytes);
            // Without a matching checksum the file would be refused as damaged for that alone, and
            // the case would show nothing about the value it changed.
            bytes = Resealed(bytes);
        }
        EXPECT_EQ(RecordingFile::Decode(bytes, kVersion).outcome, RecordingReadResult::Outcome::Damaged)
            << c.what;
    }
}

// A session whose start the reader would refuse is not written at all: a file that --replay refuses
// is no recording. The old file, if any, stays.
TEST(RecordingFileTest, ASessionTooLargeToReplayIsNotWritten) {
    // The name is fixed, and create_directories accepts a folder that is already there.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "rr-recording-too-large";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "session.rrreplay";
    std::string error;
    // Puts a good recording in place first; it is the one that must outlive the refused saves.
    ASSERT_TRUE(RecordingFile::Save(file, Sample(), error)) << error;
    // The unary plus turns each lambda into a plain function pointer. Two lambdas have two types,
    // and a braced list in a range-for needs a single one. The first grows the preferences to over
    // 5 MiB of valid JSON, so only their size is wrong; the second makes the script one byte
    // longer than kMaxTextBytes.
    for (auto grow :
         {+[](Recording& r) { r.start.preferences = R"({"a":")" + std::string(5u << 20, 'x') + "\"}"; },
          +[](Recording& r) { r.start.script.assign(RecordingFile::kMaxTextBytes + 1, '#'); }}) {
        Recording large = Sample();
        grow(large);
        EXPECT_FALSE(RecordingFile::Save(file, large, error));
        EXPECT_NE(error.find("larger than a recording holds"), std::string::npos) << error;
        // Loaded again after each refusal, which shows that the old file is still complete and not
        // merely present.
        EXPECT_TRUE(RecordingFile::Load(file, kVersion).ok()) << "the earlier recording is kept";
    }
    std::filesystem::remove_all(folder);
}

TEST(RecordingFileTest, ARecordingOfAnotherVersionIsRefusedNamingBoth) {
    Recording other = Sample();
    other.start.gameVersion = "0.9.0";
    // Encode stores the version found in the recording, and Decode compares it with the one passed
    // in, so the two differ here without any damage.
    RecordingReadResult read = RecordingFile::Decode(RecordingFile::Encode(other), kVersion);
    EXPECT_EQ(read.outcome, RecordingReadResult::Outcome::OtherVersion);
    EXPECT_NE(read.message.find("0.9.0"), std::string::npos) << read.message;
    EXPECT_NE(read.message.find(kVersion), std::string::npos) << read.message;
    // A version that is no printable text is not echoed to the terminal.
    other.start.gameVersion = "1.2\x1b[2J";
    // The stored version now holds an escape character, which could drive a terminal if the
    // message repeated it. The outcome stays OtherVersion, but the message must leave that byte
    // out.
    read = RecordingFile::Decode(RecordingFile::Encode(other), kVersion);
    EXPECT_EQ(read.outcome, RecordingReadResult::Outcome::OtherVersion);
    EXPECT_EQ(read.message.find('\x1b'), std::string::npos);

    const std::string text = "0.5 tap 0.2 0.5\n";
    // A plain input script passed off as a recording. The span only views the bytes of `text`,
    // which must therefore outlive the call. The outcome must be NotARecording and not Damaged, so
    // the user learns that it is the wrong kind of file.
    read = RecordingFile::Decode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                                 kVersion);
    EXPECT_EQ(read.outcome, RecordingReadResult::Outcome::NotARecording);
}

}  // namespace
}  // namespace rr::test
