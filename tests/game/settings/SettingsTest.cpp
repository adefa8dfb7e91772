// The options screen of the game's own menu: opening and closing it, and the sound and vibration
// switches with their words.
#include <string>

#include <gtest/gtest.h>

#include "content/scenes/GameScenes.h"
#include "game/localization/LocalizationManager.h"
#include "game/run/SceneController.h"
#include "platform/ui/Text.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

class SettingsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot(3);
        GameScenes::Register(engine());
        engine().prefs.SetInt("FirstOpen", 0);
        engine().prefs.SetInt("AdConsent", 1);
        LoadScene("Splash");
        auto ready = [&] {
            return engine().scenes.ActiveSceneName() == "MainMenu" && SceneController::instance != nullptr &&
                   SceneController::instance->isSceneReady;  // the fade-in no longer covers the menu
        };
        for (int i = 0; i < 600 && !ready(); ++i) {
            StepFrames(1);
        }
        ASSERT_EQ(engine().scenes.ActiveSceneName(), "MainMenu");
    }
    bool Open() { return engine().Find("Canvas/OptionsPanel")->activeInHierarchy(); }
    std::string State(const char* row) {
        return engine().Find(std::string("Canvas/OptionsPanel/") + row + "/Switch/State")->GetComponent<Text>()->text;
    }
    std::string Word(const char* key) { return LocalizationManager::instance->GetLocalizedText(key); }
};

TEST_F(SettingsTest, TheSwitchesStoreSoundAndVibrationAndSayWhereTheyStand) {
    EXPECT_FALSE(Open());
    ASSERT_TRUE(Click("Canvas/OptionsButton"));
    StepFrames(1);
    ASSERT_TRUE(Open());
    EXPECT_EQ(State("SoundRow"), Word("ON"));
    EXPECT_EQ(State("VibrationRow"), Word("ON"));

    ASSERT_TRUE(Click("Canvas/OptionsPanel/SoundRow/Switch"));
    EXPECT_EQ(State("SoundRow"), Word("OFF"));
    EXPECT_EQ(engine().prefs.GetInt("Music"), 0);
    EXPECT_TRUE(engine().audio.IsPaused()) << "every sound goes quiet";

    int buzzes = engine().haptics.Requests();
    ASSERT_TRUE(Click("Canvas/OptionsPanel/VibrationRow/Switch"));
    EXPECT_EQ(State("VibrationRow"), Word("OFF"));
    EXPECT_EQ(engine().haptics.Requests(), buzzes) << "switched off: no vibration";
    ASSERT_TRUE(Click("Canvas/OptionsPanel/VibrationRow/Switch"));
    EXPECT_EQ(engine().prefs.GetInt("Vibration"), 1);
    EXPECT_EQ(engine().haptics.Requests(), buzzes + 1) << "switched on: one vibration";

    // Another language relabels both switches at once.
    std::string englishOn = Word("ON");
    LocalizationManager::instance->ChangeLanguage(SystemLanguage::French);
    EXPECT_EQ(State("VibrationRow"), Word("ON"));
    EXPECT_EQ(State("SoundRow"), Word("OFF"));
    EXPECT_NE(Word("ON"), englishOn) << "the French file says it its own way";

    ASSERT_TRUE(Click("Canvas/OptionsPanel/BackButton"));
    StepFrames(1);
    EXPECT_FALSE(Open());
}

}  // namespace
}  // namespace rr::test
