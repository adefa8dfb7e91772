// The scripted ad service: what the script says is loaded, and how each video ends, frame by frame.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/ScriptedAdMediation.h"

namespace rr {
namespace {

class ScriptedAdMediationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ads.SetRewardedVideoHandler([this](AdEvent event, const AdErrorInfo&) { events.push_back(event); });
    }
    // Steps the service by n frames of a sixtieth of a second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ads.Update(1.0 / 60.0);
        }
    }

    ScriptedAdMediation ads;
    std::vector<AdEvent> events;
};

TEST_F(ScriptedAdMediationTest, NothingIsLoadedBeforeInitOrWhileAVideoPlays) {
    // The command is accepted before Init but has no effect yet. It is remembered, as the video
    // counts as loaded right after Init without a second command.
    EXPECT_TRUE(ads.Command("ready"));
    EXPECT_FALSE(ads.IsRewardedVideoLoaded());
    // Dropped, not queued: no event follows in these frames, nor does a video start once Init is
    // called.
    ads.ShowRewardedVideo();
    Frames(3);
    EXPECT_TRUE(events.empty());

    ads.Init(false);
    EXPECT_FALSE(ads.PersonalisedAdsAllowed());
    EXPECT_TRUE(ads.IsRewardedVideoLoaded());
    ads.ShowRewardedVideo();
    EXPECT_FALSE(ads.IsRewardedVideoLoaded());
    ads.ShowRewardedVideo();  // ignored: one video at a time
    // One full video needs only two frames, so four would also show events of a second video had
    // the second call been queued.
    Frames(4);
    EXPECT_EQ(events, (std::vector<AdEvent>{AdEvent::AdOpened, AdEvent::AdReward, AdEvent::AdClosed}));
    EXPECT_TRUE(ads.IsRewardedVideoLoaded()) << "the next video is ready at once";

    EXPECT_TRUE(ads.Command("none"));
    EXPECT_FALSE(ads.IsRewardedVideoLoaded());
    EXPECT_FALSE(ads.Command("maybe"));
}

TEST_F(ScriptedAdMediationTest, EachEventComesInALaterFrameAndAnEarlyCloseAppliesToOneVideo) {
    ads.Init(true);
    ads.Command("ready");
    // Applies to the next video only, which then closes without AdReward.
    ads.Command("close-early");
    ads.ShowRewardedVideo();
    EXPECT_TRUE(events.empty()) << "never from inside the call";
    Frames(1);
    EXPECT_EQ(events, std::vector<AdEvent>{AdEvent::AdOpened});
    Frames(1);
    EXPECT_EQ(events, (std::vector<AdEvent>{AdEvent::AdOpened, AdEvent::AdClosed}));

    events.clear();
    // No new command is given, so this video runs to its end. The reward must come before the
    // close.
    ads.ShowRewardedVideo();
    Frames(2);
    EXPECT_EQ(events, (std::vector<AdEvent>{AdEvent::AdOpened, AdEvent::AdReward, AdEvent::AdClosed}));
}

TEST(AdEventTest, NamesAndErrorTexts) {
    EXPECT_EQ(AdEventName(AdEvent::AdError), "AdError");
    EXPECT_EQ(AdEventName(AdEvent::AdOpened), "AdOpened");
    EXPECT_EQ(AdEventName(AdEvent::AdClosed), "AdClosed");
    EXPECT_EQ(AdEventName(AdEvent::AdReward), "AdReward");
    // A value without a name is printed with its number.
    EXPECT_EQ(AdEventName(static_cast<AdEvent>(7)), "AdEvent(7)");
    // The numbers are pinned as well as the names, so reordering or renumbering the enum fails
    // here.
    EXPECT_EQ(static_cast<int>(AdEvent::AdError), -1);
    EXPECT_EQ(static_cast<int>(AdEvent::AdOpened), 1001);
    EXPECT_EQ(static_cast<int>(AdEvent::AdClosed), 1002);
    EXPECT_EQ(static_cast<int>(AdEvent::AdReward), 2001);
    EXPECT_EQ(AdErrorInfo{}.ToString(), "no error");
    EXPECT_EQ((AdErrorInfo{3, "timeout"}.ToString()), "error 3: timeout");
}

}  // namespace
}  // namespace rr
