// A script's "ad" lines drive the engine's scripted ad service, frame by frame.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ScriptPlayer.h"
#include "platform/services/ScriptedAdMediation.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

class ScriptPlayerTest : public GameFixture {
protected:
    // Each turn hands the player the number and real time of the frame about to run, and only then
    // runs it, so a line due at that frame acts before the engine's own work in it.
    void Play(ScriptPlayer& player, int frames) {
        for (int i = 0; i < frames; ++i) {
            player.BeforeFrame(engine().time.FrameCount() + 1, engine().time.RealTime() + kFrameTime);
            engine().RunFrame(kFrameTime);
        }
    }
    bool Logged(const std::string& part) {
        for (const auto& line : TraceEvents("log")) {
            if (line["text"].get<std::string>().find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(ScriptPlayerTest, AdLinesSayWhatIsLoadedAndHowTheNextVideoEnds) {
    AddScene("Empty", [](Scene&) {});
    Boot();
    LoadScene("Empty");
    // The cast to a reference throws if the engine holds another ad service, so the test fails
    // here.
    ScriptedAdMediation& ads = dynamic_cast<ScriptedAdMediation&>(engine().Ads());
    std::vector<AdEvent> events;
    ads.SetRewardedVideoHandler([&events](AdEvent event, const AdErrorInfo&) { events.push_back(event); });
    ads.Init(true);
    auto script = Script::Parse("@2 ad ready\n@2 ad close-early\n@10 ad none\n");
    ASSERT_TRUE(script.error.empty()) << script.error;
    ScriptPlayer player(engine(), script.commands);

    // One frame stops short of @2; the next reaches it and applies both @2 lines, before the video
    // is shown.
    Play(player, 1);
    EXPECT_FALSE(ads.IsRewardedVideoLoaded());
    Play(player, 1);
    ASSERT_TRUE(ads.IsRewardedVideoLoaded());
    ads.ShowRewardedVideo();
    Play(player, 3);
    EXPECT_EQ(events, (std::vector<AdEvent>{AdEvent::AdOpened, AdEvent::AdClosed}));
    // With 2 + 3 + 6 = 11 frames played, the @10 line has run and taken the loaded video away.
    Play(player, 6);
    EXPECT_FALSE(ads.IsRewardedVideoLoaded());
    EXPECT_FALSE(Logged("no service answers"));
    EXPECT_FALSE(Logged("does not take"));
}

}  // namespace
}  // namespace rr::test
