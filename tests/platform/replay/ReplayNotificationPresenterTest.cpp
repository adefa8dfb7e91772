// Whether the desktop showed a session's reminders, and why not, comes back in its replay without
// anything being shown: the same "shown" lines under the same presenter, the same refusals.
#include "platform/replay/ReplayNotificationPresenter.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/replay/RecordingNotificationPresenter.h"
#include "platform/replay/ReplayAnswers.h"
#include "tests/support/GameFixture.h"
#include "tests/support/RecordingPresenter.h"

namespace rr::test {
namespace {

class ReplayNotificationPresenterTest : public GameFixture {};

TEST_F(ReplayNotificationPresenterTest, EachReminderGetsTheAnswerTheDesktopGaveAndNothingIsShown) {
    // Shown, refused, shown: the desktop's answers in the session, one a frame.
    const std::vector<bool> available = {true, false, true};
    const Reminder reminder{"daily_reward", "Daily Reward", "Claim your daily reward.", {}};
    struct Outcome {
        bool shown;
        std::string why;
        std::string name;
        bool operator==(const Outcome&) const = default;
    };
    std::vector<RecordedAnswer> answers;
    std::vector<Outcome> session;
    AddScene("Empty", [](Scene&) {});
    Boot();
    LoadScene("Empty");
    auto shared = std::make_shared<RecordingPresenter::Shared>();
    RecordingNotificationPresenter recording(std::make_unique<RecordingPresenter>(shared), engine().time,
                                             answers);
    for (bool up : available) {
        StepFrames(1);
        shared->available = up;
        std::string why;
        const bool shown = recording.Show(reminder, why);
        session.push_back({shown, shown ? "" : why, shown ? std::string(recording.Name()) : ""});
    }
    ASSERT_EQ(shared->shown.size(), 2u);
    Shutdown();

    Boot();
    LoadScene("Empty");
    ReplayAnswers replayed(answers);
    ReplayNotificationPresenter replay(replayed, engine().time);
    std::vector<Outcome> again;
    for (std::size_t i = 0; i < available.size(); ++i) {
        StepFrames(1);
        std::string why;
        const bool shown = replay.Show(reminder, why);
        again.push_back({shown, shown ? "" : why, shown ? std::string(replay.Name()) : ""});
    }
    EXPECT_EQ(again, session);
    EXPECT_EQ(session[0].name, "recorder");
    EXPECT_EQ(session[1].why, "no service in this test");
    // Past what the session showed, a reminder is refused, not made up.
    std::string why;
    EXPECT_FALSE(replay.Show(reminder, why));
    EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace rr::test
