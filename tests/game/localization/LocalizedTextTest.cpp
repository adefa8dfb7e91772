/*
 * Checks that a label shows the text stored for its key, follows language changes and stops
 * listening once it is gone. SetUp writes three one-entry text files and asks the fixture for a
 * label. Tests that vary labelFirst or labelKey do so before Start; language changes then go
 * through the manager, and the result is read from the label's text.
 */
#include "game/localization/LocalizedText.h"

#include <gtest/gtest.h>

#include "tests/game/localization/LocalizationFixture.h"

namespace rr::test {
namespace {

class LocalizedTextTest : public LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        WriteTexts("lang_en.json", {{"play", "Play"}});
        WriteTexts("lang_fr.json", {{"play", "Jouer"}});
        WriteTexts("lang_ger.json", {{"play", "Spielen"}});
        withLabel = true;
    }
};

TEST_F(LocalizedTextTest, ShowsItsTextWhetherItStartsBeforeOrAfterTheManager) {
    for (bool first : {true, false}) {
        labelFirst = first;
        Start(SystemLanguage::French);
        EXPECT_EQ(Label().text, "Jouer") << (first ? "label first" : "manager first");
        EXPECT_EQ(Label().gameObject().GetComponent<LocalizedText>()->GetKey(), "play");
    }
}

TEST_F(LocalizedTextTest, UnknownKeyShowsTextNotFound) {
    labelKey = "no such key";
    Start();
    EXPECT_EQ(Label().text, "Text not found");
}

TEST_F(LocalizedTextTest, FollowsEveryLanguageChangeAndCatchesUpWhenShownAgain) {
    Start();
    LocalizationManager::instance->ChangeLanguage(SystemLanguage::German);
    EXPECT_EQ(Label().text, "Spielen");
    GameObject& label = *engine().Find("Label");
    label.SetActive(false);
    // The label is inactive during this change, so the French text can only come from what it does
    // on being activated again.
    LocalizationManager::instance->ChangeLanguage(SystemLanguage::French);
    label.SetActive(true);
    EXPECT_EQ(Label().text, "Jouer");
}

TEST_F(LocalizedTextTest, GoneLabelsLeaveNoListenerBehind) {
    Start();
    ASSERT_EQ(LocalizationManager::OnLanguageLoaded.Count(), 1u);
    engine().Destroy(*engine().Find("Label"));
    StepFrames(1);
    EXPECT_EQ(LocalizationManager::OnLanguageLoaded.Count(), 0u);
    LocalizationManager::instance->ChangeLanguage(SystemLanguage::German);

    // Second way to go: the whole engine shuts down with the label still alive.
    Start();
    Shutdown();
    EXPECT_EQ(LocalizationManager::OnLanguageLoaded.Count(), 0u);
}

}  // namespace
}  // namespace rr::test
