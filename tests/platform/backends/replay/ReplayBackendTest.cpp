// What a recorded session's backend answered outside its frames (screen captures, the system
// clipboard) comes back in its replay from the recording, whatever the replay's own display can do,
// and the display's clipboard is never written.
#include "platform/backends/replay/ReplayBackend.h"

#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/backends/recording/RecordingBackend.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

// A display with pixels and a system clipboard: captures a 4x2 picture until told to fail, and
// refuses every copy, counting them.
class PixelDisplay : public HeadlessBackend {
public:
    bool Attach(Engine& engine, std::string& why) override {
        engine.clipboard.Connect([this](const std::string&) {
            ++copies;
            return false;
        });
        return HeadlessBackend::Attach(engine, why);
    }
    bool CapturePlayArea(Atlas& pixels, std::string& error) override {
        if (failCaptures) {
            error = "the window is gone";
            return false;
        }
        pixels.width = 4;
        pixels.height = 2;
        pixels.rgba.assign(4 * 2 * 4, 200);
        return true;
    }

    bool failCaptures = false;
    int copies = 0;
};

class ReplayBackendTest : public GameFixture {
protected:
    // One frame through the backend, then what the frame's end asks of it.
    static void Frame(Backend& backend, Engine& engine) {
        double dt = 0.0;
        ASSERT_TRUE(backend.BeginFrame(engine, dt));
        engine.RunFrame(dt);
    }
};

TEST_F(ReplayBackendTest, CapturesAndCopiesGetTheSessionsAnswersAndTheDisplaysClipboardIsLeftAlone) {
    Log log(false);
    std::string why;
    PixelDisplay sessionDisplay;
    RecordingBackend recording(sessionDisplay);
    ASSERT_TRUE(recording.Open(BackendSettings{}, log, why));
    AddScene("Empty", [](Scene&) {});
    Boot();
    LoadScene("Empty");
    ASSERT_TRUE(recording.Attach(engine(), why));
    Atlas pixels;
    std::string error;
    Frame(recording, engine());
    EXPECT_TRUE(recording.CapturePlayArea(pixels, error));
    Frame(recording, engine());
    sessionDisplay.failCaptures = true;
    EXPECT_FALSE(recording.CapturePlayArea(pixels, error));
    EXPECT_FALSE(engine().clipboard.SetText("a score to share"));
    EXPECT_EQ(sessionDisplay.copies, 1);
    Recording session = recording.Recorded();
    session.start.headless = false;
    Shutdown();

    // With pixels of its own or without, the replay shows the session's captures.
    struct Case {
        const char* display;
        bool displayCaptures;
    };
    for (const Case c : {Case{"a display without pixels", false}, Case{"a display with pixels", true}}) {
        PixelDisplay replayDisplay;
        replayDisplay.failCaptures = !c.displayCaptures;
        ReplayBackend replay(replayDisplay, session);
        ASSERT_TRUE(replay.Open(BackendSettings{}, log, why));
        Boot();
        LoadScene("Empty");
        ASSERT_TRUE(replay.Attach(engine(), why));
        Frame(replay, engine());
        Atlas replayed;
        EXPECT_TRUE(replay.CapturePlayArea(replayed, error)) << c.display;
        EXPECT_EQ(replayed.width, 4) << c.display;
        EXPECT_EQ(replayed.height, 2) << c.display;
        EXPECT_EQ(replayed.rgba.size(), 4u * 2u * 4u) << c.display;
        Frame(replay, engine());
        error.clear();
        EXPECT_FALSE(replay.CapturePlayArea(replayed, error)) << c.display;
        EXPECT_EQ(error, "the window is gone") << c.display;
        EXPECT_FALSE(engine().clipboard.SetText("a score to share")) << c.display;
        // Nothing more was recorded: a further capture is refused, not invented.
        EXPECT_FALSE(replay.CapturePlayArea(replayed, error)) << c.display;
        EXPECT_EQ(replayDisplay.copies, 0) << c.display;
        Shutdown();
    }
}

}  // namespace
}  // namespace rr::test
