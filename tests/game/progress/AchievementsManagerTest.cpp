// The achievements manager with the service objects of the game and the scripted game-services
// platform: what each condition reports at its threshold and one below, live and in the catch-up
// after sign-in, and that the catch-up runs once per app run and reports only what is missing.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/scenes/ServiceObjects.h"
#include "game/progress/AchievementsManager.h"
#include "game/progress/GameDataController.h"
#include "game/run/ScoreManager.h"
#include "game/settings/VibrationManager.h"
#include "platform/services/ScriptedGameServices.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

using Type = AchievementType;

// Each test calls Start, changes the game data or raises an event, and then compares what Reported
// returns with the expected types. Reported empties the platform's list, so a test can also call
// it merely to discard earlier reports.
class AchievementsManagerTest : public GameFixture {
public:
    void SetUp() override {
        GameFixture::SetUp();
        AddScene("Start", [](Scene& scene) { BuildServiceObjects(scene); });
    }

    // The cast is to a reference, so an engine running with any other platform throws
    // std::bad_cast here instead of handing out a null pointer.
    ScriptedGameServices& Platform() {
        return dynamic_cast<ScriptedGameServices&>(engine().GameServicesPlatform());
    }
    // Dereferences the published instance, so it may be used only once Start has loaded the scene
    // that builds the services. The same holds for Data, which returns the live data and not a
    // copy: writing to it changes what the manager reads.
    AchievementsManager& Manager() { return *AchievementsManager::instance; }
    GameData& Data() { return GameDataController::instance->gameData; }

    // Boots with the services; `signedIn` says whether the platform lets the player in.
    void Start(bool signedIn = true) {
        // The order matters: the platform is reached through the engine, so it needs the boot
        // first, and its answer has to be set before the scene load because the sign-in happens
        // within the twenty frames that follow. The last check confirms that the platform ended up
        // in the requested state.
        Boot();
        Platform().signInSucceeds = signedIn;
        LoadScene("Start");
        StepFrames(20);
        ASSERT_NE(AchievementsManager::instance, nullptr);
        ASSERT_EQ(Platform().IsAuthenticated(), signedIn);
    }

    // The types reported to the platform since the last call, in order.
    std::vector<Type> Reported() {
        // Translates each reported id back to its type through the manager's own catalogue. An id
        // the catalogue does not know becomes Type::None, which shows up as a mismatch in the
        // caller's comparison instead of a null dereference. Every report must also carry the full
        // 100 percent.
        std::vector<Type> types;
        for (const auto& [id, percent] : Platform().progressReports) {
            EXPECT_EQ(percent, 100.0);
            const Achievement* entry = Manager().achievementsContainer.GetAchievementById(id);
            types.push_back(entry != nullptr ? entry->type : Type::None);
        }
        Platform().progressReports.clear();
        return types;
    }

    // Sets the unlock list as it stands after that many purchases. The loop includes its upper
    // bound because the free character is unlocked too: Bought(4) sets indices 0 to 4, five
    // entries for four purchases. The list has thirteen entries, so 12 is the largest valid
    // argument.
    void Bought(int characters) {
        Data().charactersUnlockStatus.assign(13, false);
        for (int i = 0; i <= characters; ++i) {
            Data().charactersUnlockStatus[static_cast<std::size_t>(i)] = true;  // index 0 is free
        }
    }
};

TEST_F(AchievementsManagerTest, TheCatalogueHasOneEntryWithAnIdForEachTypeAndKnowsEveryId) {
    Start();
    const AchievementsContainer& container = Manager().achievementsContainer;
    for (int value = 1; value <= 15; ++value) {
        auto type = static_cast<Type>(value);
        SCOPED_TRACE(value);
        std::string id = container.GetAchievementId(type);
        // ASSERT and not EXPECT, so that an id of the wrong length ends the test before the next
        // line dereferences what the lookup returns for it.
        ASSERT_EQ(id.size(), 18u) << "ids come from the settings";
        EXPECT_EQ(container.GetAchievementById(id)->type, type);
    }
    EXPECT_EQ(container.GetAchievementId(Type::None), "");
    EXPECT_EQ(container.GetAchievementById(""), nullptr);
}

TEST_F(AchievementsManagerTest, ALiveReportNamesTheLargestThresholdReachedInTheModeThatIsOn) {
    Start();
    // Drops whatever the start itself reported, so the first case sees only its own reports.
    Reported();
    struct Case {
        const char* what;
        std::function<void(AchievementsManagerTest&)> act;
        std::vector<Type> expected;
    };
    // The mode is set before the score is raised, because the manager picks the normal or the
    // turbo thresholds while it handles the event.
    auto score = [](bool turbo, int value) {
        return [turbo, value](AchievementsManagerTest& test) {
            test.Data().isFastMode = turbo;
            ScoreManager::OnScoreChange.Raise(value);
        };
    };
    // Hands the count straight to the manager; the unlock list in the game data stays as it is.
    // The catch-up test below goes through the list instead.
    auto bought = [](int count) {
        return [count](AchievementsManagerTest& test) { test.Manager().ReportSkinUnlocks(count); };
    };
    // Each threshold is paired with the value one below it. A live report names a single type: 25
    // gives only the twenty-five type, and 24 falls back to the fifteen type. The turbo rows use
    // the same event and differ only in the mode flag.
    const Case cases[] = {
        {"normal 15", score(false, 15), {Type::NormalModeCrossFifteenObstacles}},
        {"normal 14", score(false, 14), {}},
        {"normal 25", score(false, 25), {Type::NormalModeCrossTwentyFiveObstacles}},
        {"normal 24", score(false, 24), {Type::NormalModeCrossFifteenObstacles}},
        {"normal 50", score(false, 50), {Type::NormalModeCrossFiftyObstacles}},
        {"normal 49", score(false, 49), {Type::NormalModeCrossTwentyFiveObstacles}},
        {"normal 100", score(false, 100), {Type::NormalModeCrossHundredObstacles}},
        {"normal 99", score(false, 99), {Type::NormalModeCrossFiftyObstacles}},
        {"turbo 20", score(true, 20), {Type::TurboModeCrossTwentyObstacles}},
        {"turbo 19", score(true, 19), {}},
        {"turbo 50", score(true, 50), {Type::TurboModeCrossFiftyObstacles}},
        {"turbo 49", score(true, 49), {Type::TurboModeCrossTwentyObstacles}},
        {"turbo 100", score(true, 100), {Type::TurboModeCrossHundredObstacles}},
        {"turbo 99", score(true, 99), {Type::TurboModeCrossFiftyObstacles}},
        {"turbo 500 never reports a normal one", score(true, 500), {Type::TurboModeCrossHundredObstacles}},
        {"1 bought", bought(1), {Type::UnlockOneSkin}},
        {"0 bought", bought(0), {}},
        {"3 bought", bought(3), {Type::UnlockThreeSkins}},
        {"2 bought", bought(2), {Type::UnlockOneSkin}},
        {"5 bought", bought(5), {Type::UnlockFiveSkins}},
        {"4 bought", bought(4), {Type::UnlockThreeSkins}},
        {"7 bought", bought(7), {Type::UnlockSevenSkins}},
        {"6 bought", bought(6), {Type::UnlockFiveSkins}},
        {"12 bought", bought(12), {Type::UnlockTwelveSkins}},
        {"11 bought", bought(11), {Type::UnlockSevenSkins}},
    };
    // Nothing is reset between the cases, so a type may be expected again: "normal 15" and "normal
    // 24" both report the fifteen type. The live path therefore does not hold back what it has
    // already reported.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act(*this);
        EXPECT_EQ(Reported(), c.expected);
    }
}

TEST_F(AchievementsManagerTest, TheCatchUpReportsEachConditionAtItsThresholdAndNotOneBelow) {
    Start();
    struct Case {
        const char* what;
        std::function<void(AchievementsManagerTest&)> state;
        std::vector<Type> expected;
    };
    auto normal = [](int best) { return [best](AchievementsManagerTest& t) { t.Data().highScore = best; }; };
    auto turbo = [](int best) {
        return [best](AchievementsManagerTest& t) { t.Data().fastModeHighScore = best; };
    };
    // Unlike in the live test, the purchases are written to the unlock list, from which the
    // catch-up has to work out the count.
    auto bought = [](int count) { return [count](AchievementsManagerTest& t) { t.Bought(count); }; };
    // Here every threshold up to the best value is expected, not just the largest: a normal best
    // of 50 gives fifteen, twenty-five and fifty. The comparison includes the order, lowest
    // threshold first. The finished tutorial alone accounts for two types.
    const Case cases[] = {
        {"tutorial done",
         [](AchievementsManagerTest& t) { t.Data().tutorialWatched = true; },
         {Type::FirstGame, Type::TutorialCompleted}},
        {"tutorial not done, free character unlocked", bought(0), {}},
        {"normal best 15", normal(15), {Type::NormalModeCrossFifteenObstacles}},
        {"normal best 14", normal(14), {}},
        {"normal best 25",
         normal(25),
         {Type::NormalModeCrossFifteenObstacles, Type::NormalModeCrossTwentyFiveObstacles}},
        {"normal best 24", normal(24), {Type::NormalModeCrossFifteenObstacles}},
        {"normal best 50",
         normal(50),
         {Type::NormalModeCrossFifteenObstacles, Type::NormalModeCrossTwentyFiveObstacles,
          Type::NormalModeCrossFiftyObstacles}},
        {"normal best 49",
         normal(49),
         {Type::NormalModeCrossFifteenObstacles, Type::NormalModeCrossTwentyFiveObstacles}},
        {"normal best 120",
         normal(120),
         {Type::NormalModeCrossFifteenObstacles, Type::NormalModeCrossTwentyFiveObstacles,
          Type::NormalModeCrossFiftyObstacles, Type::NormalModeCrossHundredObstacles}},
        {"normal best 99",
         normal(99),
         {Type::NormalModeCrossFifteenObstacles, Type::NormalModeCrossTwentyFiveObstacles,
          Type::NormalModeCrossFiftyObstacles}},
        {"turbo best 20", turbo(20), {Type::TurboModeCrossTwentyObstacles}},
        {"turbo best 19", turbo(19), {}},
        {"turbo best 50",
         turbo(50),
         {Type::TurboModeCrossTwentyObstacles, Type::TurboModeCrossFiftyObstacles}},
        {"turbo best 49", turbo(49), {Type::TurboModeCrossTwentyObstacles}},
        {"turbo best 100",
         turbo(100),
         {Type::TurboModeCrossTwentyObstacles, Type::TurboModeCrossFiftyObstacles,
          Type::TurboModeCrossHundredObstacles}},
        {"turbo best 99",
         turbo(99),
         {Type::TurboModeCrossTwentyObstacles, Type::TurboModeCrossFiftyObstacles}},
        {"1 bought", bought(1), {Type::UnlockOneSkin}},
        {"4 bought", bought(4), {Type::UnlockOneSkin, Type::UnlockThreeSkins}},
        {"3 bought", bought(3), {Type::UnlockOneSkin, Type::UnlockThreeSkins}},
        {"2 bought", bought(2), {Type::UnlockOneSkin}},
        {"5 bought", bought(5), {Type::UnlockOneSkin, Type::UnlockThreeSkins, Type::UnlockFiveSkins}},
        {"7 bought",
         bought(7),
         {Type::UnlockOneSkin, Type::UnlockThreeSkins, Type::UnlockFiveSkins, Type::UnlockSevenSkins}},
        {"6 bought", bought(6), {Type::UnlockOneSkin, Type::UnlockThreeSkins, Type::UnlockFiveSkins}},
        {"12 bought",
         bought(12),
         {Type::UnlockOneSkin, Type::UnlockThreeSkins, Type::UnlockFiveSkins, Type::UnlockSevenSkins,
          Type::UnlockTwelveSkins}},
        {"11 bought",
         bought(11),
         {Type::UnlockOneSkin, Type::UnlockThreeSkins, Type::UnlockFiveSkins, Type::UnlockSevenSkins}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from default data with only the free character unlocked, since
        // conditions left over from the case before would be reported as well. Bought(0) has to
        // come before the case's own state, or it would wipe the purchases that state sets.
        Data() = GameData{};
        Bought(0);
        c.state(*this);
        // Empties the list right before the catch-up, so that only its reports are compared.
        Reported();
        // Called directly rather than by way of a sign-in, so the limit of one catch-up per app
        // run does not stop the later cases.
        Manager().ProcessAchievements({});
        EXPECT_EQ(Reported(), c.expected);
    }
}

TEST_F(AchievementsManagerTest, AfterALateSignInTheCatchUpReportsOnlyWhatIsDueAndMissingOncePerRun) {
    Start(false);
    GameData& data = Data();
    data.tutorialWatched = true;
    data.highScore = 30;
    Bought(4);
    // Signed out, the live reports go nowhere.
    ScoreManager::OnScoreChange.Raise(30);
    EXPECT_TRUE(Reported().empty());
    StepSeconds(1.0);
    EXPECT_EQ(Platform().achievementLoads, 0) << "the catch-up waits for the sign-in";

    const AchievementsContainer& container = Manager().achievementsContainer;
    // Marks two of the achievements that are due as already completed on the platform, so the
    // catch-up has something to leave out.
    Platform().SetCompleted(container.GetAchievementId(Type::FirstGame));
    Platform().SetCompleted(container.GetAchievementId(Type::UnlockOneSkin));
    // The scripted answer has to change before the platform is started and asked again, otherwise
    // this second sign-in would be refused like the first.
    Platform().signInSucceeds = true;
    Platform().Initialise();
    Platform().Authenticate({});
    StepSeconds(0.5);
    // Six types are due: the tutorial gives FirstGame and TutorialCompleted, a best of 30 passes
    // 15 and 25, and four purchases pass one and three. Taking away the two already completed
    // leaves these four.
    EXPECT_EQ(Reported(),
              (std::vector<Type>{Type::TutorialCompleted, Type::NormalModeCrossFifteenObstacles,
                                 Type::NormalModeCrossTwentyFiveObstacles, Type::UnlockThreeSkins}));
    EXPECT_TRUE(Manager().CatchUpDone());

    // Gives the manager ample time to start a second catch-up; the load count staying at 1 shows
    // that it does not.
    StepSeconds(3.0);
    EXPECT_EQ(Platform().achievementLoads, 1);
    EXPECT_TRUE(Reported().empty()) << "once per app run";
}

TEST_F(AchievementsManagerTest, ASuccessfulReportGivesTheSuccessHapticOnlyWhileVibrationIsOn) {
    Start();
    for (bool patterns : {true, false}) {
        SCOPED_TRACE(patterns ? "a platform with haptic patterns" : "no haptic patterns (headless)");
        std::vector<int> rumbles;
        if (patterns) {
            // The backend keeps a reference to the local list, so it has to be removed at the end
            // of this pass, before the list goes out of scope.
            engine().haptics.SetBackend([&rumbles](int ms) { rumbles.push_back(ms); });
        }
        for (bool vibration : {true, false}) {
            SCOPED_TRACE(vibration);
            GameDataController::instance->SetVibrationStatus(vibration);
            for (bool succeeds : {true, false}) {
                Platform().reportsSucceed = succeeds;
                rumbles.clear();
                // The counter keeps growing over the whole test, so each case compares it with its
                // value just before the report.
                int vibrations = engine().haptics.Requests();
                Manager().ReportAchievement(Type::ShopFirstOpening);
                StepFrames(2);
                // The vibration service's success pattern, never a plain vibration of the device.
                EXPECT_EQ(engine().haptics.Requests(), vibrations) << succeeds;
                // Of the eight combinations only one expects a rumble: patterns available,
                // vibration on and the report accepted. In the others the list stays empty.
                EXPECT_EQ(rumbles,
                          patterns && vibration && succeeds
                              ? std::vector<int>{VibrationManager::PatternMilliseconds(HapticKind::Success)}
                              : std::vector<int>{})
                    << succeeds;
            }
        }
        engine().haptics.SetBackend({});
    }
}

}  // namespace
}  // namespace rr::test
