// The share sheet action: capture, wait for the file, open the sheet; giving up on a capture that
// never comes, and never touching a picture an open sheet still shows.
#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "tests/game/services/SharingFixture.h"

namespace rr::test {
namespace {

using NativeSharingTest = SharingFixture;

TEST_F(NativeSharingTest, ReplacesALeftoverScreenshotAndOpensTheSheetWithTheMessage) {
    std::filesystem::path file = dataDir / "Rillrunner_Screenshot.png";
    { std::ofstream(file) << "an old picture"; }
    nativeSharing->ShareScreenshotWithText();
    EXPECT_FALSE(std::filesystem::exists(file));
    StepFrames(1);
    AnswerCaptures();
    StepSeconds(0.2);
    ASSERT_TRUE(Sheets().SheetOpen());
    EXPECT_EQ(Contents(file).substr(1, 3), "PNG");
    EXPECT_TRUE(Sheets().IsHandingOver(file));
    std::string message = engine().Find("ShareSheetCanvas/Card/Message")->GetComponent<Text>()->text;
    EXPECT_EQ(
        message,
        "You must checkout this game I am playing! #rillrunnerthegame\nhttps://rillrunner.net/store?hl=en");
    auto shared = TraceEvents("share");
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0]["file"], "Rillrunner_Screenshot.png");

    // The sheet's buttons: the text to the clipboard, the folder to the opener, then closed.
    ASSERT_TRUE(Click("ShareSheetCanvas/Card/CopyButton"));
    EXPECT_EQ(engine().clipboard.Text(), message);
    ASSERT_TRUE(Click("ShareSheetCanvas/Card/FolderButton"));
    EXPECT_EQ(Opener().Opened(), (std::vector<std::string>{dataDir.string()}));
    PressKey(Key::Back);
    StepFrames(2);
    EXPECT_FALSE(Sheets().SheetOpen());
    EXPECT_FALSE(engine().Find("ShareSheetCanvas")->activeSelf());
}

TEST_F(NativeSharingTest, GivesUpOnACaptureThatIsNeverWritten) {
    nativeSharing->ShareScreenshotWithText();
    StepSeconds(NativeSharing::kCaptureWaitSeconds + 0.5);
    EXPECT_TRUE(Logged("gave up waiting for the screenshot"));
    // A file that turns up after that opens nothing: the routine has ended.
    { std::ofstream(dataDir / "Rillrunner_Screenshot.png") << "late"; }
    StepSeconds(0.5);
    EXPECT_FALSE(Sheets().SheetOpen());
    EXPECT_TRUE(TraceEvents("share").empty());
}

TEST_F(NativeSharingTest, ASecondPressLeavesTheFirstSheetsPictureAlone) {
    nativeSharing->ShareScreenshotWithText();
    StepFrames(1);
    AnswerCaptures();
    StepSeconds(0.2);
    ASSERT_TRUE(Sheets().SheetOpen());
    std::filesystem::path first = dataDir / "Rillrunner_Screenshot.png";
    std::string firstPicture = Contents(first);
    // Pressed again before the first sheet is done with its picture, and again before that capture came.
    nativeSharing->ShareScreenshotWithText();
    nativeSharing->ShareScreenshotWithText();
    EXPECT_EQ(Contents(first), firstPicture);
    StepFrames(1);
    AnswerCaptures();
    StepSeconds(0.2);
    EXPECT_EQ(Contents(first), firstPicture);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "Rillrunner_Screenshot-2.png"));
    EXPECT_TRUE(std::filesystem::exists(dataDir / "Rillrunner_Screenshot-3.png"));
    auto shared = TraceEvents("share");
    ASSERT_EQ(shared.size(), 3u);
    EXPECT_EQ(shared[1]["file"], "Rillrunner_Screenshot-2.png");
    EXPECT_EQ(shared[2]["file"], "Rillrunner_Screenshot-3.png");
    // Once every sheet is closed, the next share reuses the working file.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Click("ShareSheetCanvas/Card/CloseButton"));
    }
    EXPECT_FALSE(Sheets().SheetOpen());
    nativeSharing->ShareScreenshotWithText();
    StepFrames(1);
    AnswerCaptures();
    StepSeconds(0.2);
    EXPECT_EQ(TraceEvents("share").back()["file"], "Rillrunner_Screenshot.png");
}

}  // namespace
}  // namespace rr::test
