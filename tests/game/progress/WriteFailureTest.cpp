// Progress on a disk that refuses writes: a purchase the store refuses changes nothing, a gift and a
// video wait unsaved until the disk takes them, the player is told once and why, and the trace shows
// only what was stored.
#include <string>

#include <gtest/gtest.h>

#include "content/characters/Roster.h"
#include "game/characters/CharactersScrollList2.h"
#include "game/characters/ShopController.h"
#include "game/localization/LocalizationManager.h"
#include "game/progress/GameDataController.h"
#include "platform/services/ScriptedAdMediation.h"
#include "platform/ui/Text.h"
#include "tests/game/settings/MenuFixture.h"
#include "tests/support/FailingDisk.h"

namespace rr::test {
namespace {

constexpr const char* kNotice = "SaveNoticeCanvas/SaveNotice";
constexpr const char* kVideoButton = "Canvas/ShopSlider/ShopPanel/VideoOffer/VideoAdButton";
constexpr const char* kMessageOk = "Canvas/ShopSlider/ShopPanel/ElixirBoughtMessage/Card/OkButton";
// One flag per character, counted from 0, so characters 0 and 1 are owned and character 2, the one
// the first test tries to buy, is not. The same text is compared with the disk at the end, so it
// has to match the stored form exactly.
const std::string kTwoOwned = "true,true,false,false,false,false,false,false,false,false,false,false,false";

class WriteFailureTest : public MenuFixture {
protected:
    void TearDown() override {
        ShopController::videoAdCount = 0;  // one app run per test
        MenuFixture::TearDown();
    }
    // Sets the preferences between boot and menu, so the menu opens on this balance and these
    // owned characters. A failed assertion in here leaves only this helper, not the calling test,
    // and list then stays null.
    void OpenMenu(int elixir) {
        BootPastConsent();
        engine().prefs.SetInt("TutorialWatched", 1);
        engine().prefs.SetInt("Elixir", elixir);
        engine().prefs.SetString("CharactersUnlocked", kTwoOwned);
        ASSERT_NO_FATAL_FAILURE(ReachMenu());
        list = engine().Find("Canvas/Characters")->GetComponent<CharactersScrollList2>();
    }
    // Empty while the notice is hidden, so one comparison with a localized text checks both that
    // the notice shows and that it names the right cause.
    std::string NoticeText() {
        GameObject* text = engine().Find(std::string(kNotice) + "/Text");
        return Shown(kNotice) && text != nullptr ? text->GetComponent<Text>()->text : "";
    }
    // What the data folder holds, as the next start would read it.
    nlohmann::json OnDisk() {
        // A second store opened on the same file sees just what was written; values still waiting
        // in the engine's own store do not appear here.
        PreferencesStore stored(engine().log);
        EXPECT_TRUE(stored.Open(dataDir / "prefs.db"));
        return nlohmann::json::parse(stored.ToJson().dump());
    }
    // Values come in trace order, so back() is the latest one stored.
    std::vector<int> StoredElixir() {
        std::vector<int> values;
        for (auto& event : TraceEvents("pref")) {
            if (event.value("key", "") == "Elixir") {
                values.push_back(event["value"].get<int>());
            }
        }
        return values;
    }

    FailingDisk disk;
    CharactersScrollList2* list = nullptr;
};

TEST_F(WriteFailureTest, OnAFullDiskAPurchaseChangesNothingAndAGiftAndAVideoAreStoredOnceThereIsSpace) {
    const int price = kRoster[2].cost;
    // The player can afford the character with 40 to spare, so a missing unlock cannot be put down
    // to the price.
    const int start = price + 40;
    OpenMenu(start);
    GameDataController& data = *GameDataController::instance;
    dynamic_cast<ScriptedAdMediation&>(engine().Ads()).SetVideoLoaded(true);
    // Counted after the menu is open, because the setup's own writes may already be in the trace.
    std::size_t storedBefore = StoredElixir().size();
    EXPECT_FALSE(Shown(kNotice));

    disk.Set(FailingDisk::Mode::Full);
    ASSERT_TRUE(Click("Canvas/Characters/Carousel/Content/Panel2/CharacterButton"));
    StepSeconds(1.0);
    ASSERT_TRUE(Click("Canvas/Characters/Carousel/Content/Panel2/CharacterButton"));
    ASSERT_TRUE(Click("Canvas/CharacterUnlockAlert/Card/YesButton"));
    StepFrames(2);
    EXPECT_FALSE(list->isUnlocking) << "no ceremony for a purchase that was not stored";
    // Neither half of the purchase may stay in memory: no price taken, no character given.
    EXPECT_EQ(data.GetElixir(), start);
    EXPECT_FALSE(data.GetCharacterUnlockStatus(2));
    EXPECT_EQ(NoticeText(), LocalizationManager::TextOf("save_failed_full"));

    // The daily gift: its shell comes up 3 s after the menu opened.
    StepSeconds(2.5);
    ASSERT_TRUE(Click("Canvas/DailyBonusShell"));
    StepSeconds(1.0);
    ASSERT_TRUE(Click("Canvas/DailyBonusPanel/Card/OkButton"));
    // Unlike the purchase, the gift counts in memory at once even though the disk refuses it.
    EXPECT_EQ(data.GetElixir(), start + 10) << "the session goes on with the gift";

    ASSERT_TRUE(Click("Canvas/ElixirPanel"));
    StepSeconds(0.4);
    ASSERT_TRUE(Click(kVideoButton));
    StepFrames(3);
    ASSERT_TRUE(Click(kMessageOk));
    // Gift and video add 10 each, so memory holds start + 20 while the file still holds start.
    EXPECT_EQ(data.GetElixir(), start + 20);
    EXPECT_EQ(OnDisk()["Elixir"], start) << "nothing reached the disk yet";
    EXPECT_EQ(StoredElixir().size(), storedBefore) << "nothing traced as stored";
    EXPECT_TRUE(TraceEvents("elixir").empty());

    StepSeconds(7.0);
    EXPECT_FALSE(Shown(kNotice)) << "the notice goes after a few seconds";
    disk.Set(FailingDisk::Mode::Healthy);
    // No click or setter runs here, so the write that follows can come only from the waiting
    // values being tried again.
    StepSeconds(5.5);
    EXPECT_EQ(StoredElixir().back(), start + 20) << "stored by the retry, and traced then";
    nlohmann::json stored = OnDisk();
    EXPECT_EQ(stored["Elixir"], start + 20);
    EXPECT_EQ(stored["CharactersUnlocked"], kTwoOwned) << "the refused purchase left no trace on disk";
    // Purchase, gift and video were all refused, yet they make up a single reported problem.
    EXPECT_EQ(TraceEvents("save_problem").size(), 1u) << "told once";
}

TEST_F(WriteFailureTest, AReadOnlyDataFolderIsNamedAndWhatThePlayerDoesWaitsForIt) {
    OpenMenu(50);
    GameDataController& data = *GameDataController::instance;
    disk.Set(FailingDisk::Mode::ReadOnly);
    // Memory now says music off while the file keeps its old 1, which the check on the disk below
    // confirms.
    data.SetMusicStatus(false);
    StepFrames(1);
    EXPECT_EQ(NoticeText(), LocalizationManager::TextOf("save_failed_readonly"));
    EXPECT_EQ(engine().prefs.Problem(), SaveProblem::ReadOnly);
    EXPECT_EQ(OnDisk()["Music"], 1);

    disk.Set(FailingDisk::Mode::Healthy);
    StepSeconds(5.5);
    EXPECT_EQ(OnDisk()["Music"], 0);
    // The problem stays set until a write succeeds, and the retry that stores Music as 0 also
    // clears it.
    EXPECT_EQ(engine().prefs.Problem(), SaveProblem::None);
}

}  // namespace
}  // namespace rr::test
