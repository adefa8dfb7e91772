// The shop as the game builds it: opened from the menu's counter and closed again, a video for
// elixir with its message and the counter counting to the new balance, the cool-down after two
// videos, a video closed early, and the run's shop, which leaves the run's videos to the revive.
#include <string>

#include <gtest/gtest.h>

#include "content/scenes/GameScenes.h"
#include "game/characters/ShopController.h"
#include "game/progress/GameDataController.h"
#include "game/run/GameController.h"
#include "game/run/SceneController.h"
#include "game/services/AdManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/services/ScriptedAdMediation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/game/run/RunSceneFixture.h"
#include "tests/game/settings/MenuFixture.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

// Full hierarchy paths from the canvas down; a child is reached by wrapping the constant in
// std::string and appending its own "/Name".
constexpr const char* kPanel = "Canvas/ShopSlider/ShopPanel";
constexpr const char* kVideoButton = "Canvas/ShopSlider/ShopPanel/VideoOffer/VideoAdButton";
constexpr const char* kCountdown = "Canvas/ShopSlider/ShopPanel/VideoOffer/CountdownText";
constexpr const char* kMessage = "Canvas/ShopSlider/ShopPanel/ElixirBoughtMessage";

// An object that is not in the scene reads as not shown, just like a hidden one, so a negative
// check passes in both cases.
bool Shown(Engine& engine, const std::string& path) {
    GameObject* object = engine.Find(path);
    return object != nullptr && object->activeInHierarchy();
}

// A hidden or missing label gives an empty string, so comparing with a non-empty text also proves
// that the label is on screen.
std::string TextAt(Engine& engine, const std::string& path) {
    GameObject* object = engine.Find(path);
    return object != nullptr && object->activeInHierarchy() ? object->GetComponent<Text>()->text : "";
}

class ShopControllerTest : public MenuFixture {
protected:
    // The count is static and outlives the engine, so a test that watched two videos would
    // otherwise start the next one inside the thirty-minute wait.
    void TearDown() override {
        ShopController::videoAdCount = 0;  // one app run per test
        MenuFixture::TearDown();
    }

    // The balance is written after the boot but before the menu is reached, so the menu and its
    // shop start out showing it.
    void OpenMenu(int elixir) {
        BootPastConsent();
        engine().prefs.SetInt("TutorialWatched", 1);
        engine().prefs.SetInt("Elixir", elixir);
        // A failed ASSERT inside a helper only returns from that helper; this wrapper ends
        // OpenMenu as well.
        ASSERT_NO_FATAL_FAILURE(ReachMenu());
        Service().SetVideoLoaded(true);
        // Whatever the player hears while a video plays.
        AdManager::instance->OnRewardedVideoShown.Add(
            [this] { volumeWhilePlaying = engine().audio.Volume(); });
        // One frame lets the newly loaded video reach the shop's button.
        StepFrames(1);
    }
    // The cast to a reference throws if the engine runs with another mediation, so a wrong setup
    // can't go unnoticed.
    ScriptedAdMediation& Service() { return dynamic_cast<ScriptedAdMediation&>(engine().Ads()); }
    std::string TextAt(const std::string& path) { return test::TextAt(engine(), path); }
    // Unlike Shown, this needs the button to exist, because the result of Find is used unchecked.
    bool VideoButtonUsable() { return engine().Find(kVideoButton)->GetComponent<Button>()->interactable; }
    std::string MenuCount() { return TextAt("Canvas/ElixirPanel/ElixirText"); }
    // Pressed, opened in the next frame and ended in the one after.
    // The shop slides in and out in under half a second.
    bool OpenShopFrom(const std::string& opener) {
        bool clicked = Click(opener);
        StepSeconds(0.4);
        return clicked && Shown(kPanel);
    }
    // The video plays to its end and pays unless SetNextEnding chose another ending beforehand.
    void WatchVideo() {
        ASSERT_TRUE(Click(kVideoButton));
        StepFrames(3);
    }

    // Stays at -1 until a video is shown, so a check for 0 proves both that the listener ran and
    // that the sound was off at that moment.
    float volumeWhilePlaying = -1.0f;
};

TEST_F(ShopControllerTest, TheCounterOpensTheShopAndItsBackButtonOrTheBackKeyClosesIt) {
    OpenMenu(40);
    ASSERT_TRUE(OpenShopFrom("Canvas/ElixirPanel"));
    EXPECT_EQ(TextAt(std::string(kPanel) + "/Balance/ElixirText"), "40");
    // Click reports true even though the shop lies over the button, so the selection is what tells
    // whether the menu took the press.
    ASSERT_TRUE(Click("Canvas/FastModeButton"));
    EXPECT_NE(engine().ui.Selected(), engine().Find("Canvas/FastModeButton")) << "the shop covers the menu";
    ASSERT_TRUE(Click(std::string(kPanel) + "/BackButton"));
    EXPECT_TRUE(Shown(kPanel)) << "on its way down";
    StepSeconds(0.3);
    EXPECT_FALSE(Shown(kPanel));

    ASSERT_TRUE(OpenShopFrom("Canvas/ElixirPanel"));
    PressKey(Key::Back);
    // Two frames are far less than the slide takes, so the second press arrives while the shop is
    // still on its way out. It must neither fall through to the quit alert nor add a second
    // "closed" to the trace.
    StepFrames(2);
    PressKey(Key::Back);  // again while it slides away: the shop is closing already
    StepSeconds(0.3);
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_FALSE(Shown("Canvas/QuitAlert")) << "the key closed the shop only";
    std::string events;
    for (const auto& line : TraceEvents("shop")) {
        events += line["event"].get<std::string>() + " ";
    }
    // The exact string fixes both the order and the number of events: two openings and two
    // closings, with nothing extra from the second key press.
    EXPECT_EQ(events, "opened closed opened closed ");
}

TEST_F(ShopControllerTest, TwoVideosPayTenEachThenTheButtonWaitsThirtyMinutes) {
    OpenMenu(100);
    ASSERT_TRUE(OpenShopFrom("Canvas/ElixirPanel"));
    ASSERT_TRUE(VideoButtonUsable());
    EXPECT_FALSE(Shown(kCountdown));

    WatchVideo();
    EXPECT_EQ(volumeWhilePlaying, 0.0f);
    EXPECT_EQ(engine().audio.Volume(), 1.0f);
    EXPECT_EQ(engine().prefs.GetInt("Elixir"), 110);
    EXPECT_EQ(TextAt(std::string(kPanel) + "/Balance/ElixirText"), "110") << "the shop's counter jumps";
    ASSERT_TRUE(Shown(kMessage));
    // The newline in front and the space behind tie the match to the amount 10 at the start of a
    // line; a balance such as 110 would not match.
    EXPECT_NE(TextAt(std::string(kMessage) + "/Card/MessageText").find("\n10 "), std::string::npos);
    EXPECT_EQ(GameDataController::instance->GetElixirBought(), 0) << "announced once";
    EXPECT_EQ(MenuCount(), "100") << "the menu's counter waits for the message to close";
    ASSERT_TRUE(Click(std::string(kMessage) + "/Card/OkButton"));
    // The counter takes about a second from 100 to 110: after 0.5 s it must lie strictly between
    // the two, and after 1.1 s in all it must have arrived.
    StepSeconds(0.5);
    int midway = std::stoi(MenuCount());
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 110);
    StepSeconds(0.6);
    EXPECT_EQ(MenuCount(), "110");
    EXPECT_TRUE(VideoButtonUsable()) << "one video does not start the wait";

    // The second payment brings 110 to 120 and the count of watched videos to two, which starts
    // the wait.
    WatchVideo();
    EXPECT_EQ(engine().prefs.GetInt("Elixir"), 120);
    EXPECT_TRUE(Shown(kMessage));
    EXPECT_FALSE(VideoButtonUsable());
    EXPECT_FALSE(Shown(std::string(kVideoButton) + "/VideoAdButtonElixirImage"));
    EXPECT_EQ(TextAt(kCountdown), "Next video in 30:00");
    StepSeconds(1.0);
    EXPECT_EQ(TextAt(kCountdown), "Next video in 29:59");
    // Click stands first in the && chain, so the press always takes place. The balance after three
    // more frames then settles whether a video ran.
    EXPECT_FALSE(Click(kVideoButton) && Service().IsRewardedVideoLoaded() &&
                 engine().prefs.GetInt("Elixir") != 120);
    StepFrames(3);
    EXPECT_EQ(engine().prefs.GetInt("Elixir"), 120) << "a pressed waiting button shows no video";

    int paid = 0;
    for (const auto& line : TraceEvents("elixir")) {
        EXPECT_EQ(line["cause"], "video");
        // Each line's value is the balance after the payment and not the amount, so the last one
        // reads 100 + 10 + 10 = 120.
        paid = line["value"];
    }
    EXPECT_EQ(paid, 120);
}

TEST_F(ShopControllerTest, AVideoClosedEarlyPaysNothingButBringsTheSoundBack) {
    OpenMenu(100);
    ASSERT_TRUE(OpenShopFrom("Canvas/ElixirPanel"));
    // Has to be chosen before the button is pressed, as it applies to the next video.
    Service().SetNextEnding(ScriptedAdMediation::Ending::CloseEarly);
    WatchVideo();
    EXPECT_EQ(volumeWhilePlaying, 0.0f);
    EXPECT_EQ(engine().audio.Volume(), 1.0f);
    EXPECT_EQ(engine().prefs.GetInt("Elixir"), 100);
    EXPECT_FALSE(Shown(kMessage));
    EXPECT_TRUE(TraceEvents("elixir").empty());
    EXPECT_EQ(ShopController::videoAdCount, 0) << "an unwatched video does not count toward the wait";
}

TEST_F(ShopControllerTest, ARewardThatLandsAfterTheShopClosedReachesTheMenuCounterAndIsNotAnnouncedLater) {
    OpenMenu(40);
    ASSERT_TRUE(OpenShopFrom("Canvas/ElixirPanel"));
    ASSERT_TRUE(Click(kVideoButton));
    // Closed by a direct call right after the press, before any frame has run, so the reward
    // arrives at a shop that is already closing.
    engine().Find("Canvas/ShopSlider")->GetComponent<ShopController>()->CloseShop();
    // Long enough for the slide, the video and the menu counter's run from 40 to 50.
    StepSeconds(1.5);
    ASSERT_EQ(engine().prefs.GetInt("Elixir"), 50);
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_EQ(MenuCount(), "50") << "the menu's counter shows the stored balance";
    // The amount still to be announced must be cleared although no message was shown; left at 10,
    // it would bring up the message at the next opening.
    EXPECT_EQ(GameDataController::instance->GetElixirBought(), 0);
    ASSERT_TRUE(OpenShopFrom("Canvas/ElixirPanel"));
    EXPECT_FALSE(Shown(kMessage)) << "no stale message at the next opening";
    EXPECT_EQ(TextAt(std::string(kPanel) + "/Balance/ElixirText"), "50");
}

TEST_F(ShopControllerTest, ClosingTheShopOverTheMessageLetsTheMenuCounterCatchUp) {
    OpenMenu(40);
    ASSERT_TRUE(OpenShopFrom("Canvas/ElixirPanel"));
    WatchVideo();
    ASSERT_TRUE(Shown(kMessage));
    // The OK button is never pressed here, so closing the shop has to release the menu's counter,
    // which is held back while the message is open.
    engine().Find("Canvas/ShopSlider")->GetComponent<ShopController>()->CloseShop();
    StepSeconds(1.5);
    EXPECT_EQ(MenuCount(), "50");
}

TEST_F(ShopControllerTest, WithoutALoadedVideoTheButtonSaysSoUntilOneLoads) {
    OpenMenu(100);
    Service().SetVideoLoaded(false);
    ASSERT_TRUE(OpenShopFrom("Canvas/ElixirPanel"));
    EXPECT_FALSE(VideoButtonUsable());
    // The countdown's text object also carries this notice, so the two share one place on the
    // card.
    EXPECT_EQ(TextAt(kCountdown), "No video right now – try again soon");
    // The line stands right of its clock, under the button, inside the card.
    auto rectOf = [&](const std::string& path) {
        auto placed = engine().ui.ElementRect(*engine().Find(path), engine().screen);
        EXPECT_TRUE(placed.has_value()) << path << " is on screen";
        // A missing element has already failed the check above; the empty rectangle lets the
        // remaining checks run without reading an empty optional.
        return placed ? placed->first : UiRect{};
    };
    const std::string offer = "Canvas/ShopSlider/ShopPanel/VideoOffer";
    UiRect line = rectOf(kCountdown);
    UiRect clock = rectOf(std::string(kCountdown) + "/TimerIcon");
    UiRect card = rectOf(offer);
    EXPECT_GE(line.min.x, clock.max().x);
    // The y axis points up, so lying under the button means that the line's top edge is no higher
    // than the button's bottom edge.
    EXPECT_LE(line.max().y, rectOf(offer + "/VideoAdButton").min.y);
    // With two opposite corners inside the card, the whole rectangle is inside.
    for (const UiRect& part : {line, clock}) {
        EXPECT_TRUE(card.Contains(part.min) && card.Contains(part.max()));
    }
    Service().SetVideoLoaded(true);
    StepFrames(1);
    EXPECT_TRUE(VideoButtonUsable());
    EXPECT_FALSE(Shown(kCountdown));
}

TEST_F(ShopControllerTest, TheGameOverScreensShopButtonOpensAShopThatPays) {
    OpenMenu(30);
    SceneController::instance->LoadSceneByName("GameOver");
    // Waits for both the scene's name and the ready flag, and gives up after 300 frames, so a load
    // that hangs ends in a failed check and not in an endless loop.
    for (int i = 0; i < 300 && !(engine().scenes.ActiveSceneName() == "GameOver" &&
                                 SceneController::instance->isSceneReady);
         ++i) {
        StepFrames(1);
    }
    ASSERT_EQ(engine().scenes.ActiveSceneName(), "GameOver");
    GameObject* reminder = engine().Find("Canvas/CharacterUnlockNotification");
    ASSERT_TRUE(reminder == nullptr || !reminder->activeInHierarchy());
    // Heard after this screen's shop has had its say.
    AdManager::instance->OnRewardedVideoShown.Add([this] { volumeWhilePlaying = engine().audio.Volume(); });
    ASSERT_TRUE(OpenShopFrom("Canvas/ShopButton"));
    WatchVideo();
    // The listener from OpenMenu writes the same field; the one added on this screen comes later,
    // so its reading is the one that remains.
    EXPECT_EQ(volumeWhilePlaying, 0.0f);
    EXPECT_EQ(engine().audio.Volume(), 1.0f);
    EXPECT_EQ(engine().prefs.GetInt("Elixir"), 40);
    ASSERT_TRUE(Shown(kMessage));
    ASSERT_TRUE(Click(std::string(kMessage) + "/Card/OkButton"));
    ASSERT_TRUE(Click(std::string(kPanel) + "/BackButton"));
    StepSeconds(0.3);
    EXPECT_FALSE(Shown(kPanel));
}

class ShopInRunTest : public RunSceneFixture {
protected:
    // A run with 5 elixir that dies above the revive score; too poor to revive, the player takes the
    // alert's way into the run's shop.
    void DieAndOpenTheShop(bool adConsent) {
        // The callback fills the data the run starts with; consent is set only for the test that
        // watches a video in the shop.
        StartRun("Game", [adConsent](GameDataController& data) {
            data.SetElixir(5);
            data.SetTutorialStatus(true);
            if (adConsent) {
                data.SetAdConsentStatus(true);
            }
        });
        run = engine().Find("GameController")->GetComponent<GameController>();
        StepSeconds(0.5);
        score->score = 12;
        // The player's object is switched off by hand to stand for the death, and Gameover is then
        // called directly.
        movement->gameObject().SetActive(false);
        run->Gameover();
        StepSeconds(1.05);
        // The revive costs 10 and the player has 5, so this button leads to the alert and not to a
        // revive.
        ASSERT_TRUE(Click("Canvas/ContinuePanel/Card/ElixirButton"));
        ASSERT_TRUE(Click("Canvas/GoToShopAlert/Card/ShopButton"));
        StepSeconds(0.4);  // real time: the run is frozen
    }

    GameController* run = nullptr;
};

TEST_F(ShopInRunTest, TheRunsShopLeavesVideosToTheReviveAndClosingItBringsTheOfferBack) {
    ASSERT_NO_FATAL_FAILURE(DieAndOpenTheShop(false));
    ASSERT_TRUE(test::Shown(engine(), kPanel));

    // The revive's video, as the continue panel would have asked for it.
    AdManager::instance->OnRewardedVideoShown.Raise();
    EXPECT_EQ(engine().audio.Volume(), 1.0f);
    AdManager::instance->OnRewardedVideoFinished.Raise();
    AdManager::instance->OnRewardedVideoClosed.Raise();
    StepFrames(1);
    EXPECT_EQ(engine().prefs.GetInt("Elixir"), 5);
    EXPECT_EQ(ShopController::videoAdCount, 0);
    EXPECT_FALSE(test::Shown(engine(), kMessage));

    ASSERT_TRUE(Click(std::string(kPanel) + "/BackButton"));
    // Together with the later step this brackets the delay: the offer is still away after 0.5 s
    // and back after 1.1 s.
    StepSeconds(0.5);
    EXPECT_FALSE(test::Shown(engine(), kPanel));
    EXPECT_FALSE(test::Shown(engine(), "Canvas/ContinuePanel"));
    StepSeconds(0.6);
    EXPECT_TRUE(test::Shown(engine(), "Canvas/ContinuePanel")) << "a second of real time after closing";
}

TEST_F(ShopInRunTest, AVideoWatchedInTheRunsShopPaysAndBuysTheRevive) {
    ASSERT_NO_FATAL_FAILURE(DieAndOpenTheShop(true));
    auto& service = dynamic_cast<ScriptedAdMediation&>(engine().Ads());
    service.SetVideoLoaded(true);
    StepFrames(1);
    ASSERT_TRUE(Click(kVideoButton));
    StepFrames(3);
    // 5 + 10 = 15, stored at once although the run has not ended.
    EXPECT_EQ(engine().prefs.GetInt("Elixir"), 15) << "the player went to the shop for this";

    // The message may or may not appear in a run; if it does, it is closed before the back button
    // is pressed.
    if (test::Shown(engine(), kMessage)) {
        ASSERT_TRUE(Click(std::string(kMessage) + "/Card/OkButton"));
    }
    ASSERT_TRUE(Click(std::string(kPanel) + "/BackButton"));
    StepSeconds(1.2);
    ASSERT_TRUE(test::Shown(engine(), "Canvas/ContinuePanel"));
    ASSERT_TRUE(Click("Canvas/ContinuePanel/Card/ElixirButton"));
    EXPECT_TRUE(movement->gameObject().activeSelf()) << "the video's elixir pays for the revive";
    EXPECT_FALSE(test::Shown(engine(), "Canvas/GoToShopAlert"));
    // The run's end commits what is left: 5 + 10 - 10.
    StepSeconds(3.5);
    // The second death comes after the revive has been used, so this game over ends the run and
    // stores the balance.
    movement->gameObject().SetActive(false);
    run->Gameover();
    StepSeconds(2.0);
    EXPECT_EQ(engine().prefs.GetInt("Elixir"), 5);
}

}  // namespace
}  // namespace rr::test
