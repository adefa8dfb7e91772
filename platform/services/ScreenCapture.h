#pragma once
// Screen captures asked for by the game and taken by the run loop once a frame is fully drawn: the
// play area's pixels are read by the backend, written as a 24-bit RGB PNG and handed to whoever
// asked. A backend without pixels (headless) refuses, and the request ends as a failure, logged:
// no file is written and nothing pretends one was. Requests never outlive the engine.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/SpriteFrame.h"

namespace rr {

class Log;

class ScreenCapture {
public:
    // The captured picture (null on failure) and, on failure, why.
    using Done = std::function<void(std::shared_ptr<const Atlas> picture, const std::string& error)>;
    // What the backend does: fills `pixels` with the play area (RGBA, rows from the top).
    using Reader = std::function<bool(Atlas& pixels, std::string& error)>;

    // The next finished frame goes to `file`; `done` is called after it was written or failed.
    void Request(std::filesystem::path file, Done done = {});
    bool HasRequests() const { return !requests.empty(); }
    // Called by the run loop after drawing: answers every request made so far with one reading.
    void TakeRequested(const Reader& read, Log& log);

private:
    struct Pending {
        std::filesystem::path file;
        Done done;
    };
    std::vector<Pending> requests;
};

}  // namespace rr
