#pragma once
// Asks the network whether the device is online: one request at a time, answered later. The game
// polls for the answer once a frame, so a probe never makes a frame wait on the network.

#include <optional>
#include <string_view>

namespace rr {

class ConnectivityProbe {
public:
    virtual ~ConnectivityProbe() = default;

    // Starts one request; a request still under way is left to finish and no second one starts.
    virtual void Request() = 0;
    // The answer of the last request once, when it has come (true: it finished without an error);
    // nothing while it is under way or when none was made.
    virtual std::optional<bool> TakeAnswer() = 0;
    virtual std::string_view Name() const = 0;
};

}  // namespace rr
