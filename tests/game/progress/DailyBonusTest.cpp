// The menu's daily gift in the game's own menu: when the shell comes, what a tap pays, and the day
// that is stored.
#include <climits>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "content/scenes/GameScenes.h"
#include "game/progress/DailyBonus.h"
#include "game/progress/GameDataController.h"
#include "platform/device/LocalDateTime.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

// Runs the real splash and menu scenes, with the stored preferences deciding whether a gift is
// due.
class DailyBonusTest : public GameFixture {
protected:
    // Into the menu with consent given; `firstOpen` as on the very first start.
    void OpenMenu(bool firstOpen, const std::string& storedDay = "", int elixir = 0) {
        Boot(3);
        GameScenes::Register(engine());
        // The preferences are written after the boot but before the splash scene loads, so that
        // the game finds them when it starts reading.
        engine().prefs.SetInt("FirstOpen", firstOpen ? 1 : 0);
        engine().prefs.SetInt("AdConsent", 1);
        engine().prefs.SetInt("Elixir", elixir);
        if (!storedDay.empty()) {
            engine().prefs.SetString("DailyBonus", storedDay);
        }
        LoadScene("Splash");
        // Bounded at 600 frames, so a splash that never ends fails the check below instead of
        // hanging the test.
        for (int i = 0; i < 600 && engine().scenes.ActiveSceneName() != "MainMenu"; ++i) {
            StepFrames(1);
        }
        ASSERT_EQ(engine().scenes.ActiveSceneName(), "MainMenu");
        bonus = engine().Find("Canvas")->GetComponent<DailyBonus>();
        ASSERT_NE(bonus, nullptr);
    }
    // A missing object counts as not shown, and so does an active one under an inactive parent.
    bool Shown(const char* path) {
        GameObject* object = engine().Find(path);
        return object != nullptr && object->activeInHierarchy();
    }
    std::string Today() {
        LocalDateTime now = LocalDateTime::FromTimePoint(engine().device.Now());
        // Months count from 1 but the name list from 0, so December, month 12, takes entry 11.
        return DailyBonus::FormatDate(now, engine().device.AbbreviatedMonthNames()[now.month - 1]);
    }

    DailyBonus* bonus = nullptr;
};

TEST_F(DailyBonusTest, TheDayIsWrittenAsDayMonthYearInTheCulturesShortMonth) {
    // The year keeps two digits, the day is padded to two, and the month name is used as given,
    // including its dot.
    EXPECT_EQ(DailyBonus::FormatDate({2026, 12, 17, 0, 0, 0}, "Dec"), "17-Dec-26");
    EXPECT_EQ(DailyBonus::FormatDate({2027, 1, 5, 0, 0, 0}, "janv."), "05-janv.-27");
}

TEST_F(DailyBonusTest, ANewDayBringsTheShellWhoseTapPaysOnceBeforeThePanelCloses) {
    OpenMenu(false, "01-Jan-01", 5);
    EXPECT_EQ(engine().prefs.GetString("DailyBonus"), Today()) << "stored before anything is received";
    StepSeconds(1.1);
    EXPECT_TRUE(Shown("DailyBonusParticles"));
    EXPECT_FALSE(Shown("Canvas/DailyBonusShell"));
    StepSeconds(1.5);
    ASSERT_TRUE(Shown("Canvas/DailyBonusShell"));
    // 3.1 seconds after the menu opened: the particles came first, the shell within 2.6 seconds,
    // and now only the shell is left.
    StepSeconds(0.5);
    EXPECT_FALSE(Shown("DailyBonusParticles"));

    int animations = 0;
    GameDataController::instance->OnElixirAnimate.Add([&animations] { ++animations; });
    ASSERT_TRUE(Click("Canvas/DailyBonusShell"));
    // The result is ignored on purpose; what counts is that the balance below rises by 10 once and
    // not twice.
    Click("Canvas/DailyBonusShell");  // a second tap while it opens
    StepSeconds(0.5);
    EXPECT_EQ(engine().prefs.GetInt("Elixir"), 5);
    StepSeconds(0.4);
    EXPECT_EQ(engine().prefs.GetInt("Elixir"), 15) << "paid once, before the panel's button";
    ASSERT_EQ(TraceEvents("elixir").size(), 1u);
    // The "f" and "t" values are taken from the event itself, so they match by construction, while
    // the remaining fields are compared exactly and an extra field would fail.
    EXPECT_EQ(TraceEvents("elixir")[0], (nlohmann::json{{"f", TraceEvents("elixir")[0]["f"]},
                                                        {"t", TraceEvents("elixir")[0]["t"]},
                                                        {"ev", "elixir"},
                                                        {"value", 15},
                                                        {"cause", "daily_bonus"}}));
    ASSERT_TRUE(Shown("Canvas/DailyBonusPanel"));
    EXPECT_FALSE(Shown("Canvas/DailyBonusShell"));
    ASSERT_TRUE(Click("Canvas/DailyBonusPanel/Card/OkButton"));
    EXPECT_FALSE(Shown("Canvas/DailyBonusPanel"));
    EXPECT_EQ(animations, 1);
    EXPECT_EQ(engine().prefs.GetInt("Elixir"), 15);
}

TEST_F(DailyBonusTest, TheGiftStopsAtTheLargestBalance) {
    // Adding 10 lands exactly on the limit, passes it by 7, or starts at it; all three must end at
    // INT32_MAX.
    for (std::int32_t stored : {INT32_MAX - 10, INT32_MAX - 3, INT32_MAX}) {
        SCOPED_TRACE(stored);
        OpenMenu(false, "01-Jan-01", stored);
        StepSeconds(3.1);
        ASSERT_TRUE(Click("Canvas/DailyBonusShell"));
        StepSeconds(0.9);
        ASSERT_TRUE(Shown("Canvas/DailyBonusPanel"));
        EXPECT_EQ(engine().prefs.GetInt("Elixir", -1), INT32_MAX);
        Shutdown();
    }
}

TEST_F(DailyBonusTest, NoGiftOnTheFirstStartNorTwiceInADay) {
    OpenMenu(true);
    StepSeconds(3.5);
    EXPECT_FALSE(Shown("Canvas/DailyBonusShell"));
    EXPECT_FALSE(engine().prefs.HasKey("DailyBonus")) << "nothing written on the very first start";
    Shutdown();

    // This run only serves to read today's date, which needs a running engine, so the text is
    // taken before the shutdown.
    OpenMenu(false);
    std::string today = Today();
    Shutdown();
    OpenMenu(false, today, 5);
    StepSeconds(3.5);
    EXPECT_FALSE(Shown("Canvas/DailyBonusShell")) << "already offered today";
    EXPECT_EQ(engine().prefs.GetInt("Elixir"), 5);
}

}  // namespace
}  // namespace rr::test
