#pragma once
// The scriptable connectivity probe for headless runs and tests: a request is answered at the next
// poll with what the script last said ("online yes" / "online no"), online until told otherwise, as a
// device on a working network. No thread and no clock, so runs stay deterministic.

#include <string_view>

#include "platform/services/ConnectivityProbe.h"

namespace rr {

class ScriptedConnectivityProbe : public ConnectivityProbe {
public:
    // The script's "online" argument: "yes" or "no". False for anything else.
    bool Command(std::string_view answer);
    static bool IsAnswer(std::string_view answer) { return answer == "yes" || answer == "no"; }
    void SetOnline(bool value) { online = value; }

    void Request() override { pending = true; }
    std::optional<bool> TakeAnswer() override;
    std::string_view Name() const override { return "scripted"; }

    int requests = 0;  // answered requests, for tests

private:
    bool online = true;
    bool pending = false;
};

}  // namespace rr
