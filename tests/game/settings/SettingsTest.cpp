// The options screen of the game's own menu: opening and closing it, and the sound and vibration
// switches with their words.
#include <string>

#include <gtest/gtest.h>

#include "game/localization/LocalizationManager.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SwitchFace.h"
#include "platform/ui/Text.h"
#include "tests/game/settings/MenuFixture.h"

namespace rr::test {
namespace {

class SettingsTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        OpenMenu();
    }
    bool Open() { return engine().Find("Canvas/OptionsPanel")->activeInHierarchy(); }
    std::string State(const char* row) {
        return engine()
            .Find(std::string("Canvas/OptionsPanel/") + row + "/Switch/State")
            ->GetComponent<Text>()
            ->text;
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

// ON and OFF differ at a glance without their colours: the knob stands at the other end of the
// drawn track, and the word at the side it leaves free.
TEST_F(SettingsTest, EverySwitchShowsItsStateByItsKnobAndWhereItsWordStands) {
    ASSERT_TRUE(Click("Canvas/OptionsButton"));
    StepFrames(1);
    auto drawn = [&](const std::string& path) -> std::string {
        // The picture the renderer is handed for the switch's track.
        const Image* track = engine().Find(path)->GetComponent<Image>();
        for (const UiDrawItem& item : engine().render.Build(engine()).ui) {
            if (item.kind == UiDrawItem::Kind::Image && item.frame != nullptr &&
                item.frame->name == track->sprite) {
                return item.frame->name;
            }
        }
        return "";
    };
    struct Row {
        const char* row;
        bool startsOn;
    };
    const Row rows[] = {{"SoundRow", true},
                        {"VibrationRow", true},
                        {"ReducedMotionRow", false},
                        {"HighContrastRow", false},
                        {"LargerTextRow", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.row);
        const std::string path = std::string("Canvas/OptionsPanel/") + row.row + "/Switch";
        auto* face = engine().Find(path)->GetComponent<SwitchFace>();
        ASSERT_NE(face, nullptr);
        auto look = [&] {
            return std::make_pair(drawn(path),
                                  engine().Find(path + "/State")->GetComponent<RectTransform>()->anchorMin.x);
        };
        EXPECT_EQ(face->ShowsOn(), row.startsOn);
        EXPECT_EQ(State(row.row), Word(row.startsOn ? "ON" : "OFF"));
        auto [firstPicture, firstWordAt] = look();
        EXPECT_EQ(firstPicture, row.startsOn ? "UiSwitchOn" : "UiSwitchOff") << "drawn from the package";
        ASSERT_TRUE(Click(path));
        EXPECT_EQ(face->ShowsOn(), !row.startsOn);
        EXPECT_EQ(State(row.row), Word(row.startsOn ? "OFF" : "ON"));
        auto [picture, wordAt] = look();
        EXPECT_EQ(picture, row.startsOn ? "UiSwitchOff" : "UiSwitchOn");
        // On: the knob at the right, the word on the left; off: the other way round.
        EXPECT_EQ(wordAt > firstWordAt, row.startsOn) << firstWordAt << " then " << wordAt;
        ASSERT_TRUE(Click(path));
        EXPECT_EQ(look(), std::make_pair(firstPicture, firstWordAt)) << "back as it was";
    }
}

}  // namespace
}  // namespace rr::test
