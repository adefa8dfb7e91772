// The send action: one share at a time, named by the local time, and never over an earlier picture.
#include <gtest/gtest.h>

#include "game/services/ScreenshotFiles.h"
#include "tests/game/services/SharingFixture.h"

namespace rr::test {
namespace {

using ShareTest = SharingFixture;

// Month, day and the parts of the time are padded to two digits, so 14:7:9 becomes 140709 and
// names sort by time.
TEST_F(ShareTest, NamesTheFileByTheLocalDateAndTime) {
    EXPECT_EQ(Share::FileStem({2027, 3, 5, 14, 7, 9}), "2027-03-05-140709");
    EXPECT_EQ(Share::FileStem({1999, 12, 31, 0, 0, 0}), "1999-12-31-000000");
}

TEST_F(ShareTest, PressesWhileSharingAreIgnoredAndTheFileIsSent) {
    share->Shares();
    // Comes before the first capture is answered, so the share is still in progress; the single
    // trace entry below shows it had no effect.
    share->Shares();
    StepFrames(1);
    AnswerCaptures();
    StepFrames(2);
    EXPECT_FALSE(share->isProcessing);
    auto sent = TraceEvents("share");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["via"], "send");
    EXPECT_TRUE(std::filesystem::exists(dataDir / sent[0]["file"].get<std::string>()));
    // The desktop's send action is the picture's folder.
    EXPECT_EQ(Opener().Opened(), (std::vector<std::string>{dataDir.string()}));
}

TEST_F(ShareTest, TwoSharesInOneSecondGiveTwoFiles) {
    for (int i = 0; i < 2; ++i) {
        // Each share runs to its end before the next press, which would otherwise be ignored. Both
        // rounds normally fall in one second and get the same stem; should the second change in
        // between, the names differ anyway and the test still holds.
        share->Shares();
        StepFrames(1);
        AnswerCaptures();
        StepFrames(2);
    }
    auto sent = TraceEvents("share");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[0]["file"], sent[1]["file"]);
    for (const auto& line : sent) {
        EXPECT_TRUE(std::filesystem::exists(dataDir / line["file"].get<std::string>()));
    }
}

TEST_F(ShareTest, AFailedCaptureEndsTheShareAndFreesTheButton) {
    share->Shares();
    StepFrames(1);
    // Answers the waiting capture with a failure in place of pixels, so the share has to end
    // without a picture.
    engine().capture.TakeRequested(
        [](Atlas&, std::string& error) {
            error = "no pixels";
            return false;
        },
        engine().log);
    StepFrames(2);
    EXPECT_FALSE(share->isProcessing);
    EXPECT_TRUE(TraceEvents("share").empty());
    EXPECT_TRUE(Logged("no screenshot to send"));
}

TEST_F(ShareTest, AFreeNameSkipsPicturesInUseAndKeepsOrReplacesLeftovers) {
    // The cases share this one file and run in order. Replacing removes it, so that case has to
    // come last.
    const std::string stem = "2027-03-05-140709";
    { std::ofstream(dataDir / (stem + ".png")) << "earlier"; }
    // `busy` lists names already promised to other captures, and `earlierKept` says whether the
    // first picture is still there after the call.
    struct Case {
        const char* what;
        ScreenshotFiles::Leftover leftover;
        std::vector<std::filesystem::path> busy;
        const char* expected;
        bool earlierKept;
    };
    const Case cases[] = {
        {"a dated picture is the player's",
         ScreenshotFiles::Leftover::Keep,
         {},
         "2027-03-05-140709-2.png",
         true},
        {"awaited names are skipped",
         ScreenshotFiles::Leftover::Keep,
         {dataDir / (stem + "-2.png")},
         "2027-03-05-140709-3.png",
         true},
        {"the sheet's working file is replaced",
         ScreenshotFiles::Leftover::Replace,
         {},
         "2027-03-05-140709.png",
         false},
    };
    // In the second case the plain name is on disk and "-2" is in `busy`, so the search goes on to
    // "-3". In the third the leftover is deleted and its own name is given out again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto path =
            ScreenshotFiles::FreePath(dataDir, stem, c.leftover, engine().Sharing(), c.busy, engine().log);
        EXPECT_EQ(path, dataDir / c.expected);
        EXPECT_EQ(std::filesystem::exists(dataDir / (stem + ".png")), c.earlierKept);
    }
}

}  // namespace
}  // namespace rr::test
