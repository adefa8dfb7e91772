#pragma once
// Vibration as the game asks for it. The desktop backend turns it into gamepad rumble; without a
// backend (headless, or no gamepad) a request only counts.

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
    void SetBackend(std::function<void(int)> rumble) { backend = std::move(rumble); }

private:
    std::function<void(int)> backend;
    int requests = 0;
};

}  // namespace rr
