// A session's connectivity answers, recorded with their frames and the lines the probe logged,
// come back in its replay in the same frames, with the same lines, and not a frame sooner.
#include "platform/replay/ReplayConnectivityProbe.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/replay/RecordingConnectivityProbe.h"
#include "platform/replay/ReplayAnswers.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

// Answers what it is given, logging why when offline, as the desktop's probe does.
class GivenProbe : public ConnectivityProbe {
public:
    explicit GivenProbe(Log& log) : log(log) {}
    void Request() override {}
    std::optional<bool> TakeAnswer() override {
        if (given.empty()) {
            return std::nullopt;
        }
        bool online = given.front();
        given.pop_front();
        if (!online) {
            log.Info("Connectivity: nobody answered");
        }
        return online;
    }
    std::string_view Name() const override { return "given"; }

    std::deque<bool> given;

private:
    Log& log;
};

std::vector<std::string> ProbeLines(const std::vector<std::string>& lines) {
    std::vector<std::string> probe;
    for (const std::string& line : lines) {
        if (line.rfind("Connectivity:", 0) == 0) {
            probe.push_back(line);
        }
    }
    return probe;
}

class ReplayConnectivityProbeTest : public GameFixture {
protected:
    std::vector<std::string> logged;
    void Listen() {
        logged.clear();
        engine().log.AddSink([this](LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
};

TEST_F(ReplayConnectivityProbeTest, AnswersComeBackInTheirFramesWithTheLinesTheProbeLogged) {
    // The frames in which the session's probe answered, and what it said.
    const std::vector<std::pair<int, bool>> session = {{1, false}, {4, false}, {9, true}};
    std::vector<RecordedAnswer> answers;
    AddScene("Empty", [](Scene&) {});
    Boot();
    LoadScene("Empty");
    Listen();
    auto inner = std::make_unique<GivenProbe>(engine().log);
    GivenProbe& given = *inner;
    RecordingConnectivityProbe recording(std::move(inner), engine().time, engine().log, answers);
    for (int frame = 1; frame <= 10; ++frame) {
        StepFrames(1);
        for (const auto& [at, online] : session) {
            if (at == frame) {
                given.given.push_back(online);
            }
        }
        // The game polls once a frame; nothing comes when the probe has no answer.
        recording.TakeAnswer();
    }
    EXPECT_EQ(recording.Name(), "given");
    const std::vector<std::string> sessionLines = logged;
    ASSERT_EQ(answers.size(), session.size());
    Shutdown();

    Boot();
    LoadScene("Empty");
    Listen();
    ReplayAnswers replayed(answers);
    ReplayConnectivityProbe replay(replayed, engine().time, engine().log, "given");
    std::vector<std::pair<int, bool>> got;
    for (int frame = 1; frame <= 10; ++frame) {
        StepFrames(1);
        if (std::optional<bool> answer = replay.TakeAnswer()) {
            got.emplace_back(frame, *answer);
        }
    }
    EXPECT_EQ(got, session);
    EXPECT_EQ(ProbeLines(sessionLines), std::vector<std::string>(2, "Connectivity: nobody answered"));
    EXPECT_EQ(ProbeLines(logged), ProbeLines(sessionLines));
    EXPECT_EQ(replay.Name(), "given");
    EXPECT_FALSE(replay.TakesScript());
    EXPECT_TRUE(ReplayConnectivityProbe(replayed, engine().time, engine().log, "scripted").TakesScript());
}

}  // namespace
}  // namespace rr::test
