// The desktop's local rewarded video in a running engine: its overlay, countdown and close button.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.h"
#include "platform/services/LocalVideoAdMediation.h"
#include "platform/ui/BackTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

// Plays a three-second local rewarded video inside a booted engine and checks what the player sees
// and which events the game receives. The fixture installs the service and its event handler
// before loading an empty scene, then collects the events in order. Tests start a video, step
// frames or seconds, press the close button or Back, and look up the overlay's objects by their
// paths.
class LocalVideoAdMediationTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddScene("Empty", [](Scene&) {});
        Boot();
        auto service = std::make_unique<LocalVideoAdMediation>(engine(), 3.0);
        // Taken before the move, which leaves `service` empty; the engine owns the service from
        // then on.
        ads = service.get();
        engine().SetAdMediation(std::move(service));
        ads->SetRewardedVideoHandler([this](AdEvent event, const AdErrorInfo&) { events.push_back(event); });
        LoadScene("Empty");
        StepFrames(1);
    }

    GameObject* Overlay() { return engine().Find("RewardedVideoCanvas"); }
    bool OverlayShown() { return Overlay() != nullptr && Overlay()->activeInHierarchy(); }
    // Call this only once a video has been shown, as the countdown is looked up without a null
    // check.
    std::string SecondsLeft() {
        return engine().Find("RewardedVideoCanvas/Countdown")->GetComponent<Text>()->text;
    }

    LocalVideoAdMediation* ads = nullptr;
    std::vector<AdEvent> events;
};

TEST_F(LocalVideoAdMediationTest, PlayedToTheEndItCountsDownThenRewardsAndCloses) {
    EXPECT_FALSE(ads->IsRewardedVideoLoaded()) << "not before Init";
    ads->Init(true);
    ASSERT_TRUE(ads->IsRewardedVideoLoaded());
    ads->ShowRewardedVideo();
    ASSERT_TRUE(OverlayShown());
    EXPECT_EQ(SecondsLeft(), "3");
    // No other video is on offer while one plays; it is loaded again after the close.
    EXPECT_FALSE(ads->IsRewardedVideoLoaded());
    StepFrames(1);
    EXPECT_EQ(events, std::vector<AdEvent>{AdEvent::AdOpened});
    // The countdown rounds up: after about 1.5 s the remaining 1.5 s reads "2", and a second later
    // 0.5 s reads "1". The last 0.6 s passes the full 3 s, so the reward comes, followed by the
    // close.
    StepSeconds(1.5);
    EXPECT_EQ(SecondsLeft(), "2");
    StepSeconds(1.0);
    EXPECT_EQ(SecondsLeft(), "1");
    EXPECT_EQ(events.size(), 1u);
    StepSeconds(0.6);
    EXPECT_EQ(events, (std::vector<AdEvent>{AdEvent::AdOpened, AdEvent::AdReward, AdEvent::AdClosed}));
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(ads->IsRewardedVideoLoaded());

    // The overlay is kept for the next video, which counts from the full length again.
    ads->ShowRewardedVideo();
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(SecondsLeft(), "3");
}

TEST_F(LocalVideoAdMediationTest, TheCloseButtonEndsItEarlyWithoutAReward) {
    ads->Init(false);
    ads->ShowRewardedVideo();
    StepSeconds(1.0);
    ASSERT_TRUE(Click("RewardedVideoCanvas/CloseButton"));
    StepFrames(1);  // the service answers in the frame after the press
    EXPECT_EQ(events, (std::vector<AdEvent>{AdEvent::AdOpened, AdEvent::AdClosed}));
    EXPECT_FALSE(OverlayShown());
    // With the second already played this goes past the video's length, so a countdown still
    // running would have given its reward here.
    StepSeconds(3.0);
    EXPECT_EQ(events.size(), 2u) << "nothing more once closed";
}

TEST_F(LocalVideoAdMediationTest, TheBackKeyEndsItEarlyAndNothingBeneathHearsIt) {
    // A game panel under the video that answers Back, as the shop does.
    int panelBacks = 0;
    GameObject& canvas = engine().CreateObject("GameCanvas");
    canvas.AddComponent<Canvas>().sortingOrder = 100;
    GameObject& closer = canvas.CreateChild("Close");
    closer.AddComponent<RectTransform>().sizeDelta = {100.0f, 100.0f};
    auto& button = closer.AddComponent<Button>();
    button.onClick.Add([&panelBacks] { ++panelBacks; });
    // Ties Back to the panel's button, so each Back that reaches the panel adds one to the count.
    canvas.AddComponent<BackTarget>().button = &button;

    ads->Init(true);
    ads->ShowRewardedVideo();
    StepSeconds(1.0);
    PressKey(Key::Back);
    // One frame for the press and one for the service's answer to it.
    StepFrames(2);
    EXPECT_EQ(events, (std::vector<AdEvent>{AdEvent::AdOpened, AdEvent::AdClosed})) << "closed, not rewarded";
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(panelBacks, 0) << "the panel under the video stays";
    // Shows that the panel could hear Back all along, so the 0 above was the video's doing.
    PressKey(Key::Back);
    StepFrames(2);
    EXPECT_EQ(panelBacks, 1) << "with the video gone Back reaches the panel again";
}

TEST_F(LocalVideoAdMediationTest, ItsTitleIsTheOneTheGameGivesBeforeOrWhileItShows) {
    ads->Init(true);
    ads->SetTitle("Видео с наградой");
    ads->ShowRewardedVideo();
    Text* title = engine().Find("RewardedVideoCanvas/Title")->GetComponent<Text>();
    EXPECT_EQ(title->text, "Видео с наградой");
    // The text is read through the same component as before, so the new title must reach the
    // overlay already on screen.
    ads->SetTitle("報酬動画");
    EXPECT_EQ(title->text, "報酬動画");
}

TEST_F(LocalVideoAdMediationTest, ItsClipMovesAndItsJinglePlaysWhileTheGameIsMutedUntilItCloses) {
    ads->Init(true);
    engine().audio.SetVolume(0.0f);  // the shop mutes the game for a video
    ads->ShowRewardedVideo();
    // Gives the clip a frame to place the swimmer before its position is noted.
    StepFrames(1);
    auto* swimmer = engine().Find("RewardedVideoCanvas/Clip/Swimmer")->GetComponent<RectTransform>();
    float x = swimmer->anchoredPosition.x;
    StepSeconds(0.5);
    EXPECT_NE(swimmer->anchoredPosition.x, x) << "the swimmer weaves from lane to lane";
    // Nothing else plays in the empty scene, so the one voice counted is the video's.
    int playing = engine().audio.PlayingVoiceCount();
    EXPECT_EQ(playing, 1) << "the video's own jingle";
    bool beyond = false;
    // Which voice the jingle gets is not fixed, so all are searched for one that is both playing
    // and exempt from the game's volume.
    for (int i = 0; i < AudioSystem::kVoiceCount; ++i) {
        beyond = beyond || (engine().audio.VoiceAt(i).playing && engine().audio.VoiceAt(i).beyondGameVolume);
    }
    EXPECT_TRUE(beyond) << "and the game's volume does not reach it";
    ASSERT_TRUE(Click("RewardedVideoCanvas/CloseButton"));
    StepFrames(1);
    EXPECT_EQ(engine().audio.PlayingVoiceCount(), 0) << "it stops with the video";
}

}  // namespace
}  // namespace rr::test
