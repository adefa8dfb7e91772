/*
 * Runs one endless routine that probes, waits for the answer and pauses, and tells listeners only
 * when the answer differs from the last one.
 */
#include "game/services/InternetChecker.h"

#include <optional>

#include "platform/engine/Engine.h"
#include "platform/services/ConnectivityProbe.h"

namespace rr {

InternetChecker* InternetChecker::instance = nullptr;

void InternetChecker::Awake() {
    instance = this;
    engine().KeepAcrossSceneLoads(gameObject());
    StartRoutine("CheckInterenetConnection", CheckInterenetConnection());
}

void InternetChecker::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

Routine InternetChecker::CheckInterenetConnection() {
    ConnectivityProbe& probe = engine().Connectivity();
    for (;;) {
        probe.Request();
        // Empty again for each round, so an earlier answer cannot end the wait.
        std::optional<bool> answer;
        co_await WaitUntil{[&] {
            answer = probe.TakeAnswer();
            return answer.has_value();
        }};
        // `isConnected` starts false, so a first answer of offline raises no event.
        if (*answer != isConnected) {
            // Updated before the event, so a listener that reads the field sees the new value.
            isConnected = *answer;
            engine().trace.Emit("online", {{"value", isConnected}});
            engine().log.Info(std::string("InternetChecker: ") + (isConnected ? "online" : "offline"));
            OnConnectivityChanged.Raise(isConnected);
        }
        co_await WaitRealSeconds{kProbeIntervalSeconds};
    }
}

}  // namespace rr
