#pragma once
// Records what the session's connectivity probe answered: passes requests and answers through and
// keeps every answer with the frame the game took it in, so a replay hands it over in that frame,
// and with what the probe logged while giving it (why it is offline), so the replay logs it too.

#include <memory>
#include <string>
#include <vector>

#include "platform/replay/Recording.h"
#include "platform/services/ConnectivityProbe.h"

namespace rr {

class GameClock;
class Log;

class RecordingConnectivityProbe : public ConnectivityProbe {
public:
    RecordingConnectivityProbe(std::unique_ptr<ConnectivityProbe> inner, const GameClock& clock, Log& log,
                               std::vector<RecordedAnswer>& answers);

    void Request() override { inner->Request(); }
    std::optional<bool> TakeAnswer() override;
    std::string_view Name() const override { return inner->Name(); }

    ConnectivityProbe& Inner() { return *inner; }

private:
    // Shared with the log's sink, which may outlive the probe.
    struct Listening {
        bool active = false;
        std::string lines;  // one per line, each ended by '\n'
    };

    std::unique_ptr<ConnectivityProbe> inner;
    std::shared_ptr<Listening> listening = std::make_shared<Listening>();
    const GameClock& clock;
    std::vector<RecordedAnswer>& answers;
};

}  // namespace rr
