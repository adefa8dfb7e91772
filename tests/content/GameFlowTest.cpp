// The game's own scenes from the first start: consent, package load, menu, and the run the menu
// opens; and the scene flow's rules around fades, the quit alert and self-closing notices.
#include <filesystem>

#include <gtest/gtest.h>

#include "content/scenes/GameScenes.h"
#include "game/progress/GameDataController.h"
#include "game/run/ClickHandler.h"
#include "game/run/Play.h"
#include "game/run/SceneController.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/support/BuiltData.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

// Fixture for tests that play the registered scenes from the splash on. Start boots the engine and
// loads the splash, RunUntilScene steps frames until a change of scene has settled, and the other
// helpers read the trace or the scene's objects. A test that starts the game again from scratch
// calls Shutdown and deletes the preferences first; it deletes the trace as well if old events
// must not mix with new ones.
class GameFlowTest : public GameFixture {
protected:
    // Boots the real game; `stored` writes preferences before the first scene loads them.
    void Start(const std::function<void(PreferencesStore&)>& stored = {},
               const std::string& deviceModel = "") {
        // With an empty `deviceModel` the model stays as the configuration has it, so only the
        // tests about phones need to name one.
        Boot(5, [&](EngineConfig& config) {
            if (!deviceModel.empty()) {
                config.device.model = deviceModel;
            }
        });
        // The order matters: the scenes must be registered before LoadScene can find one by name,
        // and the preferences must be written before the splash reads them.
        GameScenes::Register(engine());
        if (stored) {
            stored(engine().prefs);
        }
        LoadScene("Splash");
    }

    // Steps until the active scene is `name` and its fade-in is over (at most `frames` frames).
    bool RunUntilScene(const std::string& name, int frames = 600) {
        // The name alone is not enough, as a scene is already active while its fade-in still runs.
        // The null check comes first because the controller may not exist yet.
        auto ready = [&] {
            return engine().scenes.ActiveSceneName() == name && SceneController::instance != nullptr &&
                   SceneController::instance->isSceneReady;
        };
        // The condition is tested before each step, so a scene that is ready already costs no
        // frames. The return tests once more, which covers the last step.
        for (int i = 0; i < frames && !ready(); ++i) {
            StepFrames(1);
        }
        return ready();
    }

    // Names of the scenes in the order the trace recorded them. A reload shows up as the same name
    // twice, which the active scene's name alone could not tell.
    std::vector<std::string> SceneOrder() const {
        std::vector<std::string> order;
        for (const auto& e : TraceEvents("scene")) {
            order.push_back(e["name"]);
        }
        return order;
    }

    static std::string Panel(int index) {
        return "Canvas/Characters/Carousel/Content/Panel" + std::to_string(index);
    }

    // An inactive fade canvas counts as 0 whatever alpha its image was left with, so a result
    // above 0 means that the fade really covers something.
    float FadeOpacity() {
        GameObject* fade = engine().Find("FadeCanvas");
        return fade != nullptr && fade->activeSelf() ? fade->GetComponentInChildren<Image>(true)->color.a
                                                     : 0.0f;
    }
};

// Preferences of a player past the first start: consent is stored, so the splash does not ask, and
// only the first of the 13 characters is unlocked. Tests that need other values set them after
// this call, and the later value wins.
void ConsentGiven(PreferencesStore& prefs) {
    prefs.SetInt("FirstOpen", 0);
    prefs.SetInt("AdConsent", 1);
    prefs.SetString("CharactersUnlocked",
                    "true,false,false,false,false,false,false,false,false,false,false,false,false");
}

// A damaged package: the splash shows its notice in place of the bar, the window keeps it up for a
// few seconds, then the game quits with a failure status.
TEST_F(GameFlowTest, ADamagedPackageIsToldOnTheSplashThenTheGameQuitsWithAFailure) {
    // The damage is done to a copy, as the built data itself must stay whole for other tests.
    const std::filesystem::path copy = dataDir / "readonly";
    CopyBuiltData(copy);
    const std::filesystem::path obstacles = copy / "AssetBundles" / "Android" / "obstacles";
    // Cutting the file to half its size leaves it in place but unreadable to the end, so this
    // covers a damaged package and not a missing one.
    std::filesystem::resize_file(obstacles, std::filesystem::file_size(obstacles) / 2);
    // Start has no way to change the data folder or the headless flag, so this test repeats its
    // steps with its own configuration.
    Boot(5, [&](EngineConfig& config) {
        config.device.readOnlyDataFolder = copy;
        config.headless = false;  // a window: the notice stays up
    });
    GameScenes::Register(engine());
    ConsentGiven(engine().prefs);
    LoadScene("Splash");
    GameObject* notice = engine().Find("Canvas/LoadFailedNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->activeSelf());
    // Gives the load up to 300 frames to fail and stops on the frame the notice appears, so that
    // the times below count from there.
    for (int i = 0; i < 300 && !notice->activeSelf(); ++i) {
        StepFrames(1);
    }
    ASSERT_TRUE(notice->activeSelf());
    EXPECT_EQ(notice->GetComponent<Text>()->text,
              "The game's files are damaged or missing. Please reinstall.");
    EXPECT_FALSE(engine().Find("Canvas/LoadingBar")->activeSelf());
    EXPECT_FALSE(engine().Find("Canvas/LoadingText")->activeSelf());
    bool logged = false;
    for (const auto& line : TraceEvents("log")) {
        logged = logged || line["text"] == "Failed to load Asset Bundle";
    }
    EXPECT_TRUE(logged);

    // The two waits enclose the moment of quitting: not yet after 3.8 s, but done by 4.2 s. A
    // changed display time for the notice needs both numbers changed.
    StepSeconds(3.8);
    EXPECT_FALSE(engine().QuitRequested()) << "the notice is up for a few seconds";
    EXPECT_EQ(engine().scenes.ActiveSceneName(), "Splash");
    StepSeconds(0.4);
    EXPECT_TRUE(engine().QuitRequested());
    EXPECT_NE(engine().QuitExitCode(), 0);
}

TEST_F(GameFlowTest, FirstStartGoesFromConsentThroughTheMenuToTheTutorial) {
    Start();
    Slider* bar = engine().Find("Canvas/LoadingBar")->GetComponent<Slider>();
    StepFrames(30);
    EXPECT_FLOAT_EQ(bar->value(), 0.05f) << "no package load before consent";
    ASSERT_TRUE(engine().Find("Canvas/AdConsentPanel")->activeSelf());
    // Click succeeds although the button is greyed out: the click finds its target, and only the
    // unchanged preference below shows that it had no effect.
    ASSERT_TRUE(Click("Canvas/AdConsentPanel/Card/OkButton"));
    EXPECT_EQ(engine().prefs.GetInt("AdConsent"), 0) << "the button is greyed out until the switch is on";
    ASSERT_TRUE(Click("Canvas/AdConsentPanel/Card/ConsentSwitch/Box"));
    ASSERT_TRUE(Click("Canvas/AdConsentPanel/Card/OkButton"));
    EXPECT_EQ(engine().prefs.GetInt("AdConsent"), 1);
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    EXPECT_EQ(TraceEvents("package").size(), 9u);
    // This pointer is used again after the ceremony, which works because the menu stays loaded
    // until the click on the character.
    Image* picture = engine().Find(Panel(0) + "/CharacterButton")->GetComponent<Image>();
    EXPECT_EQ(picture->color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)) << "a silhouette until it is owned";
    StepSeconds(1.5);  // the welcome unlock of the free character has begun
    EXPECT_EQ(engine().prefs.GetInt("FirstOpen"), 0);
    StepSeconds(3.0);  // and its ceremony has played
    EXPECT_EQ(picture->color, glm::vec4(1.0f));
    ASSERT_TRUE(Click(Panel(0) + "/CharacterButton"));
    ASSERT_TRUE(RunUntilScene("Tutorial"));
    EXPECT_EQ(SceneOrder(), (std::vector<std::string>{"Splash", "MainMenu", "Tutorial"}));
    // The default of -1 tells a stored character 0 from a key that was never written; with a
    // default of 0 the check would pass either way.
    EXPECT_EQ(engine().prefs.GetInt("SelectedCharacter", -1), 0);
}

// Playing never needs a yes: "No thanks" answers too, and the ads are then set up unpersonalised.
TEST_F(GameFlowTest, NoThanksAnswersTheConsentAndTheGameGoesOnWithPlainAds) {
    Start();
    EXPECT_NE(engine().render.FindSprite("UiPill"), nullptr) << "the card wears the kit before the load";
    const std::string card = "Canvas/AdConsentPanel/Card/";
    ASSERT_TRUE(Click(card + "PrivacyLink"));
    auto opened = TraceEvents("open_url");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["address"], "https://rillrunner.net/privacy") << "the address of the settings";
    EXPECT_TRUE(opened[0]["allowed"]);
    ASSERT_TRUE(Click(card + "NoThanksButton"));
    // A refusal closes the card just as a yes does. AdConsent stays 0 in both the unanswered and
    // the refused state, so AdConsentAnswered is what tells them apart.
    EXPECT_FALSE(engine().Find("Canvas/AdConsentPanel")->activeSelf());
    EXPECT_EQ(engine().prefs.GetInt("AdConsent", -1), 0) << "1 keeps meaning personalised ads accepted";
    EXPECT_EQ(engine().prefs.GetInt("AdConsentAnswered", -1), 1);
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    bool plainAds = false;
    for (const auto& e : TraceEvents("ad")) {
        // The loop looks for an initialisation with personalised set to false anywhere among the
        // ad events, so other events before or after it do no harm.
        plainAds = plainAds || (e["event"] == "initialised" && e["personalised"] == false);
    }
    EXPECT_TRUE(plainAds);
}

// The card asks until it has an answer, a yes from before the no existed included, and never again.
TEST_F(GameFlowTest, TheConsentCardShowsUntilEitherAnswerIsStored) {
    struct Case {
        const char* what;
        int consent;   // -1: not stored
        int answered;  // -1: not stored
        bool asks;
    };
    for (const Case& c : {Case{"a fresh store", -1, -1, true}, Case{"stored unanswered", 0, -1, true},
                          Case{"a yes from before", 1, -1, false}, Case{"a no", 0, 1, false}}) {
        // The running game is shut down before its store is deleted, so each case begins with only
        // the preferences it writes itself.
        Shutdown();
        std::filesystem::remove(dataDir / "prefs.db");
        Start([&](PreferencesStore& prefs) {
            if (c.consent >= 0 || c.answered >= 0) {
                prefs.SetInt("FirstOpen", 1);  // a store of this install, which the game keeps
            }
            if (c.consent >= 0) {
                prefs.SetInt("AdConsent", c.consent);
            }
            if (c.answered >= 0) {
                prefs.SetInt("AdConsentAnswered", c.answered);
            }
        });
        EXPECT_EQ(engine().Find("Canvas/AdConsentPanel")->activeSelf(), c.asks) << c.what;
        // Checks both directions: with an answer stored the menu must come within 240 frames, and
        // without one the game must still be waiting at the card after all 240. The number must
        // stay large enough for a full load.
        EXPECT_EQ(RunUntilScene("MainMenu", 240), !c.asks) << c.what;
    }
}

TEST_F(GameFlowTest, WithTheTutorialWatchedTheMenuOpensTheRunAndALockedCharacterOnlyVibrates) {
    Start([](PreferencesStore& prefs) {
        ConsentGiven(prefs);
        prefs.SetInt("TutorialWatched", 1);
    });
    EXPECT_FALSE(engine().Find("Canvas/AdConsentPanel")->activeSelf()) << "consent is asked once";
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    ASSERT_TRUE(Click(Panel(0) + "/CharacterButton"));
    ASSERT_TRUE(RunUntilScene("Game"));

    // The same menu with nothing unlocked: a tap on the free character does nothing, and the run
    // starter itself only vibrates.
    Shutdown();
    // Removing the store makes the second start independent of the first, which had stored the
    // tutorial as watched and a selected character.
    std::filesystem::remove(tracePath);
    std::filesystem::remove(dataDir / "prefs.db");
    Start([](PreferencesStore& prefs) {
        // ConsentGiven unlocks the first character, so the list is overwritten after it with 13
        // times false.
        ConsentGiven(prefs);
        prefs.SetString("CharactersUnlocked",
                        "false,false,false,false,false,false,false,false,false,false,false,false,false");
    });
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    ASSERT_TRUE(Click(Panel(0) + "/CharacterButton"));
    StepFrames(120);
    EXPECT_EQ(engine().scenes.ActiveSceneName(), "MainMenu");
    EXPECT_EQ(engine().haptics.Requests(), 0);
    // Calls the run starter directly, past the button that ignored the tap, to reach its own check
    // for a locked character. That check accounts for the single vibration.
    engine().Find("Canvas")->GetComponent<Play>()->GameStart();
    StepFrames(120);
    EXPECT_EQ(engine().scenes.ActiveSceneName(), "MainMenu");
    EXPECT_EQ(engine().haptics.Requests(), 1);
    // A refused start must not leave a selection behind either.
    EXPECT_FALSE(engine().prefs.HasKey("SelectedCharacter"));
}

TEST_F(GameFlowTest, TheSplashCoversOnlyOnceTheNextSceneIsReadOtherScenesCoverFirst) {
    Start(ConsentGiven);
    // The pointer is kept through every scene change in this test, so it relies on one controller
    // living on across scenes.
    SceneController* scenes = SceneController::instance;
    // Until the menu's load has been read (0.9), the splash stays uncovered.
    bool coveredBeforeRead = false;
    for (int i = 0; i < 600 && engine().scenes.ActiveSceneName() == "Splash"; ++i) {
        // Progress below 0.9 means that the menu is still being read. The check runs before each
        // step, and any opacity above 0 in that time is a failure.
        if (scenes->currentAsyncOperation && scenes->currentAsyncOperation->progress < 0.9f &&
            FadeOpacity() > 0.0f) {
            coveredBeforeRead = true;
        }
        StepFrames(1);
    }
    EXPECT_FALSE(coveredBeforeRead);
    StepFrames(60);
    EXPECT_TRUE(scenes->isSceneReady);
    scenes->LoadSceneByName("Tutorial");
    // One frame is enough to tell the two orders apart: here the fade has begun while progress is
    // still below 0.9, the very state the loop above forbids for the splash.
    StepFrames(1);
    EXPECT_GT(FadeOpacity(), 0.0f) << "the menu is covered while the run is still being read";
    EXPECT_LT(scenes->currentAsyncOperation->progress, 0.9f);
    // If this call were queued or took over, GameOver would appear in the scene order checked at
    // the end.
    scenes->LoadSceneByName("GameOver");  // a second change while one runs is ignored
    ASSERT_TRUE(RunUntilScene("Tutorial"));
    StepFrames(60);
    scenes->ReloadScene();
    StepFrames(120);
    EXPECT_EQ(SceneOrder(), (std::vector<std::string>{"Splash", "MainMenu", "Tutorial", "Tutorial"}));
    EXPECT_TRUE(scenes->isSceneReady);
    EXPECT_FALSE(engine().Find("FadeCanvas")->activeSelf());
}

TEST_F(GameFlowTest, BackKeyTogglesTheQuitAlertAndNoticesCloseOnRealTime) {
    Start(ConsentGiven);
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    GameObject* alert = engine().Find("Canvas/QuitAlert");
    PressKey(Key::Back);
    EXPECT_TRUE(alert->activeSelf());
    StepFrames(1);
    PressKey(Key::Back);
    EXPECT_FALSE(alert->activeSelf());

    GameObject& notice = engine().CreateObject("Notice");
    // The object is switched off before the handler is added and on again only once the time scale
    // is 0, so the whole countdown runs with the game frozen. A timer on scaled time would never
    // end here.
    notice.SetActive(false);
    notice.AddComponent<ClickHandler>();
    engine().time.SetTimeScale(0.0f);
    notice.SetActive(true);
    // 2.9 s and then 0.2 s more place the closing between 2.9 and 3.1 s, on either side of the 3 s
    // limit.
    StepSeconds(2.9);
    EXPECT_TRUE(notice.activeSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(notice.activeSelf()) << "closed after 3 s of real time with the game frozen";
}

// The top controls of the real scenes: where they sit on a phone with a top cut-out and on any
// other, and the elixir balance they show.
TEST_F(GameFlowTest, EverySceneKeepsItsTopControlsBelowTheCutOutOfTheListedPhonesOnly) {
    struct Expected {
        const char* scene;
        std::vector<std::string> elixir;  // the counter and its backdrop
        std::vector<std::string> corner;  // back buttons and the skip panel
    };
    const std::vector<Expected> scenes = {
        {"MainMenu",
         {"Canvas/ElixirPanel", "BackgroundCanvas/ElixirPanelBackground"},
         {"Canvas/ShopSlider/ShopPanel/BackButton", "Canvas/OptionsPanel/BackButton"}},
        {"Game", {"Canvas/ElixirPanel"}, {"Canvas/ShopSlider/ShopPanel/BackButton"}},
        {"GameOver",
         {"Canvas/ElixirPanel", "BackgroundCanvas/ElixirPanelBackground"},
         {"Canvas/ShopSlider/ShopPanel/BackButton", "Canvas/OptionsPanel/BackButton"}},
        {"Tutorial", {"Canvas/ElixirPanel"}, {"Canvas/SkipPanel"}},
    };
    // Gives null after a recorded failure for a missing object. ASSERT cannot be used in a lambda
    // that returns a value, so the callers assert on the result before they use it.
    auto rect = [&](const std::string& path) {
        GameObject* object = engine().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object != nullptr ? object->GetComponent<RectTransform>() : nullptr;
    };
    for (const char* model : {"iPhone10,3", "Pixel 7"}) {
        bool cutOut = std::string(model) == "iPhone10,3";
        Start(
            [](PreferencesStore& prefs) {
                ConsentGiven(prefs);
                prefs.SetInt("TutorialWatched", 1);
                prefs.SetInt("Elixir", 40);
            },
            model);
        ASSERT_TRUE(RunUntilScene("MainMenu"));
        EXPECT_EQ(engine().Find("Canvas/ElixirPanel/ElixirText")->GetComponent<Text>()->text, "40");
        for (const Expected& expected : scenes) {
            SCOPED_TRACE(std::string(model) + " " + expected.scene);
            // The menu is already open after the start, so the first entry is checked as it
            // stands; the others are loaded in turn within the same run.
            if (engine().scenes.ActiveSceneName() != expected.scene) {
                SceneController::instance->LoadSceneByName(expected.scene);
                ASSERT_TRUE(RunUntilScene(expected.scene));
            }
            for (const auto& path : expected.elixir) {
                RectTransform* r = rect(path);
                ASSERT_NE(r, nullptr);
                // Compares two truths: on the listed phone the anchor must be exactly this value,
                // on the other it must be anything else. Where it sits there is not checked, so a
                // wrong default position would go unnoticed.
                EXPECT_EQ(r->anchorMax == glm::vec2(0.3f, 0.935f), cutOut) << path;
            }
            for (const auto& path : expected.corner) {
                RectTransform* r = rect(path);
                ASSERT_NE(r, nullptr);
                EXPECT_EQ(r->anchorMin == glm::vec2(0.8f, 0.875f), cutOut) << path;
            }
        }
        // The last scene in the list is the tutorial, so this reads its counter. The balance must
        // have come through all four scenes unchanged.
        EXPECT_EQ(engine().Find("Canvas/ElixirPanel/ElixirText")->GetComponent<Text>()->text, "40")
            << "the tutorial counts from the stored balance too";
    }
}

// A press on the character area beside the character: the play hint pulses once over an owned
// character and never over a locked one; the run starts with the character the menu shows.
TEST_F(GameFlowTest, APressBesideTheCharacterShowsThePlayHintOnceOverAnOwnedCharacterOnly) {
    // Returns nothing so that ASSERT may be used inside. A failed assertion leaves only this
    // lambda, and the test itself goes on.
    auto pressBeside = [&] {
        auto centre = engine().ui.ElementCentre("Canvas/Characters", engine().screen);
        ASSERT_TRUE(centre.has_value());
        Tap(0.5f, centre->y - 0.14f);  // above the panels, inside the character area
        StepFrames(1);
    };
    // Builds the stored list of 13 flags, with those up to and including `last` true: 2 gives
    // three times true and ten times false, which leaves character 3 locked.
    auto unlockedUpTo = [](int last) {
        std::string flags;
        for (int i = 0; i < 13; ++i) {
            flags += std::string(i > 0 ? "," : "") + (i <= last ? "true" : "false");
        }
        return flags;
    };
    for (bool owned : {true, false}) {
        SCOPED_TRACE(owned ? "owned" : "locked");
        Start([&](PreferencesStore& prefs) {
            ConsentGiven(prefs);
            prefs.SetInt("TutorialWatched", 1);
            prefs.SetInt("SelectedCharacter", 3);
            prefs.SetString("CharactersUnlocked", unlockedUpTo(owned ? 3 : 2));
        });
        ASSERT_TRUE(RunUntilScene("MainMenu"));
        GameObject* hint = engine().Find(Panel(3) + "/PlayIndicator");
        // The menu must have opened on the stored character 3, owned or not; otherwise the press
        // below would be aimed at another panel.
        EXPECT_EQ(engine().Find(Panel(3) + "/CharacterButton")->GetComponent<Image>()->sprite,
                  "StarfishSwim0");
        EXPECT_EQ(engine().Find(Panel(3) + "/LockIndicator")->activeSelf(), !owned);
        EXPECT_FALSE(hint->activeSelf());
        pressBeside();
        EXPECT_EQ(hint->activeSelf(), owned);
        if (owned) {
            // The second press comes 0.6 s into the pulse. The hint must still show at about 1.05
            // s and be gone at about 1.2 s, counted from the first press. Had the second press
            // started it again, it would be only 0.6 s old at the last check and still showing.
            StepSeconds(0.6);
            pressBeside();  // a showing hint is not started again
            StepSeconds(0.45);
            EXPECT_TRUE(hint->activeSelf());
            StepSeconds(0.15);
            EXPECT_FALSE(hint->activeSelf()) << "the hint's animation ends it";
            ASSERT_TRUE(Click(Panel(3) + "/CharacterButton"));
            ASSERT_TRUE(RunUntilScene("Game"));
            EXPECT_EQ(engine().prefs.GetInt("SelectedCharacter"), 3);
        }
        // Clears the trace and the store, so the locked pass does not begin with the unlocked list
        // of the owned one.
        Shutdown();
        std::filesystem::remove(tracePath);
        std::filesystem::remove(dataDir / "prefs.db");
    }
}

}  // namespace
}  // namespace rr::test
