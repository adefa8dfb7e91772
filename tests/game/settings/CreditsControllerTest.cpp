// The credits screen of the options: shown by its button, faded out by its back button and hidden at
// the end of the fade, with the packages' clips on its background, title and character, and its
// words in the language chosen.
#include <string>

#include <gtest/gtest.h>

#include "game/characters/AssetManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/settings/CreditsController.h"
#include "platform/animation/Animator.h"
#include "platform/services/LinkSettings.h"
#include "platform/services/ScriptedUrlOpener.h"
#include "platform/ui/Text.h"
#include "tests/game/settings/MenuFixture.h"

namespace rr::test {
namespace {

// Walks the booted game from the main menu through the options screen into the credits, then
// checks what is shown, played, written or opened there. Each test calls OpenMenu before
// OpenCredits, since the credits button sits inside the options panel. Labels are found by their
// path under the credits canvas, so renaming an object in the scene breaks these lookups. Time
// moves only when a test steps it, which lets the fade be looked at halfway.
class CreditsControllerTest : public MenuFixture {
protected:
    void OpenCredits() {
        ASSERT_TRUE(Click("Canvas/OptionsButton"));
        // Half a second after each click gives the screen time to settle before the next one. A
        // failed ASSERT here leaves only this helper; the calling test goes on.
        StepSeconds(0.5);
        ASSERT_TRUE(Click("Canvas/OptionsPanel/CreditsButton"));
        StepSeconds(0.5);
    }
    // The label has to exist and carry a Text, as neither lookup is checked for null.
    std::string Words(const char* label) {
        return engine().Find(std::string("Canvas/CreditsCanvas/Roll/") + label)->GetComponent<Text>()->text;
    }
};

TEST_F(CreditsControllerTest, TheBackButtonFadesTheScreenOutAndOnlyTheFadesEndHidesIt) {
    OpenMenu();
    EXPECT_FALSE(Shown("Canvas/CreditsCanvas"));
    OpenCredits();
    ASSERT_TRUE(Shown("Canvas/CreditsCanvas"));
    ASSERT_TRUE(Click("Canvas/CreditsCanvas/BackButton"));
    // Looks 0.2 seconds into the fade and again at 0.5, so the fade has to end between the two;
    // hiding the screen at the click would fail the first look.
    StepSeconds(0.2);
    EXPECT_TRUE(Shown("Canvas/CreditsCanvas")) << "still fading out";
    StepSeconds(0.3);
    EXPECT_FALSE(Shown("Canvas/CreditsCanvas")) << "hidden at the end of the fade";
    EXPECT_TRUE(Shown("Canvas/OptionsPanel")) << "back on the options screen";

    ASSERT_TRUE(Click("Canvas/OptionsPanel/CreditsButton"));
    StepFrames(2);
    EXPECT_TRUE(Shown("Canvas/CreditsCanvas")) << "and it opens again";
    // Pressed only two frames after reopening, so the back key has to work on a screen that has
    // just appeared.
    PressKey(Key::Back);
    StepSeconds(0.5);
    EXPECT_FALSE(Shown("Canvas/CreditsCanvas")) << "the back key fades it out the same way";
    EXPECT_TRUE(Shown("Canvas/OptionsPanel"));
}

TEST_F(CreditsControllerTest, ItsBackgroundTitleAndCharacterPlayThePackagedClips) {
    OpenMenu();
    OpenCredits();
    AssetManager& assets = *AssetManager::instance;
    // Gives the clip the object's Animator holds for a state, to be compared with the one the
    // asset packages supplied.
    auto clip = [this](const char* path, const char* state) {
        return engine()
            .Find(std::string("Canvas/CreditsCanvas/") + path)
            ->GetComponent<Animator>()
            ->StateClip(state);
    };
    EXPECT_EQ(clip("Background", "BgStreamAnimationBlue"),
              AssetManager::Find(assets.bgStreamAnimationClips, "BgStreamAnimationBlueAB"));
    EXPECT_EQ(clip("Title", "TitleAnimation"), assets.titleAnimationClip);
    EXPECT_EQ(clip("Character", "FishDisplayAnimation"),
              AssetManager::Find(assets.characterAnimationClips, "FishDisplayAnimationAB"));
    // Two missing clips would compare equal as null, so this makes sure the title really has one.
    EXPECT_NE(clip("Title", "TitleAnimation"), nullptr);
}

TEST_F(CreditsControllerTest, ItsWordsFollowTheLanguageAndTheNamesStayAsTheyAre) {
    OpenMenu();
    OpenCredits();
    EXPECT_EQ(Words("Team"), "The Rillrunner developers");
    // Kept from before the language change, to show that the library's line is the same
    // afterwards.
    std::string library = Words("Library0");
    LocalizationManager::instance->ChangeLanguage(SystemLanguage::Japanese);
    StepFrames(1);
    EXPECT_EQ(Words("Team"), "Rillrunner 開発チーム");
    EXPECT_EQ(Words("Heading"), LocalizationManager::instance->GetLocalizedText("credits"));
    EXPECT_EQ(Words("Library0"), library);
}

// Every library and font, the SQLite line and the licences line open their page from settings.json
// when clicked; the other words open nothing.
TEST_F(CreditsControllerTest, TheNamedLibrariesFontsAndLicencesOpenTheirPages) {
    OpenMenu();
    OpenCredits();
    LinkSettings settings =
        LinkSettings::Load(engine().device.ReadOnlyDataFolder() / "settings.json", engine().log);
    auto& opener = static_cast<ScriptedUrlOpener&>(engine().Links());
    struct Case {
        const char* label;
        const char* name;  // its key in links.credits; nullptr: not a link
    };
    // The opener keeps every address it was given, so this running total tells a new page from
    // earlier ones.
    std::size_t opened = 0;
    // The numbered labels are tied to names here, so reordering the libraries or fonts on the
    // screen means changing these pairs too.
    for (Case c : {Case{"Library0", "SDL2"}, Case{"Library3", "FreeType"}, Case{"Library9", "libsndfile"},
                   Case{"Sqlite", "SQLite"}, Case{"Font1", "WenQuanYi Micro Hei"},
                   Case{"Licences", "licences"}, Case{"Team", nullptr}, Case{"Heading", nullptr}}) {
        ASSERT_TRUE(Click(std::string("Canvas/CreditsCanvas/Roll/") + c.label)) << c.label;
        StepFrames(1);
        if (c.name == nullptr) {
            EXPECT_EQ(opener.Opened().size(), opened) << c.label << " opens nothing";
            continue;
        }
        ASSERT_EQ(opener.Opened().size(), ++opened) << c.label;
        // Checked before the lookup below, because at() throws on a missing key and would hide
        // which name was absent.
        ASSERT_TRUE(settings.credits.contains(c.name)) << c.name;
        EXPECT_EQ(opener.Opened().back(), settings.credits.at(c.name)) << c.label;
    }
    EXPECT_TRUE(Shown("Canvas/CreditsCanvas")) << "a link leaves the credits open";
}

}  // namespace
}  // namespace rr::test
