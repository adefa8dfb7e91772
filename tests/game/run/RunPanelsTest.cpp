// The panels of a run: the revive offer after a death and the pause with its 3-2-1 countdown, in the
// run scene as the game builds it.
#include <sstream>
#include <string>
#include <vector>

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "game/localization/LocalizationManager.h"
#include "platform/backends/sdl/SdlFonts.h"
#include "platform/render/DrawList.h"

#include "game/progress/ElixirManager.h"
#include "game/run/GameController.h"
#include "game/services/AdManager.h"
#include "game/world/PlayerTrail.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/services/ScriptedAdMediation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/run/RunSceneFixture.h"

namespace rr::test {
namespace {

// A video service whose videos stay on screen until the test ends them.
class HeldAdMediation : public AdMediation {
public:
    void Init(bool) override { initialised = true; }
    bool IsInitialised() const override { return initialised; }
    void SetRewardedVideoHandler(RewardedVideoHandler h) override { handler = std::move(h); }
    bool IsRewardedVideoLoaded() const override { return initialised && !showing; }
    // Only flags are set here; AdOpened follows from the next Update, so the button's click
    // handler has returned before the game hears of the video. While `showing` is set, no further
    // video counts as loaded.
    void ShowRewardedVideo() override { showing = opening = true; }
    void Update(double) override {
        // The flag is cleared before the handler runs, so one request reports one opening. A
        // handler must be set by then, as calling an empty std::function throws.
        if (opening) {
            opening = false;
            handler(AdEvent::AdOpened, {});
        }
    }
    std::string_view Name() const override { return "held"; }
    void End(bool watched) {
        // `showing` is cleared first, so a handler that asks finds a video loaded again. The
        // reward comes before the closing, and a video ended early reports the closing alone.
        showing = false;
        if (watched) {
            handler(AdEvent::AdReward, {});
        }
        handler(AdEvent::AdClosed, {});
    }

private:
    RewardedVideoHandler handler;
    bool initialised = false;
    bool showing = false;
    bool opening = false;
};

class RunPanelsTest : public RunSceneFixture {
protected:
    // Starts a run with a known amount of stored elixir and lets it play for half a second. A test
    // can call it again for its next case; `run` then points to the new run's controller.
    void Start(int storedElixir = 0, const std::function<void(EngineConfig&)>& adjust = {}) {
        StartRun(
            "Game",
            [storedElixir](GameDataController& data) {
                data.SetElixir(storedElixir);
                data.SetTutorialStatus(true);
                data.SetAdConsentStatus(true);
            },
            adjust);
        run = engine().Find("GameController")->GetComponent<GameController>();
        StepSeconds(0.5);
    }
    bool Open(const char* path) {
        GameObject* object = engine().Find(path);
        // A path that is not found counts as closed, the same as a hidden panel, so a check for
        // "not open" says nothing about whether the object exists.
        return object != nullptr && object->activeInHierarchy();
    }
    // A death at a score that earns the offer; the offer opens a second of game time later.
    void DieAt(int points) {
        // The score is set before Gameover because it decides whether the offer is made. The wake
        // is detached while the player is still active, and 1.05 s then reaches just past the
        // offer's delay, so the offer has been open for about 0.05 s when this returns.
        score->score = points;
        PlayerTrail::LeaveBehind(movement->gameObject());
        movement->gameObject().SetActive(false);
        run->Gameover();
        StepSeconds(1.05);
    }
    std::string CountdownShown() {
        GameObject* text = engine().Find("Canvas/CountdownPanel/CountdownText");
        // An empty string stands for a hidden countdown, so a comparison with "3" fails plainly
        // instead of reading a missing object.
        return text != nullptr && text->activeInHierarchy() ? text->GetComponent<Text>()->text : "";
    }

    // The cast throws std::bad_cast when another service is in place, so this cannot be used once
    // HoldVideos has swapped the scripted one out.
    ScriptedAdMediation& Ads() { return dynamic_cast<ScriptedAdMediation&>(engine().Ads()); }
    // Puts a service whose videos the test ends by hand in place of the scripted one.
    HeldAdMediation& HoldVideos() {
        auto held = std::make_unique<HeldAdMediation>();
        // The reference is taken before the pointer is moved into the engine, which then owns the
        // service; moving a unique_ptr leaves the object where it is. The reference must not be
        // used after the engine has let go of the service.
        HeldAdMediation& service = *held;
        held->Init(true);
        // A new service has no handler, so it is connected to the AdManager here, before it can
        // report anything. That needs a running game, so Start comes before HoldVideos.
        held->SetRewardedVideoHandler([](AdEvent event, const AdErrorInfo& error) {
            AdManager::instance->HandleRewardedVideoAdEvents(event, error);
        });
        engine().SetAdMediation(std::move(held));
        return service;
    }
    Button& VideoButton() {
        return *engine().Find("Canvas/ContinuePanel/Card/VideoButton")->GetComponent<Button>();
    }
    Button& ElixirButton() {
        return *engine().Find("Canvas/ContinuePanel/Card/ElixirButton")->GetComponent<Button>();
    }
    std::vector<std::string> AdTrace() {
        std::vector<std::string> events;
        for (const auto& line : TraceEvents("ad")) {
            // The service's start-up event is left out, so the list holds just what happened to
            // videos and can be compared whole.
            if (line["event"] != "initialised") {
                events.push_back(line["event"]);
            }
        }
        return events;
    }
    // The revive's 3-2-1 has begun and the offer is gone.
    bool Reviving() { return !Open("Canvas/ContinuePanel") && CountdownShown() == "3"; }

    GameController* run = nullptr;
};

TEST_F(RunPanelsTest, PauseFreezesTheRunAndTheCountdownShowsThreeTwoOneOnRealSeconds) {
    Start();
    ASSERT_TRUE(Click("Canvas/PauseButton"));
    EXPECT_EQ(engine().time.TimeScale(), 0.0f);
    EXPECT_TRUE(Open("Canvas/ResumePanel"));
    EXPECT_FALSE(Open("Canvas/PauseButton"));
    EXPECT_TRUE(engine().audio.IsPaused());
    float y = body->position().y;
    // StepSeconds goes on counting real time while the time scale is zero, which is how the tests
    // tell a frozen run from a slow one.
    StepSeconds(2.0);
    EXPECT_FLOAT_EQ(body->position().y, y) << "nothing moves while paused";

    ASSERT_TRUE(Click("Canvas/ResumePanel/Card/ResumeButton"));
    EXPECT_FALSE(Open("Canvas/ResumePanel"));
    EXPECT_EQ(CountdownShown(), "3");
    // The samples lie away from the changes of the digit: 0.5 s shows "3", 1.5 s "2", 2.5 s "1",
    // and at 3.1 s the run is moving again.
    StepSeconds(0.5);
    EXPECT_EQ(CountdownShown(), "3");
    StepSeconds(1.0);
    EXPECT_EQ(CountdownShown(), "2");
    StepSeconds(1.0);
    EXPECT_EQ(CountdownShown(), "1");
    EXPECT_EQ(engine().time.TimeScale(), 0.0f);
    StepSeconds(0.6);
    EXPECT_EQ(engine().time.TimeScale(), 1.0f);
    EXPECT_FALSE(Open("Canvas/CountdownPanel"));
    EXPECT_TRUE(Open("Canvas/PauseButton"));
    EXPECT_FALSE(engine().audio.IsPaused());
    EXPECT_FALSE(movement->ignorePlayerCollisions) << "a pause ends without the revive's protection";
}

TEST_F(RunPanelsTest, ExactlyThePriceInElixirBuysTheReviveAndTheRunGoesOnProtected) {
    // The stored elixir equals the price of 10, the lowest amount that must be accepted. The test
    // after the next takes 9 and is refused.
    Start(10);
    DieAt(12);
    ASSERT_TRUE(Open("Canvas/ContinuePanel"));
    EXPECT_EQ(engine().time.TimeScale(), 0.0f);
    EXPECT_FALSE(Open("Canvas/PauseButton"));
    EXPECT_EQ(engine().Find("Canvas/ContinuePanel/Card/ElixirButton/Label")->GetComponent<Text>()->text,
              "10 \nElixir");
    Image* bar =
        engine().Find("Canvas/ContinuePanel/Card/CountdownTrack/CountdownBar")->GetComponent<Image>();
    StepSeconds(2.5);
    // The offer has been open for about 0.05 s when DieAt returns, so the bar stands near 2.55 / 5
    // = 0.51. The tolerance of 0.02 covers that.
    EXPECT_NEAR(bar->fillAmount, 0.5f, 0.02f) << "the bar fills over five real seconds";

    ASSERT_TRUE(Click("Canvas/ContinuePanel/Card/ElixirButton"));
    EXPECT_FALSE(Open("Canvas/ContinuePanel"));
    EXPECT_EQ(engine().Find("Canvas/ElixirPanel/ElixirText")->GetComponent<Text>()->text, "0");
    EXPECT_TRUE(movement->gameObject().activeSelf()) << "the player is back in the stream";
    GameObject* wake = engine().Find("Player/PlayerTrailParticles");
    ASSERT_NE(wake, nullptr) << "the wake is back on the player";
    EXPECT_TRUE(wake->GetComponent<ParticleEmitter>()->IsEmitting());
    EXPECT_EQ(CountdownShown(), "3");
    // The countdown takes 3 s and the protection another 3 s of game time, and each wait goes just
    // past its end. The protection therefore starts with the run and is not used up while the
    // digits show.
    StepSeconds(3.05);
    EXPECT_EQ(engine().time.TimeScale(), 1.0f);
    EXPECT_TRUE(movement->ignorePlayerCollisions) << "three seconds of protection after a revive";
    StepSeconds(3.1);
    EXPECT_FALSE(movement->ignorePlayerCollisions);
    // The counter already shows 0 while the stored amount is still 10, because this run has not
    // ended.
    EXPECT_EQ(engine().prefs.GetInt("Elixir"), 10) << "the payment is stored with the run's end";
}

TEST_F(RunPanelsTest, TheReviveCaptionShowsThePriceLargeOverItsWordInEveryLanguageAtPhoneAndMonitorShapes) {
    Log log;
    SdlFonts fonts;
    // The widths below are measured with the game's own font files; with other fonts the
    // comparison with the label's rectangle would mean nothing.
    ASSERT_TRUE(fonts.Open(log, std::filesystem::path(RR_LOCALIZATION_DATA_DIR).parent_path() / "Fonts"));
    // A monitor shows the play area upright in the middle of the window, as on a phone but smaller.
    for (Screen shape : {Screen::FitPlayArea(1080, 1920), Screen::FitPlayArea(1920, 1080)}) {
        Start(0, [shape](EngineConfig& config) { config.screen = shape; });
        DieAt(12);
        ASSERT_TRUE(Open("Canvas/ContinuePanel"));
        const char* button = "Canvas/ContinuePanel/Card/ElixirButton";
        // The rectangle is dereferenced unchecked, so this is meant for elements that are on
        // screen, such as the open offer's button and its icon.
        auto rectOf = [&](const std::string& path) {
            return engine().ui.ElementRect(*engine().Find(path), engine().screen)->first;
        };
        GameObject* label = engine().Find(std::string(button) + "/Label");
        GameObject* priceLine = engine().Find(std::string(button) + "/Label/Price");
        GameObject* wordLine = engine().Find(std::string(button) + "/Label/Word");
        ASSERT_TRUE(label != nullptr && priceLine != nullptr && wordLine != nullptr)
            << "a label for each line";
        const Text& caption = *label->GetComponent<Text>();
        const Text& price = *priceLine->GetComponent<Text>();
        const Text& word = *wordLine->GetComponent<Text>();
        for (const auto& file : LocalizationManager::languageFiles) {
            SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) + " " +
                         file.fileName);
            LocalizationManager::instance->ChangeLanguage(file.language);
            // The offer writes its caption when it opens.
            run->continuePanel->SetActive(false);
            // Closing and opening the panel makes it write its caption in the language just
            // chosen. The frame after that gives the two line labels time to take over their
            // parts.
            run->continuePanel->SetActive(true);
            StepFrames(1);
            ASSERT_EQ(caption.text.find("10 \n"), 0U) << "the offer's own text, kept whole";
            EXPECT_EQ(price.text, "10");
            // The price, the space and the line break are four characters, so the word starts at
            // position 4. This holds for a price of two digits.
            EXPECT_EQ(word.text, caption.text.substr(4));
            const DrawList& list = engine().render.Build(engine());
            const UiDrawItem* drawnPrice = nullptr;
            const UiDrawItem* drawnWord = nullptr;
            for (const UiDrawItem& item : list.ui) {
                // Draw items are matched by the address of their text and not by its content,
                // since another label could well show the same number.
                EXPECT_NE(item.text, &caption.text) << "the caption is drawn only as its two lines";
                drawnPrice = item.text == &price.text ? &item : drawnPrice;
                drawnWord = item.text == &word.text ? &item : drawnWord;
            }
            ASSERT_TRUE(drawnPrice != nullptr && drawnWord != nullptr);
            EXPECT_GT(drawnPrice->fontPixels, drawnWord->fontPixels * 1.4f) << "the number stands out";
            UiRect pill = rectOf(button);
            UiRect icon = rectOf(std::string(button) + "/ElixirImage");
            for (const UiDrawItem* line : {drawnPrice, drawnWord}) {
                SCOPED_TRACE(*line->text);
                // One line each, at full size: no wrap, and as wide as the font makes it.
                EXPECT_FALSE(line->wrap);
                EXPECT_EQ(line->text->find('\n'), std::string::npos);
                // Fonts are opened at whole pixel sizes, so the item's size is rounded before the
                // text is measured.
                int pixels = static_cast<int>(std::lround(line->fontPixels));
                TTF_Font* font = fonts.For(*line->text, pixels, line->bold, 0);
                ASSERT_NE(font, nullptr);
                int w = 0, h = 0;
                ASSERT_EQ(TTF_SizeUTF8(font, line->text->c_str(), &w, &h), 0);
                EXPECT_LE(static_cast<float>(w), line->rect.size.x);
                // The line height may exceed the rectangle by 5 %: a rectangle 40 pixels high
                // accepts a line of 42. The width gets no such margin, since a line that is too
                // wide would not fit on one row.
                EXPECT_LE(static_cast<float>(TTF_FontLineSkip(font)), line->rect.size.y * 1.05f);
                // Inside the pill and clear of the icon.
                EXPECT_GE(line->rect.min.y, pill.min.y);
                EXPECT_LE(line->rect.max().y, pill.max().y);
                EXPECT_GE(line->rect.min.x, icon.max().x);
                EXPECT_LE(line->rect.max().x, pill.max().x);
            }
            // In these rectangles y grows upwards, so "over" means that the price's lower edge is
            // at or above the word's upper edge.
            EXPECT_GE(drawnPrice->rect.min.y, drawnWord->rect.max().y) << "the price over its word";
        }
        Shutdown();
    }
}

TEST_F(RunPanelsTest, ElixirStillFlyingToTheCounterPaysForTheRevive) {
    // Nothing is stored, so the whole price has to come from this pick-up of 10.
    Start(0);
    // A pick-up counts at once; its glint reaches the counter later.
    engine().Find("GameController")->GetComponent<ElixirManager>()->AddSessionElixir(10);
    DieAt(12);
    ASSERT_TRUE(Click("Canvas/ContinuePanel/Card/ElixirButton"));
    EXPECT_FALSE(Open("Canvas/GoToShopAlert")) << "the player has the price";
    EXPECT_TRUE(movement->gameObject().activeSelf()) << "revived";
}

TEST_F(RunPanelsTest, TooLittleElixirOpensTheAlertAndClosingItBringsBackAFreshOffer) {
    // One short of the price, the highest amount that must still be refused.
    Start(9);
    DieAt(12);
    StepSeconds(3.0);  // most of the countdown gone
    ASSERT_TRUE(Click("Canvas/ContinuePanel/Card/ElixirButton"));
    EXPECT_FALSE(Open("Canvas/ContinuePanel"));
    ASSERT_TRUE(Open("Canvas/GoToShopAlert"));
    EXPECT_EQ(engine().Find("Canvas/ElixirPanel/ElixirText")->GetComponent<Text>()->text, "9")
        << "nothing paid";
    // Six seconds is more than a whole countdown. A timer still running behind the alert would
    // have ended the run by now and raised deathCount to 2.
    StepSeconds(6.0);
    EXPECT_EQ(run->deathCount, 1) << "no countdown runs behind the alert";

    ASSERT_TRUE(Click("Canvas/GoToShopAlert/Card/CloseButton"));
    ASSERT_TRUE(Open("Canvas/ContinuePanel"));
    // Together with the wait below this makes 5.2 s since the alert was closed. Had the old
    // countdown gone on from where it stood, the offer would have closed after about 2 s.
    StepSeconds(4.5);
    EXPECT_TRUE(Open("Canvas/ContinuePanel")) << "a full five seconds again";
    StepSeconds(0.7);
    EXPECT_FALSE(Open("Canvas/ContinuePanel"));
    EXPECT_EQ(engine().time.TimeScale(), 1.0f);
    // deathCount is 1 while the offer waits for an answer and becomes 2 when the run ends without
    // a revive, although the player died just once.
    EXPECT_EQ(run->deathCount, 2) << "the run has ended";
    EXPECT_EQ(GameDataController::instance->gameData.currentScore, 12);
    EXPECT_EQ(engine().prefs.GetInt("Elixir"), 9);
}

TEST_F(RunPanelsTest, DecliningEndsTheRunLikeTheCountdownRunningOut) {
    // With 50 elixir the player could pay, so the unchanged amount shows that declining costs
    // nothing.
    Start(50);
    DieAt(15);
    ASSERT_TRUE(Click("Canvas/ContinuePanel/Card/DeclineButton"));
    EXPECT_FALSE(Open("Canvas/ContinuePanel"));
    EXPECT_EQ(engine().time.TimeScale(), 1.0f);
    EXPECT_EQ(run->deathCount, 2);
    EXPECT_EQ(GameDataController::instance->gameData.currentScore, 15);
    EXPECT_EQ(engine().prefs.GetInt("Elixir"), 50);
}

TEST_F(RunPanelsTest, SentAwayDuringTheCountdownTheRunWaitsFrozenForThePausePanel) {
    struct Case {
        const char* what;
        bool revive;  // the countdown follows a paid revive rather than the pause button
    };
    for (const Case c : {Case{"after the pause button", false}, Case{"after a revive", true}}) {
        // Each case begins with a new run and exactly the price of one revive.
        Start(10);
        if (c.revive) {
            DieAt(12);
            ASSERT_TRUE(Click("Canvas/ContinuePanel/Card/ElixirButton")) << c.what;
        } else {
            ASSERT_TRUE(Click("Canvas/PauseButton")) << c.what;
            ASSERT_TRUE(Click("Canvas/ResumePanel/Card/ResumeButton")) << c.what;
        }
        // Half way through the digit "2", so the countdown is clearly under way when the game is
        // sent away.
        StepSeconds(1.5);
        ASSERT_EQ(CountdownShown(), "2") << c.what;
        float y = body->position().y;

        engine().SendApplicationPause(true);
        StepSeconds(30.0);
        EXPECT_EQ(engine().time.TimeScale(), 0.0f) << c.what << ": nothing runs while away";
        EXPECT_FLOAT_EQ(body->position().y, y) << c.what;
        engine().SendApplicationPause(false);
        // Five seconds would be enough for the rest of the old countdown and for a whole new one,
        // so neither may be running behind the panel.
        StepSeconds(5.0);
        EXPECT_EQ(engine().time.TimeScale(), 0.0f) << c.what << ": frozen until the player resumes";
        EXPECT_TRUE(movement->gameObject().activeSelf()) << c.what << ": the player is alive";
        EXPECT_TRUE(Open("Canvas/ResumePanel")) << c.what;
        EXPECT_FALSE(Open("Canvas/CountdownPanel")) << c.what;
        EXPECT_FALSE(Open("Canvas/PauseButton")) << c.what;
        EXPECT_TRUE(engine().audio.IsPaused()) << c.what;

        ASSERT_TRUE(Click("Canvas/ResumePanel/Card/ResumeButton")) << c.what;
        EXPECT_EQ(CountdownShown(), "3") << c.what << ": the countdown starts again";
        // 2.9 s and then 3.1 s enclose the end of a full countdown; one resumed from "2" would
        // have finished after 1.5 s.
        StepSeconds(2.9);
        EXPECT_EQ(engine().time.TimeScale(), 0.0f) << c.what;
        StepSeconds(0.2);
        EXPECT_EQ(engine().time.TimeScale(), 1.0f) << c.what;
        EXPECT_TRUE(Open("Canvas/PauseButton")) << c.what;
        // The restarted countdown has to remember what it was for: after a revive it still ends in
        // protection, after a plain pause it does not.
        EXPECT_EQ(movement->ignorePlayerCollisions, c.revive) << c.what << ": a revive keeps its protection";
    }
}

// The pause button still pauses in the second between a death and what follows it. Sent away during
// the 3-2-1 after that pause, the game comes back to the pause panel, and from there the run goes on
// to the revive offer or to the game-over screen, with its score stored.
TEST_F(RunPanelsTest, PausedAfterADeathAndSentAwayInTheCountdownTheRunStillReachesItsEnd) {
    // An empty scene is enough here, as the test asks just for the name of the scene the run ends
    // in.
    AddScene("GameOver", [](Scene&) {});
    struct Case {
        const char* what;
        int score;
        bool offered;
    };
    for (const Case c :
         {Case{"a score below the offer's", 3, false}, Case{"a score that earns the offer", 13, true}}) {
        SCOPED_TRACE(c.what);
        Start();
        score->score = c.score;
        movement->gameObject().SetActive(false);
        run->Gameover();
        // A quarter of a second after the death the offer is not open yet, so the pause button can
        // still be pressed. DieAt would step past that moment, so the death is written out here.
        StepSeconds(0.25);
        ASSERT_TRUE(Click("Canvas/PauseButton"));
        ASSERT_TRUE(Click("Canvas/ResumePanel/Card/ResumeButton"));
        StepSeconds(0.5);
        engine().SendApplicationPause(true);
        StepSeconds(0.2);
        engine().SendApplicationPause(false);
        StepSeconds(5.0);
        EXPECT_EQ(engine().time.TimeScale(), 0.0f) << "frozen until the player resumes";
        ASSERT_TRUE(Open("Canvas/ResumePanel")) << "the way back into play";

        ASSERT_TRUE(Click("Canvas/ResumePanel/Card/ResumeButton"));
        StepSeconds(3.1);
        EXPECT_EQ(engine().time.TimeScale(), 1.0f);
        // What remains of the second after the death is about 0.75 s of game time, which passes
        // only now that the run is moving. Three seconds cover that and the change of scene.
        StepSeconds(3.0);
        if (c.offered) {
            ASSERT_TRUE(Open("Canvas/ContinuePanel"));
            ASSERT_TRUE(Click("Canvas/ContinuePanel/Card/DeclineButton"));
            StepSeconds(3.0);
        }
        EXPECT_EQ(engine().scenes.ActiveSceneName(), "GameOver");
        // The order of the cases matters: the stored high score outlives the Shutdown, and 13
        // replaces 3 where 3 would not replace 13.
        EXPECT_EQ(engine().prefs.GetInt("HighScore"), c.score) << "each run beats the one before";
        Shutdown();
    }
}

TEST_F(RunPanelsTest, TheReviveOfferCountsNoTimeSpentInTheBackground) {
    struct Case {
        const char* what;
        double beforeAway;  // real seconds from the death to the pause notification
        float fillAtReturn;
    };
    const Case cases[] = {
        {"away while the offer is open", 1.05 + 2.0, 0.4f},
        {"away before the offer opens", 0.2, 0.0f},
    };
    Image* bar = nullptr;
    for (const Case& c : cases) {
        Start(0);
        score->score = 12;
        movement->gameObject().SetActive(false);
        run->Gameover();
        // In the first case the offer opens about 1 s after the death and runs for about 2.05 s,
        // which fills 0.41 of the bar. In the second the game leaves 0.8 s before the offer opens,
        // so its bar has to be empty on return.
        StepSeconds(c.beforeAway);
        engine().SendApplicationPause(true);
        StepSeconds(60.0);
        // This is checked while the game is still away: the offer may open in the meantime, but
        // its bar must not move.
        ASSERT_TRUE(Open("Canvas/ContinuePanel")) << c.what << ": the offer waits for the player";
        bar = engine().Find("Canvas/ContinuePanel/Card/CountdownTrack/CountdownBar")->GetComponent<Image>();
        EXPECT_NEAR(bar->fillAmount, c.fillAtReturn, 0.02f) << c.what;
        EXPECT_EQ(run->deathCount, 1) << c.what;
        engine().SendApplicationPause(false);
        // For a bar at 0.4 this gives 0.6 * 5 = 3 s. The offer must still be open after 2.7 s and
        // closed after 3.2 s; an untouched bar gives 4.7 s and 5.2 s.
        double left = (1.0 - c.fillAtReturn) * 5.0;
        StepSeconds(left - 0.3);
        EXPECT_TRUE(Open("Canvas/ContinuePanel")) << c.what << ": the time left is what it was";
        StepSeconds(0.5);
        EXPECT_FALSE(Open("Canvas/ContinuePanel")) << c.what << ": then it runs out";
        EXPECT_EQ(run->deathCount, 2) << c.what;
    }
}

TEST_F(RunPanelsTest, AWatchedVideoRevivesWithoutPayingAndTheRunStoresTheElixirUntouched) {
    Start(10);
    Ads().Command("ready");
    DieAt(12);
    ASSERT_TRUE(Open("Canvas/ContinuePanel/Card/VideoButton"));
    EXPECT_TRUE(VideoButton().interactable);
    // Less than half a second of the offer is left, so the video has to win against a countdown
    // that is nearly over.
    StepSeconds(4.5);
    ASSERT_TRUE(Click("Canvas/ContinuePanel/Card/VideoButton"));
    EXPECT_FALSE(VideoButton().interactable) << "the video is on its way";
    // The scripted video takes two frames: after the first the offer is still open beneath it,
    // after the second it has been rewarded and closed, and the revive has begun.
    StepFrames(1);
    EXPECT_TRUE(Open("Canvas/ContinuePanel")) << "the video plays over the offer";
    StepFrames(1);
    EXPECT_TRUE(Reviving());
    EXPECT_EQ(AdTrace(), (std::vector<std::string>{"requested", "opened", "reward", "closed"}));
    EXPECT_EQ(engine().Find("Canvas/ElixirPanel/ElixirText")->GetComponent<Text>()->text, "10");
    StepSeconds(3.1);
    EXPECT_EQ(engine().time.TimeScale(), 1.0f);
    EXPECT_TRUE(movement->ignorePlayerCollisions) << "the revive's protection";

    // The second death ends the run: the elixir is stored as it was.
    movement->gameObject().SetActive(false);
    // Gameover is called directly because no offer should follow. The wait of 1.1 s is long enough
    // for one to have opened if the run still allowed it.
    run->Gameover();
    StepSeconds(1.1);
    EXPECT_FALSE(Open("Canvas/ContinuePanel")) << "one revive a run";
    EXPECT_EQ(run->deathCount, 2);
    EXPECT_EQ(engine().prefs.GetInt("Elixir"), 10);
}

TEST_F(RunPanelsTest, WithNoVideoReadyTheVideoButtonCannotBePressedAndTheCountdownGoesOn) {
    Start(0);
    Ads().Command("none");
    DieAt(12);
    ASSERT_TRUE(Open("Canvas/ContinuePanel/Card/VideoButton"));
    EXPECT_FALSE(VideoButton().interactable);
    // The result is ignored on purpose, since a button that cannot be pressed may refuse the
    // click. Raising onClick then goes past the button's own check, so the handler has to refuse
    // as well.
    Click("Canvas/ContinuePanel/Card/VideoButton");
    VideoButton().onClick.Raise();  // even pressed by other means
    StepFrames(3);
    EXPECT_TRUE(AdTrace().empty()) << "nothing is asked of the service";
    // A video that loads while the offer is open makes the button pressable.
    Ads().Command("ready");
    StepFrames(1);
    EXPECT_TRUE(VideoButton().interactable);
    // The offer has been open for a few frames already, so 5 s more goes past its end. The video
    // that became ready must not have stopped the countdown, as nobody asked for it.
    StepSeconds(5.0);
    EXPECT_FALSE(Open("Canvas/ContinuePanel")) << "the countdown ran out as usual";
    EXPECT_EQ(run->deathCount, 2);
}

// A video stops the offer's countdown for good: closed early it revives nobody, and the offer waits
// for the player's next choice however long that takes.
TEST_F(RunPanelsTest, AfterAVideoClosedEarlyTheOfferWaitsForThePlayersNextChoice) {
    struct Case {
        const char* what;
        const char* press;  // after the early close; empty: another video, watched to its end
        bool revived;
    };
    const Case cases[] = {
        {"then declines", "Canvas/ContinuePanel/Card/DeclineButton", false},
        {"then pays", "Canvas/ContinuePanel/Card/ElixirButton", true},
        {"then watches another video", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(10);
        DieAt(12);
        // The service is exchanged once the offer is open and again for each case, since every
        // case starts a new run.
        HeldAdMediation& held = HoldVideos();
        StepSeconds(4.0);
        ASSERT_TRUE(Click("Canvas/ContinuePanel/Card/VideoButton"));
        // The held service reports the opening in its next update, so this frame tells the game
        // that the video is on screen. The 40 s that follow are eight times the offer's length.
        StepFrames(1);
        StepSeconds(40.0);
        EXPECT_TRUE(Open("Canvas/ContinuePanel")) << "no time limit while the video plays";

        held.End(false);
        StepFrames(1);
        Image* bar =
            engine().Find("Canvas/ContinuePanel/Card/CountdownTrack/CountdownBar")->GetComponent<Image>();
        float fill = bar->fillAmount;
        // The video was asked for about 4.05 s into the offer, and 4.05 / 5 is 0.81, within the
        // tolerance of 0.8.
        EXPECT_NEAR(fill, 0.8f, 0.02f) << "the bar stands where the video stopped it";
        StepSeconds(60.0);
        EXPECT_TRUE(Open("Canvas/ContinuePanel")) << "closed early: no revive, and no time limit";
        EXPECT_FALSE(Reviving());
        EXPECT_EQ(engine().time.TimeScale(), 0.0f);
        // Compared exactly and not with a tolerance: a stopped bar must not creep at all in a
        // minute.
        EXPECT_EQ(bar->fillAmount, fill);
        EXPECT_EQ(run->deathCount, 1);
        EXPECT_TRUE(VideoButton().interactable) << "another video may be watched";

        // An empty path stands for the second video, which this time is ended with its reward.
        // That shows that an early close uses up neither the revive nor the video button.
        if (*c.press != '\0') {
            ASSERT_TRUE(Click(c.press));
        } else {
            ASSERT_TRUE(Click("Canvas/ContinuePanel/Card/VideoButton"));
            StepFrames(1);
            held.End(true);
            StepFrames(1);
        }
        EXPECT_FALSE(Open("Canvas/ContinuePanel"));
        EXPECT_EQ(Reviving(), c.revived);
        // A revive leaves the count at 1 and the time frozen for the 3-2-1. A declined offer ends
        // the run, so the count is 2 and the time runs again.
        EXPECT_EQ(run->deathCount, c.revived ? 1 : 2);
        EXPECT_EQ(engine().time.TimeScale(), c.revived ? 0.0f : 1.0f) << "a revive counts down 3-2-1 first";
        Shutdown();
    }
}

TEST_F(RunPanelsTest, AScriptedVideoClosedEarlyLeavesTheOfferOpenUntilThePlayerChooses) {
    Start(0);
    Ads().Command("ready");
    // This applies to the next video only: the second one in this test is watched to its end
    // without another command.
    Ads().Command("close-early");
    DieAt(12);
    StepSeconds(4.5);
    ASSERT_TRUE(Click("Canvas/ContinuePanel/Card/VideoButton"));
    StepFrames(2);
    // The same sequence as for a watched video but without "reward", the one event that separates
    // a revive from an offer that stays open.
    EXPECT_EQ(AdTrace(), (std::vector<std::string>{"requested", "opened", "closed"}));
    StepSeconds(30.0);
    EXPECT_TRUE(Open("Canvas/ContinuePanel")) << "long past the countdown's end";
    EXPECT_EQ(run->deathCount, 1);
    // The next video ends as the service says by default: watched, and the revive follows.
    ASSERT_TRUE(Click("Canvas/ContinuePanel/Card/VideoButton"));
    StepFrames(2);
    EXPECT_TRUE(Reviving());
    EXPECT_EQ(run->deathCount, 1);
}

// However the two ways to revive meet, the player is revived once and pays at most once.
TEST_F(RunPanelsTest, BothRevivesTogetherReviveOnceAndPayOnce) {
    struct Case {
        const char* what;
        bool videoFirst;
    };
    for (const Case c : {Case{"video, then elixir in the same frame", true},
                         Case{"elixir, then video in the same frame", false}}) {
        // Twice the price, so that a second payment could go through and would show: the counter
        // has to read 10 afterwards, not 0.
        Start(20);
        Ads().Command("ready");
        DieAt(12);
        ASSERT_TRUE(Open("Canvas/ContinuePanel/Card/VideoButton")) << c.what;
        if (c.videoFirst) {
            // The handlers are raised one right after the other with no frame between them, so the
            // second runs before the game has had an update to react to the first.
            VideoButton().onClick.Raise();
            ElixirButton().onClick.Raise();
        } else {
            ElixirButton().onClick.Raise();
            VideoButton().onClick.Raise();
        }
        StepFrames(1);
        EXPECT_TRUE(Reviving()) << c.what;
        StepSeconds(1.5);
        ASSERT_EQ(CountdownShown(), "2") << c.what;
        StepFrames(3);  // a video asked for has come and gone by now
        EXPECT_EQ(CountdownShown(), "2") << c.what << ": the 3-2-1 is not started again";
        EXPECT_EQ(engine().Find("Canvas/ElixirPanel/ElixirText")->GetComponent<Text>()->text, "10") << c.what;
        // Only this order can promise an empty trace. With the video first the request has already
        // been made, and the test then checks just that its end changes nothing.
        if (!c.videoFirst) {
            EXPECT_TRUE(AdTrace().empty()) << c.what << ": no video after the revive";
        }
        StepSeconds(2.0);
        EXPECT_EQ(engine().time.TimeScale(), 1.0f) << c.what;
        EXPECT_EQ(run->deathCount, 1) << c.what;
    }
}

TEST_F(RunPanelsTest, AVideoFinishedAfterAnElixirReviveRevivesNobodyAgain) {
    Start(10);
    DieAt(12);
    HeldAdMediation& held = HoldVideos();
    ASSERT_TRUE(Click("Canvas/ContinuePanel/Card/VideoButton"));
    StepFrames(1);
    // The player pays while the video is still on screen. Its reward arrives about 1.5 s later, in
    // the middle of the countdown, and must not start the digits again at "3".
    ASSERT_TRUE(Click("Canvas/ContinuePanel/Card/ElixirButton"));
    EXPECT_TRUE(Reviving());
    StepSeconds(1.5);
    ASSERT_EQ(CountdownShown(), "2");
    held.End(true);
    StepFrames(1);
    EXPECT_EQ(CountdownShown(), "2") << "no second revive";
    EXPECT_FALSE(Open("Canvas/ContinuePanel"));
    StepSeconds(2.0);
    EXPECT_EQ(engine().time.TimeScale(), 1.0f);
    movement->gameObject().SetActive(false);
    run->Gameover();
    StepSeconds(1.1);
    EXPECT_EQ(run->deathCount, 2) << "the revive was the run's one";
    // The run has ended by now, so the payment has been stored: 10 less one price of 10 is 0.
    EXPECT_EQ(engine().prefs.GetInt("Elixir"), 0) << "paid once";
}

TEST_F(RunPanelsTest, TheVideoButtonGlowsHalfASecondAfterTheFirstOfferOnlyAndMovesWhileFrozen) {
    Start(0);
    DieAt(12);
    GameObject* glowObject = engine().Find("Canvas/ContinuePanel/Card/AdContinueBgImage");
    ASSERT_NE(glowObject, nullptr);
    Animator& glow = *glowObject->GetComponent<Animator>();
    // The offer has been open for only about 0.05 s here. Half a second more takes it past the
    // glow's delay.
    EXPECT_FALSE(glow.enabled());
    StepSeconds(0.5);
    ASSERT_TRUE(glow.enabled());
    // The time scale is zero while the offer is open, so a change of scale within 0.4 s can come
    // only from an animator that runs on real time.
    float scale = glowObject->transform().localScale.y;
    StepSeconds(0.4);
    EXPECT_NE(glowObject->transform().localScale.y, scale) << "it plays on real time";

    // With no elixir this press leads to the alert instead of a revive, and closing the alert is
    // what opens the offer a second time.
    ASSERT_TRUE(Click("Canvas/ContinuePanel/Card/ElixirButton"));
    ASSERT_TRUE(Click("Canvas/GoToShopAlert/Card/CloseButton"));
    ASSERT_TRUE(Open("Canvas/ContinuePanel"));
    // Twice the delay of the first glow, so a glow that was merely started again would be visible
    // by now.
    StepSeconds(1.0);
    EXPECT_FALSE(glow.enabled()) << "the reopened offer shows the button without its glow";
}

}  // namespace
}  // namespace rr::test
