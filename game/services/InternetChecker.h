#pragma once
// Keeps the game's idea of whether the device is online: it asks the engine's connectivity probe,
// waits for the answer, then asks again 2 s of real time later, for as long as the game runs.
// Offline until the first answer has come, even on a working network.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"

namespace rr {

class InternetChecker : public Behaviour {
public:
    static InternetChecker* instance;

    static constexpr double kProbeIntervalSeconds = 2.0;

    bool isConnected = false;
    // Raised when isConnected changes, with its new value (sign-in waits for a connection).
    Event<bool> OnConnectivityChanged;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine CheckInterenetConnection();
};

}  // namespace rr
