// Every vibration and haptic of the game asks the vibration service, which answers only while the
// vibration switch is on; haptic patterns need a platform that plays them.
#include <vector>

#include <gtest/gtest.h>

#include "game/progress/GameDataController.h"
#include "game/settings/VibrationManager.h"
#include "platform/engine/Engine.h"
#include "tests/game/settings/MenuFixture.h"

namespace rr::test {
namespace {

class VibrationManagerTest : public MenuFixture {};

TEST_F(VibrationManagerTest, VibrationsAndPatternsFollowTheSwitchAndPatternsNeedAPlatformForThem) {
    // The menu has to be open first, because VibrationManager::instance is read right after it and
    // must not be null.
    OpenMenu();
    ASSERT_NE(VibrationManager::instance, nullptr);
    VibrationManager& vibration = *VibrationManager::instance;
    Haptics& haptics = engine().haptics;

    vibration.HapticFeedback(HapticKind::Success);
    EXPECT_EQ(haptics.PatternRequests(), 0) << "no platform for patterns (headless): nothing";

    std::vector<int> rumbles;
    // The lambda holds a reference to rumbles and appends one entry per vibration played, in call
    // order, so the vector must still exist whenever a haptic is asked for.
    haptics.SetBackend([&rumbles](int ms) { rumbles.push_back(ms); });
    struct Case {
        bool on;
        int vibrations;
        int patterns;
    };
    // Only the round with the switch on may add entries, so rumbles ends at 1 + 2 + 0 = 3.
    for (const Case& c : {Case{true, 1, 2}, Case{false, 0, 0}}) {
        GameDataController::instance->SetVibrationStatus(c.on);
        // The service's counters run on from one round to the next, so each round compares the
        // growth since this point.
        int vibrations = haptics.Requests();
        int patterns = haptics.PatternRequests();
        vibration.Vibrate(HapticKind::Failure);
        vibration.HapticFeedback(HapticKind::Selection);
        vibration.HapticFeedback(HapticKind::Success);
        EXPECT_EQ(haptics.Requests() - vibrations, c.vibrations) << "switch on: " << c.on;
        EXPECT_EQ(haptics.PatternRequests() - patterns, c.patterns) << "switch on: " << c.on;
    }
    // One default vibration, then the two patterns, shorter for a selection than for a success.
    ASSERT_EQ(rumbles.size(), 3u);
    // The entries follow the order of the calls: index 0 is Vibrate, 1 the selection and 2 the
    // success.
    EXPECT_EQ(rumbles[0], 400);
    EXPECT_LT(rumbles[1], rumbles[2]);
}

TEST_F(VibrationManagerTest, TheCarouselsSideTapGivesASelectionHapticOnlyWithVibrationOn) {
    for (bool on : {true, false}) {
        OpenMenu();
        std::vector<int> rumbles;
        engine().haptics.SetBackend([&rumbles](int ms) { rumbles.push_back(ms); });
        // The switch is set after OpenMenu, as each round opens the menu again and the controller
        // is reached through its instance.
        GameDataController::instance->SetVibrationStatus(on);
        ASSERT_TRUE(Click("Canvas/Characters/Carousel/Content/Panel1/CharacterButton"));
        // The second lets the carousel come to rest, so a further haptic on settling would show up
        // as an extra entry.
        StepSeconds(1.0);
        EXPECT_EQ(rumbles, on ? std::vector<int>{VibrationManager::PatternMilliseconds(HapticKind::Selection)}
                              : std::vector<int>{})
            << "vibration on: " << on << "; the move by code that follows settles without one";
        Shutdown();
    }
}

}  // namespace
}  // namespace rr::test
