#pragma once
// Vibration as the game asks for it. The desktop backend turns it into gamepad rumble; without a
// backend (headless, or no gamepad) a request only counts. Short haptic patterns exist only where a
// backend can play them; elsewhere a pattern is not played and not counted.

#include <functional>

namespace rr {

class Haptics {
public:
    void Vibrate(int milliseconds = 400) {
        ++requests;
        if (backend) {
            backend(milliseconds);
        }
    }
    int Requests() const { return requests; }
    bool OffersPatterns() const { return static_cast<bool>(backend); }
    void Pattern(int milliseconds) {
        if (backend) {
            ++patternRequests;
            backend(milliseconds);
        }
    }
    int PatternRequests() const { return patternRequests; }
    void SetBackend(std::function<void(int)> rumble) { backend = std::move(rumble); }

private:
    std::function<void(int)> backend;
    int requests = 0;
    int patternRequests = 0;
};

}  // namespace rr
