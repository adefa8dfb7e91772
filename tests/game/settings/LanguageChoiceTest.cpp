// The language list of the options screen in the game's own menu.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/localization/LocalizationManager.h"
#include "game/progress/GameDataController.h"
#include "game/settings/LanguageSettings.h"
#include "platform/services/ScriptedAnalyticsService.h"
#include "platform/ui/Text.h"
#include "tests/game/settings/MenuFixture.h"

namespace rr::test {
namespace {

// Plays a choice through from the list's button to everything it touches: the loaded texts, the
// stored language, the name on the options row and the analytics reports. Set-up leaves each test
// on the open options panel with the list still closed. A choice closes the list, so the tests
// open it again through the row before choosing once more.
class LanguageChoiceTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // OpenMenu's own assertion returns only from OpenMenu; the wrapper makes its failure end
        // the set-up too, before any click in a wrong scene.
        ASSERT_NO_FATAL_FAILURE(OpenMenu());
        ASSERT_TRUE(Click("Canvas/OptionsButton"));
        StepFrames(1);
        settings = engine().Find("Canvas/OptionsPanel")->GetComponent<LanguageSettings>();
    }
    // False as well when the whole panel is hidden, which is why the first test checks the panel
    // separately after the first back press.
    bool ListOut() { return engine().Find("Canvas/OptionsPanel/LanguageList")->activeInHierarchy(); }
    std::string Current() {
        return engine().Find("Canvas/OptionsPanel/LanguageRow/Current/Name")->GetComponent<Text>()->text;
    }
    // Takes the button's object name, which can differ from the words shown: choosing
    // "ChineseSimplified" makes Current() return "Chinese".
    bool Choose(const std::string& name) { return Click("Canvas/OptionsPanel/LanguageList/Buttons/" + name); }

    LanguageSettings* settings = nullptr;
};

TEST_F(LanguageChoiceTest, ChoosingALanguageLoadsStoresAndNamesItAndTheBackButtonClosesTheListFirst) {
    EXPECT_EQ(Current(), "English");
    ASSERT_TRUE(Click("Canvas/OptionsPanel/LanguageRow/Current"));
    StepFrames(1);
    ASSERT_TRUE(ListOut());
    ASSERT_TRUE(Choose("ChineseSimplified"));
    StepFrames(1);
    EXPECT_FALSE(ListOut()) << "a choice closes the list";
    EXPECT_EQ(Current(), "Chinese");
    EXPECT_EQ(GameDataController::instance->GetLanguage(), SystemLanguage::ChineseSimplified);
    EXPECT_EQ(LocalizationManager::instance->GetLocalizedText("ON"), "开");

    ASSERT_TRUE(Click("Canvas/OptionsPanel/LanguageRow/Current"));
    StepFrames(1);
    ASSERT_TRUE(Click("Canvas/OptionsPanel/BackButton"));
    StepFrames(1);
    EXPECT_FALSE(ListOut()) << "back closes only the list";
    EXPECT_TRUE(engine().Find("Canvas/OptionsPanel")->activeInHierarchy());
    ASSERT_TRUE(Click("Canvas/OptionsPanel/BackButton"));
    StepFrames(1);
    EXPECT_FALSE(engine().Find("Canvas/OptionsPanel")->activeInHierarchy()) << "and then the screen";
}

TEST_F(LanguageChoiceTest, TheLanguageInUseChangesNothingWhenChosenAgain) {
    int loads = 0;
    // The handler refers to a local counter while the event is static, so it is removed by its
    // handle before the test ends.
    auto counting = LocalizationManager::OnLanguageLoaded.Add([&loads] { ++loads; });
    ASSERT_TRUE(Click("Canvas/OptionsPanel/LanguageRow/Current"));
    StepFrames(1);
    ASSERT_TRUE(Choose("English"));
    StepFrames(1);
    EXPECT_FALSE(ListOut());
    EXPECT_EQ(loads, 0) << "no reload";
    LocalizationManager::OnLanguageLoaded.Remove(counting);
}

TEST_F(LanguageChoiceTest, ALanguageChosenTwiceInARowIsReportedOnceAndTheNextChoiceAgain) {
    auto& analytics = dynamic_cast<ScriptedAnalyticsService&>(engine().Analytics());
    // Drops what start-up and opening the menu reported, so the exact comparison below sees only
    // the loop's choices.
    analytics.Clear();
    int loads = 0;
    auto counting = LocalizationManager::OnLanguageLoaded.Add([&loads] { ++loads; });
    // Starting from English, German loads and is reported, the second German does neither, and
    // French does both: three choices, two loads, two reports.
    for (const char* name : {"German", "German", "French"}) {
        ASSERT_TRUE(Click("Canvas/OptionsPanel/LanguageRow/Current"));
        StepFrames(1);
        ASSERT_TRUE(Choose(name));
        StepFrames(1);
        EXPECT_FALSE(ListOut()) << name;
    }
    LocalizationManager::OnLanguageLoaded.Remove(counting);
    EXPECT_EQ(analytics.Texts(),
              (std::vector<std::string>{"LanguageChange:German", "LanguageChange:French"}));
    EXPECT_EQ(loads, 2) << "the second German is the language in use: no reload";
    EXPECT_EQ(GameDataController::instance->GetLanguage(), SystemLanguage::French);
    EXPECT_EQ(Current(), "French");
}

}  // namespace
}  // namespace rr::test
