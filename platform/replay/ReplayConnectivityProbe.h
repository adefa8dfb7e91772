#pragma once
// A replay's connectivity probe: asks no network. Each answer the session's probe gave comes in the
// frame the session took it, whenever the game asks, with the lines the session's probe logged as it
// gave it; it goes by the recorded probe's name, and takes
// the script's "online" orders only where that probe was the scripted one (its answers are recorded
// all the same).

#include <string>

#include "platform/services/ConnectivityProbe.h"

namespace rr {

class GameClock;
class Log;
class ReplayAnswers;

class ReplayConnectivityProbe : public ConnectivityProbe {
public:
    ReplayConnectivityProbe(ReplayAnswers& answers, const GameClock& clock, Log& log,
                            std::string recordedName)
        : answers(answers), clock(clock), log(log), name(std::move(recordedName)) {}

    void Request() override {}
    std::optional<bool> TakeAnswer() override;
    std::string_view Name() const override { return name; }

    // The session's probe took the script's orders, so the replay takes them too, silently.
    bool TakesScript() const { return name == "scripted"; }

private:
    ReplayAnswers& answers;
    const GameClock& clock;
    Log& log;
    std::string name;
};

}  // namespace rr
