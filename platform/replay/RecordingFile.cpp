/*
 * Turns a recorded session into one block of bytes and back, and moves that block to and from
 * disk. Encode writes the start, the frames with their events and the answers in a fixed order,
 * then a checksum; the Decode helpers read the same fields in the same order, so a field changed
 * on one side must change on the other. Decode settles the magic, the versions and the checksum
 * first, then the start, the frames and the answers, because answers are checked against the two
 * before them. Save and Load wrap these two with file handling and report failure as text, not by
 * throwing it themselves.
 */
#include "platform/replay/RecordingFile.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/assets/ByteReader.h"
#include "platform/assets/ByteWriter.h"
#include "platform/device/Device.h"
#include "platform/device/SystemLanguage.h"
#include "platform/engine/Screen.h"
#include "platform/storage/FileAccess.h"

namespace rr {

namespace {

// The system clock counts nanoseconds in 64 bits; starts are kept well inside what it can hold.
constexpr std::int64_t kMaxClockStartMicroseconds = 4'102'444'800'000'000;  // 2100-01-01
// Upper bound for either side of the play area. It also keeps the value read as unsigned well
// inside an int, so the conversion in Side cannot turn it negative.
constexpr int kMaxScreenSide = 16384;
// Bits of the one flags byte in the start. A new flag needs its own bit and a place in the mask
// DecodeStart checks, which refuses any bit it does not know.
constexpr std::uint8_t kHeadlessFlag = 1;
constexpr std::uint8_t kAutoplayFlag = 2;
// Smallest encoded frame (seconds and event count) and event (its kind alone).
constexpr std::size_t kMinFrameBytes = 12;
// Caps the game version, and also the data file names and the connectivity probe's name, which are
// read with the same limit.
constexpr std::uint32_t kMaxVersionBytes = 64;
// Frame, service, success, width, height and the text's length.
constexpr std::size_t kMinAnswerBytes = 14;
// The length of this list is also the largest data file count DecodeDataFiles accepts.
constexpr std::array<std::string_view, 6> kSnapshotNames = {
    "gameservices.db", "gameservices.db-journal", "gameservices.db-wal",
    "reminders.db",    "reminders.db-journal",    "reminders.db-wal",
};

// Runs zlib's CRC-32 over the bytes, carrying the running value from one part to the next, so the
// split does not change the result. No bytes at all give 0.
std::uint32_t Crc(std::span<const std::uint8_t> bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes lengths as uInt; the file cap keeps a file far below it, but stay exact anyway.
    while (!bytes.empty()) {
        // Parts of at most 1 GiB, which fits zlib's 32-bit length; 2.5 GiB would go as 1, 1 and
        // 0.5.
        const std::size_t part = std::min<std::size_t>(bytes.size(), 1u << 30);
        crc = crc32(crc, bytes.data(), static_cast<uInt>(part));
        bytes = bytes.subspan(part);
    }
    return static_cast<std::uint32_t>(crc);
}

// The writes ByteWriter lacks.
class Writer : public ByteWriter {
public:
    // Low half first, the order in which the reader's U64 joins the halves again.
    void U64(std::uint64_t v) {
        U32(static_cast<std::uint32_t>(v));
        U32(static_cast<std::uint32_t>(v >> 32));
    }
    // Stores the bit pattern itself, so the number comes back exactly, with no rounding through
    // text.
    void F64(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        U64(bits);
    }
    void U16(std::uint16_t v) {
        U8(static_cast<std::uint8_t>(v));
        U8(static_cast<std::uint8_t>(v >> 8));
    }
    // A four-byte length, then the bytes with no terminator, so a text may hold zero bytes; the
    // databases' contents go through here too.
    void Text(std::string_view text) {
        U32(static_cast<std::uint32_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
};

// The reads ByteReader lacks, with the same rule: a bad value fails the reader.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> data) : in(data) {}

    bool ok() const { return in.ok(); }
    std::size_t Remaining() const { return in.Remaining(); }
    void Fail() { in.Fail(); }

    std::uint8_t U8() { return in.U8(); }
    // Low byte first: the bytes 0x34 0x12 give 0x1234. The two reads stand in separate statements
    // because their order matters.
    std::uint16_t U16() {
        std::uint16_t lo = in.U8();
        std::uint16_t hi = in.U8();
        return static_cast<std::uint16_t>(lo | (hi << 8));
    }
    std::uint32_t U32() { return in.U32(); }
    std::int32_t I32() { return static_cast<std::int32_t>(in.U32()); }
    std::uint64_t U64() {
        std::uint64_t lo = in.U32();
        std::uint64_t hi = in.U32();
        return lo | (hi << 32);
    }
    float F32() { return in.F32(); }
    // Takes the bits back as a double and refuses NaN and infinities. F64In relies on this: NaN is
    // neither below the low bound nor above the high one, so it would pass the range test there.
    double F64() {
        std::uint64_t bits = U64();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) {
            in.Fail();
            return 0.0;
        }
        return v;
    }
    // Both bounds are allowed. A value outside them is still returned, with the reader failed, so
    // the caller has to look at ok() before using it.
    double F64In(double low, double high) {
        double v = F64();
        if (v < low || v > high) {
            in.Fail();
        }
        return v;
    }
    // The length is compared with the limit before any byte is taken, so a damaged length cannot
    // ask for a huge string. A failure gives an empty text.
    std::string Text(std::uint32_t maxBytes = RecordingFile::kMaxTextBytes) {
        std::uint32_t size = in.U32();
        if (size > maxBytes) {
            in.Fail();
            return {};
        }
        auto raw = in.Bytes(size);
        return std::string(reinterpret_cast<const char*>(raw.data()), raw.size());
    }
    // One side of the play area, from 1 to 16384. Zero or 16385 fails the reader but is still
    // returned, so ok() decides whether it counts.
    int Side() {
        std::uint32_t v = in.U32();
        if (v == 0 || v > static_cast<std::uint32_t>(kMaxScreenSide)) {
            in.Fail();
        }
        return static_cast<int>(v);
    }

private:
    ByteReader in;
};

// Pause, Resume and Close take one byte. An Input takes 15: kind, type, two four-byte coordinates,
// a four-byte finger id and the key. Encode's size estimate uses that 15.
void EncodeEvent(Writer& out, const RecordedEvent& event) {
    out.U8(static_cast<std::uint8_t>(event.kind));
    if (event.kind == RecordedEvent::Kind::Input) {
        out.U8(static_cast<std::uint8_t>(event.input.type));
        out.F32(event.input.position.x);
        out.F32(event.input.position.y);
        out.U32(static_cast<std::uint32_t>(event.input.fingerId));
        out.U8(static_cast<std::uint8_t>(event.input.key));
    }
}

// Reads what EncodeEvent wrote and returns false on a value outside its enum. The test against
// Close relies on it being the last kind; a kind added after it would be refused until the test is
// moved.
bool DecodeEvent(Reader& in, RecordedEvent& event) {
    std::uint8_t kind = in.U8();
    if (kind > static_cast<std::uint8_t>(RecordedEvent::Kind::Close)) {
        return false;
    }
    event.kind = static_cast<RecordedEvent::Kind>(kind);
    if (event.kind != RecordedEvent::Kind::Input) {
        return in.ok();
    }
    std::uint8_t type = in.U8();
    event.input.position.x = in.F32();
    event.input.position.y = in.F32();
    event.input.fingerId = in.I32();
    std::uint8_t key = in.U8();
    // The raw bytes are tested before they become enum values, so later code can switch on them or
    // index by key. A finger id with its top bit set reads as negative and is refused.
    if (type > static_cast<std::uint8_t>(InputEvent::Type::KeyUp) ||
        key >= static_cast<std::uint8_t>(kKeyCount) || event.input.fingerId < 0) {
        return false;
    }
    event.input.type = static_cast<InputEvent::Type>(type);
    event.input.key = static_cast<Key>(key);
    return in.ok();
}

// The preferences as the store gives them: one object of 32-bit integers and texts.
bool PreferencesValid(const std::string& text) {
    // With exceptions turned off, text that is not JSON gives a discarded value, which is no
    // object and so fails the next test. An empty text fails as well; a session without
    // preferences has to store {}.
    nlohmann::json prefs = nlohmann::json::parse(text, nullptr, false);
    if (!prefs.is_object()) {
        return false;
    }
    for (const auto& [key, value] : prefs.items()) {
        if (value.is_string()) {
            continue;
        }
        if (!value.is_number_integer()) {
            return false;
        }
        // Read as 64 bits so that a number just past the range, such as 2147483648, is seen whole
        // and refused instead of being cut to 32 bits.
        auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max()) {
            return false;
        }
    }
    return true;
}

// Each name at most once and only from the list, so a replay writes no file but those it knows.
bool DecodeDataFiles(Reader& in, std::vector<RecordedDataFile>& files) {
    // The count is bounded before the loop, so damage cannot make it run long. Names are compared
    // with those already accepted, a search that stays cheap because the list is so short.
    std::uint32_t count = in.U32();
    if (!in.ok() || count > kSnapshotNames.size()) {
        return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        RecordedDataFile file;
        file.name = in.Text(kMaxVersionBytes);
        file.bytes = in.Text(RecordingFile::kMaxDataFileBytes);
        const bool known =
            std::find(kSnapshotNames.begin(), kSnapshotNames.end(), file.name) != kSnapshotNames.end();
        const bool repeated = std::any_of(files.begin(), files.end(), [&](const RecordedDataFile& other) {
            return other.name == file.name;
        });
        if (!in.ok() || !known || repeated) {
            return false;
        }
        files.push_back(std::move(file));
    }
    return true;
}

// Reads the fields in the order Encode writes them, beginning after the game version, which Decode
// has already taken. Most ranges are tested together at the end, so the start holds unchecked
// values until this returns true.
bool DecodeStart(Reader& in, RecordingStart& start) {
    start.seed = in.U32();
    start.screenWidth = in.Side();
    start.screenHeight = in.Side();
    start.screenDpi = in.F32();
    std::uint8_t flags = in.U8();
    start.headless = (flags & kHeadlessFlag) != 0;
    start.autoplay = (flags & kAutoplayFlag) != 0;
    start.sceneAfterSplash = in.Text();
    start.deviceModel = in.Text();
    start.language = in.I32();
    start.cultureLocale = in.Text();
    start.clockStartMicroseconds = static_cast<std::int64_t>(in.U64());
    start.clockOffsetSeconds = in.F64In(-Device::kMaxClockOffsetSeconds, Device::kMaxClockOffsetSeconds);
    // Any byte may be cast, since the enum's underlying type is a fixed 8-bit one; whether it
    // names a real service is tested in the return below.
    std::uint8_t ad = in.U8();
    start.adService = static_cast<RecordingStart::AdService>(ad);
    start.adVideoSeconds = in.F64In(0.0, RecordingFile::kMaxFrameSeconds);
    start.script = in.Text();
    start.preferences = in.Text();
    // Tested at once, because an unknown or repeated name returns false without failing the
    // reader, and the ok() below would miss it.
    if (!DecodeDataFiles(in, start.dataFiles)) {
        return false;
    }
    start.connectivityProbe = in.Text(kMaxVersionBytes);
    start.runMode = in.Text();
    start.runScore = in.I32();
    // Flags outside the two known bits are refused, so a byte of 4 is damage. The test for a dpi
    // above zero also turns away NaN, for which every such comparison is false.
    return in.ok() && (flags & ~(kHeadlessFlag | kAutoplayFlag)) == 0 && start.screenDpi > 0.0f &&
           start.language >= 0 && start.language < kSystemLanguageCount &&
           start.clockStartMicroseconds >= 0 && start.clockStartMicroseconds <= kMaxClockStartMicroseconds &&
           ad <= static_cast<std::uint8_t>(RecordingStart::AdService::LocalVideo) &&
           (start.runMode.empty() || start.runMode == "normal" || start.runMode == "turbo") &&
           PreferencesValid(start.preferences);
}

// Events go into one flat list and each frame keeps only its count. Counts of 2, 0 and 1 give the
// first frame events 0 and 1, the second none and the third event 2.
bool DecodeFrames(Reader& in, Recording& recording) {
    std::uint32_t frameCount = in.U32();
    // Every frame takes at least kMinFrameBytes, so a count the file cannot hold is damage, found
    // before anything is reserved for it.
    if (!in.ok() || frameCount > in.Remaining() / kMinFrameBytes) {
        return false;
    }
    recording.frames.reserve(frameCount);
    for (std::uint32_t i = 0; i < frameCount; ++i) {
        RecordedFrame frame;
        frame.seconds = in.F64In(0.0, RecordingFile::kMaxFrameSeconds);
        frame.eventCount = in.U32();
        // Each event takes at least a byte; this also bounds what the events may grow to.
        if (!in.ok() || frame.eventCount > in.Remaining()) {
            return false;
        }
        for (std::uint32_t e = 0; e < frame.eventCount; ++e) {
            RecordedEvent event;
            if (!DecodeEvent(in, event)) {
                return false;
            }
            recording.events.push_back(event);
        }
        recording.frames.push_back(frame);
    }
    return in.ok();
}

// In the order they were taken, none after the last frame.
bool DecodeAnswers(Reader& in, Recording& recording) {
    std::uint32_t count = in.U32();
    if (!in.ok() || count > in.Remaining() / kMinAnswerBytes) {
        return false;
    }
    recording.answers.reserve(count);
    // Answers may share a frame but not go back. A frame equal to the number of frames is still
    // accepted: with 3 recorded frames, 3 passes and 4 is refused. The frames must therefore be
    // decoded before the answers.
    std::uint32_t lastFrame = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        RecordedAnswer answer;
        answer.frame = in.U32();
        std::uint8_t service = in.U8();
        std::uint8_t success = in.U8();
        answer.width = in.U16();
        answer.height = in.U16();
        answer.text = in.Text(RecordingFile::kMaxAnswerTextBytes);
        if (!in.ok() || service >= RecordedAnswer::kServiceCount || success > 1 || answer.frame < lastFrame ||
            answer.frame > recording.frames.size()) {
            return false;
        }
        answer.service = static_cast<RecordedAnswer::Service>(service);
        answer.success = success == 1;
        // A capture is of the play area, and a headless session has none to take: a larger picture,
        // or any picture of a headless session, was never recorded, and replaying it would make a
        // blank picture of whatever size the file names.
        if (answer.service == RecordedAnswer::Service::Capture &&
            (answer.width > recording.start.screenWidth || answer.height > recording.start.screenHeight ||
             (answer.success && recording.start.headless))) {
            return false;
        }
        lastFrame = answer.frame;
        recording.answers.push_back(std::move(answer));
    }
    return true;
}

// Builds a fresh result, so a refusal carries an empty recording and nothing that was half
// decoded.
RecordingReadResult Refuse(RecordingReadResult::Outcome outcome, std::string message) {
    RecordingReadResult result;
    result.outcome = outcome;
    result.message = std::move(message);
    return result;
}

}  // namespace

// The span views a constant of this file, so it stays valid for as long as the program runs.
std::span<const std::string_view> RecordingFile::SnapshotNames() {
    return kSnapshotNames;
}

// Checks nothing itself. Limits are applied by Save, for the script and the preferences, and by
// Decode when the bytes are read.
std::vector<std::uint8_t> RecordingFile::Encode(const Recording& recording) {
    const RecordingStart& start = recording.start;
    Writer out;
    std::size_t dataBytes = 0;
    for (const RecordedDataFile& file : start.dataFiles) {
        // The 8 covers the two four-byte lengths written before the name and the contents.
        dataBytes += 8 + file.name.size() + file.bytes.size();
    }
    // An estimate that avoids regrowing the buffer: 12 bytes a frame, 15 for the largest event and
    // 256 for the header and short texts. Being too low costs only a reallocation.
    out.bytes.reserve(256 + start.script.size() + start.preferences.size() + dataBytes +
                      recording.frames.size() * 12 + recording.events.size() * 15 +
                      recording.answers.size() * kMinAnswerBytes);
    out.bytes.insert(out.bytes.end(), kMagic.begin(), kMagic.end());
    out.U32(kFormatVersion);
    out.Text(start.gameVersion);
    out.U32(start.seed);
    out.U32(static_cast<std::uint32_t>(start.screenWidth));
    out.U32(static_cast<std::uint32_t>(start.screenHeight));
    out.F32(start.screenDpi);
    out.U8(static_cast<std::uint8_t>((start.headless ? kHeadlessFlag : 0) |
                                     (start.autoplay ? kAutoplayFlag : 0)));
    out.Text(start.sceneAfterSplash);
    out.Text(start.deviceModel);
    out.U32(static_cast<std::uint32_t>(start.language));
    out.Text(start.cultureLocale);
    out.U64(static_cast<std::uint64_t>(start.clockStartMicroseconds));
    out.F64(start.clockOffsetSeconds);
    out.U8(static_cast<std::uint8_t>(start.adService));
    out.F64(start.adVideoSeconds);
    out.Text(start.script);
    out.Text(start.preferences);
    out.U32(static_cast<std::uint32_t>(start.dataFiles.size()));
    for (const RecordedDataFile& file : start.dataFiles) {
        out.Text(file.name);
        out.Text(file.bytes);
    }
    out.Text(start.connectivityProbe);
    out.Text(start.runMode);
    out.U32(static_cast<std::uint32_t>(start.runScore));
    out.U32(static_cast<std::uint32_t>(recording.frames.size()));
    // Runs on through the flat event list from frame to frame. The bound keeps it inside the list,
    // but the file reads back only if the frames' counts add up to the number of events.
    std::size_t next = 0;
    for (const RecordedFrame& frame : recording.frames) {
        out.F64(frame.seconds);
        out.U32(frame.eventCount);
        for (std::uint32_t e = 0; e < frame.eventCount && next < recording.events.size(); ++e) {
            EncodeEvent(out, recording.events[next++]);
        }
    }
    out.U32(static_cast<std::uint32_t>(recording.answers.size()));
    for (const RecordedAnswer& answer : recording.answers) {
        out.U32(answer.frame);
        out.U8(static_cast<std::uint8_t>(answer.service));
        out.U8(answer.success ? 1 : 0);
        out.U16(answer.width);
        out.U16(answer.height);
        out.Text(answer.text);
    }
    // The checksum is computed before its own four bytes are appended, so it covers everything
    // ahead of it, the magic included.
    out.U32(Crc(out.bytes));
    // The buffer is a member of a local object, not a local itself, so without the move it would
    // be copied.
    return std::move(out.bytes);
}

RecordingReadResult RecordingFile::Decode(std::span<const std::uint8_t> bytes, std::string_view gameVersion) {
    using Outcome = RecordingReadResult::Outcome;
    // The length is tested first, so the comparison never reads past a file shorter than the
    // magic.
    if (bytes.size() < kMagic.size() || std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0) {
        return Refuse(Outcome::NotARecording, "not a Rillrunner recording");
    }
    Reader in(bytes.subspan(kMagic.size()));
    // The versions come before the checksum: a file of another version gets that answer, whatever
    // its layout.
    std::uint32_t format = in.U32();
    std::string version = in.Text(kMaxVersionBytes);
    if (!in.ok()) {
        return Refuse(Outcome::Damaged, "the recording is damaged (cut short in its header)");
    }
    if (format != kFormatVersion || version != gameVersion) {
        // The text is the file's: shown only when it is plain printable text.
        const auto raw = std::span(reinterpret_cast<const std::uint8_t*>(version.data()), version.size());
        if (!ByteReader::ValidText(raw)) {
            version = "(unreadable)";
        }
        return Refuse(Outcome::OtherVersion, "recorded by Rillrunner " + version + " (recording format " +
                                                 std::to_string(format) + "); this is Rillrunner " +
                                                 std::string(gameVersion) + ", which replays only its own");
    }
    // The 8 is the format number and the version's length. With a version of 5 bytes the header
    // takes 8 + 8 + 5 = 21 bytes, and the file needs at least 25 to hold the checksum too. This
    // keeps the slices below in bounds.
    const std::size_t headerBytes = kMagic.size() + 8 + version.size();
    if (bytes.size() < headerBytes + 4) {
        return Refuse(Outcome::Damaged, "the recording is damaged (cut short)");
    }
    const auto body = bytes.first(bytes.size() - 4);
    Reader tail(bytes.last(4));
    if (Crc(body) != tail.U32()) {
        return Refuse(Outcome::Damaged, "the recording is damaged (its checksum does not match)");
    }
    RecordingReadResult result;
    Recording& recording = result.recording;
    recording.start.gameVersion = version;
    Reader rest(body.subspan(headerBytes));
    if (!DecodeStart(rest, recording.start)) {
        return Refuse(Outcome::Damaged, "the recording is damaged (a bad value in its start)");
    }
    if (!DecodeFrames(rest, recording)) {
        return Refuse(Outcome::Damaged, "the recording is damaged (a bad frame)");
    }
    // Bytes left over after the last answer count as damage too: a file must be used up exactly.
    if (!DecodeAnswers(rest, recording) || rest.Remaining() != 0) {
        return Refuse(Outcome::Damaged, "the recording is damaged (a bad service answer)");
    }
    result.outcome = Outcome::Read;
    return result;
}

// Returns false with the reason in error, which is left untouched on success. A folder that could
// not be created is not reported here; it shows when the file inside it cannot be opened.
bool RecordingFile::Save(const std::filesystem::path& file, const Recording& recording, std::string& error) {
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    // What the reader would refuse is not written: a file that cannot be replayed is no recording.
    if (recording.start.preferences.size() > kMaxTextBytes || recording.start.script.size() > kMaxTextBytes) {
        error = std::string("the session's ") +
                (recording.start.script.size() > kMaxTextBytes ? "script is" : "stored preferences are") +
                " larger than a recording holds (" + std::to_string(kMaxTextBytes >> 20) + " MiB)";
        return false;
    }
    // The suffix is added to the whole name, so the temporary file lies in the target's own folder
    // and the rename need not cross file systems.
    std::filesystem::path temporary = file;
    temporary += ".part";
    const std::vector<std::uint8_t> bytes = Encode(recording);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closed by hand before the test, so that a failure while flushing the last bytes is seen.
        // The same test catches a file that never opened.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    // Replaces an existing recording, and happens only once the new bytes are written and closed.
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

RecordingReadResult RecordingFile::Load(const std::filesystem::path& file, std::string_view gameVersion) {
    using Outcome = RecordingReadResult::Outcome;
    // A regular file only: a FIFO would wait for a writer, a device would never end.
    std::string text;
    // An oversized file is told from an unreadable one by how the reason begins, so this depends
    // on the wording ReadRegular uses.
    if (std::string why; !FileAccess::ReadRegular(file, kMaxFileBytes, text, why)) {
        if (why.rfind("larger than", 0) == 0) {
            return Refuse(Outcome::Damaged, "the recording is damaged (larger than any recording can be)");
        }
        return Refuse(Outcome::Unreadable, "cannot read the recording (" + why + ")");
    }
    // The string serves only as a byte buffer. Decode copies what it keeps into the result, so the
    // buffer may end with this call.
    return Decode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), gameVersion);
}

}  // namespace rr
