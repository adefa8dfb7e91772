// The game's panels as its scenes build them: an open panel lies over everything beneath it and takes
// every press there, and the back key closes the top one, one per press, before the menu offers to
// quit and a run pauses.
#include <string>

#include <gtest/gtest.h>

#include "content/scenes/GameScenes.h"
#include "game/localization/LocalizationManager.h"
#include "game/progress/GameDataController.h"
#include "game/run/GameController.h"
#include "game/run/SceneController.h"
#include "game/run/ScoreManager.h"
#include "platform/ui/Button.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

class PanelLayersTest : public GameFixture {
protected:
    // The real game up to `scene`, with the consent given and the free character owned; the day's
    // gift not yet offered.
    void Start(const std::string& scene) {
        Boot(7);
        GameScenes::Register(engine());
        engine().prefs.SetInt("FirstOpen", 0);
        engine().prefs.SetInt("AdConsent", 1);
        engine().prefs.SetInt("TutorialWatched", 1);
        engine().prefs.SetString(
            "CharactersUnlocked",
            "true,false,false,false,false,false,false,false,false,false,false,false,false");
        LoadScene("Splash");
        RunUntilScene("MainMenu");
        if (scene != "MainMenu") {
            SceneController::instance->LoadSceneByName(scene);
            RunUntilScene(scene);
        }
        ASSERT_EQ(engine().scenes.ActiveSceneName(), scene);
    }
    void RunUntilScene(const std::string& name) {
        for (int i = 0; i < 600 && !(engine().scenes.ActiveSceneName() == name &&
                                     SceneController::instance->isSceneReady);
             ++i) {
            StepFrames(1);
        }
    }
    bool Open(const std::string& path) {
        GameObject* object = engine().Find(path);
        return object != nullptr && object->activeInHierarchy();
    }
    // Which of the menu's panels are open, top one last.
    std::string MenuPanels() {
        std::string open;
        for (const char* path :
             {"Canvas/OptionsPanel", "Canvas/OptionsPanel/LanguageList", "Canvas/ShopSlider/ShopPanel",
              "Canvas/GoToShopAlert", "Canvas/DailyBonusPanel", "Canvas/QuitAlert"}) {
            if (Open(path)) {
                open += std::string(open.empty() ? "" : " ") + engine().Find(path)->name;
            }
        }
        return open;
    }
    // A tap at the centre of the element at `under`, wherever what lies over it is.
    void TapOver(const std::string& under) {
        auto centre = engine().ui.ElementCentre(under, engine().screen);
        ASSERT_TRUE(centre.has_value()) << under;
        Tap(centre->x, centre->y);
        StepFrames(1);
    }
    void Back() {
        PressKey(Key::Back);
        StepFrames(1);
    }
};

TEST_F(PanelLayersTest, InTheMenuEachBackPressClosesTheTopPanelThenOpensAndClosesTheQuitAlert) {
    Start("MainMenu");
    ASSERT_TRUE(Click("Canvas/OptionsButton"));
    ASSERT_TRUE(Click("Canvas/OptionsPanel/LanguageRow/Current"));
    ASSERT_EQ(MenuPanels(), "OptionsPanel LanguageList");
    const char* expected[] = {"OptionsPanel", "", "QuitAlert", ""};
    for (const char* panels : expected) {
        Back();
        EXPECT_EQ(MenuPanels(), panels);
    }

    // The go-to-shop alert leads to the shop, whose back arrow lies where the options button is.
    auto offerShop = [&] {
        ASSERT_TRUE(Click("Canvas/Characters/Carousel/Content/Panel1/CharacterButton"));
        StepSeconds(1.0);  // settled in the centre
        ASSERT_TRUE(Click("Canvas/Characters/Carousel/Content/Panel1/CharacterButton"));
        ASSERT_EQ(MenuPanels(), "GoToShopAlert");
    };
    offerShop();
    Back();
    EXPECT_EQ(MenuPanels(), "");
    offerShop();
    ASSERT_TRUE(Click("Canvas/GoToShopAlert/Card/ShopButton"));
    ASSERT_EQ(MenuPanels(), "ShopPanel");
    StepSeconds(0.4);  // slid in
    ASSERT_TRUE(Click("Canvas/ShopSlider/ShopPanel/BackButton"));
    StepSeconds(0.3);  // slid out
    EXPECT_EQ(MenuPanels(), "") << "the arrow closes the shop only";
    offerShop();
    ASSERT_TRUE(Click("Canvas/GoToShopAlert/Card/ShopButton"));
    StepSeconds(0.4);
    Back();
    StepSeconds(0.3);
    EXPECT_EQ(MenuPanels(), "");
}

TEST_F(PanelLayersTest, NothingBeneathAnOpenPanelTakesAPressNotEvenTheDaysShell) {
    Start("MainMenu");
    StepSeconds(3.0);
    ASSERT_TRUE(Open("Canvas/DailyBonusShell")) << "the day's gift is up";
    int elixir = GameDataController::instance->GetElixir();
    bool turbo = GameDataController::instance->GetFastModeStatus();

    ASSERT_TRUE(Click("Canvas/OptionsButton"));
    TapOver("Canvas/FastModeButton");
    ASSERT_TRUE(Click("Canvas/OptionsPanel/LanguageRow/Current"));
    TapOver("Canvas/DailyBonusShell");  // the list's "Russian" lies over the shell
    StepSeconds(1.0);
    EXPECT_EQ(GameDataController::instance->GetLanguage(), SystemLanguage::Russian) << "the list took it";
    ASSERT_TRUE(Click("Canvas/OptionsPanel/LanguageRow/Current"));
    ASSERT_TRUE(Click("Canvas/OptionsPanel/LanguageList/Buttons/Spanish"));
    StepSeconds(1.0);
    EXPECT_EQ(GameDataController::instance->GetLanguage(), SystemLanguage::Spanish);
    EXPECT_EQ(GameDataController::instance->GetElixir(), elixir) << "the shell took no press";
    EXPECT_EQ(GameDataController::instance->GetFastModeStatus(), turbo) << "nor did the turbo switch";
    EXPECT_FALSE(Open("Canvas/DailyBonusPanel"));

    // A drag across the options screen leaves the carousel beneath where it was.
    float before = engine().ui.ElementCentre("Canvas/Characters/Carousel/Content/Panel0", engine().screen)->x;
    engine().input.Push(InputEvent{InputEvent::Type::PointerDown, {700.0f, 960.0f}, 0, Key::Back});
    StepFrames(1);
    for (float x = 650.0f; x >= 300.0f; x -= 50.0f) {
        engine().input.Push(InputEvent{InputEvent::Type::PointerMove, {x, 960.0f}, 0, Key::Back});
        StepFrames(1);
    }
    engine().input.Push(InputEvent{InputEvent::Type::PointerUp, {300.0f, 960.0f}, 0, Key::Back});
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(
        engine().ui.ElementCentre("Canvas/Characters/Carousel/Content/Panel0", engine().screen)->x, before);

    Back();
    ASSERT_FALSE(Open("Canvas/OptionsPanel"));
    ASSERT_TRUE(Click("Canvas/DailyBonusShell"));
    StepSeconds(1.0);
    ASSERT_TRUE(Open("Canvas/DailyBonusPanel"));
    EXPECT_EQ(GameDataController::instance->GetElixir(), elixir + 10);
    TapOver("Canvas/OptionsButton");
    EXPECT_FALSE(Open("Canvas/OptionsPanel")) << "the gift's panel lies over the options button";
    Back();
    EXPECT_EQ(MenuPanels(), "") << "back closes the gift's panel, and only that";
}

TEST_F(PanelLayersTest, InARunBackPausesAndResumesButNeverAnswersTheReviveOffer) {
    Start("Game");
    StepSeconds(0.5);
    Back();
    EXPECT_TRUE(Open("Canvas/ResumePanel"));
    EXPECT_EQ(engine().time.TimeScale(), 0.0f);
    Back();
    EXPECT_FALSE(Open("Canvas/ResumePanel"));
    EXPECT_TRUE(Open("Canvas/CountdownPanel")) << "back resumes through the countdown";
    Back();
    EXPECT_FALSE(Open("Canvas/ResumePanel")) << "the countdown is not paused again";
    StepSeconds(3.2);
    EXPECT_EQ(engine().time.TimeScale(), 1.0f);

    // The revive offer: back neither takes nor declines it, nor pauses under it.
    engine().Find("Player")->SetActive(false);
    engine().Find("GameController")->GetComponent<ScoreManager>()->score = 50;
    engine().Find("GameController")->GetComponent<GameController>()->Gameover();
    StepSeconds(1.1);
    ASSERT_TRUE(Open("Canvas/ContinuePanel"));
    Back();
    EXPECT_TRUE(Open("Canvas/ContinuePanel"));
    EXPECT_FALSE(Open("Canvas/ResumePanel"));
    ASSERT_TRUE(Click("Canvas/ContinuePanel/Card/ElixirButton"));  // no elixir: the alert stands in
    ASSERT_TRUE(Open("Canvas/GoToShopAlert"));
    Back();
    EXPECT_FALSE(Open("Canvas/GoToShopAlert"));
    EXPECT_TRUE(Open("Canvas/ContinuePanel")) << "closing the alert brings the offer back";
}

TEST_F(PanelLayersTest, OnTheGameOverScreenBackClosesTheReminderThenLeavesForTheMenu) {
    Start("MainMenu");
    GameDataController::instance->SetElixir(100);  // enough for the reminder
    SceneController::instance->LoadSceneByName("GameOver");
    RunUntilScene("GameOver");
    StepSeconds(2.5);
    ASSERT_TRUE(Open("Canvas/CharacterUnlockNotification"));
    Back();
    EXPECT_FALSE(Open("Canvas/CharacterUnlockNotification"));
    StepSeconds(1.0);
    EXPECT_EQ(engine().scenes.ActiveSceneName(), "GameOver") << "one press closes one thing";
    Back();
    RunUntilScene("MainMenu");
    EXPECT_EQ(engine().scenes.ActiveSceneName(), "MainMenu");
}

}  // namespace
}  // namespace rr::test
